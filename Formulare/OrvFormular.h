#pragma once
// The base of the program's child windows: the help pane protocol every window follows.
//
// A window derives from OrvFormular, builds its controls (object names and "Tag" properties as
// the window is designed), creates its help box with HilfeboxAnlegen() (or its own read-only
// QTextEdit "txtKommentar"), gives itself its layout string (setProperty("Tag", "7000<8925<#...")),
// then calls Einrichten() once at the end of its set-up. From then on:
//   - window activation gives the focus back to the control that last had it
//     (basLohn::FokusZurueckgeben), or shows the window's hint again;
//   - F1 toggles the help box between the hint and the window's extended help topic
//     (HilfeKapitel/HilfeAbschnitt/HilfeThema), F10 prints the help box and unloads the help
//     browser afterwards;
//   - optionally Enter moves on like Tab and Up back like Shift+Tab (setEnterAlsTab,
//     setHochAlsUmschaltTab), and Escape or F4 closes the window (setEscapeSchliesst; the window's
//     closeEvent may still refuse);
//   - a field that gets the focus shows its hint (FeldHinweisSetzen): the hint becomes the
//     window's Hinweistext and basLohn::HinweisAnzeigen remembers the field;
//   - a click in the help box shows the figure referenced there, or the hint again;
//   - a click on a locked (disabled) input field takes the focus out of the field that had it, so
//     that what is typed next does not go into another field, and the help pane says why the
//     field is locked (SperrgrundSetzen; without one, that it is locked).
//   - Alt and a letter or digit is the key of the window's button, labelled field or tab with that
//     access key; a key whose controls are disabled or hidden now, or that neither the window nor
//     the main menu has, is refused with a beep and never typed into the field with the focus;
//   - the focus never rests in a hidden or disabled control: a control that gets it so (the first
//     of the tab order when the window opens, a field hidden while it was the window's focus)
//     hands it on to the next one the clerk can see and use;
//   - a window that follows its typed input (EingabeVerfolgen) keeps it as of its last step and
//     asks before any way out drops what the clerk typed since (see "Typed input" below).
// The window sees every key of its controls before they do (keys it handles do not reach them).
#include "Formulare/Eingabestand.h"
#include "Grundlagen/Monatsdaten.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <unordered_map>

class QMdiSubWindow;
class QTextEdit;

class OrvFormular : public QWidget {
    Q_OBJECT
public:
    explicit OrvFormular(QWidget* eltern = nullptr);
    ~OrvFormular() override;

    // The window's current hint in hint markup, and the control that last had the focus.
    QString Hinweistext;
    QPointer<QWidget> LetztesSteuerelement;

    // The chapter, section and topic of the window's extended help (0, 0, 0 unless overridden).
    virtual uint8_t HilfeKapitel() const { return 0; }
    virtual uint8_t HilfeAbschnitt() const { return 0; }
    virtual uint8_t HilfeThema() const { return 0; }
    // False in a window that the help texts do not describe: F1 does nothing there, rather than
    // showing a topic that is not the window's.
    virtual bool HatHilfethema() const { return true; }

    // Lays the window out (basLohn::FormularEinrichten) and starts the protocol above. Call once,
    // after the controls exist.
    void Einrichten();

    // Creates the help box "txtKommentar" (read-only rich text, not in any layout: it lies over
    // the window's bottom edge and grows over the controls for the extended help). The static
    // form serves windows of other kinds (a modal QDialog) that show the same help box.
    QTextEdit* HilfeboxAnlegen() { return HilfeboxAnlegen(this); }
    static QTextEdit* HilfeboxAnlegen(QWidget* fenster);
    QTextEdit* Hilfebox() const;
    // Pixels from the top of the short hint to the window's bottom edge: the bottom margin a window
    // built with Qt layouts leaves free, so that the hint does not cover its controls.
    int HilfeboxReserve() const { return HilfeboxReserve(this); }
    static int HilfeboxReserve(const QWidget* fenster);

    // The hint a field shows when it gets the focus (the field or any widget inside it).
    void FeldHinweisSetzen(QWidget* feld, const QString& hinweis);
    // Why a field is locked while it is, for the help pane when it is clicked (empty: no reason).
    static void SperrgrundSetzen(QWidget* feld, const QString& grund);
    // Makes `hinweis` the window's hint and shows it (the window's hint routine calls this).
    void HinweisZeigen(const QString& hinweis);

    // A window that shows data of the payroll month (a list, a statement, a voucher of the month).
    // On a month change and after a send the framework asks it MonatsdatenNeuLesen; a window that
    // answers false is closed, and one note names every window closed so, since its content would
    // be read for the wrong month. Call once in the constructor.
    void setMonatsgebunden(bool an);
    bool Monatsgebunden() const { return m_monatsgebunden; }

    void setEnterAlsTab(bool an) { m_enterAlsTab = an; }
    bool EnterAlsTab() const { return m_enterAlsTab; }
    void setHochAlsUmschaltTab(bool an) { m_hochAlsUmschaltTab = an; }
    bool HochAlsUmschaltTab() const { return m_hochAlsUmschaltTab; }
    void setEscapeSchliesst(bool an) { m_escapeSchliesst = an; }
    bool EscapeSchliesst() const { return m_escapeSchliesst; }

    // ---- Typed input
    // A window that edits a record, a line or entries follows what the clerk typed: the input as of
    // the window's last step (loaded, saved, noted or entered, discarded) is kept here, and every
    // way out (the close box, Esc and F4 where they close, the program's end, and the window's own
    // choice of another record through EingabeGehenLassen) compares with it and, where it differs,
    // asks before anything goes: "Ja"/"Nein"/"Abbrechen" (save, drop, stay) where the window saves
    // (EingabeSpeicherbar), else "Ja"/"Nein" (drop, stay). No focus event is a step.
    // `bereiche`: the parts of the window that hold the input (the whole window when empty);
    // `keineEingabe`: the controls there that are not input (pick lists, search fields, lists of
    // what is stored). Call once after the controls exist, then EingabestandFesthalten at each step.
    void EingabeVerfolgen(const QList<const QWidget*>& bereiche = {}, const QList<const QWidget*>& keineEingabe = {});
    bool EingabeVerfolgt() const { return m_eingabeVerfolgt; }
    // A step: the input as it stands is the window's own now.
    void EingabestandFesthalten();
    // Whether the clerk changed the input since the window's last step.
    virtual bool EingabeGeaendert() const;
    // Before the typed input goes (`danach`: what the clerk asked for, "das Fenster … schließen",
    // "einen anderen Dienstnehmer wählen"): true when it may go (unchanged, saved, or dropped on
    // the clerk's answer, EingabeVerwerfen done); false keeps every text, a field that refuses
    // its text shown.
    bool EingabeGehenLassen(const QString& danach);

protected:
    // The first sentence of the question: what would go ("Die Eingaben im Fenster '…' sind noch
    // nicht gespeichert.").
    virtual QString EingabeBeschreibung() const;
    // What the close does, for the question ("das Fenster '…' schließen").
    virtual QString SchliessenBeschreibung() const;
    // A window that can store what was typed offers "Ja" to save: EingabeSpeichern stores as the
    // window's save does and answers whether it stored (a check that stops keeps the window).
    virtual bool EingabeSpeicherbar() const { return false; }
    virtual bool EingabeSpeichern() { return false; }
    // The question's end where the window saves ("Sollen sie gespeichert werden?").
    virtual QString EingabeSpeichernFrage() const;
    // The clerk's answer drops the input: the window's discard step (by default the input as it
    // stands becomes the window's own, the way then empties or closes the window).
    virtual void EingabeVerwerfen() { EingabestandFesthalten(); }
    // The field the question names in front: one that refuses its text, among the input.
    virtual QWidget* EingabeVerweigertesFeld() const;

protected:
    // The month-bound window's answer to a change of the month's data: true when it shows what
    // holds now (read anew, or not concerned); false closes it. By default a send concerns no
    // window, and a month change closes every month-bound one.
    virtual bool MonatsdatenNeuLesen(Monatsdaten::Anlass anlass) { return anlass != Monatsdaten::Anlass::Monatswechsel; }

    // F10: prints the help box (Programmbeschreibung::ErweiterteHilfeDrucken), then unloads the
    // help browser when it is loaded.
    virtual void HilfeDrucken();
    // Window activation (also of the window's MDI sub-window): basLohn::FokusZurueckgeben.
    virtual void Aktiviert();

    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    bool eigenesWidget(QObject* objekt) const;
    bool tasteBehandeln(QKeyEvent* e);
    // Alt and a letter or digit: the window's button, labelled field or tab with that access key
    // (clicked, focused or shown when `ausfuehren`): `Ausgefuehrt`; `Gesperrt` when the window's
    // controls with that key are all disabled or hidden now; `Keiner` when the window has none.
    enum class Zugriff { Keiner, Ausgefuehrt, Gesperrt };
    Zugriff zugriffstasteAusfuehren(QKeyEvent* e, bool ausfuehren);
    void feldBekommtFokus(QWidget* w);
    // The field with the focus does not take its text: its reason stands in the help pane, not the
    // window's hint (after a box that named it, a question answered "Nein", the window's return).
    void stehendenGrundZeigen();
    void gesperrtGeklickt(QWidget* feld);
    void unterfensterVerbinden();
    static void monatsdatenGeaendert(Monatsdaten::Anlass anlass);

    std::unordered_map<const QWidget*, QString> m_feldHinweise;
    QPointer<QMdiSubWindow> m_unterfenster;
    bool m_eingerichtet = false;
    bool m_enterAlsTab = false;
    bool m_hochAlsUmschaltTab = false;
    bool m_escapeSchliesst = false;
    bool m_monatsgebunden = false;
    // Typed input: where it lies, what is not input, and its state as of the last step.
    Eingabestand eingabeAufnehmen() const;
    bool m_eingabeVerfolgt = false;
    bool m_eingabeFrageOffen = false;
    QList<QPointer<const QWidget>> m_eingabeBereiche;
    QList<QPointer<const QWidget>> m_keineEingabe;
    Eingabestand m_eingabestand;
};
