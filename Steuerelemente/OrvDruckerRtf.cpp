// Rich-text printing of the printer control: a text between two margins, line by line (the host
// starts each new page in its handler) or page by page (the control starts them itself), and the
// height of a text. Each returns the first character it did not print, so that a host learns of
// text that did not fit instead of losing it.
#include "Steuerelemente/OrvDrucker.h"

#include "platform/DruckRichText.h"

int OrvDrucker::PrintRTF(const QString& TextRTF, double RandLinks, double RandOben, double RandRechts,
                         double RandUnten, double RandObenFolgeseite)
{
    // In the preview rich text is drawn only at the real size.
    if (m_vorschau && m_groesseDarstellung != vbOriginal)
        return 0;
    if (!AusgabeflaecheVorhanden())
        return 0;
    const druck::RichTextSatz satz(TextRTF, PageWidth() - RandLinks - RandRechts);
    const double unten = PageHeight() - RandUnten;
    double oben = RandOben;
    for (const druck::RichTextSatz::Zeile& z : satz.zeilen()) {
        const double hoehe = z.unten - z.oben;
        double y = oben + hoehe;
        if (y > unten + 1e-9) {
            bool abbrechen = false;
            emit NeueSeiteRTFOK(abbrechen);
            if (abbrechen)
                return z.von;
            emit NeueSeiteRTF(RandObenFolgeseite);
            oben = RandObenFolgeseite;
            y = oben + hoehe;
        }
        if (!AusgabeflaecheVorhanden())
            return z.von;  // a handler hid the control: the rest has nowhere to go
        m_currentY = y;
        druck::RichTextSatz::Stueck stueck;
        stueck.von = z.von;
        stueck.bis = z.bis;
        stueck.oben = z.oben;
        stueck.unten = z.unten;
        operationHinzufuegen(satz.operation(stueck, QPointF(RandLinks, oben)));  // on the page current now
        oben = y;
    }
    return satz.zeichenanzahl();
}

int OrvDrucker::RTFPrint(const QString& TextRTF, double RandLinks, double RandOben, double RandRechts,
                         double RandUnten, double RandObenFolgeseite)
{
    if (m_vorschau && m_groesseDarstellung != vbOriginal)
        return 0;
    if (!AusgabeflaecheVorhanden())
        return 0;
    const druck::RichTextSatz satz(TextRTF, PageWidth() - RandLinks - RandRechts);
    const int ende = satz.zeichenanzahl();
    const double unten = PageHeight() - RandUnten;
    double oben = RandOben;
    int von = 0;
    bool neueSeite = false;
    for (;;) {
        druck::RichTextSatz::Stueck stueck = satz.passend(von, unten - oben);
        if (stueck.leer() && neueSeite) {
            // A line taller than a whole continuation page is printed anyway, cut at the sheet's
            // edge, instead of starting new pages without end.
            const int z = satz.zeileVon(von);
            stueck = satz.bereich(von, z >= 0 ? satz.zeilen()[static_cast<size_t>(z)].bis : ende);
        }
        if (!AusgabeflaecheVorhanden())
            return von;  // a handler hid the control: the rest has nowhere to go
        if (!stueck.leer())
            operationHinzufuegen(satz.operation(stueck, QPointF(RandLinks, oben)));
        if (stueck.bis >= ende) {
            m_currentY = oben + stueck.hoehe();
            return ende;
        }
        bool abbrechen = false;
        emit NeueSeiteRTFOK(abbrechen);
        if (abbrechen)
            return stueck.bis;
        NeueSeite();
        emit NeueSeiteRTF(RandObenFolgeseite);
        oben = RandObenFolgeseite;
        von = stueck.bis;
        neueSeite = true;
    }
}

double OrvDrucker::HoeheRTF(const QString& TextRTF, double RandLinks, double RandRechts)
{
    if (m_vorschau && m_groesseDarstellung != vbOriginal)
        return 0;
    const druck::RichTextSatz satz(TextRTF, PageWidth() - RandLinks - RandRechts);
    return satz.hoehe();
}
