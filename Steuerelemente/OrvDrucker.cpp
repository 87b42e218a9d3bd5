/*
 * Records text, lines, frames, filled areas and pictures as operations on pages measured in
 * millimetres, for a preview on screen or a paper job sent to a PDF or printer. Beginn settles
 * printer, paper and page measures and opens the first page; the drawing methods append to the
 * page at m_seitenIndex, NeueSeite moves on, and Ende finishes the preview or sends the job.
 * m_vorschau decides the mode in nearly every step. A paper job begun over a preview puts that
 * preview aside, and Ende or DruckAbbrechen brings it back. Page measures and preview font widths
 * come from a cache, and are measured and added when no record matches.
 */
#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/PdfDateiname.h"

#include "Steuerelemente/OrvDruckerCache.h"
#include "Steuerelemente/OrvDruckerSeite.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QStyle>
#include <QFileInfo>
#include <QHash>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cmath>

namespace {

// The ANSI code (Windows-1252) of a character, or -1 when the code page lacks it.
int ansiCode(QChar c)
{
    // Built on the first call by decoding each of the 256 byte values, then kept for the life of
    // the program.
    static const QHash<char16_t, int> tabelle = [] {
        QHash<char16_t, int> t;
        QStringDecoder dec("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char z = static_cast<char>(b);
            const QString s = dec.decode(QByteArrayView(&z, 1));
            // Bytes that do not decode to exactly one character are left out. When two bytes give
            // the same character, the lower one stays.
            if (s.size() == 1 && !t.contains(s.at(0).unicode()))
                t.insert(s.at(0).unicode(), b);
        }
        return t;
    }();
    const auto it = tabelle.constFind(c.unicode());
    return it == tabelle.constEnd() ? -1 : *it;
}

// The reverse of ansiCode, for codes 0 to 255. schriftSetzen uses it to measure one character per
// code; a byte that decodes to nothing is measured as a question mark.
QChar ansiZeichen(int code)
{
    QStringDecoder dec("windows-1252");
    const char z = static_cast<char>(code);
    const QString s = dec.decode(QByteArrayView(&z, 1));
    return s.isEmpty() ? QChar(u'?') : s.at(0);
}

// Colour values as the layouts give them: red in the low byte; system colours (high bit set)
// become black text.
QColor vbFarbe(int32_t farbe)
{
    if (farbe < 0)
        return Qt::black;
    // The order is blue, green, red from the high byte down: 0x0000FF is pure red and 0xFF0000 is
    // pure blue.
    return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
}

// 2.5 becomes 2 and 3.5 becomes 4, whereas std::lround would turn 2.5 into 3.
int rundenGerade(double w)
{
    return static_cast<int>(std::nearbyint(w));  // the default rounding mode rounds halves to even
}

} // namespace

OrvDrucker::OrvDrucker(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("OrvDrucker"));
    m_picContainer = new QWidget(this);
    m_picContainer->setObjectName(QStringLiteral("picContainer"));
    m_picContainer->setAutoFillBackground(true);
    QPalette pal = m_picContainer->palette();
    // The same palette goes to pSeitenwechsel below, so both show the dark background.
    pal.setColor(QPalette::Window, palette().color(QPalette::Dark));
    m_picContainer->setPalette(pal);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll->setSingleStep(5);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_pSeitenwechsel = new QWidget(m_picContainer);
    m_pSeitenwechsel->setObjectName(QStringLiteral("pSeitenwechsel"));
    m_pSeitenwechsel->setAutoFillBackground(true);
    m_pSeitenwechsel->setPalette(pal);
    m_pSeitenwechsel->hide();
    // The page widgets are a fixed set that is reused from job to job; Beginn detaches them from
    // their pages and hides them instead of deleting them.
    for (size_t i = 0; i < m_seitenwidgets.size(); ++i) {
        m_seitenwidgets[i] = new OrvDruckerSeite(this, m_picContainer);
        m_seitenwidgets[i]->setObjectName(QStringLiteral("picDrucker"));
        m_seitenwidgets[i]->hide();
    }
    // This also runs when code sets a value, but a scroll bar emits valueChanged only if the value
    // really differs.
    connect(m_vScroll, &QScrollBar::valueChanged, this, [this] { seitenAnordnen(); });
    connect(m_hScroll, &QScrollBar::valueChanged, this, [this] { seitenAnordnen(); });
    // One page state must exist from the start, because the text measuring methods read the entry
    // at m_seitenIndex even before the first Beginn.
    m_zustand.resize(1);
    resize(400, 300);
}

OrvDrucker::~OrvDrucker() = default;

// ---------------------------------------------------------------- job start

void OrvDrucker::GetStdDrucker(const QString& AppTitle)
{
    // The host's settings section of the application "Orv" holds the wanted printer.
    const QString orv = QStringLiteral("Orv");
    // An empty name is allowed here: Beginn then takes the current printer.
    m_deviceName = Einstellungsspeicher::GetSetting(orv, AppTitle, QStringLiteral("Drucker DeviceName"));
    bool ok = false;
    const double p = Einstellungsspeicher::GetSetting(orv, AppTitle, QStringLiteral("Drucker PaperSize"))
                         .trimmed().toDouble(&ok);
    // Text that is not a number, or a number too large for the field, gives 0, which Beginn
    // replaces with the printer's standard paper size.
    m_paperSize = ok && std::abs(p) < 32768 ? static_cast<int16_t>(rundenGerade(p)) : 0;
}

// Makes the wanted device the current one if it is found; otherwise the current printer stays. The
// paper size is asked for afterwards, so that a missing size is taken from the printer finally
// chosen.
void OrvDrucker::druckerWaehlen()
{
    if (m_aktuellerDrucker.compare(m_deviceName, Qt::CaseInsensitive) != 0) {
        const QString gefunden = druck::Druckgeraete::Suchen(m_deviceName);
        if (!gefunden.isEmpty())
            m_aktuellerDrucker = gefunden;
    }
    if (m_paperSize <= 0)
        m_paperSize = static_cast<int16_t>(druck::Druckgeraete::StandardPapierformat(m_aktuellerDrucker));
}

bool OrvDrucker::cacheFehler(int nummer, const QString& text)
{
    // The file errors of the page cache are offered for a retry, as the printer's own errors.
    const int antwort = vb::MsgBox(text, vb::vbRetryCancel + vb::vbExclamation, QStringLiteral("Fehler %1").arg(nummer));
    // True means the caller should try the file access again, false that the user gave up.
    return antwort == vb::vbRetry;
}

// Returns true when printing may go on. It asks again after each retry until the printer is ready
// or the user cancels; with m_druckerproblemFragen off, it returns true without testing the
// printer.
bool OrvDrucker::druckerproblemKlaeren()
{
    if (!m_druckerproblemFragen)
        return true;
    while (!druck::Druckgeraete::Bereit(m_aktuellerDrucker)) {
        const int antwort = vb::MsgBox(QStringLiteral("Es kann wegen eines Problems mit der Druckereinrichtung nicht gedruckt werden."),
                                       vb::vbRetryCancel + vb::vbExclamation, QStringLiteral("Achtung"));
        if (antwort != vb::vbRetry)
            return false;
    }
    return true;
}

// A record matches on device name, paper size and orientation. In memory, the name is compared
// without regard to case or surrounding blanks.
std::optional<OrvDruckerCache::SeitenmassSatz> OrvDrucker::seitenmassSuchen(const QString& datei) const
{
    if (!m_messwerteImSpeicher)
        return OrvDruckerCache::SeitenmassSuchen(datei, m_deviceName, m_paperSize, m_ausrichtung);
    for (const auto& s : m_seitenmasse)  // the first match
        if (s.deviceName.trimmed().compare(m_deviceName.trimmed(), Qt::CaseInsensitive) == 0
            && s.paperSize == m_paperSize && s.ausrichtung == m_ausrichtung)
            return s;
    return std::nullopt;
}

void OrvDrucker::seitenmassAnhaengen(const QString& datei, const OrvDruckerCache::SeitenmassSatz& s)
{
    // The record must go to the same store that seitenmassSuchen reads, or the next job would
    // measure again. In memory mode datei is empty and not used.
    if (m_messwerteImSpeicher)
        m_seitenmasse.push_back(s);
    else
        OrvDruckerCache::SeitenmassAnhaengen(datei, s);
}

// Fills m_masse and the printer resolution from a stored record or by measuring. A cache error
// that the user wants to retry starts again from the look-up; false means the user cancelled,
// either there or at the printer question.
bool OrvDrucker::seitenmasseHolen()
{
    for (;;) {
        try {
            const QString datei = m_messwerteImSpeicher ? QString() : OrvDruckerCache::SeitenmassDatei(m_cacheVerzeichnis);
            // With a record at hand, neither druckerWaehlen nor the ready check runs here, so a
            // known page format needs no printer.
            if (const auto satz = seitenmassSuchen(datei)) {
                m_masse.breite = satz->pageWidth;
                m_masse.hoehe = satz->pageHeight;
                m_masse.randLinks = satz->marginLeft;
                m_masse.randOben = satz->marginTop;
                m_masse.randRechts = satz->marginRight;
                m_masse.randUnten = satz->marginBottom;
                m_twipsProPixelX = satz->twipsProPixelX;
                m_twipsProPixelY = satz->twipsProPixelY;
                m_pixelProZollX = satz->pixelProZollX;
                m_pixelProZollY = satz->pixelProZollY;
            } else {
                druckerWaehlen();
                if (!druckerproblemKlaeren())
                    return false;
                const druck::Seitenformat f = druck::Druckgeraete::Messen(m_aktuellerDrucker, m_paperSize, m_ausrichtung);
                // Kept in the precision of the record, so that a measured and a cached job agree.
                m_masse.breite = static_cast<float>(f.breite);
                m_masse.hoehe = static_cast<float>(f.hoehe);
                m_masse.randLinks = static_cast<float>(f.randLinks);
                m_masse.randOben = static_cast<float>(f.randOben);
                m_masse.randRechts = static_cast<float>(f.randRechts);
                m_masse.randUnten = static_cast<float>(f.randUnten);
                m_pixelProZollX = static_cast<int16_t>(f.dpiX);
                m_pixelProZollY = static_cast<int16_t>(f.dpiY);
                // An inch has 1440 twips, so a printer with 600 dots per inch gives 2.4 twips per
                // dot.
                m_twipsProPixelX = static_cast<float>(1440.0 / m_pixelProZollX);
                m_twipsProPixelY = static_cast<float>(1440.0 / m_pixelProZollY);
                OrvDruckerCache::SeitenmassSatz s;
                // The key is m_deviceName, the name seitenmassSuchen compares, and not
                // m_aktuellerDrucker, which may be spelled differently.
                s.deviceName = m_deviceName;
                s.paperSize = m_paperSize;
                s.ausrichtung = m_ausrichtung;
                s.twipsProPixelX = static_cast<float>(m_twipsProPixelX);
                s.twipsProPixelY = static_cast<float>(m_twipsProPixelY);
                s.pixelProZollX = m_pixelProZollX;
                s.pixelProZollY = m_pixelProZollY;
                s.marginBottom = static_cast<float>(m_masse.randUnten);
                s.marginLeft = static_cast<float>(m_masse.randLinks);
                s.marginRight = static_cast<float>(m_masse.randRechts);
                s.marginTop = static_cast<float>(m_masse.randOben);
                s.pageHeight = static_cast<float>(m_masse.hoehe);
                s.pageWidth = static_cast<float>(m_masse.breite);
                seitenmassAnhaengen(datei, s);
            }
            // A stored resolution of 0 or less becomes 600 in the page format.
            m_masse.dpiX = m_pixelProZollX > 0 ? m_pixelProZollX : 600;
            m_masse.dpiY = m_pixelProZollY > 0 ? m_pixelProZollY : 600;
            m_masse.papierformat = m_paperSize;
            m_masse.ausrichtung = m_ausrichtung;
            return true;
        } catch (const OrvDruckerCache::Cachefehler& e) {
            if (!cacheFehler(e.nummer(), e.text()))
                return false;
        }
    }
}

bool OrvDrucker::Beginn()
{
    // A job without a title of its own is named after the window that prints it (asked at every
    // job, so that a window whose caption names the month names the month printed).
    QString titel = m_druckTitel.trimmed();
    // Climbs from the direct parent outwards and stops at the first title that is not blank.
    for (const QWidget* w = parentWidget(); w && titel.isEmpty(); w = w->parentWidget())
        titel = w->windowTitle().trimmed();
    if (titel.isEmpty())
        titel = QStringLiteral("Orv");
    // A paper job shows its title as the application title while it is open; Ende, DruckAbbrechen
    // and a failed start of a paper job set the fixed name again.
    if (!m_vorschau)
        m_anwendungsTitel = titel;
    m_initialisiert = true;
    // The directory is chosen once and keeps its closing slash, since file names are to be
    // appended to it. An empty path from Qt falls back to the temporary directory.
    if (m_cacheVerzeichnis.isEmpty() && !m_messwerteImSpeicher) {
        const QString v = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        m_cacheVerzeichnis = v.isEmpty() ? QDir::tempPath() + u'/' : v + u'/';
    }
    // Name and size are cleared because the setters return early on an equal value. Without this,
    // choosing the same font as in the last job would never reach the new page state.
    m_fontName.clear();
    m_fontSize = 0;
    m_fontBold = false;
    m_fontItalic = false;
    // The current printer has to be known first, as it also stands in for a missing device name.
    if (m_aktuellerDrucker.isEmpty())
        m_aktuellerDrucker = druck::Druckgeraete::Standard();
    if (m_deviceName.isEmpty())
        m_deviceName = m_aktuellerDrucker;
    if (m_ausrichtung < 1 || m_ausrichtung > 2)
        m_ausrichtung = 1;
    // A paper size of 0 means the printer's own: settle it before the look-up, so that the record
    // stored for it is found again instead of measuring and appending on every job.
    if (m_paperSize <= 0) {
        const QString geraet = druck::Druckgeraete::Suchen(m_deviceName);
        m_paperSize = static_cast<int16_t>(
            druck::Druckgeraete::StandardPapierformat(geraet.isEmpty() ? m_aktuellerDrucker : geraet));
    }
    // All that can be cancelled comes before the old pages are replaced, so after a false the
    // pages of the previous job are still in m_auftrag.
    if (!seitenmasseHolen()) {
        m_papierOffen = false;
        if (!m_vorschau)
            m_anwendungsTitel = QStringLiteral("Orv-Steuerelemente");
        return false;
    }
    // The measures may have come from the cache, in which case nobody has asked yet whether the
    // printer is ready.
    if (!m_vorschau && m_druckerproblemFragen) {
        // The printer is asked before the job replaces the last one: a cancel leaves nothing open.
        druckerWaehlen();
        if (!druckerproblemKlaeren()) {
            m_papierOffen = false;
            m_anwendungsTitel = QStringLiteral("Orv-Steuerelemente");
            return false;
        }
    }
    m_autoLinefeed = true;
    m_papierauftrag.reset();
    // A new preview makes the one put aside worthless. A paper job puts the current preview aside
    // only if m_auftrag still holds one: a second paper job begun before the first has ended finds
    // m_vorschauAuftrag false, and the preview already put aside stays.
    if (m_vorschau)
        m_gemerkteVorschau.reset();
    else if (m_vorschauAuftrag && !m_auftrag.seiten.empty())
        vorschauMerken();

    // The preview's page widgets let go of the old pages before these are discarded.
    for (auto* w : m_seitenwidgets) {
        w->setSeite(nullptr, m_masse);
        w->setIndex(-1);
        w->hide();
    }
    m_auftrag = druck::Druckauftrag{};
    m_vorschauAuftrag = m_vorschau;
    m_auftrag.titel = titel;
    m_auftrag.format = m_masse;
    m_auftrag.seiten.resize(1);
    // m_zustand runs parallel to m_auftrag.seiten, one entry per page, and both are indexed by
    // m_seitenIndex. A page added to one needs an entry in the other.
    m_zustand.resize(1);
    Seitenzustand& null = m_zustand.front();
    null.rahmenSichtbar = null.markierungSichtbar = false;
    if (m_vorschau) {
        vorschauZuruecksetzen();
    } else {
        m_anzahlSeiten = 1;
        m_seitenIndex = 0;
        druckerWaehlen();
        // Fewer than one copy counts as one, and a paper bin that is not positive as 0.
        m_auftrag.kopien = m_copies > 0 ? m_copies : 1;
        m_auftrag.papierfach = m_paperBin > 0 ? m_paperBin : 0;
        null.farbe = Qt::black;
        m_papierOffen = true;
        m_zoomfaktor = 1;
    }
    m_currentX = m_currentY = 0;
    m_druckGestartet = true;
    m_ausgabeflaecheFreigegeben = false;
    return true;
}

// Brings the element pools, marks, page counters and scroll bars back to the start of a one-page
// preview. The counters are set before DarstellungAnpassen, so that the layout does not work with
// the page count of the old job.
void OrvDrucker::vorschauZuruecksetzen()
{
    m_lin.assign(1, Element{});
    m_picEAN.assign(1, Element{});
    m_shp.assign(1, Element{});
    m_markierungen.assign(21, Markierung{});
    m_anzahlMarkierungen = m_markierungUnterMaus = m_aktiveMarkierung = 0;
    m_geladeneSeiten = m_anzahlSeiten = 1;
    m_seitenIndex = 0;
    m_drawWidth = 1;
    m_vScroll->setValue(0);
    m_hScroll->setValue(0);
    m_pSeitenwechsel->hide();
    DarstellungAnpassen();
}

// Moves output to the top left of the next page. In the preview that page may already exist: with
// three pages and setSeite(1), this call goes to page 2, empties it and leaves the count at three.
// A new page is added only behind the last one.
void OrvDrucker::NeueSeite()
{
    if (m_auftrag.seiten.empty())
        return;  // no job yet
    m_ausgabeflaecheFreigegeben = false;
    ++m_seitenIndex;
    bool neu = false;
    if (m_seitenIndex > m_anzahlSeiten - 1) {
        ++m_anzahlSeiten;
        neu = true;
    }
    if (m_vorschau) {
        if (neu) {
            ++m_geladeneSeiten;
            m_auftrag.seiten.emplace_back();
            Seitenzustand z = m_zustand.front();  // a new page takes the settings of the first
            z.rahmenSichtbar = z.markierungSichtbar = z.sichtbar = z.eigenerMauszeiger = false;
            m_zustand.push_back(z);
        }
        DarstellungAnpassen();
        // This matters for a page that is used again, which would otherwise show old and new
        // drawing on top of each other.
        seiteLeeren(true);
    } else {
        // The printer keeps its font, colour and line width on the next sheet.
        m_auftrag.seiten.emplace_back();
        // m_seitenIndex is already raised, so the entry before it belongs to the sheet just left.
        m_zustand.push_back(m_zustand.at(static_cast<size_t>(m_seitenIndex - 1)));
    }
    m_currentX = m_currentY = 0;
}

namespace {
// One receiver serves all OrvDrucker objects in the program. As a local static it is created on
// first use, so it does not depend on the order in which global objects are built.
std::function<void(const QString&)>& pdfMelder()
{
    static std::function<void(const QString&)> m;
    return m;
}
} // namespace

void OrvDrucker::PdfGeschriebenMelden(std::function<void(const QString&)> melden)
{
    // Replaces an earlier receiver; an empty function turns the reports off.
    pdfMelder() = std::move(melden);
}

// Turns a job title into a file name without its extension. "A/B: Plan." first becomes "A-B-
// Plan." and, after the closing dot is cut, "A-B- Plan". The result is never empty.
QString druck::PdfDateiname(const QString& titel)
{
    QString name;
    name.reserve(titel.size());
    // What a FAT or Windows drive refuses in a name goes as "/" does: the PDF may be copied to a
    // stick or a shared drive.
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : titel) {
        if (verboten.contains(c))
            name += u'-';
        else if (c.category() == QChar::Other_Control)
            name += u' ';
        else
            name += c;
    }
    name = name.trimmed();
    // A name that starts with a dot would be a hidden file on Unix systems.
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    // A file name holds at most 255 bytes; room is left for " (12).pdf".
    while (name.toUtf8().size() > 200) {
        // The limit counts UTF-8 bytes while the cut takes one UTF-16 unit at a time: 150 letters
        // "ä" are 300 bytes and end up as 100 letters.
        name.chop(1);
        // Cutting the second half of a surrogate pair leaves the first half alone, which is not a
        // valid character, so it goes too.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    // Nor does such a drive keep a name that ends in a dot.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    // A title of nothing but blanks and dots ends here as an empty string.
    return name.isEmpty() ? QStringLiteral("Orv") : name;
}

// Chooses the target in a fixed order: a file set in m_pdfDatei, a test device, the PDF device,
// then a real printer. Ende shows the text in fehler when the result is false.
bool OrvDrucker::papierSenden(QString* fehler)
{
    // This file wins over the chosen printer and is written under exactly this name, without
    // numbering and without a report to the receiver.
    if (!m_pdfDatei.isEmpty())
        return druck::PdfSchreiben(m_auftrag, m_pdfDatei, fehler);
    if (druck::Druckgeraete::IstTestgeraet(m_aktuellerDrucker))
        return true;  // test devices only record
    if (m_aktuellerDrucker == druck::Druckgeraete::PdfGeraet()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(dir);
        // Each job gets a file of its own: a number is appended while the name is taken.
        const QString stamm = dir + u'/' + druck::PdfDateiname(m_auftrag.titel);
        // For a title "Liste", number 1 gives "Liste.pdf" and number 2 gives "Liste (2).pdf".
        const auto name = [&stamm](int n) {
            return n < 2 ? stamm + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(stamm).arg(n);
        };
        // A link there, even one that leads nowhere, holds its name. The first free name is where
        // the write begins; another instance of the program may take it meanwhile, so the file
        // gets the first name still free when it is complete, never one over a file.
        int n = 1;
        // QFileInfo::exists follows links and says no for one whose target is gone, hence the
        // second test.
        while (QFileInfo::exists(name(n)) || QFileInfo(name(n)).isSymLink())
            ++n;
        // A file that could not be written whole is gone: nothing names it, and the status line no
        // longer names an earlier job's file as if it were this one's.
        QString datei;
        const bool geschrieben = druck::PdfNeuSchreiben(m_auftrag, name, n, datei, fehler);
        m_letztePdfDatei = geschrieben ? datei : QString();
        // The receiver is told of a failure as well, by an empty name.
        if (const auto& melden = pdfMelder())
            melden(m_letztePdfDatei);
        return geschrieben;
    }
    return druck::AufDruckerAusgeben(m_auftrag, m_aktuellerDrucker, fehler);
}

// In the preview this covers the margins; on paper it closes the job and sends it. Without an open
// paper job it does nothing and returns true, so a second call sends nothing twice.
bool OrvDrucker::Ende()
{
    if (m_vorschau) {
        if (!m_druckGestartet)
            return true;
        // The four areas go over the finished drawing of the current page and hide what reached
        // into its margins. With a page 210 wide and a right margin of 5, the right strip runs
        // from 205 to 210.
        const int32_t weiss = 0xFFFFFF;
        const double w = PageWidth(), h = PageHeight();
        PLine(0, 0, w, MarginTop(), true, true, weiss);
        PLine(0, 0, MarginLeft(), h, true, true, weiss);
        PLine(w - MarginRight(), 0, w, h, true, true, weiss);
        PLine(0, h - MarginBottom(), w, h, true, true, weiss);
        seitenAnordnen();
        return true;
    }
    if (!m_papierOffen)
        return true;
    m_papierOffen = false;
    m_anwendungsTitel = QStringLiteral("Orv-Steuerelemente");
    QString fehler;
    // Sending has to come before vorschauZurueckholen, which moves the paper job out of m_auftrag.
    // The message follows last, so the preview is already back while it is open.
    const bool gesendet = papierSenden(&fehler);
    vorschauZurueckholen();
    if (!gesendet) {
        vb::MsgBox(fehler.isEmpty() ? QStringLiteral("Es kann wegen eines Problems mit der Druckereinrichtung nicht gedruckt werden.")
                                    : fehler,
                   vb::vbExclamation, QStringLiteral("Achtung"));
        return false;
    }
    ++m_gesendet;
    return true;
}

// Drops the open paper job without sending it. In preview mode it has no effect.
void OrvDrucker::DruckAbbrechen()
{
    if (m_vorschau)
        return;
    m_papierOffen = false;
    m_anwendungsTitel = QStringLiteral("Orv-Steuerelemente");
    vorschauZurueckholen();
}

void OrvDrucker::vorschauMerken()
{
    Vorschaustand v;
    // The pages are moved, not copied, so m_auftrag and m_zustand must be given a defined empty
    // state before this method ends.
    v.auftrag = std::move(m_auftrag);
    v.zustand = std::move(m_zustand);
    // seitenmasseHolen has already put the paper job's measures into m_masse; the preview's own
    // are found only in the format kept with its job.
    v.masse = v.auftrag.format;
    v.anzahlSeiten = m_anzahlSeiten;
    v.seitenIndex = m_seitenIndex;
    v.geladeneSeiten = m_geladeneSeiten;
    v.lin = m_lin;
    v.shp = m_shp;
    v.picEAN = m_picEAN;
    v.markierungen = m_markierungen;
    v.anzahlMarkierungen = m_anzahlMarkierungen;
    v.aktiveMarkierung = m_aktiveMarkierung;
    v.zoomfaktor = m_zoomfaktor;
    v.ausgabeflaecheFreigegeben = m_ausgabeflaecheFreigegeben;
    v.vScroll = m_vScroll->value();
    v.hScroll = m_hScroll->value();
    m_auftrag = druck::Druckauftrag{};
    m_zustand.clear();
    m_gemerkteVorschau = std::move(v);
}

// After a paper job (sent, refused or cancelled) the preview it interrupted is shown again as it
// was; the paper job stays readable through Auftrag().
void OrvDrucker::vorschauZurueckholen()
{
    if (!m_gemerkteVorschau)
        return;
    // Taken out and cleared first, so that a further call finds nothing to bring back and leaves
    // the pages alone.
    Vorschaustand v = std::move(*m_gemerkteVorschau);
    m_gemerkteVorschau.reset();
    m_papierauftrag = std::move(m_auftrag);
    m_auftrag = std::move(v.auftrag);
    m_zustand = std::move(v.zustand);
    m_masse = v.masse;
    m_anzahlSeiten = v.anzahlSeiten;
    m_seitenIndex = v.seitenIndex;
    m_geladeneSeiten = v.geladeneSeiten;
    m_lin = std::move(v.lin);
    m_shp = std::move(v.shp);
    m_picEAN = std::move(v.picEAN);
    m_markierungen = std::move(v.markierungen);
    m_anzahlMarkierungen = v.anzahlMarkierungen;
    m_aktiveMarkierung = v.aktiveMarkierung;
    m_markierungUnterMaus = 0;
    m_zoomfaktor = v.zoomfaktor;
    m_ausgabeflaecheFreigegeben = v.ausgabeflaecheFreigegeben;
    m_vorschauAuftrag = true;
    m_druckGestartet = true;
    // The layout comes before the scroll values, because a scroll bar limits a value to its
    // current range and would cut the saved position short.
    DarstellungAnpassen();
    m_vScroll->setValue(v.vScroll);
    m_hScroll->setValue(v.hScroll);
    // Called directly as well, since the bars send no signal when the restored value equals the
    // one they have.
    seitenAnordnen();
}

// ---------------------------------------------------------------- drawing

void OrvDrucker::operationHinzufuegen(druck::Operation o)
{
    if (!AusgabeflaecheVorhanden())
        return;  // nothing is drawn before the first Beginn, nor after the control was hidden
    seite().operationen.push_back(std::move(o));
    if (m_vorschau)
        for (auto* w : m_seitenwidgets)
            w->update();
}

double OrvDrucker::bildschirmPixelProMm() const
{
    // On a screen with 96 dots per inch this is about 3.78 pixels per millimetre.
    return logicalDpiX() / druck::MmProZoll;
}

// Turns the pen width of the current page into millimetres. The width is in screen pixels in the
// preview and in printer dots on paper.
double OrvDrucker::linienbreiteMm() const
{
    const int px = m_zustand.at(static_cast<size_t>(m_seitenIndex)).linienbreite;
    // A line of one screen pixel is the thinnest line of the device at any zoom: turned into
    // millimetres at the zoom of the moment it was drawn, a page drawn before its preview had its
    // size (a tab not yet shown) showed its rules as black bars once laid out.
    if (m_vorschau && px <= 1)
        return 0;
    // Dividing by the zoom makes the width independent of it: 3 pixels at zoom 0.5 and 96 dots per
    // inch are about 1.59 mm. The lower limit of 0.01 prevents a division by zero.
    if (m_vorschau)
        return px / (bildschirmPixelProMm() * std::max(0.01, m_zoomfaktor));
    // 5 dots at 600 dots per inch are about 0.21 mm.
    return px * druck::MmProZoll / std::max<int>(1, m_pixelProZollX);
}

// Takes the first free slot or adds one, and enters the current page as its owner. The caller gets
// an index, which stays valid when the vector grows, and builds the operation's kennung from it.
int OrvDrucker::elementBelegen(std::vector<Element>& pool)
{
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].frei) {
            pool[i] = Element{m_seitenIndex, false};
            return static_cast<int>(i);
        }
    pool.push_back(Element{m_seitenIndex, false});
    return static_cast<int>(pool.size()) - 1;
}

void OrvDrucker::PLine(double x1, double y1, double x2, double y2, bool Rechteck, bool Ausfuellen, int32_t Farbe)
{
    // operationHinzufuegen tests this too, but by then elementBelegen would have taken a slot for
    // a line that is never drawn.
    if (!AusgabeflaecheVorhanden())
        return;
    druck::Operation o;
    o.p1 = QPointF(x1, y1);
    o.p2 = QPointF(x2, y2);
    // Only a positive value counts as a colour. 0, which would be black, and negative values take
    // the page's current colour instead.
    o.farbe = Farbe > 0 ? vbFarbe(Farbe) : zustand().farbe;
    o.linienbreite = linienbreiteMm();
    // In the preview, lines and unfilled frames carry a kennung with their pool slot, by which
    // seitenelementeFreigeben finds them again. Filled areas and the output on paper get none.
    if (m_vorschau && !Rechteck) {
        o.art = druck::Art::Linie;
        o.kennung = kLinie + elementBelegen(m_lin);
    } else if (m_vorschau && !Ausfuellen) {
        o.art = druck::Art::Rahmen;
        o.kennung = kRahmen + elementBelegen(m_shp);
    } else {
        o.art = !Rechteck ? druck::Art::Linie : Ausfuellen ? druck::Art::Flaeche : druck::Art::Rahmen;
    }
    operationHinzufuegen(std::move(o));
}

void OrvDrucker::PaintPicture(const QImage& pic, double x1, double y1, std::optional<double> x2, std::optional<double> y2)
{
    // The picture's own size is its size in twips at its resolution, divided by 56.7.
    auto twips = [](int pixel, int punkteProMeter) {
        // A picture without a resolution counts as 96 dots per inch, so 96 pixels give 1440 twips,
        // about 25.4 mm.
        const double dpi = punkteProMeter > 0 ? punkteProMeter * 0.0254 : 96;
        return pixel / dpi * 1440;
    };
    druck::Operation o;
    o.art = druck::Art::Bild;
    o.bild = pic;
    o.p1 = QPointF(x1, y1);
    // x2 and y2 are a width and a height, not a second corner. Each is replaced on its own when
    // missing, so giving just one of them does not keep the picture's proportions.
    const double w = x2 ? *x2 : static_cast<int>(twips(pic.width(), pic.dotsPerMeterX())) / druck::TwipsProMm;
    const double h = y2 ? *y2 : twips(pic.height(), pic.dotsPerMeterY()) / druck::TwipsProMm;
    o.p2 = QPointF(x1 + w, y1 + h);
    operationHinzufuegen(std::move(o));
}

void OrvDrucker::setForeColor(int32_t farbe)
{
    // The colour holds for later output only; operations already recorded carry their own copy.
    if (!m_zustand.empty() && !m_ausgabeflaecheFreigegeben)
        zustand().farbe = vbFarbe(farbe);
}

void OrvDrucker::setDrawWidth(int16_t w)
{
    int breite = w;
    if (m_vorschau) {
        // In the preview the width follows the zoom, at a third of its size at zoom 1: 6 becomes 2
        // pixels. Width 1 at zoom 0.5 rounds to 0 and is raised to 1.
        breite = rundenGerade(static_cast<float>(m_zoomfaktor) / 3.0f * w);
        if (breite < 1)
            breite = 1;
    }
    m_drawWidth = static_cast<int16_t>(breite);
    if (!m_zustand.empty() && !m_ausgabeflaecheFreigegeben)
        zustand().linienbreite = breite;
}

// Slots and operations have to go together. If a slot were freed while its operation stayed, the
// next line could take the same slot and two operations would share one kennung.
void OrvDrucker::seitenelementeFreigeben()
{
    for (auto* pool : {&m_lin, &m_shp})
        for (Element& e : *pool)
            if (e.seite == m_seitenIndex)
                e.frei = true;
    auto& ops = seite().operationen;
    ops.erase(std::remove_if(ops.begin(), ops.end(),
                             [](const druck::Operation& o) {
                                 const int art = o.kennung & kArt;
                                 return art == kLinie || art == kRahmen;
                             }),
              ops.end());
}

// Empties the current page in the preview. Without elementeFreigeben, lines and unfilled frames
// stay as well.
void OrvDrucker::seiteLeeren(bool elementeFreigeben)
{
    auto& ops = seite().operationen;
    // The painted drawing goes; bar-code pictures stay on the page.
    ops.erase(std::remove_if(ops.begin(), ops.end(), [](const druck::Operation& o) { return (o.kennung & kArt) == kGemalt; }),
              ops.end());
    if (elementeFreigeben)
        seitenelementeFreigeben();
    for (auto* w : m_seitenwidgets)
        w->update();
}

void OrvDrucker::SeiteLoeschen()
{
    if (m_vorschau && AusgabeflaecheVorhanden())
        seiteLeeren(true);
}

// Pages count from 1 here and from 0 in m_seitenIndex. A number outside the existing pages is
// ignored, as is a call on paper, where output stays on the sheet opened last.
void OrvDrucker::setSeite(int n)
{
    if (m_vorschau && n >= 1 && n <= m_anzahlSeiten) {
        m_seitenIndex = n - 1;
        // Choosing a page makes it the output surface again, so drawing and font changes reach it.
        m_ausgabeflaecheFreigegeben = false;
    }
}

// ---------------------------------------------------------------- fonts and text

void OrvDrucker::setFontName(const QString& n)
{
    if (n == m_fontName)
        return;
    m_fontName = n;
    // Each setter applies its change at once. Going from one font to another in the preview
    // therefore also looks up, and if need be measures, the combination in between, such as the
    // new name with the old size.
    schriftSetzen();
}

void OrvDrucker::setFontSize(int16_t s)
{
    if (s == m_fontSize)
        return;
    m_fontSize = s;
    schriftSetzen();
}

void OrvDrucker::setFontBold(bool b)
{
    if (b == m_fontBold)
        return;
    m_fontBold = b;
    schriftSetzen();
}

void OrvDrucker::setFontItalic(bool i)
{
    if (i == m_fontItalic)
        return;
    m_fontItalic = i;
    schriftSetzen();
}

void OrvDrucker::setFontUnderline(bool u)
{
    if (u == m_fontUnderline)
        return;
    m_fontUnderline = u;
    schriftSetzen();
}

// Puts the font into the current page's state and, in the preview, loads its line height and
// character widths. It waits until both name and size are known, so after Beginn the first of the
// two setters has no effect yet.
void OrvDrucker::schriftSetzen()
{
    if (!m_druckGestartet || m_fontName.isEmpty() || m_fontSize == 0)
        return;
    const druck::Schrift schrift{m_fontName, static_cast<double>(m_fontSize), m_fontBold, m_fontItalic, m_fontUnderline};
    // Paper output needs no width table: TextWidth and TextHeight measure with the page's font
    // directly.
    if (!m_vorschau) {
        if (!m_ausgabeflaecheFreigegeben)
            zustand().schrift = schrift;
        return;
    }
    const QString datei = m_messwerteImSpeicher ? QString() : OrvDruckerCache::SchriftmetrikDatei(m_cacheVerzeichnis);
    std::optional<OrvDruckerCache::SchriftmetrikSatz> gefunden;
    if (m_messwerteImSpeicher) {
        // Underlining is not compared, so an underlined font shares its record with the plain one.
        for (const auto& z : m_schriftmasse)
            if (z.deviceName.trimmed().compare(m_deviceName.trimmed(), Qt::CaseInsensitive) == 0
                && z.fontName.trimmed().compare(m_fontName.trimmed(), Qt::CaseInsensitive) == 0
                && z.fontSize == m_fontSize && z.fontBold == m_fontBold && z.fontItalic == m_fontItalic) {
                gefunden = z;
                break;
            }
    } else {
        gefunden = OrvDruckerCache::SchriftmetrikSuchen(datei, m_deviceName, m_fontName, m_fontSize, m_fontBold,
                                                        m_fontItalic);
    }
    if (const auto& satz = gefunden) {
        m_textHoehe = satz->textHeight;
        m_zeichenbreiten = satz->zeichenbreiten;
    } else {
        // Measured for the printer: its line height and the advance of every ANSI character in its dots.
        const druck::Schriftmass mass(schrift, m_pixelProZollX, m_pixelProZollY);
        m_textHoehe = static_cast<float>(mass.hoehe());
        for (int c = 0; c < 256; ++c) {
            const double mm = mass.breite(QString(ansiZeichen(c)));
            // Widths are kept in whole printer dots: at 2.4 twips per dot, 2 mm are 47.25 dots and
            // are stored as 47. zeichenbreiteMm turns that back into about 1.99 mm.
            m_zeichenbreiten[static_cast<size_t>(c)] = rundenGerade(mm * druck::TwipsProMm / m_twipsProPixelX);
        }
        ++m_schriftMessungen;
        OrvDruckerCache::SchriftmetrikSatz s;
        s.deviceName = m_deviceName;
        s.fontName = m_fontName;
        s.fontSize = m_fontSize;
        s.fontBold = m_fontBold;
        s.fontItalic = m_fontItalic;
        s.textHeight = static_cast<float>(m_textHoehe);
        s.zeichenbreiten = m_zeichenbreiten;
        if (m_messwerteImSpeicher)
            m_schriftmasse.push_back(s);
        else
            OrvDruckerCache::SchriftmetrikAnhaengen(datei, s);
    }
    // The measures are the control's; the page takes the font only while it is the output surface.
    if (!m_ausgabeflaecheFreigegeben)
        zustand().schrift = schrift;
}

// Reads the table that schriftSetzen filled, so the result belongs to the font set last in the
// preview.
double OrvDrucker::zeichenbreiteMm(QChar c) const
{
    const int code = ansiCode(c);
    if (code >= 0)
        return static_cast<float>(m_zeichenbreiten[static_cast<size_t>(code)] * m_twipsProPixelX / druck::TwipsProMm);
    // A character beyond the ANSI code page is measured on its own instead of failing the output.
    const druck::Schrift s = m_zustand.at(static_cast<size_t>(m_seitenIndex)).schrift;
    return druck::Schriftmass(s, m_pixelProZollX, m_pixelProZollY).breite(QString(c));
}

double OrvDrucker::TextHeight() const
{
    // The preview uses the height of the font set last; on paper the font of the current page is
    // measured.
    if (m_vorschau)
        return m_textHoehe;
    const druck::Schrift s = m_zustand.at(static_cast<size_t>(m_seitenIndex)).schrift;
    return druck::Schriftmass(s, m_pixelProZollX, m_pixelProZollY).hoehe();
}

double OrvDrucker::TextWidth(const QString& Text) const
{
    if (m_vorschau) {
        // The preview adds up single character widths from the table, while paper output measures
        // the text as a whole, so the two results can differ slightly.
        float summe = 0;
        for (QChar c : Text)
            summe += static_cast<float>(zeichenbreiteMm(c));
        return summe;
    }
    const druck::Schrift s = m_zustand.at(static_cast<size_t>(m_seitenIndex)).schrift;
    return druck::Schriftmass(s, m_pixelProZollX, m_pixelProZollY).breite(Text);
}

// Returns the longest beginning of the text that is no wider than Laenge. If even the first
// character is too wide the result is empty, so a caller that breaks text in a loop must handle
// that case.
QString OrvDrucker::TextMoeglich(const QString& Text, double Laenge, bool NurGanzeWoerter) const
{
    const druck::Schrift s = m_zustand.at(static_cast<size_t>(m_seitenIndex)).schrift;
    const druck::Schriftmass mass(s, m_pixelProZollX, m_pixelProZollY);
    float summe = 0;
    qsizetype n = Text.size();
    for (qsizetype i = 0; i < Text.size(); ++i) {
        summe += static_cast<float>(m_vorschau ? zeichenbreiteMm(Text.at(i)) : mass.breite(QString(Text.at(i))));
        if (summe > Laenge) {
            // The character that goes beyond the limit is not part of the result.
            n = i;
            break;
        }
    }
    QString ergebnis = Text.left(n);
    // The cut moves back behind the last blank only if it splits a word: "Rechnung an Ku" from
    // "Rechnung an Kunde" becomes "Rechnung an ". A single word without a blank before it stays
    // split. Reading the next character is within bounds, because the result is shorter than the
    // text here.
    if (NurGanzeWoerter && ergebnis != Text && !ergebnis.isEmpty() && !ergebnis.endsWith(u' ')
        && Text.at(ergebnis.size()) != u' ' && ergebnis.contains(u' '))
        ergebnis = ergebnis.left(ergebnis.lastIndexOf(u' ') + 1);
    return ergebnis;
}

void OrvDrucker::Linefeed()
{
    m_currentX = 0;
    m_currentY += TextHeight();
}

// Prints at x and y, or at the current position where one is missing. The position is changed even
// if nothing can be printed; false means the text was not output.
bool OrvDrucker::PPrint(const QString& Text, std::optional<double> x, std::optional<double> y, bool Rechtsbuendig,
                        double Vorschub)
{
    // With Rechtsbuendig, x is the right edge: a text 30 wide at x 100 starts at 70.
    if (x)
        m_currentX = *x - (Rechtsbuendig ? TextWidth(Text) : 0);
    if (y)
        m_currentY = *y;
    if (!AusgabeflaecheVorhanden())
        return false;
    druck::Operation o;
    o.art = druck::Art::Text;
    o.p1 = QPointF(m_currentX, m_currentY);
    o.text = Text;
    o.schrift = zustand().schrift;
    o.farbe = zustand().farbe;
    if (m_vorschau) {
        o.breite = TextWidth(Text);
    } else {
        // Below the lowest printable line the printer writes nothing: the caller hears of it.
        if (m_currentY + TextHeight() > PageHeight() - MarginBottom() + 1e-9) {
            ++m_nichtGedruckt;
            emit TextNichtGedruckt(Text, m_currentX, m_currentY);
            return false;
        }
        o.breite = druck::Schriftmass(o.schrift, m_pixelProZollX, m_pixelProZollY).breite(Text);
    }
    // Has to come before the operation is moved away, as it reads the width from it.
    m_currentX += o.breite;
    if (!Text.isEmpty())
        operationHinzufuegen(std::move(o));
    // An automatic line feed also returns to the left edge and makes Vorschub irrelevant. Without
    // it, x stays behind the text, so the next call without x continues on the same line.
    if (m_autoLinefeed)
        Linefeed();
    else if (Vorschub != 0)
        m_currentY += Vorschub;
    return true;
}

int OrvDrucker::GanzeSeitenbreite() const
{
    if (m_anzahlSeiten <= 0 || !m_vorschau)
        return minimumWidth();
    // Rounded up so that no part of a pixel is lost: 210 mm at zoom 1 and 96 dots per inch are
    // 793.7 and become 794 pixels. Room for the vertical scroll bar and 2 pixels is added below.
    const int seite = int(std::ceil(PageWidth() * m_zoomfaktor * logicalDpiX() / druck::MmProZoll));
    return std::max(minimumWidth(), seite + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
}

