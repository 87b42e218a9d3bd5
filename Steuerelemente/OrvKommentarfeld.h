#pragma once
// The comment line at the bottom of a window: a label of one or more lines with the hint for the
// field that has the focus and, when Erweitert is on, a button that opens a longer rich-text
// explanation (RTF, see platform/Rtf.h) over the label. An OrvTextBox whose ObjektKommentar names
// this line fills it on gaining the focus: Caption first (which closes the extended view), then
// TextErweitert.
//
// Child widgets, found by name: "Label1" (QLabel), "cmdMehr" (QToolButton), "txtMehr"
// (QTextBrowser). The host places the line at the bottom of its window (in its layout); the line
// fixes its own height from AnzahlZeilen.
#include <QColor>
#include <QIcon>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

class OrvKommentarfeld : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption USER true)
    Q_PROPERTY(int AnzahlZeilen READ AnzahlZeilen WRITE setAnzahlZeilen)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Erweitert READ Erweitert WRITE setErweitert)
    Q_PROPERTY(QString TextErweitert READ TextErweitert WRITE setTextErweitert STORED false)
    Q_PROPERTY(int AnzahlZeilenErweitert READ AnzahlZeilenErweitert WRITE setAnzahlZeilenErweitert)
    Q_PROPERTY(bool ErweitertAktiv READ ErweitertAktiv STORED false)

public:
    explicit OrvKommentarfeld(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);  // ' becomes "; closes the extended view
    int AnzahlZeilen() const { return m_anzahlZeilen; }
    void setAnzahlZeilen(int zeilen);
    QColor BackColor() const;
    void setBackColor(const QColor& farbe);
    QColor ForeColor() const;
    void setForeColor(const QColor& farbe);
    bool Erweitert() const { return m_erweitert; }
    void setErweitert(bool ja);
    QString TextErweitert() const { return m_textErweitert; }
    void setTextErweitert(const QString& text);
    int AnzahlZeilenErweitert() const { return m_anzahlZeilenErweitert; }
    void setAnzahlZeilenErweitert(int zeilen) { m_anzahlZeilenErweitert = zeilen; }
    bool ErweitertAktiv() const { return m_aktiv; }

    void ErweitertAktivieren();
    void ErweitertDeaktivieren();

    // A new line placed on a window.
    void InitProperties();
    // The six saved properties (those equal to their defaults left out); the extended text is
    // never saved.
    QVariantMap EigenschaftenSpeichern() const;
    void EigenschaftenLaden(const QVariantMap& bag);

    // Height of the label's text area for a number of lines, in pixels.
    int Zeilenhoehe(int zeilen) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Anordnen();
    void knopfGeklickt();

    QLabel* m_label = nullptr;
    QToolButton* m_cmdMehr = nullptr;
    QTextBrowser* m_txtMehr = nullptr;
    QIcon m_imaMehr;
    QIcon m_imaWeniger;
    QString m_caption;
    QString m_textErweitert;
    int m_anzahlZeilen = 1;
    int m_anzahlZeilenErweitert = 1;
    int m_gespeicherteZeilen = 1;
    bool m_erweitert = false;
    bool m_aktiv = false;
};
