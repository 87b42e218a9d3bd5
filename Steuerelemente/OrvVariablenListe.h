#pragma once
// A numbered list of texts ("Variablen"), each with a short note, kept with the window that places
// the control; the window's code reads the texts by number. The control has no behaviour beyond
// storing, cleaning and returning the texts and shows a small fixed list symbol (315 x 285 twips).
// Its property page proVariablenListe fills the list at design time.
#include <QVariantMap>
#include <QWidget>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class OrvVariablenListe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Anzahl READ Anzahl WRITE setAnzahl)
    Q_PROPERTY(int Zuletzt READ Zuletzt WRITE setZuletzt)
public:
    explicit OrvVariablenListe(QWidget* parent = nullptr);

    // Entries are numbered 1 to Anzahl; a number above Anzahl reads as the empty text and is not
    // stored. Entry 0 exists but is never saved.
    QString Text(int Index) const;           // cleaned again on reading
    void setText(int Index, const QString& wert);  // cleaned; reports "Text" as changed
    QString Hinweis(int Index) const;
    void setHinweis(int Index, const QString& wert);  // stored unchanged; reports "Hinweis"
    int Anzahl() const { return m_anzahl; }
    void setAnzahl(int anzahl);              // keeps the entries that still fit; reports "Anzahl"
    int Zuletzt() const { return m_zuletzt; }
    void setZuletzt(int nummer) { m_zuletzt = nummer; }

    // Blanks around, then one trailing CR LF, one CR, one LF and one TAB, each at most once.
    static QString TextBereinigen(const QString& text);

    // The saved properties: "Anzahl", "Text(i)", "Hinweis(i)", "Zuletzt"; a value equal to its
    // default (0, empty) is left out, and a missing name reads as its default.
    QVariantMap EigenschaftenSpeichern() const;
    void EigenschaftenLaden(const QVariantMap& bag);

    QSize sizeHint() const override;

signals:
    // A property was changed and the window should save it.
    void EigenschaftGeaendert(const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_anzahl = 0;
    std::vector<QString> m_texte{QString()};
    std::vector<QString> m_hinweise{QString()};
    int m_zuletzt = 0;
};

// The property page "Variablen": the count, a number field with "<" and ">", the note and the
// text of the entry shown. It works on its own copies and writes them to the selected controls
// when applied.
class proVariablenListe : public QWidget {
    Q_OBJECT
public:
    explicit proVariablenListe(QWidget* parent = nullptr);
    ~proVariablenListe() override;

    // Loads the first selected control (selection changed).
    void SelectionChanged(const QList<OrvVariablenListe*>& auswahl);
    // Writes the page's entries to every selected control, in selection order.
    void ApplyChanges();
    bool Changed() const { return m_geaendert; }
    void setChanged(bool ja) { m_geaendert = ja; }
    QString Caption() const { return QStringLiteral("Variablen"); }

    void AnzahlUebernehmen();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void feldGeaendert();
    void nrGeaendert();
    void nrVerlassen();
    void eintragGeaendert(bool text);
    int nummer() const;

    QLineEdit* m_txtAnz;
    QLineEdit* m_txtNr;
    QPushButton* m_cmdVoriges;
    QPushButton* m_cmdNaechstes;
    QLineEdit* m_txtHinweis;
    QPlainTextEdit* m_txtText;
    bool m_laden = false;
    bool m_geaendert = false;
    int m_anzahl = 0;
    std::vector<QString> m_texte{QString()};
    std::vector<QString> m_hinweise{QString()};
    QList<OrvVariablenListe*> m_auswahl;
};
