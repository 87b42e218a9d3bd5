/*
 * Shows a comment text whose height follows from a number of lines, and on request opens a longer
 * rich text in the same place. Anordnen derives height and child positions from the line count,
 * the font and the width, and runs again whenever one of them changes. Opening stores the current
 * line count and switches to the one for the long text; closing brings the stored one back. A new
 * caption discards the long text, so the caption has to be set first. The properties can be saved
 * to a map and loaded from it.
 */
#include "OrvKommentarfeld.h"

#include "platform/Rtf.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>

namespace {

constexpr int kTwipsProPixel = 15;
// Rounds to the nearest pixel for sizes that are not negative: 45 twips give 3 pixels, 90 give 6,
// 330 give 22.
int Pixel(int twips) { return (twips + kTwipsProPixel / 2) / kTwipsProPixel; }

const QString kMehr = QStringLiteral("Liefert mehr und genauere Informationen");
const QString kWeniger = QStringLiteral("Schließt die Erweiterete Hilfefunktion");

// Functions instead of constants, because the palette is to be read at the time of the call, when
// the application object exists.
QColor Knopfflaeche() { return QApplication::palette().color(QPalette::Button); }
QColor Knopftext() { return QApplication::palette().color(QPalette::ButtonText); }

} // namespace

// The children are created before the colours are set and before Anordnen runs, since those calls
// use them. The vertical size policy is fixed because Anordnen dictates the height.
OrvKommentarfeld::OrvKommentarfeld(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setAutoFillBackground(true);
    // Keeps a caption that looks like markup from being interpreted.
    m_label->setTextFormat(Qt::PlainText);
    m_label->move(Pixel(45), 0);

    m_imaMehr = style()->standardIcon(QStyle::SP_ArrowUp);
    m_imaWeniger = style()->standardIcon(QStyle::SP_ArrowDown);
    m_cmdMehr = new QToolButton(this);
    m_cmdMehr->setObjectName(QStringLiteral("cmdMehr"));
    m_cmdMehr->setIcon(m_imaMehr);
    m_cmdMehr->setToolTip(QStringLiteral("liefert detailliertere Informationen"));
    m_cmdMehr->setEnabled(false);
    m_cmdMehr->hide();
    m_cmdMehr->setFixedWidth(Pixel(330));
    connect(m_cmdMehr, &QToolButton::clicked, this, [this] { knopfGeklickt(); });

    m_txtMehr = new QTextBrowser(this);
    m_txtMehr->setObjectName(QStringLiteral("txtMehr"));
    m_txtMehr->setReadOnly(true);
    m_txtMehr->hide();

    setBackColor(Knopfflaeche());
    setForeColor(Knopftext());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Anordnen();
}

// Apostrophes become double quotes in the stored caption too, so reading it back gives the changed
// text. Clearing the long text also closes it if open and disables the button.
void OrvKommentarfeld::setCaption(const QString& text)
{
    m_caption = text;
    m_caption.replace(u'\'', u'"');
    m_label->setText(m_caption);
    setTextErweitert(QString());
}

void OrvKommentarfeld::setAnzahlZeilen(int zeilen)
{
    m_anzahlZeilen = zeilen;
    Anordnen();
}

QColor OrvKommentarfeld::BackColor() const { return m_label->palette().color(QPalette::Window); }

void OrvKommentarfeld::setBackColor(const QColor& farbe)
{
    QPalette p = m_label->palette();
    p.setColor(QPalette::Window, farbe);
    m_label->setPalette(p);
    QPalette eigen = palette();
    eigen.setColor(QPalette::Window, farbe);
    setPalette(eigen);
}

QColor OrvKommentarfeld::ForeColor() const { return m_label->palette().color(QPalette::WindowText); }

void OrvKommentarfeld::setForeColor(const QColor& farbe)
{
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, farbe);
    m_label->setPalette(p);
}

// The button becomes visible even without a long text; it is then merely disabled. Anordnen has to
// follow because the button takes width from the label.
void OrvKommentarfeld::setErweitert(bool ja)
{
    m_erweitert = ja;
    m_cmdMehr->setToolTip(kMehr);
    m_cmdMehr->setVisible(ja);
    Anordnen();
}

void OrvKommentarfeld::setTextErweitert(const QString& text)
{
    m_textErweitert = text;
    m_cmdMehr->setEnabled(!text.isEmpty());
    if (text.isEmpty())
        ErweitertDeaktivieren();
}

void OrvKommentarfeld::ErweitertAktivieren()
{
    // The check for m_aktiv protects the stored line count: a second opening would replace it with
    // that of the long text.
    if (m_textErweitert.isEmpty() || m_aktiv || !m_erweitert)
        return;
    m_gespeicherteZeilen = m_anzahlZeilen;
    setAnzahlZeilen(m_anzahlZeilenErweitert);
    raise();
    QPalette p = m_txtMehr->palette();
    // The browser paints its background with the Base colour, the label with Window, so the colour
    // has to be carried over for both to look alike.
    p.setColor(QPalette::Base, BackColor());
    m_txtMehr->setPalette(p);
    rtf::RtfLesen(m_textErweitert, *m_txtMehr->document());
    m_txtMehr->show();
    m_txtMehr->raise();
    // The browser has just been raised above its siblings; the button must stay on top, as it also
    // closes the text.
    m_cmdMehr->raise();
    m_aktiv = true;
    m_cmdMehr->setIcon(m_imaWeniger);
    m_cmdMehr->setToolTip(kWeniger);
}

void OrvKommentarfeld::ErweitertDeaktivieren()
{
    if (!m_aktiv)
        return;
    // Restores the line count from before the opening; one set in the meantime is dropped.
    setAnzahlZeilen(m_gespeicherteZeilen);
    m_txtMehr->hide();
    m_aktiv = false;
    m_cmdMehr->setIcon(m_imaMehr);
    m_cmdMehr->setToolTip(kMehr);
}

void OrvKommentarfeld::knopfGeklickt()
{
    if (m_aktiv) {
        m_cmdMehr->setEnabled(false);
        ErweitertDeaktivieren();
        m_cmdMehr->setEnabled(true);
    } else {
        ErweitertAktivieren();
        // Opening may have been refused, for instance without a long text; the focus moves only if
        // the text is really shown.
        if (m_aktiv)
            m_txtMehr->setFocus(Qt::OtherFocusReason);
    }
}

// The first line counts with its full height, each further one with the line spacing: at height 16
// and spacing 18, three lines need 52 pixels. Anything below 2, including 0, counts as one line.
int OrvKommentarfeld::Zeilenhoehe(int zeilen) const
{
    const QFontMetrics fm(font());
    if (zeilen < 2)
        return fm.height();
    return fm.height() + (zeilen - 1) * fm.lineSpacing();
}

// With a width of 400, a left edge of 3 and a button of 22, the label gets 372 pixels, the browser
// 378, and the button starts at 378. Setting the height may cause a resize event and so another
// run, which ends there because it arrives at the same height.
void OrvKommentarfeld::Anordnen()
{
    const int h = Zeilenhoehe(m_anzahlZeilen);
    const int links = m_label->x();
    const int knopf = m_erweitert ? m_cmdMehr->width() : 0;
    const int innenBreite = width();
    const int labelBreite = std::max(0, innenBreite - 2 * links - knopf);
    m_label->setGeometry(links, m_label->y(), labelBreite, h + Pixel(90));
    const int hoehe = 2 * m_label->y() + h + Pixel(90);
    setFixedHeight(hoehe);
    if (m_erweitert) {
        m_cmdMehr->setGeometry(innenBreite - knopf, 0, knopf, hoehe);
        m_txtMehr->setGeometry(0, 0, labelBreite + 2 * links, hoehe);
    }
}

QSize OrvKommentarfeld::sizeHint() const
{
    return QSize(Pixel(6000), 2 * m_label->y() + Zeilenhoehe(m_anzahlZeilen) + Pixel(90));
}

void OrvKommentarfeld::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Anordnen();
}

// Another font changes the line height and with it the height of the whole control.
void OrvKommentarfeld::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        Anordnen();
}

void OrvKommentarfeld::InitProperties() { setAnzahlZeilen(1); }

// Stores only what differs from the default, so a colour left at the default follows the palette
// in force when it is loaded. The long text itself is not stored.
QVariantMap OrvKommentarfeld::EigenschaftenSpeichern() const
{
    QVariantMap bag;
    auto fallsAnders = [&bag](const QString& name, const QVariant& wert, const QVariant& vorgabe) {
        if (wert != vorgabe)
            bag.insert(name, wert);
    };
    fallsAnders(QStringLiteral("Caption"), m_caption, QString());
    fallsAnders(QStringLiteral("AnzahlZeilen"), m_anzahlZeilen, 1);
    fallsAnders(QStringLiteral("BackColor"), BackColor(), Knopfflaeche());
    fallsAnders(QStringLiteral("ForeColor"), ForeColor(), Knopftext());
    fallsAnders(QStringLiteral("Erweitert"), m_erweitert, false);
    fallsAnders(QStringLiteral("AnzahlZeilenErweitert"), m_anzahlZeilenErweitert, 1);
    return bag;
}

void OrvKommentarfeld::EigenschaftenLaden(const QVariantMap& bag)
{
    // Comes first because it closes an open long text, which restores the old line count; the
    // loaded count then replaces it. Missing entries fall back to the defaults used when saving.
    setCaption(bag.value(QStringLiteral("Caption"), QString()).toString());
    setAnzahlZeilen(bag.value(QStringLiteral("AnzahlZeilen"), 1).toInt());
    setBackColor(bag.value(QStringLiteral("BackColor"), Knopfflaeche()).value<QColor>());
    setForeColor(bag.value(QStringLiteral("ForeColor"), Knopftext()).value<QColor>());
    setErweitert(bag.value(QStringLiteral("Erweitert"), false).toBool());
    setAnzahlZeilenErweitert(bag.value(QStringLiteral("AnzahlZeilenErweitert"), 1).toInt());
}
