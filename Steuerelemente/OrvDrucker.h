#pragma once
// The printer control: a host starts a job (Beginn), draws text, lines, boxes, pictures, rich text
// and bar codes at millimetres from the corner of the sheet, moves on with NeueSeite and closes with
// Ende. With Vorschau the pages are shown in the control's own scrollable preview, laid out with the
// printer's metrics, so that line and page breaks in the preview are those of the printed page.
//
// Every page is recorded on the shared print surface (platform/Druckflaeche.h): a paper job is sent
// to the printer (or a PDF file) at Ende, a preview shows the same pages, and tests read what stands
// where from Auftrag().
//
// The page measures and the font metrics of each printer are measured once and kept in two record
// files (OrvDru.Dat, OrvDruSc.Dat) in the user's cache directory.
#include "Steuerelemente/OrvDruckerCache.h"
#include "platform/Druckflaeche.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QScrollBar;
class OrvDruckerSeite;

class OrvDrucker : public QWidget {
    Q_OBJECT
public:
    enum GroesseDruckvorschau { vbOriginal = 0, vbSeitenbreite = 1, vbGanzeSeite = 2, vbBenutzerbezogen = 3 };
    enum AusrichtungPapier { Hochformat = 1, Querformat = 2 };

    explicit OrvDrucker(QWidget* eltern = nullptr);
    ~OrvDrucker() override;

    // ---- job start, pages and end
    void GetStdDrucker(const QString& AppTitle);
    bool Beginn();
    bool Ende();            // false (after a message) when the paper job could not be sent
    void DruckAbbrechen();
    void NeueSeite();
    void DarstellungAnpassen();

    // ---- printer settings (kept from job to job)
    void setVorschau(bool v) { m_vorschau = v; }
    bool Vorschau() const { return m_vorschau; }
    void setDeviceName(const QString& n) { m_deviceName = n; }
    QString DeviceName() const { return m_deviceName; }
    void setPaperSize(int16_t p) { m_paperSize = p; }
    int16_t PaperSize() const { return m_paperSize; }
    void setPort(const QString& p) { m_port = p; }
    QString Port() const { return m_port; }
    void setAusrichtung(int a) { m_ausrichtung = static_cast<int16_t>(a); }
    int16_t Ausrichtung() const { return m_ausrichtung; }
    void setCopies(int16_t c) { m_copies = c; }
    void setPaperBin(int16_t b) { m_paperBin = b; }
    QString DruckTitel() const { return m_druckTitel; }
    void setDruckTitel(const QString& t) { m_druckTitel = t; }
    // A paper job goes into this PDF file instead of to the printer (empty: to the printer).
    void setPdfDatei(const QString& datei) { m_pdfDatei = datei; }
    QString PdfDatei() const { return m_pdfDatei; }
    // The file the PDF device wrote the last paper job into; empty when it could not be written.
    QString LetztePdfDatei() const { return m_letztePdfDatei; }
    // Told the whole path of every file the built-in PDF device wrote, of any control: the main
    // window names it in its status line, so that the user finds his print; told "" when a job's
    // file could not be written (the job's message says why). Empty: nobody is told.
    static void PdfGeschriebenMelden(std::function<void(const QString& datei)> melden);
    // The directory of the two record files; empty: the user's cache directory (set by Beginn).
    void setCacheVerzeichnis(const QString& v) { m_cacheVerzeichnis = v; }
    QString CacheVerzeichnis() const { return m_cacheVerzeichnis; }

    // ---- drawing
    void PLine(double x1, double y1, double x2, double y2, bool Rechteck = false, bool Ausfuellen = false,
               int32_t Farbe = 0);
    void PaintPicture(const QImage& pic, double x1, double y1, std::optional<double> x2 = std::nullopt,
                      std::optional<double> y2 = std::nullopt);
    // Writes the text at the print position. False when the text was not written because it would
    // reach below the printable area of the sheet (then TextNichtGedruckt is raised as well).
    // Afterwards a line feed when AutoLinefeed is on, otherwise a move down by Vorschub millimetres.
    bool PPrint(const QString& Text, std::optional<double> CurrentX = std::nullopt,
                std::optional<double> CurrentY = std::nullopt, bool Rechtsbuendig = false, double Vorschub = 0);
    void Linefeed();
    void setForeColor(int32_t farbe);
    void setDrawWidth(int16_t w);
    int16_t DrawWidth() const { return m_drawWidth; }
    void setAutoLinefeed(bool a) { m_autoLinefeed = a; }
    bool AutoLinefeed() const { return m_autoLinefeed; }

    // ---- fonts and measures
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& n);
    int16_t FontSize() const { return m_fontSize; }
    void setFontSize(int16_t s);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool b);
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool i);
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool u);
    bool SymbolSchrift() const { return m_symbolSchrift; }
    void setSymbolSchrift(bool s) { m_symbolSchrift = s; }
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }
    double TextHeight() const;
    double TextWidth(const QString& Text) const;
    QString TextMoeglich(const QString& Text, double Laenge, bool NurGanzeWoerter) const;
    double MarginBottom() const { return m_masse.randUnten; }
    double MarginTop() const { return m_masse.randOben; }
    double MarginLeft() const { return m_masse.randLinks; }
    double MarginRight() const { return m_masse.randRechts; }
    double PageHeight() const { return m_masse.hoehe; }
    double PageWidth() const { return m_masse.breite; }

    // ---- preview layout and visible area
    void setGroesseDarstellung(int g);
    int GroesseDarstellung() const { return m_groesseDarstellung; }
    void setProzentDarstellung(int16_t p);
    int16_t ProzentDarstellung() const { return m_prozentDarstellung; }
    double Zoomfaktor() const { return m_zoomfaktor; }
    double HoeheAusschnitt() const;
    double BreiteAusschnitt() const;
    // The control's width in pixels that shows the page's whole width at the zoom, its vertical
    // scroll bar beside it; the least width given to the control while no page is drawn.
    int GanzeSeitenbreite() const;
    double AusschnittTop() const;
    void setAusschnittTop(double mm);
    double AusschnittLeft() const;
    void setAusschnittLeft(double mm);

    // ---- rich text (RTF or plain text); the result is the first character not printed
    // (the length of the text when everything was printed)
    int PrintRTF(const QString& TextRTF, double RandLinks, double RandOben, double RandRechts, double RandUnten,
                 double RandObenFolgeseite);
    int RTFPrint(const QString& TextRTF, double RandLinks, double RandOben, double RandRechts, double RandUnten,
                 double RandObenFolgeseite);
    double HoeheRTF(const QString& TextRTF, double RandLinks, double RandRechts);

    // ---- pages and marks
    int AnzahlSeiten() const { return m_anzahlSeiten; }
    int Seite() const { return m_seitenIndex + 1; }
    void setSeite(int n);
    void SeiteLoeschen();
    int AnzahlMarkierungen() const { return m_anzahlMarkierungen; }
    void MarkierungHinzufuegen(double x1, double y1, double x2, double y2, int Index = 0);
    void Markieren(int Nummer, double& x1, double& y1, double& x2, double& y2, int& Seite);
    void AktuelleMakierungenDeaktivieren(int Seite);
    void setMarkierungenAnzeigen(bool a) { m_markierungenAnzeigen = a; }
    bool MarkierungenAnzeigen() const { return m_markierungenAnzeigen; }

    // ---- bar codes (BarcodeTyp of clsBarCode)
    void EANDrucken(int Typ, const QString& Code, double PosX, double PosY, double Breite, double Hoehe);

    qint64 hWnd() { return static_cast<qint64>(winId()); }

    // ---- for hosts and tests: the recorded job, the counters of the caches, the preview's state
    // The job drawn last: after a paper job that interrupted a preview, the paper job (the preview
    // shows its own pages again).
    const druck::Druckauftrag& Auftrag() const { return m_papierauftrag ? *m_papierauftrag : m_auftrag; }
    const druck::Seitenformat& Seitenmasse() const { return m_masse; }
    int GesendeteAuftraege() const { return m_gesendet; }
    int NichtGedruckteTexte() const { return m_nichtGedruckt; }
    int SchriftMessungen() const { return m_schriftMessungen; }
    QString AktuellerDrucker() const { return m_aktuellerDrucker; }
    QString AnwendungsTitel() const { return m_anwendungsTitel; }
    int AnzahlLinien() const { return static_cast<int>(m_lin.size()); }
    int AnzahlRahmen() const { return static_cast<int>(m_shp.size()); }
    int AnzahlEAN() const { return static_cast<int>(m_picEAN.size()); }
    double TextHoehe() const { return m_textHoehe; }
    int32_t Zeichenbreite(int code) const { return m_zeichenbreiten.at(static_cast<size_t>(code)); }
    // True while drawing has a page to go to: from Beginn, NeueSeite or a choice of page through
    // Seite until the control is hidden.
    bool AusgabeflaecheVorhanden() const { return !m_auftrag.seiten.empty() && !m_ausgabeflaecheFreigegeben; }
    bool SeiteSichtbar(int index) const;
    bool SeitenwechselSichtbar() const { return m_seitenwechselSichtbar; }
    double SeiteTop(int index) const;  // viewport millimetres
    bool RahmenSichtbar(int index) const;
    bool MarkierungSichtbar(int index) const;
    int MarkierungUnterMaus() const { return m_markierungUnterMaus; }
    int AktiveMarkierung() const { return m_aktiveMarkierung; }
    // Mouse over / click on page k at page millimetres, as the preview's pages report them.
    void MausBewegt(int seite, double x, double y);
    void Geklickt(int seite);

signals:
    void PositionMarkiert(int& Seite, int& Position, double& x1, double& y1, double& x2, double& y2);
    void NeueSeiteRTF(double& RandObenFolgeseite);
    void NeueSeiteRTFOK(bool& Cancel);
    // A text that was not written because it lies below the printable area (position in mm).
    void TextNichtGedruckt(const QString& Text, double x, double y);

protected:
    // Switches for the program's face of the control (print/Drucker): the page measures and font
    // metrics are kept in memory for the control's life instead of in the two record files, and a
    // printer that cannot take a job is offered for a retry ("Achtung", Retry/Cancel) before
    // anything starts.
    void setMesswerteImSpeicher(bool ja) { m_messwerteImSpeicher = ja; }
    void setDruckerproblemFragen(bool ja) { m_druckerproblemFragen = ja; }

    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    friend class OrvDruckerSeite;

    struct Markierung {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        int seitenindex = 0;
    };
    // What a page holds besides its drawing: the font, colour and line width the page was given,
    // and its two mark shapes.
    struct Seitenzustand {
        druck::Schrift schrift{QStringLiteral("MS Sans Serif"), 8};
        QColor farbe = Qt::black;
        int linienbreite = 1;  // device pixels of the page (printer or screen at the zoom)
        QRectF rahmen, markierung;  // page millimetres
        bool rahmenSichtbar = false, markierungSichtbar = false;
        bool sichtbar = false;
        bool eigenerMauszeiger = false;
    };
    struct Element {
        int seite = 0;
        bool frei = true;
    };
    enum Kennung : int { kGemalt = 0, kLinie = 1 << 20, kRahmen = 2 << 20, kEAN = 3 << 20, kArt = 0xFF << 20 };

    // A preview's pages and state, kept while a paper job uses the control: printing what the
    // preview shows must not leave the preview blank.
    struct Vorschaustand {
        druck::Druckauftrag auftrag;
        std::vector<Seitenzustand> zustand;
        druck::Seitenformat masse;
        int anzahlSeiten = 0, seitenIndex = 0, geladeneSeiten = 0;
        std::vector<Element> lin, shp, picEAN;
        std::vector<Markierung> markierungen;
        int anzahlMarkierungen = 0, aktiveMarkierung = 0;
        double zoomfaktor = 1;
        bool ausgabeflaecheFreigegeben = false;
        int vScroll = 0, hScroll = 0;
    };
    void vorschauMerken();
    void vorschauZurueckholen();

    // job start
    bool seitenmasseHolen();
    void druckerWaehlen();
    void schriftSetzen();
    void vorschauZuruecksetzen();
    bool cacheFehler(int nummer, const QString& text);
    bool druckerproblemKlaeren();
    std::optional<OrvDruckerCache::SeitenmassSatz> seitenmassSuchen(const QString& datei) const;
    void seitenmassAnhaengen(const QString& datei, const OrvDruckerCache::SeitenmassSatz& s);
    druck::Seite& seite() { return m_auftrag.seiten.at(static_cast<size_t>(m_seitenIndex)); }
    Seitenzustand& zustand() { return m_zustand.at(static_cast<size_t>(m_seitenIndex)); }
    void operationHinzufuegen(druck::Operation o);
    double linienbreiteMm() const;
    double bildschirmPixelProMm() const;
    void seiteLeeren(bool elementeFreigeben);
    void seitenelementeFreigeben();
    int elementBelegen(std::vector<Element>& pool);
    double zeichenbreiteMm(QChar c) const;
    bool papierSenden(QString* fehler);

    // preview layout
    void seitenAnordnen();
    double viewportBreite() const;
    double viewportHoehe() const;
    void seitenwidgetsAktualisieren();
    int druckerNummer(int code) const;

    // settings
    bool m_vorschau = false;
    QString m_deviceName;
    int16_t m_paperSize = 0;
    QString m_port;
    int16_t m_ausrichtung = 0;
    int16_t m_copies = 0, m_paperBin = 0;
    QString m_druckTitel;
    QString m_pdfDatei, m_letztePdfDatei;
    QString m_cacheVerzeichnis;
    bool m_messwerteImSpeicher = false, m_druckerproblemFragen = false;
    std::vector<OrvDruckerCache::SeitenmassSatz> m_seitenmasse;     // in memory (switch above)
    std::vector<OrvDruckerCache::SchriftmetrikSatz> m_schriftmasse;

    // the printer and its measures
    QString m_aktuellerDrucker;
    druck::Seitenformat m_masse;
    double m_twipsProPixelX = 1440.0 / 600, m_twipsProPixelY = 1440.0 / 600;
    int16_t m_pixelProZollX = 600, m_pixelProZollY = 600;

    // the job
    druck::Druckauftrag m_auftrag;
    std::vector<Seitenzustand> m_zustand;
    bool m_initialisiert = false, m_druckGestartet = false, m_papierOffen = false;
    bool m_vorschauAuftrag = false;  // the recorded job is a preview (its pages may be shown)
    std::optional<Vorschaustand> m_gemerkteVorschau;       // while a paper job runs over a preview
    std::optional<druck::Druckauftrag> m_papierauftrag;    // that paper job, once the preview is back
    bool m_ausgabeflaecheFreigegeben = false;  // hidden since the last Beginn, NeueSeite or Seite
    int m_anzahlSeiten = 0, m_seitenIndex = 0, m_geladeneSeiten = 0;
    std::vector<Element> m_lin, m_shp, m_picEAN;
    double m_currentX = 0, m_currentY = 0;
    QString m_fontName;
    int16_t m_fontSize = 0;
    bool m_fontBold = false, m_fontItalic = false, m_fontUnderline = false, m_symbolSchrift = false;
    int16_t m_drawWidth = 0;
    bool m_autoLinefeed = false;
    double m_textHoehe = 0;
    std::array<int32_t, 256> m_zeichenbreiten{};
    QString m_anwendungsTitel = QStringLiteral("Orv-Steuerelemente");
    int m_gesendet = 0, m_nichtGedruckt = 0, m_schriftMessungen = 0;

    // preview
    int m_groesseDarstellung = vbOriginal;
    int16_t m_prozentDarstellung = 0;
    double m_zoomfaktor = 1;
    double m_seitenLeft = 0, m_seitenTop = 0;  // viewport mm, while a bar is disabled
    bool m_seitenwechselSichtbar = false;
    double m_seitenwechselTop = 0;
    int m_ersteSichtbare = -1, m_letzteSichtbare = -1;
    double m_ersteTop = 0, m_ersteLeft = 0;
    QWidget* m_picContainer = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QWidget* m_pSeitenwechsel = nullptr;
    std::array<OrvDruckerSeite*, 2> m_seitenwidgets{};

    // marks
    std::vector<Markierung> m_markierungen;
    int m_anzahlMarkierungen = 0, m_markierungUnterMaus = 0, m_aktiveMarkierung = 0;
    bool m_markierungenAnzeigen = false;
};
