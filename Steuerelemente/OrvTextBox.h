#pragma once
// The typed input field: a caption label, a one-line text box and an optional "?" button in one
// widget. The input format filters every key and every paste, reformats the text when the field
// gains and loses the focus, and the typed getters read the text as numbers and dates. Checks with
// messages run only when the host reads EingabeFalsch; leaving the field only reformats.
//
// Child widgets, found by name: "Label1" (QLabel), "Text1" (QLineEdit, the inner text box that
// receives the keys), "cmd" (QPushButton "?", the drop-down button).
//
// Events are signals; the arguments passed by reference may be changed by a handler connected
// directly (Qt::DirectConnection, the default within one thread), as the windows' key handlers
// expect: KeyDown(KeyCode, Shift) with the runtime's key codes (platform/VbTasten.h; KeyCode
// set to 0 drops a key that types nothing, Up arrow moves to the previous field unless set to
// 0), KeyPress(KeyAscii) after the key filter (0 = refused; a handler may change or refuse it
// further). GotFocus, LostFocus and Validate(Cancel) are what the host's container gave every
// control: Validate comes before the focus leaves for another control, and Cancel keeps it.
//
// Sizes follow the layouts at 15 twips to a pixel: the field is 285 twips (19 px) high with
// a border, 240 without, 195 as the scroll list's cell editor.
#include "Steuerelemente/Eingabezeile.h"
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class OrvTextBoxEingabe;

enum vbRahmenTextBox : int { Kein = 0, Normal = 1, ScrollListe = 2 };
enum vbAppearanceTextBox : int { Appearance2D = 0, Appearance3D = 1 };
enum vbAusrichtungTextBox : int { Links = 0, Rechts = 1, Zentriert = 2 };

class OrvTextBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(QString ObjektKommentar READ ObjektKommentar WRITE setObjektKommentar)
    Q_PROPERTY(QString KommentarText READ KommentarText WRITE setKommentarText)
    Q_PROPERTY(int EingabeFormat READ EingabeFormat WRITE setEingabeFormat)
    Q_PROPERTY(int AnzahlKomma READ AnzahlKomma WRITE setAnzahlKomma)
    Q_PROPERTY(QVariant MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(bool EingabeErforderlich READ EingabeErforderlich WRITE setEingabeErforderlich)
    Q_PROPERTY(QString MeldungFehler READ MeldungFehler WRITE setMeldungFehler)
    Q_PROPERTY(QString TextfeldLeft READ TextfeldLeft WRITE setTextfeldLeft)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool EingabeFalsch READ EingabeFalsch STORED false DESIGNABLE false)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change USER true)
    Q_PROPERTY(QString txtText READ txtText STORED false)
    Q_PROPERTY(bool DropDownSchaltflaeche READ DropDownSchaltflaeche WRITE setDropDownSchaltflaeche)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFeld)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart STORED false)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength STORED false)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool HervorhebenRahmen READ HervorhebenRahmen WRITE setHervorhebenRahmen)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(QColor FarbeHervorheben READ FarbeHervorheben WRITE setFarbeHervorheben)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(QColor TextForeColor READ TextForeColor WRITE setTextForeColor)
    Q_PROPERTY(QColor TextBackColor READ TextBackColor WRITE setTextBackColor)
    Q_PROPERTY(QColor LabelForeColor READ LabelForeColor WRITE setLabelForeColor)
    Q_PROPERTY(QString KommentarErweitert READ KommentarErweitert WRITE setKommentarErweitert STORED false)

public:
    static constexpr int kTwipsProPixel = 15;
    static int Pixel(int twips) { return (twips + kTwipsProPixel / 2) / kTwipsProPixel; }

    explicit OrvTextBox(QWidget* parent = nullptr);
    ~OrvTextBox() override;

    // --- typed properties ---------------------------------------------------------------------------
    QVariant MaxValue() const { return m_feld.maxValue; }
    void setMaxValue(const QVariant& wert);
    QVariant MinValue() const { return m_feld.minValue; }
    void setMinValue(const QVariant& wert);  // a non-empty value makes the input required
    int EingabeFormat() const { return m_feld.format; }
    void setEingabeFormat(int format);       // also resets AnzahlKomma (2 for amounts, else 0)
    int AnzahlKomma() const { return m_feld.anzahlKomma; }
    void setAnzahlKomma(int anzahl);         // kept only in the amount formats
    bool EingabeErforderlich() const { return m_feld.eingabeErforderlich; }
    void setEingabeErforderlich(bool ja) { m_feld.eingabeErforderlich = ja; }
    QString MeldungFehler() const { return m_feld.meldungFehler; }
    void setMeldungFehler(const QString& text) { m_feld.meldungFehler = text; }

    // --- comment line ---------------------------------------------------------------------------------
    QString ObjektKommentar() const { return m_objektKommentar; }
    void setObjektKommentar(const QString& name) { m_objektKommentar = name; }
    QString KommentarText() const { return m_kommentarText; }
    void setKommentarText(const QString& text) { m_kommentarText = text; }
    QString KommentarErweitert() const { return m_kommentarErweitert; }
    void setKommentarErweitert(const QString& text) { m_kommentarErweitert = text; }

    // --- text -----------------------------------------------------------------------------------------
    // The text and what it stands for. A field that does not take its text (Verweigerungsgrund) is
    // read by no one: the typed readers give nothing, and a read of its raw text sets off the trap
    // (platform/Feldfalle.h), which the tests arm. The caller decides in code what it does without a
    // value: an action names the field and does not start (Feldwert::Pruefen), a change handler
    // leaves the other fields as they are, a display shows nothing.
    QString Text() const;                 // trimmed and converted by the format
    void setText(const QString& text);    // converted by the format, cut to MaxLength
    QString txtText() const;              // the inner text as it stands
    std::optional<int> TextInt() const;   // throws vb::Ueberlauf beyond 16 bits
    std::optional<int> TextLng() const;   // throws vb::Ueberlauf beyond 32 bits
    std::optional<double> TextSng() const;
    std::optional<double> TextDbl() const;
    std::optional<QDate> TextDate() const; // a null date for "no date"
    std::optional<QTime> TextZeit() const; // the time of a time field (00:00 when none)
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int laenge);

    // The check: shows its message ("Eingabefehler") and answers true when the input is wrong.
    bool EingabeFalsch();

    // The window's own check refuses the present text (its Validate with Cancel, its own message, a
    // month 13): the field stands marked with the window's reason like every refused field, and
    // readers and actions treat it so, until the clerk changes the text (or the program sets one).
    // An empty `grund` says that the input in the field is not taken.
    void FensterVerweigern(const QString& grund);
    // A text the clerk typed and the field refused, put back as it was typed (an editor over a grid
    // coming back to a cell it left refused): it is not reworked to what the field would take, and it
    // stands refused with its reason until the clerk changes it.
    void VerweigertZeigen(const QString& text, const QString& grund);
    // Inside a Validate handler that refuses: the reason the field shows when the handler itself
    // shows no message. Without one the field names its MeldungFehler, else that its input is not
    // taken. The line goes into the field's comment line, else to its window as a
    // VerweigerungEreignis (the program's windows show it in their help pane).
    void VerweigerungBegruenden(const QString& grund);
    class VerweigerungEreignis : public QEvent {
    public:
        VerweigerungEreignis(OrvTextBox* feld, const QString& text) : QEvent(Typ()), m_feld(feld), m_text(text)
        {
            setAccepted(false);
        }
        static QEvent::Type Typ();
        OrvTextBox* feld() const { return m_feld; }
        const QString& text() const { return m_text; }

    private:
        OrvTextBox* m_feld;
        QString m_text;
    };

    // A field that does not take its text. A key that a number or amount field refuses (its own
    // format, or its host's filter that asks to hold it) stands as typed and beeps: the field shows
    // what was typed ("3O00"), marked (its colour, the reason as its tool tip) while the text stands,
    // and the reason goes at once where a refusal's reason goes (the comment line, else the window's
    // help pane; a window without one shows it as a tool tip at the field). An amount beyond its
    // limits, the English form of an amount and an amount keys typed in its middle left unreadable
    // are refused the same way. The text is judged as a whole (OrvTextBoxLogik::TextGrund, and the
    // host's Textpruefung), so only the clerk's own edit of the field ends the refusal, or a text the
    // program sets. The refusal never keeps the focus: whatever reads the field asks first (Feldwert).
    // Why the field does not take its present text (empty: it does).
    QString Verweigerungsgrund() const;
    // Whether the field does not take its present text.
    bool TasteVerweigert() const;
    // A handler of the window does not hide what the clerk typed while the field refuses it (a
    // firm's or an insurer's settings, a box unticked): the field stays in view, marked, where the
    // action that reads it names it and the clerk mends it; the rule hides it at its next run. What
    // the window hides by its choice through the field rules (the property kGewolltVerborgen: its
    // mode, a filter its year does not offer) goes all the same, and is then neither read nor checked.
    void setVisible(bool sichtbar) override;
    static constexpr const char* kGewolltVerborgen = "FeldVerborgen";
    // A host's own rule for the text as a whole (a code its key filter checks): the reason it does
    // not take the text, empty when it does. Judged after the field's own rules. `beimTippen`, when
    // given, is the rule the mark follows while the clerk types (a date judged only by what it can
    // no longer become, so that "5" on the way to "5.3.2008" is not marked); leaving the field, a
    // reader and an action judge by `pruefung`.
    using Textpruefung = std::function<QString(const QString&)>;
    void setTextpruefung(Textpruefung pruefung, Textpruefung beimTippen = {});
    // The mark of a field that does not take its text, shared with the standard text boxes
    // (basNET): the dynamic property "Verweigert" of the field and its box, the reason as the box's
    // tool tip (else `tooltip`), the colour Markenfarbe as the box's background.
    static void Markieren(QWidget* feld, QWidget* box, const QString& grund, const QString& tooltip);
    static bool Markiert(const QWidget* feld);
    static QColor Markenfarbe();
    // Inside a KeyPress handler that refuses a typed key: the reason the field shows, and whether
    // the key stands as typed (a key dropped from a number leaves another number), the field then
    // judging its text by its Textpruefung.
    void TasteVerweigerungBegruenden(const QString& grund, bool festhalten);
    // A line about the input shown at once, where a refusal's reason goes (the field keeps the key).
    void HinweisMelden(const QString& text);
    // The smallest number the numeric formats take (none: no lower limit); unlike MinValue it does
    // not make an entry required.
    std::optional<double> Untergrenze() const { return m_feld.untergrenze; }
    void setUntergrenze(std::optional<double> wert) { m_feld.untergrenze = wert; }
    // Sends a line to the first window around `feld` that takes a VerweigerungEreignis (the
    // program's windows show it in their help pane); false when none takes it.
    static bool ZeileAnFenster(QWidget* feld, OrvTextBox* absender, const QString& text);

    // The exits of a window that discard its edit: its cancel button ("&Abbrechen (ESC)", "A&nderer
    // DN (ESC)") or a field whose entry drops the line (the times window's "DN-Nr."). A click on
    // it, or its access key, takes the focus from a field whatever its window's check says: the
    // field is not checked and not left in earnest (its text stays as it is, and its LostFocus does
    // not run), so that the window's cancel runs and discards it. Reaching it by Tab is an ordinary
    // leave.
    static void AlsAbbruchKennzeichnen(QWidget* ziel);
    static bool IstAbbruch(const QWidget* w);
    // While one lives, a focus move is the window's cancel (its Esc key moving to the field that
    // starts anew): the field left is not checked, as for a click on a cancel button.
    class Abbruch {
    public:
        Abbruch();
        ~Abbruch();
        Abbruch(const Abbruch&) = delete;
        Abbruch& operator=(const Abbruch&) = delete;

    private:
        bool m_vorher;
    };

    // The beep of a refused key or paste (replaceable for tests; the default rings the bell).
    using Signaltonfunktion = void (*)();
    static Signaltonfunktion SignaltonSetzen(Signaltonfunktion ton);

    // --- appearance -----------------------------------------------------------------------------------
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString TextfeldLeft() const { return m_textfeldLeft; }
    void setTextfeldLeft(const QString& wert);  // "(Auto)" or twips; else vb::Laufzeitfehler 380
    int MaxLength() const { return m_feld.maxLength; }
    void setMaxLength(int laenge);              // negative: vb::Laufzeitfehler 380
    // Typed and pasted characters follow the amount rule of two decimals (a full stop becomes
    // the decimal comma, or a thousands point once three digits follow it) while the field keeps
    // its format and its texts on focus and leaving: the standard text boxes whose key filter
    // type is an amount (basNET::FilterEinhaengen). The type then sets the length; the inner box
    // leaves room for it and for the thousands points beside MaxLength.
    bool Betragseingabe() const { return m_betragseingabe; }
    void setBetragseingabe(bool ja);
    bool DropDownSchaltflaeche() const { return m_dropDown; }
    void setDropDownSchaltflaeche(bool ja);
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabledFeld(bool ja) { setEnabled(ja); }
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int stil);
    bool HervorhebenRahmen() const { return m_hervorhebenRahmen; }
    void setHervorhebenRahmen(bool ja) { m_hervorhebenRahmen = ja; }
    int Appearance() const { return m_appearance; }
    void setAppearance(int wert);
    int Alignment() const { return m_alignment; }
    void setAlignment(int wert);
    QColor FarbeHervorheben() const { return m_farbeHervorheben; }
    void setFarbeHervorheben(const QColor& farbe);
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& zeichen);
    QColor TextForeColor() const;
    void setTextForeColor(const QColor& farbe);
    QColor TextBackColor() const { return m_textBackColor; }
    void setTextBackColor(const QColor& farbe);
    QColor LabelForeColor() const;
    void setLabelForeColor(const QColor& farbe);

    // The inner box: its `text()` is a read of the field (the trap while the field refuses).
    Eingabezeile* Text1() const;
    QLabel* Label1() const { return m_label; }
    QPushButton* cmd() const { return m_cmd; }

    // --- design-time side -----------------------------------------------------------------------------
    // A new field placed on a window: comment line "OrvKommentarfeld1", its own name as caption.
    void InitProperties(const QString& name);
    // The property set as a window saves it, and loading it back (missing entries take their
    // defaults). The text of a password field is never saved.
    QVariantMap EigenschaftenSpeichern() const;
    void EigenschaftenLaden(const QVariantMap& bag);

    // The rules the field works by (for the scroll list and the tests).
    const OrvTextBoxLogik::Feld& Feldregeln() const { return m_feld; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void DropDownClick();
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    friend class OrvTextBoxEingabe;
    // Called by the inner box.
    void tasteGedrueckt(QKeyEvent* e);
    void tasteLosgelassen(QKeyEvent* e);
    void zeichenEingeben(const QString& zeichen);
    void fokusErhalten(Qt::FocusReason grund);
    bool fokusVerloren(Qt::FocusReason grund);  // false: the host's Validate kept the focus
    void TextEinfuegen();
    void FehlerMelden(const QString& text);
    void VerweigerungMelden();
    // The line where a refusal's reason goes; false when only a tool tip beside the field shows it.
    bool zeileZeigen(const QString& text);
    // The mark and colour after the text or the focus changed; `zeigen`: a new reason goes to the
    // help pane; `getippt`: the clerk's key changed it (a date still growing is not marked yet).
    void markeSetzen(bool zeigen, bool getippt = false);
    QString tippgrund() const;
    void innenSetzen(const QString& text);
    static void Signalton();
    // Marks the text changes the typing rules make themselves, so that they keep their own state.
    struct Eigeneingabe {
        explicit Eigeneingabe(OrvTextBox* f) : feld(f), vorher(f->m_eigeneEingabe) { f->m_eigeneEingabe = true; }
        ~Eigeneingabe() { feld->m_eigeneEingabe = vorher; }
        OrvTextBox* feld;
        bool vorher;
    };
    void FeldAnordnen();
    void Groesse();
    int innenLinks() const;
    int knopfBreite() const;
    int innenHoehe() const;
    void farbeSetzen(const QColor& grund);
    void kommentarFuellen();
    void containerRollen();

    OrvTextBoxLogik::Feld m_feld;
    QLabel* m_label = nullptr;
    OrvTextBoxEingabe* m_text = nullptr;
    QPushButton* m_cmd = nullptr;

    QString m_objektKommentar;
    QString m_kommentarText;
    QString m_kommentarErweitert;
    QString m_caption;
    QString m_textfeldLeft = QStringLiteral("(Auto)");
    QString m_passwordChar;
    bool m_dropDown = false;
    bool m_hervorhebenRahmen = false;
    int m_borderStyle = Normal;
    int m_appearance = Appearance3D;
    int m_alignment = Links;
    int m_innenBreite = 0;
    int m_breiteAusLaenge = 0;  // width last fitted to MaxLength (0: none yet)
    QColor m_farbeHervorheben;
    QColor m_textBackColor;
    QFont m_schriftBeiErstellung;
    QPointer<QObject> m_kommentar;
    bool m_kommentarGefunden = false;
    bool m_bildAbGedrueckt = false;  // Page Down is held in the inner box
    bool m_eigeneEingabe = false;    // the typing rules are changing the text
    int m_kommaAusPunkt = -1;        // where the decimal comma stands when it was typed as a full stop
    bool m_betragseingabe = false;   // keys typed by the amount rule (setBetragseingabe)
    OrvTextBoxLogik::Feld tastenregeln() const;
    void innereLaengeSetzen();
    QString m_verweigerungsgrund;
    QString m_fensterGrund;           // the window's check refuses m_fensterText for this reason
    QString m_fensterText;
    QString standardGrund() const;    // "Die Eingabe im Feld '…' wird nicht angenommen."
    void rohLesen() const;            // a read of the raw text: the trap while the field refuses
    QString m_grundVomHost;           // the reason a KeyPress handler gave for refusing the key
    bool m_hostHaelt = false;         // and whether the key stands as typed
    Textpruefung m_textpruefung;
    Textpruefung m_tipppruefung;
    QString m_gezeigterGrund;         // the reason last said in the help pane while in the field
    bool m_imFeld = false;            // the field has the focus (its highlight colour)
    bool m_getippt = false;           // the text was typed or pasted since the program last set it
    bool m_programmText = false;      // the program is setting the text
};
