/*
 * Turns recorded pages into marks on a device and answers what the devices offer. Image, screen,
 * PDF and printer output all pass through SeiteZeichnen and differ in the painter and the two
 * scale factors they bring. The PDF functions draw into a writer and complete it only when drawing
 * reported no error; the printer function first fits size, bin and copies to the driver. The
 * device queries share one process-wide list of test devices and, optionally, given system
 * printers, and otherwise turn to Qt's printer information. Text is measured on a fine grid of its
 * own, so widths do not depend on the target.
 */
#include "platform/Druckflaeche.h"
#include "platform/Dateischreiber.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <cmath>

namespace druck {

// ---- reading a recorded page

QStringList Seite::texte() const
{
    // Only Text and RichText count; a Zeichnung is left out even when its text is filled.
    QStringList t;
    for (const Operation& o : operationen)
        if (o.art == Art::Text || o.art == Art::RichText)
            t << o.text;
    return t;
}

// The pointer leads into operationen, so it holds only until that list changes or the page goes.
// An empty search text matches the first text operation, since every string contains the empty
// one.
const Operation* Seite::textSuchen(const QString& teil) const
{
    for (const Operation& o : operationen)
        if ((o.art == Art::Text || o.art == Art::RichText) && o.text.contains(teil))
            return &o;
    return nullptr;
}

int Seite::anzahl(Art art) const
{
    int n = 0;
    for (const Operation& o : operationen)
        n += o.art == art ? 1 : 0;
    return n;
}

// ---- drawing

namespace {

// The rectangle is normalised first, so its corners may come in either order: p1 (20, 10) and p2
// (10, 30) at 4 units per millimetre give left 40, top 40, width 40, height 80.
QRectF geraeteRechteck(const Operation& o, double sx, double sy)
{
    const QRectF r = o.rechteck();
    return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
}

// Width 0 gives Qt's cosmetic pen, one device pixel wide at any scale. Flat caps end a line
// exactly at its points, where Qt's default square caps would lengthen it by half the pen width at
// each end.
QPen stift(const Operation& o, double sx)
{
    QPen p(o.farbe);
    p.setWidthF(o.linienbreite > 0 ? o.linienbreite * sx : 0);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace

// Operations are drawn in list order, so later ones cover earlier ones. Pen, font and brush stay
// changed on the caller's painter; each case therefore sets what it needs, and whatever moves,
// scales or clips stands between save and restore.
void SeiteZeichnen(QPainter& maler, const Seite& seite, double sx, double sy)
{
    const int geraeteDpi = maler.device() ? maler.device()->logicalDpiY() : 96;
    for (const Operation& o : seite.operationen) {
        switch (o.art) {
        case Art::Text: {
            if (o.text.isEmpty())
                break;
            // At 600 dpi output sy is 600 / 25.4, the factor becomes 1 and 10 points stay 10; on a
            // 96 dpi screen at zoom 2 they become 20.
            QFont f = o.schrift.font();
            // The size in points is meant on the sheet; the device turns points into its pixels by
            // its own resolution, so the zoom is what remains.
            f.setPointSizeF(std::max(0.1, o.schrift.punkte * sy * MmProZoll / geraeteDpi));
            maler.setFont(f);
            maler.setPen(o.farbe);
            const QFontMetricsF fm(f, maler.device());
            // p1 is the top of the line, but drawText places the baseline, hence the added ascent.
            const QPointF grundlinie(o.p1.x() * sx, o.p1.y() * sy + fm.ascent());
            const double natuerlich = fm.horizontalAdvance(o.text);
            const double soll = o.breite * sx;
            // A natural width of 100 against a target of 96 is squeezed by 0.96. A target of 70 is
            // off by 0.3 and the text keeps its natural width, as it does when no width was
            // recorded (0).
            if (o.breite > 0 && natuerlich > 0 && std::abs(soll / natuerlich - 1) > 1e-4
                && std::abs(soll / natuerlich - 1) < 0.2) {
                // The text spans the width it has on the printer, whatever the screen font makes
                // of it, so that columns end where they will end on paper.
                maler.save();
                // The origin moves to the start of the baseline before scaling, so the left edge
                // stays in place while the text is stretched.
                maler.translate(grundlinie);
                maler.scale(soll / natuerlich, 1);
                maler.drawText(QPointF(0, 0), o.text);
                maler.restore();
            } else {
                maler.drawText(grundlinie, o.text);
            }
            break;
        }
        case Art::Linie:
            maler.setPen(stift(o, sx));
            maler.drawLine(QPointF(o.p1.x() * sx, o.p1.y() * sy), QPointF(o.p2.x() * sx, o.p2.y() * sy));
            break;
        case Art::Rahmen:
            maler.setPen(stift(o, sx));
            maler.setBrush(Qt::NoBrush);
            maler.drawRect(geraeteRechteck(o, sx, sy));
            break;
        case Art::Flaeche:
            maler.fillRect(geraeteRechteck(o, sx, sy), o.farbe);
            break;
        case Art::Bild:
            if (!o.bild.isNull())
                maler.drawImage(geraeteRechteck(o, sx, sy), o.bild);
            break;
        case Art::RichText: {
            // The scale is a divisor below, so 0 must not get through.
            if (!o.dokument || o.dokMassstab <= 0)
                break;
            maler.save();
            maler.translate(o.p1.x() * sx, o.p1.y() * sy);
            maler.scale(sx / o.dokMassstab, sy / o.dokMassstab);
            // Painter transforms reach a point in reverse order: dokVon is shifted to 0, document
            // units become device units, and the result moves to p1. The clip set after them is
            // thus in document units and cuts off the lines above and below the piece.
            maler.translate(0, -o.dokVon);
            const QRectF ausschnitt(0, o.dokVon, o.dokument->textWidth() + 1, o.dokBis - o.dokVon);
            maler.setClipRect(ausschnitt);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = ausschnitt;
            // The context starts with the application's palette, whose text colour may be light
            // under a dark scheme; text without a colour of its own must be black on paper.
            ctx.palette.setColor(QPalette::Text, Qt::black);
            o.dokument->documentLayout()->draw(&maler, ctx);
            maler.restore();
            break;
        }
        case Art::Zeichnung:
            // Calling an empty std::function would throw. The drawing may leave the painter in any
            // state, which restore undoes.
            if (o.zeichner) {
                maler.save();
                o.zeichner(maler, geraeteRechteck(o, sx, sy), sx);
                maler.restore();
            }
            break;
        }
    }
}

QImage SeiteAlsBild(const Seite& seite, const Seitenformat& format, double pixelProMm)
{
    // A4 at 4 pixels per millimetre gives 840 x 1188; the lower bound of 1 keeps a tiny format
    // from yielding a null image, on which no painter could begin.
    const QSize groesse(std::max(1, int(std::lround(format.breite * pixelProMm))),
                        std::max(1, int(std::lround(format.hoehe * pixelProMm))));
    QImage bild(groesse, QImage::Format_RGB32);
    // The resolution stored in the image is what SeiteZeichnen reads back to size fonts. At 4
    // pixels per millimetre Qt rounds 101.6 dpi to 102, and the font size becomes 9.96 instead of
    // 10 points, which gives the same pixel height.
    bild.setDotsPerMeterX(int(std::lround(pixelProMm * 1000)));
    bild.setDotsPerMeterY(int(std::lround(pixelProMm * 1000)));
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    SeiteZeichnen(p, seite, pixelProMm, pixelProMm);
    return bild;
}

namespace {

// Draws all pages of a job onto an open painter of a paged device, copies times (collated).
void auftragZeichnen(QPainter& p, QPagedPaintDevice& geraet, const Druckauftrag& a, int wiederholungen)
{
    // The factors come from the device itself, so its resolution and page layout must be set
    // before this runs; 600 dpi gives about 23.6 units per millimetre.
    const double sx = geraet.logicalDpiX() / MmProZoll;
    const double sy = geraet.logicalDpiY() / MmProZoll;
    bool erste = true;
    for (int k = 0; k < std::max(1, wiederholungen); ++k) {
        for (const Seite& s : a.seiten) {
            // The begun painter already stands on the first page, so a new one is due only before
            // the later ones. Two pages with two copies come out as 1, 2, 1, 2.
            if (!erste)
                geraet.newPage();
            erste = false;
            SeiteZeichnen(p, s, sx, sy);
        }
    }
}

// Zero margins put the painter's origin at the corner of the sheet, where the page coordinates
// start.
QPageLayout layoutFuer(const Seitenformat& f)
{
    // The sheet as it lies: landscape pages are written with their own width and height.
    return QPageLayout(QPageSize(QSizeF(f.breite, f.hoehe), QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The PDF engine writes its file in many small pieces and checks none of them, nor the close. This
// device gathers them and hands them to the one writer in portions; the writer's first error
// sticks, so a full disk shows at the end however the engine went on.
class PdfZiel : public QIODevice {
public:
    // Holds only a reference: the writer must outlive this device, whose destructor still hands on
    // what is gathered.
    explicit PdfZiel(Pfade::Dateischreiber& schreiber) : m_schreiber(schreiber) {}
    ~PdfZiel() override { leeren(); }
    bool isSequential() const override { return true; }
    void close() override
    {
        leeren();
        QIODevice::close();
    }
    // Hands on what is gathered; false once the writer failed.
    bool leeren()
    {
        if (!m_puffer.isEmpty() && m_schreiber.fehler() == 0)
            m_schreiber.schreiben(m_puffer);
        // Cleared after a failure too, so the memory does not grow while the engine keeps writing.
        m_puffer.clear();
        return m_schreiber.fehler() == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Accepts the bytes into the buffer; an error therefore shows here only once a portion is
    // handed on, and from then on every call is refused.
    qint64 writeData(const char* daten, qint64 laenge) override
    {
        if (m_schreiber.fehler() != 0)
            return -1;
        m_puffer.append(daten, laenge);
        if (m_puffer.size() >= kPortion && !leeren())
            return -1;
        return laenge;
    }

private:
    // 262144 bytes. The buffer can exceed this by the last piece appended, since the size is
    // checked afterwards.
    static constexpr qsizetype kPortion = 1 << 18;
    Pfade::Dateischreiber& m_schreiber;
    QByteArray m_puffer;
};

} // namespace

namespace {

// Draws the job into `schreiber`: 0 or the error number.
int pdfZeichnen(const Druckauftrag& auftrag, Pfade::Dateischreiber& schreiber)
{
    // The writer may already have failed when it was set up; then nothing is drawn and its number
    // is returned.
    int nummer = schreiber.fehler();
    if (nummer == 0) {
        // The order of declaration matters: painter, PDF writer and device are destroyed in
        // reverse, so none outlives what it writes to.
        PdfZiel ziel(schreiber);
        ziel.open(QIODevice::WriteOnly);
        QPdfWriter w(&ziel);
        w.setResolution(600);
        w.setTitle(auftrag.titel);
        w.setCreator(QStringLiteral("Orv-Lohn"));
        w.setPageLayout(layoutFuer(auftrag.format));
        QPainter p;
        if (!p.begin(&w)) {
            // The writer's own error takes precedence, as it names the cause; the fixed number
            // stands for a painter that failed without one.
            nummer = schreiber.fehler() != 0 ? schreiber.fehler() : 75;
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            // A PDF has no copy setting here, so the copies become pages: 2 pages with 3 copies
            // make 6.
            auftragZeichnen(p, w, auftrag, auftrag.kopien);
            const bool beendet = p.end();
            // Ending the painter writes the tail of the PDF, which can still sit in the buffer. It
            // must be handed on before the error is read, or a failure in the last portion would
            // go unnoticed.
            ziel.leeren();
            nummer = schreiber.fehler() != 0 ? schreiber.fehler() : beendet ? 0 : 75;
        }
    }
    return nummer;
}

// The message is set only on failure; on success the caller's string stays as it was.
bool pdfGeschrieben(int nummer, const QString& datei, QString* fehler)
{
    // Not completed, the writer removes its file.
    if (nummer != 0 && fehler)
        *fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2.")
                      .arg(QDir::toNativeSeparators(datei), Pfade::Fehlertext(nummer));
    return nummer == 0;
}

} // namespace

bool PdfSchreiben(const Druckauftrag& auftrag, const QString& datei, QString* fehler)
{
    // Written in portions through the one writer: a batch of every slip of a firm needs no more
    // memory than a portion, the file is the owner's only (it holds pay and names), and it takes
    // its name only when complete and durable; a failure leaves no file and names its reason.
    Pfade::Dateischreiber schreiber(datei, Pfade::Dateischutz::NurEigentuemer);
    int nummer = pdfZeichnen(auftrag, schreiber);
    // Completing is skipped after any drawing error, so a half-drawn document never takes the
    // name.
    if (nummer == 0)
        nummer = schreiber.abschliessen();
    return pdfGeschrieben(nummer, datei, fehler);
}

bool PdfNeuSchreiben(const Druckauftrag& auftrag, const std::function<QString(int)>& namen, int ab, QString& datei,
                     QString* fehler)
{
    // Emptied first, so that a path from an earlier call does not remain when drawing fails.
    datei.clear();
    Pfade::Dateischreiber schreiber(namen(ab), Pfade::Dateischutz::NurEigentuemer);
    int nummer = pdfZeichnen(auftrag, schreiber);
    if (nummer == 0)
        nummer = schreiber.abschliessenUnterFreiemNamen(namen, ab, datei);
    return pdfGeschrieben(nummer, namen(ab), fehler);
}

// ---- paper sizes and bins by the drivers' codes

QSizeF PapierformatGroesse(int papierformat)
{
    // Codes of 0 or less are not looked up; together with those Qt does not know they end at A4,
    // 210 x 297.
    const QPageSize::PageSizeId id = papierformat > 0 ? QPageSize::id(papierformat) : QPageSize::Custom;
    if (id == QPageSize::Custom)
        return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return QPageSize(id).size(QPageSize::Millimeter);
}

namespace {

// The drivers' bin codes (1 upper ... 15 form source) against Qt's paper sources.
std::optional<QPrinter::PaperSource> papierquelle(int fach)
{
    // Qt numbers its sources differently (OnlyOne is 0, Lower 1), so a code cannot simply be cast.
    // Codes 12 and 13 have no counterpart and give no value, like everything outside 1 to 15.
    switch (fach) {
    case 1: return QPrinter::OnlyOne;
    case 2: return QPrinter::Lower;
    case 3: return QPrinter::Middle;
    case 4: return QPrinter::Manual;
    case 5: return QPrinter::Envelope;
    case 6: return QPrinter::EnvelopeManual;
    case 7: return QPrinter::Auto;
    case 8: return QPrinter::Tractor;
    case 9: return QPrinter::SmallFormat;
    case 10: return QPrinter::LargeFormat;
    case 11: return QPrinter::LargeCapacity;
    case 14: return QPrinter::Cassette;
    case 15: return QPrinter::FormSource;
    default: return std::nullopt;
    }
}

// What a test device offers and reports, kept apart from its page measures.
struct Ausstattung {
    std::vector<Druckgeraete::Angebot> formate, faecher;
    int aktuellesFach = 0;
    bool gestoert = false;
};

// The state behind all functions of Druckgeraete; it lives until the program ends, so a test has
// to undo what it announced or gave.
struct Geraeteliste {
    QHash<QString, Seitenformat> testgeraete;
    QHash<QString, Ausstattung> ausstattung;
    // Keeps the order of announcement, which the hash does not.
    QStringList testnamen;
    int messungen = 0;
    // A flag of its own, because an empty given list is a valid answer (no printer installed) and
    // must not lead back to asking the system.
    bool systemVorgegeben = false;
    QStringList systemdrucker;
    QString systemStandard;
};

// The names shown for the drivers' bin codes.
QString fachname(int fach)
{
    // Covers the same codes as papierquelle; a code added only there would be offered with an
    // empty name.
    switch (fach) {
    case 1: return QStringLiteral("Oberer Schacht");
    case 2: return QStringLiteral("Unterer Schacht");
    case 3: return QStringLiteral("Mittlerer Schacht");
    case 4: return QStringLiteral("Manuelle Zufuhr");
    case 5: return QStringLiteral("Umschlag");
    case 6: return QStringLiteral("Umschlag manuell");
    case 7: return QStringLiteral("Automatisch");
    case 8: return QStringLiteral("Traktor");
    case 9: return QStringLiteral("Kleinformat");
    case 10: return QStringLiteral("Großformat");
    case 11: return QStringLiteral("Großraumschacht");
    case 14: return QStringLiteral("Kassette");
    case 15: return QStringLiteral("Formularschacht");
    default: return QString();
    }
}

// Created on first use, so it is ready whatever the order in which static objects are initialised.
Geraeteliste& geraete()
{
    static Geraeteliste g;
    return g;
}

} // namespace

bool AufDruckerAusgeben(const Druckauftrag& auftrag, const QString& druckername, QString* fehler)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(druckername);
    if (info.isNull()) {
        if (fehler)
            *fehler = QStringLiteral("Der Drucker %1 ist nicht eingerichtet.").arg(druckername);
        return false;
    }
    QPrinter drucker(info, QPrinter::HighResolution);
    drucker.setDocName(auftrag.titel);
    drucker.setFullPage(true);  // coordinates from the corner of the sheet
    const QPageSize::PageSizeId id = QPageSize::id(auftrag.format.papierformat);
    // A size the driver does not list is not set, and the printer keeps its own.
    if (Druckgeraete::PapierformatVorhanden(druckername, auftrag.format.papierformat))
        drucker.setPageSize(QPageSize(id));
    drucker.setPageOrientation(auftrag.format.ausrichtung == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (auftrag.papierfach > 0 && Druckgeraete::PapierfachVorhanden(druckername, auftrag.papierfach))
        drucker.setPaperSource(*papierquelle(auftrag.papierfach));
    int wiederholungen = 1;
    if (auftrag.kopien > 1) {
        drucker.setCopyCount(auftrag.kopien);
        drucker.setCollateCopies(true);
        // The driver's copy count is read back to see whether it was taken. If not, it goes back
        // to 1 and the pages are drawn repeatedly instead; leaving both at 3 would print 9 copies.
        if (!drucker.supportsMultipleCopies() || drucker.copyCount() != auftrag.kopien) {
            drucker.setCopyCount(1);
            wiederholungen = auftrag.kopien;
        }
    }
    QPainter p;
    // All settings come before this call, since QPrinter does not take most of them once painting
    // has begun.
    if (!p.begin(&drucker)) {
        if (fehler)
            *fehler = QStringLiteral("Es kann wegen eines Problems mit der Druckereinrichtung nicht gedruckt werden.");
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    auftragZeichnen(p, drucker, auftrag, wiederholungen);
    return p.end();
}

// ---- text measures

namespace {
// Measures are taken at a high resolution and scaled: glyph advances are then those of the font's
// design, as the PDF and printer output places them, not rounded to the pixels of a coarse grid.
constexpr double kMessDpi = 7200;

// One pixel is enough, as the image only lends its resolution to the font metrics and is never
// painted on. The pointer stays owned here.
QImage* messgeraet()
{
    static QImage g = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(std::lround(kMessDpi / 0.0254)));
        i.setDotsPerMeterY(int(std::lround(kMessDpi / 0.0254)));
        return i;
    }();
    return &g;
}
} // namespace

// The resolution is raised to at least 1, so the factors stay positive. It does not influence the
// measures in millimetres.
Schriftmass::Schriftmass(const Schrift& schrift, int dpiX, int dpiY)
    : m_font(schrift.font()), m_pxProMmX(std::max(1, dpiX) / MmProZoll), m_pxProMmY(std::max(1, dpiY) / MmProZoll)
{
}

// The grid has 7200 / 25.4, about 283.5 pixels per millimetre, so an advance of 2835 pixels is
// about 10 mm.
double Schriftmass::breite(const QString& text) const
{
    return QFontMetricsF(m_font, messgeraet()).horizontalAdvance(text) / (kMessDpi / MmProZoll);
}

double Schriftmass::hoehe() const
{
    return QFontMetricsF(m_font, messgeraet()).height() / (kMessDpi / MmProZoll);
}

double Schriftmass::oberlaenge() const
{
    return QFontMetricsF(m_font, messgeraet()).ascent() / (kMessDpi / MmProZoll);
}

double Schriftmass::zeichenPunkte(QChar zeichen) const
{
    // Goes through millimetres to the dots of the given device, unrounded: 2 mm at 600 dpi are
    // about 47.24 dots.
    return QFontMetricsF(m_font, messgeraet()).horizontalAdvance(zeichen) / (kMessDpi / MmProZoll) * m_pxProMmX;
}

// ---- devices

namespace Druckgeraete {

QString PdfGeraet()
{
    return QStringLiteral("Orv-PDF");
}

QStringList Systemdrucker()
{
    return geraete().systemVorgegeben ? geraete().systemdrucker : QPrinterInfo::availablePrinterNames();
}

void SystemdruckerVorgeben(const QStringList& namen, const QString& standard)
{
    geraete().systemVorgegeben = true;
    geraete().systemdrucker = namen;
    geraete().systemStandard = standard;
}

void SystemdruckerFreigeben()
{
    geraete().systemVorgegeben = false;
    geraete().systemdrucker.clear();
    geraete().systemStandard.clear();
}

// The PDF device is appended unconditionally, so the list is never empty, even without an
// installed printer.
QStringList Namen()
{
    QStringList n = Systemdrucker();
    n << PdfGeraet();
    n << geraete().testnamen;
    return n;
}

// A default given through SystemdruckerVorgeben is returned as it is, without checking that it is
// among the given names.
QString Standard()
{
    const QString s = geraete().systemVorgegeben ? geraete().systemStandard : QPrinterInfo::defaultPrinterName();
    return s.isEmpty() ? PdfGeraet() : s;
}

bool Vorhanden(const QString& name)
{
    return Namen().contains(name);
}

// Returns the spelling of the list, which the exact comparisons elsewhere need; with names
// differing only in case the first one wins.
QString Suchen(const QString& name)
{
    for (const QString& n : Namen())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

bool IstTestgeraet(const QString& name)
{
    return geraete().testgeraete.contains(name);
}

// Asks in order: the announced measures of a test device, the printer's default size if it has a
// driver code, then A4. The result is therefore positive unless a test device was announced
// otherwise.
int StandardPapierformat(const QString& name)
{
    if (const auto it = geraete().testgeraete.constFind(name); it != geraete().testgeraete.constEnd())
        return it->papierformat;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (!info.isNull()) {
        const int w = info.defaultPageSize().windowsId();
        if (w > 0)
            return w;
    }
    return 9;  // A4
}

bool PapierformatVorhanden(const QString& name, int papierformat)
{
    if (papierformat <= 0)
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // Without an installed printer of that name, as with the PDF device, any size Qt knows counts
    // as present.
    if (info.isNull())
        return QPageSize::id(papierformat) != QPageSize::Custom;
    for (const QPageSize& s : info.supportedPageSizes())
        if (s.windowsId() == papierformat)
            return true;
    return false;
}

bool PapierfachVorhanden(const QString& name, int papierfach)
{
    // Equipment given to a name decides alone: a bin not in its list is absent, and no driver is
    // asked.
    if (const auto it = geraete().ausstattung.constFind(name); it != geraete().ausstattung.constEnd()) {
        for (const Angebot& a : it->faecher)
            if (a.code == papierfach)
                return true;
        return false;
    }
    const auto quelle = papierquelle(papierfach);
    if (!quelle)
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return false;
    // The driver takes the bin or keeps its own: a bin it does not know stays unset.
    QPrinter p(info);
    // Tried on a printer object of its own, which is never painted on, and read back; no job is
    // affected.
    p.setPaperSource(*quelle);
    return p.paperSource() == *quelle;
}

Seitenformat Messen(const QString& name, int papierformat, int ausrichtung)
{
    // Counts every call, test devices included, so a test can see whether a cache spared one.
    ++geraete().messungen;
    const int format = papierformat > 0 ? papierformat : StandardPapierformat(name);
    Seitenformat f;
    f.papierformat = format;
    // Anything but 2 counts as portrait.
    f.ausrichtung = ausrichtung == 2 ? 2 : 1;
    const QSizeF groesse = PapierformatGroesse(format);
    f.breite = groesse.width();
    f.hoehe = groesse.height();
    // A test device supplies margins and resolution only; the sheet size comes from the paper
    // code, not from its announced width and height.
    if (const auto it = geraete().testgeraete.constFind(name); it != geraete().testgeraete.constEnd()) {
        f.randLinks = it->randLinks;
        f.randOben = it->randOben;
        f.randRechts = it->randRechts;
        f.randUnten = it->randUnten;
        f.dpiX = it->dpiX;
        f.dpiY = it->dpiY;
    } else if (const QPrinterInfo info = QPrinterInfo::printerInfo(name); !info.isNull()) {
        // The same mode as in AufDruckerAusgeben, so the resolution measured here is that of the
        // later output.
        QPrinter p(info, QPrinter::HighResolution);
        if (PapierformatVorhanden(name, format))
            p.setPageSize(QPageSize(QPageSize::id(format)));
        // Measured upright even for landscape, because the turn follows below for all kinds of
        // devices; turning here as well would do it twice.
        p.setPageOrientation(QPageLayout::Portrait);
        QPageLayout l = p.pageLayout();
        // minimumMargins answers in the layout's current unit, which would otherwise be points: a
        // margin of 12 points would be taken for 12 mm instead of 4.23.
        l.setUnits(QPageLayout::Millimeter);
        const QRectF voll = l.fullRect(QPageLayout::Millimeter);
        const QMarginsF m = l.minimumMargins();
        f.breite = voll.width();
        f.hoehe = voll.height();
        f.randLinks = m.left();
        f.randOben = m.top();
        f.randRechts = m.right();
        f.randUnten = m.bottom();
        f.dpiX = p.resolution();
        f.dpiY = p.resolution();
    }
    // An upright A4 sheet with margins left 4, top 3, right 5, bottom 6 becomes 297 x 210 with
    // left 3, top 5, right 6, bottom 4. The two resolutions change places as well.
    if (f.ausrichtung == 2) {
        // The sheet turned a quarter to the left: the left strip becomes the bottom one.
        f = Seitenformat{f.hoehe, f.breite, f.randOben, f.randRechts, f.randUnten, f.randLinks,
                         f.dpiY, f.dpiX, f.papierformat, 2};
    }
    return f;
}

int AnzahlMessungen()
{
    return geraete().messungen;
}

void TestgeraetAnmelden(const QString& name, const Seitenformat& format)
{
    // Announcing a name again replaces its measures but lists it only once.
    if (!geraete().testgeraete.contains(name))
        geraete().testnamen << name;
    geraete().testgeraete.insert(name, format);
}

// The equipment goes too, so a device announced later under the same name starts without it. The
// measuring count and a given printer list stay.
void TestgeraeteAbmelden()
{
    geraete().testgeraete.clear();
    geraete().ausstattung.clear();
    geraete().testnamen.clear();
}

std::vector<Angebot> Papierformate(const QString& name)
{
    // A test device without equipment yields an empty list, as value() then returns a default
    // entry.
    if (IstTestgeraet(name))
        return geraete().ausstattung.value(name).formate;
    std::vector<Angebot> v;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return v;
    for (const QPageSize& s : info.supportedPageSizes())
        if (s.windowsId() > 0)
            v.push_back(Angebot{s.windowsId(), s.name()});
    return v;
}

std::vector<Angebot> Papierfaecher(const QString& name)
{
    if (IstTestgeraet(name))
        return geraete().ausstattung.value(name).faecher;
    std::vector<Angebot> v;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return v;
    // Probes every code through the driver; 12 and 13 always drop out, as papierquelle has no
    // source for them.
    for (int fach = 1; fach <= 15; ++fach)
        if (PapierfachVorhanden(name, fach))
            v.push_back(Angebot{fach, fachname(fach)});
    return v;
}

int AktuellesPapierfach(const QString& name)
{
    if (IstTestgeraet(name))
        return geraete().ausstattung.value(name).aktuellesFach;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return 0;
    const QPrinter p(info);
    // Translates backwards by trying the codes in turn, so the table stands only once, in
    // papierquelle.
    for (int fach = 1; fach <= 15; ++fach)
        if (const auto q = papierquelle(fach); q && *q == p.paperSource())
            return fach;
    return 0;
}

int PapierformatLesen(const QString& name)
{
    if (const auto it = geraete().testgeraete.constFind(name); it != geraete().testgeraete.constEnd())
        return it->papierformat;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return 0;
    // A size without a driver code must not come out negative, as 0 is the answer for unreadable.
    return std::max(0, info.defaultPageSize().windowsId());
}

bool Bereit(const QString& name)
{
    // A test device never equipped or disturbed counts as ready, since the default entry is
    // undisturbed.
    if (IstTestgeraet(name))
        return !geraete().ausstattung.value(name).gestoert;
    if (name == PdfGeraet())
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    return !info.isNull() && info.state() != QPrinter::Error;
}

void TestgeraetAusstatten(const QString& name, std::vector<Angebot> formate, std::vector<Angebot> faecher,
                          int aktuellesFach)
{
    // Creates the entry if there is none. A disturbance set before stays, because only the offers
    // and the current bin are replaced.
    Ausstattung& a = geraete().ausstattung[name];
    a.formate = std::move(formate);
    a.faecher = std::move(faecher);
    a.aktuellesFach = aktuellesFach;
}

void TestgeraetStoeren(const QString& name, bool gestoert)
{
    geraete().ausstattung[name].gestoert = gestoert;
}

} // namespace Druckgeraete

// ---- one page on the screen

Seitenansicht::Seitenansicht(QWidget* eltern) : QWidget(eltern)
{
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area itself;
    // otherwise old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

// Only the pointer is kept: the page must live until another one or null is set. Null shows an
// empty white sheet.
void Seitenansicht::setSeite(const Seite* seite, const Seitenformat& format)
{
    m_seite = seite;
    m_format = format;
    update();
}

void Seitenansicht::setFaktor(double faktor)
{
    // Zero and negative zooms become 1, so the scales stay positive and seitenpunkt can divide by
    // them.
    m_faktor = faktor > 0 ? faktor : 1;
    update();
}

double Seitenansicht::pixelProMmX() const
{
    // At 96 dpi and factor 1 this is about 3.78 pixels, so an A4 sheet is about 794 pixels wide;
    // factor 2 doubles it.
    return logicalDpiX() / MmProZoll * m_faktor;
}

double Seitenansicht::pixelProMmY() const
{
    return logicalDpiY() / MmProZoll * m_faktor;
}

QPointF Seitenansicht::seitenpunkt(const QPointF& pixel) const
{
    return QPointF(pixel.x() / pixelProMmX(), pixel.y() / pixelProMmY());
}

void Seitenansicht::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(e->rect());
    if (m_seite)
        SeiteZeichnen(p, *m_seite, pixelProMmX(), pixelProMmY());
    // Called even without a page, on the same painter, so it finds pen and font as the page left
    // them.
    if (ueberlagerung)
        ueberlagerung(p, pixelProMmX(), pixelProMmY());
}

} // namespace druck
