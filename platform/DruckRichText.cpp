/*
 * Lays out a formatted text once at a fixed resolution and cuts it into strips of whole lines for
 * printing. Both constructors fill a document of their own and run setzen, which settles the
 * fonts, wraps to the width and records the character range, top and bottom of the lines. The
 * measuring methods search that line table without a new layout. A strip from bereich or passend
 * goes to operation, which turns it into a drawing order on the same document.
 */
#include "platform/DruckRichText.h"

#include "platform/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace druck {
namespace {

// The resolution the texts are laid out at; every output scales from it.
constexpr double kDpi = 600;
constexpr double kEinheitenProMm = kDpi / MmProZoll;

QPaintDevice* setzgeraet()
{
    // Static because the layout keeps only a pointer to its paint device. 600 / 0.0254 rounds to
    // 23622 dots per metre.
    static QImage geraet = [] {
        QImage g(1, 1, QImage::Format_RGB32);
        g.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
        g.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
        return g;
    }();
    return &geraet;
}

// Every fragment gets the installed family of its font and outline glyphs without hinting.
void schriftenZuordnen(QTextDocument& d)
{
    QFont standard = d.defaultFont();
    // A default font sized in pixels reports -1 points and gets 10 instead.
    d.setDefaultFont(DruckSchrift(standard.family(), standard.pointSizeF() > 0 ? standard.pointSizeF() : 10,
                                  standard.bold(), standard.italic(), standard.underline()));
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            const QStringList fam = fr.charFormat().fontFamilies().toStringList();
            const QString name = fam.isEmpty() ? standard.family() : fam.front();
            QTextCursor c(&d);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            // Merging changes only the properties set here; size, weight and colour of the
            // fragment stay.
            QTextCharFormat f;
            f.setFontFamilies(QStringList{SchriftFamilie(name)});
            f.setFontHintingPreference(QFont::PreferNoHinting);
            f.setFontKerning(false);
            c.mergeCharFormat(f);
        }
    }
}

} // namespace

RichTextSatz::RichTextSatz(const QString& rtfOderText, double breiteMm) : m_dok(std::make_shared<QTextDocument>())
{
    rtf::RtfLesen(rtfOderText, *m_dok);
    setzen(breiteMm);
}

// The clone keeps the changes of font, margin and width away from the source document.
RichTextSatz::RichTextSatz(const QTextDocument& quelle, double breiteMm)
    : m_dok(std::shared_ptr<QTextDocument>(quelle.clone()))
{
    setzen(breiteMm);
}

void RichTextSatz::setzen(double breiteMm)
{
    m_breiteMm = std::max(1.0, breiteMm);
    m_dok->setParent(nullptr);
    m_dok->setDocumentMargin(0);
    m_dok->setUndoRedoEnabled(false);
    // Fonts and paint device come before the width because both decide where lines break.
    schriftenZuordnen(*m_dok);
    m_dok->documentLayout()->setPaintDevice(setzgeraet());
    m_dok->setTextWidth(m_breiteMm * kEinheitenProMm);
    m_dok->documentLayout()->documentSize();  // lays it out now
    m_zeilen.clear();
    const int ende = zeichenanzahl();
    for (QTextBlock b = m_dok->begin(); b.isValid(); b = b.next()) {
        const QRectF br = m_dok->documentLayout()->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        for (int i = 0; tl && i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            Zeile z;
            z.von = b.position() + l.textStart();
            // The last line of a block also owns the paragraph separator, except at the end of the
            // text: "ab", break, "cd" gives the ranges 0 to 3 and 3 to 5.
            z.bis = i + 1 < tl->lineCount() ? b.position() + l.textStart() + l.textLength()
                                            : std::min(ende, b.position() + b.length());
            z.oben = (br.top() + l.y()) / kEinheitenProMm;
            z.unten = (br.top() + l.y() + l.height()) / kEinheitenProMm;
            z.ausrichtung = a ? a : Qt::AlignLeft;
            m_zeilen.push_back(z);
        }
    }
}

int RichTextSatz::zeichenanzahl() const
{
    // Qt also counts the closing paragraph separator, so an empty document reports 1 and gives 0
    // here.
    return std::max(0, m_dok->characterCount() - 1);
}

QString RichTextSatz::klartext() const
{
    return m_dok->toPlainText();
}

// The position just after the last character still belongs to the last line; anything beyond gives
// -1.
int RichTextSatz::zeileVon(int zeichen) const
{
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        if (zeichen < m_zeilen[i].bis || (i + 1 == m_zeilen.size() && zeichen <= m_zeilen[i].bis))
            return static_cast<int>(i);
    return -1;
}

double RichTextSatz::hoehe(int von, int bis) const
{
    return bereich(von, bis).hoehe();
}

// Rounds out to whole lines: the line holding `von` is always included, and the returned `bis` may
// lie past the one asked for. A negative `bis` means up to the end of the text.
RichTextSatz::Stueck RichTextSatz::bereich(int von, int bis) const
{
    Stueck s;
    const int ende = bis < 0 ? zeichenanzahl() : std::min(bis, zeichenanzahl());
    const int i0 = zeileVon(von);
    s.von = von;
    s.bis = von;
    if (i0 < 0)
        return s;
    s.oben = s.unten = m_zeilen[i0].oben;
    for (size_t i = static_cast<size_t>(i0); i < m_zeilen.size(); ++i) {
        if (i > static_cast<size_t>(i0) && m_zeilen[i].von >= ende)
            break;
        s.unten = m_zeilen[i].unten;
        s.bis = m_zeilen[i].bis;
    }
    s.bis = std::min(s.bis, zeichenanzahl());
    return s;
}

// When not even the first line fits, `bis` stays at `von`, so a caller looping over pages must
// handle a strip without progress.
RichTextSatz::Stueck RichTextSatz::passend(int von, double hoeheMm) const
{
    Stueck s;
    s.von = s.bis = von;
    const int i0 = zeileVon(von);
    if (i0 < 0)
        return s;
    s.oben = s.unten = m_zeilen[i0].oben;
    for (size_t i = static_cast<size_t>(i0); i < m_zeilen.size(); ++i) {
        // Heights count from the top of the first line taken; the small tolerance keeps a line
        // that fits exactly from being lost to rounding.
        if (m_zeilen[i].unten - s.oben > hoeheMm + 1e-6)
            break;
        s.unten = m_zeilen[i].unten;
        s.bis = std::min(m_zeilen[i].bis, zeichenanzahl());
    }
    return s;
}

Operation RichTextSatz::operation(const Stueck& stueck, const QPointF& obenLinks) const
{
    Operation o;
    o.art = Art::RichText;
    o.p1 = obenLinks;
    o.p2 = obenLinks + QPointF(m_breiteMm, stueck.hoehe());
    o.dokument = m_dok;
    // The strip is given in layout units, while the corner points above stay in millimetres.
    o.dokVon = stueck.oben * kEinheitenProMm;
    o.dokBis = stueck.unten * kEinheitenProMm;
    o.dokMassstab = kEinheitenProMm;
    o.text = klartext().mid(stueck.von, stueck.bis - stueck.von);
    return o;
}

} // namespace druck
