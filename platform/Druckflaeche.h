#pragma once
// The one print surface of the program: a job is a list of pages, a page a list of drawing
// operations in millimetres from the top left corner of the sheet (text in a font, lines, boxes,
// filled areas, pictures, ranges of a rich text, and drawings such as bar codes that draw
// themselves on the device). The same operations go to a printer, into a PDF file, or onto a
// preview page on the screen; tests read them back from the job (which text stands where).
//
// The devices the program knows are the installed printers, the built-in PDF device and, for
// tests, devices announced with their page measures (Druckgeraete).
#include "platform/Schriftzuordnung.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace druck {

constexpr double MmProZoll = 25.4;
constexpr double TwipsProMm = 56.7;  // the conversion the layouts in twips are made with

struct Schrift {
    QString name;            // as the caller names it ("Arial"); mapped when drawn
    double punkte = 10;
    bool fett = false, kursiv = false, unterstrichen = false;
    QFont font() const { return DruckSchrift(name, punkte, fett, kursiv, unterstrichen); }
    bool operator==(const Schrift&) const = default;
};

enum class Art {
    Text,       // text at p1 (top left of its line), in schrift and farbe
    Linie,      // line from p1 to p2
    Rahmen,     // rectangle outline p1-p2
    Flaeche,    // rectangle p1-p2 filled with farbe
    Bild,       // picture stretched into p1-p2
    RichText,   // the document's range dokVon..dokBis (its own units) drawn with its top left at p1
    Zeichnung,  // a drawing (bar code) that draws itself into p1-p2 on the device
};

// Draws into the target rectangle given in device units of the painter; pixelProMm is the device's
// resolution, so that a drawing can lay itself out in whole device pixels.
using Zeichner = std::function<void(QPainter& maler, const QRectF& ziel, double pixelProMm)>;

struct Operation {
    Art art = Art::Text;
    QPointF p1, p2;            // millimetres from the sheet corner
    QString text;              // Text: the text; RichText: the plain text of the range; Zeichnung: what it shows
    Schrift schrift;           // Text
    double breite = 0;         // Text: its advance in millimetres on the device it was measured for
    QColor farbe = Qt::black;
    double linienbreite = 0;   // millimetres; 0 = the thinnest line of the device
    QImage bild;               // Bild
    std::shared_ptr<const QTextDocument> dokument;  // RichText
    double dokVon = 0, dokBis = 0;                  // RichText: vertical range in document units
    double dokMassstab = 1;                         // RichText: document units per millimetre
    Zeichner zeichner;         // Zeichnung
    int kennung = 0;           // the caller's mark (which element drew it)

    QRectF rechteck() const { return QRectF(p1, p2).normalized(); }
};

struct Seite {
    std::vector<Operation> operationen;

    // Reading a recorded page back.
    QStringList texte() const;                               // the texts in drawing order
    const Operation* textSuchen(const QString& teil) const;  // the first text containing it
    int anzahl(Art art) const;
};

// The measures of a sheet on a device: size, the unprintable strips, resolution.
struct Seitenformat {
    double breite = 210, hoehe = 297;  // mm, of the sheet as it lies (landscape: wider than high)
    double randLinks = 0, randOben = 0, randRechts = 0, randUnten = 0;  // mm
    int dpiX = 600, dpiY = 600;
    int papierformat = 9;   // the printer drivers' paper size code (9 = A4)
    int ausrichtung = 1;    // 1 portrait, 2 landscape
};

struct Druckauftrag {
    QString titel;
    int kopien = 1;         // copies of the whole job, collated
    int papierfach = 0;     // the drivers' bin code, 0 = the printer's own
    Seitenformat format;
    std::vector<Seite> seiten;
};

// Drawing. pixelProMm maps page millimetres to device units of the painter (origin: sheet corner).
void SeiteZeichnen(QPainter& maler, const Seite& seite, double pixelProMmX, double pixelProMmY);
QImage SeiteAlsBild(const Seite& seite, const Seitenformat& format, double pixelProMm);

// Output of a whole job. False with a reason when the file or the printer could not be used.
bool PdfSchreiben(const Druckauftrag& auftrag, const QString& datei, QString* fehler = nullptr);
// A new PDF file under the first free of `namen(ab)`, `namen(ab + 1)`, ...: written whole beside
// `namen(ab)`, then given the first name where nothing stands at that moment (never over a file):
// two instances writing jobs of one title keep both. The file in `datei`; a failure names
// `namen(ab)`.
bool PdfNeuSchreiben(const Druckauftrag& auftrag, const std::function<QString(int)>& namen, int ab, QString& datei,
                     QString* fehler = nullptr);
bool AufDruckerAusgeben(const Druckauftrag& auftrag, const QString& druckername, QString* fehler = nullptr);

// Text measures of a font on a device of the given resolution (millimetres).
class Schriftmass {
public:
    Schriftmass(const Schrift& schrift, int dpiX, int dpiY);
    double breite(const QString& text) const;   // advance
    double hoehe() const;                       // line height (ascent + descent)
    double oberlaenge() const;                  // ascent
    double zeichenPunkte(QChar zeichen) const;  // advance of one character in device dots
private:
    QFont m_font;
    double m_pxProMmX, m_pxProMmY;
};

// The devices output can go to.
namespace Druckgeraete {
QString PdfGeraet();                      // "Orv-PDF": writes a PDF file
QStringList Namen();                      // installed printers, the PDF device, announced test devices
QString Standard();                       // the system's default printer, else the PDF device
QStringList Systemdrucker();              // the printers the system (CUPS) has installed
// For tests: the system's printers and its default printer as given instead of asked, so that a
// test of "no printer installed" holds on every machine. SystemdruckerFreigeben asks the system again.
void SystemdruckerVorgeben(const QStringList& namen, const QString& standard);
void SystemdruckerFreigeben();
bool Vorhanden(const QString& name);      // exact name
QString Suchen(const QString& name);      // the installed name equal without regard to case, or ""
bool IstTestgeraet(const QString& name);
int StandardPapierformat(const QString& name);
// The measures of a device for a paper size code (0 or less: the device's own) and orientation.
Seitenformat Messen(const QString& name, int papierformat, int ausrichtung);
int AnzahlMessungen();                    // how often Messen ran (the caches avoid it)
bool PapierformatVorhanden(const QString& name, int papierformat);
bool PapierfachVorhanden(const QString& name, int papierfach);
// A device for tests with fixed measures; printing to it only records.
void TestgeraetAnmelden(const QString& name, const Seitenformat& format);
void TestgeraeteAbmelden();

// A paper size or bin as a printer offers it: the drivers' code and the name shown for it.
struct Angebot {
    int code = 0;
    QString name;
    bool operator==(const Angebot&) const = default;
};
// The paper sizes and bins of a device (Qt's sizes and paper sources with the drivers' codes);
// empty when the device is not there. A test device offers what it was given (TestgeraetAusstatten).
std::vector<Angebot> Papierformate(const QString& name);
std::vector<Angebot> Papierfaecher(const QString& name);
int AktuellesPapierfach(const QString& name);   // the bin the device uses now, 0 when unknown
// The paper size code the device reads now; 0 when it cannot be read (unlike StandardPapierformat,
// which falls back to A4).
int PapierformatLesen(const QString& name);
// Whether the device can take a job now: an installed printer not in an error state, the PDF
// device, a test device not disturbed.
bool Bereit(const QString& name);
void TestgeraetAusstatten(const QString& name, std::vector<Angebot> formate, std::vector<Angebot> faecher,
                          int aktuellesFach = 0);
void TestgeraetStoeren(const QString& name, bool gestoert);
} // namespace Druckgeraete

// Paper sizes by the drivers' code, in millimetres (portrait); an unknown code gives A4.
QSizeF PapierformatGroesse(int papierformat);

// One page shown on the screen at a zoom: factor 1 is the real size of the sheet.
class Seitenansicht : public QWidget {
    Q_OBJECT
public:
    explicit Seitenansicht(QWidget* eltern = nullptr);
    void setSeite(const Seite* seite, const Seitenformat& format);
    void setFaktor(double faktor);  // display millimetres per page millimetre
    double faktor() const { return m_faktor; }
    double pixelProMmX() const;
    double pixelProMmY() const;
    QPointF seitenpunkt(const QPointF& pixel) const;  // widget pixel -> page millimetres
    // Drawn after the page (marks, frames), in device pixels.
    std::function<void(QPainter&, double pxProMmX, double pxProMmY)> ueberlagerung;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const Seite* m_seite = nullptr;
    Seitenformat m_format;
    double m_faktor = 1;
};

} // namespace druck
