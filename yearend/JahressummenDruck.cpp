/*
 * Draws the annual sums onto a print control: Beginnen starts the job, then Zeichnen fetches the
 * groups from JahressummenDatei::Abschnitte and passes their rows to Seiten. The control's current
 * Y is the shared state: headings and rows are placed from it and move it on. Seiten checks it
 * after a row and after a group and begins a new page with a full header once a limit is passed.
 * Font size and weight also stay on the control between the steps.
 */
#include "yearend/JahressummenDruck.h"

#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"

namespace JahressummenDruck {

namespace {

constexpr double kLinks = 15;
constexpr double kRechts = 281;
// Tested after a row is written, so a row that starts at exactly 194 still puts its total at 198.
constexpr double kZeilenumbruch = 194;
// A group ending past 170 sends the next one to a new page; otherwise the next heading starts at
// 174 at the latest.
constexpr double kGruppenumbruch = 170;

class Seiten {
public:
    Seiten(OrvDrucker& dru, const Kopf& k) : m_dru(dru), m_kopf(k) {}

    void seitenkopf()
    {
        m_dru.setFontSize(10);
        m_dru.setFontBold(true);
        ++m_seite;
        QString titel = QStringLiteral("Summierung");
        if (m_kopf.gruppe == Jahressummen::Gruppe::Angestellte)
            titel += QStringLiteral(" Angestellte");
        else if (m_kopf.gruppe == Jahressummen::Gruppe::Arbeiter)
            titel += QStringLiteral(" Arbeiter");
        titel += QString::fromUtf8(" für das Jahr: ") + QString::number(m_kopf.jahr);
        m_dru.PPrint(titel, kLinks, 15);
        m_dru.setFontBold(false);
        m_dru.setCurrentY(m_dru.CurrentY() + 4);
        // 1 to 21 name a single firm; 0 stands for the whole folder, whose name is kept at index
        // 21.
        const int v = m_kopf.betriebsfeld;
        QString zeile;
        if (v > 0 && v <= 21)
            zeile = QStringLiteral("Ordner: %1, Betrieb: %2, ").arg(m_kopf.ordner).arg(v) + gFirmenname[size_t(v)];
        else if (v == 0)
            zeile = QStringLiteral("Ordner: %1, ").arg(m_kopf.ordner) + gFirmenname[21];
        else
            zeile = gDruckKopfzeile;  // a firm number without a firm row
        m_dru.PPrint(zeile, kLinks, 19);
        m_dru.setFontSize(8);
        if (m_seite > 1)
            m_dru.PPrint(QStringLiteral("Seite : %1").arg(m_seite), kRechts, 19, true);
        m_dru.PLine(kLinks, 25, kRechts, 25);
        m_dru.setCurrentY(25);
        m_dru.PPrint(QStringLiteral("Lohnart"), kLinks, 25);
        static const char* monate[] = {"Jänner", "Feber",   "März",    "April",    "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        for (int m = 1; m <= 12; ++m)
            m_dru.PPrint(QString::fromUtf8(monate[m - 1]), Spalte(m), 25, true);
        m_dru.PLine(kLinks, 28, kRechts, 28);
        m_dru.setFontBold(false);
        m_dru.setCurrentY(30);
    }

    void abschnittAbschliessen()
    {
        if (m_dru.CurrentY() > kGruppenumbruch) {
            m_dru.NeueSeite();
            seitenkopf();
        } else {
            m_dru.setCurrentY(m_dru.CurrentY() + 4);
        }
        // Both paths arrive here in 8 point regular, left by the rows or by the new header; the
        // next group's heading relies on bold 10 point.
        m_dru.setFontBold(true);
        m_dru.setFontSize(10);
    }

    void zeile(const JahressummenDatei::Ausgabezeile& z)
    {
        const double y = m_dru.CurrentY();
        QString text = z.bezeichnung;
        if (z.art == JahressummenDatei::Zeilenart::Posten)
            text = m_dru.TextMoeglich(text, 37, false);
        else if (z.art == JahressummenDatei::Zeilenart::Lohnart)
            text = m_dru.TextMoeglich(text, 53, false);
        m_dru.PPrint(text, kLinks, y);
        for (int m = 1; m <= 12; ++m) {
            const double w = z.werte[size_t(m)];
            m_dru.PPrint(w != 0 ? basLohn::BetragFormatierenDouble(w) : QStringLiteral("-"), Spalte(m), y, true);
        }
        // A row takes 9 mm. One that starts at 190 ends at 199, past 194, so the next page's
        // header is drawn at once and Y is back at 30.
        const double y2 = y + 4;
        m_dru.PPrint(QStringLiteral("Summe:"), 245, y2);
        m_dru.PPrint(basLohn::BetragFormatierenDouble(JahressummenDatei::Jahressumme(z.werte)), kRechts, y2, true);
        m_dru.setCurrentY(y2 + 5);
        if (m_dru.CurrentY() > kZeilenumbruch) {
            m_dru.NeueSeite();
            seitenkopf();
        }
    }

    int seiten() const { return m_seite; }

private:
    OrvDrucker& m_dru;
    // Held by reference: the header data must outlive this object.
    const Kopf& m_kopf;
    int m_seite = 0;
};

} // namespace

// December's edge is 72 + 19 * 11 = 281, the same as kRechts, so the year total lines up under
// December.
double Spalte(int monat) { return monat <= 0 ? kLinks : 72 + 19 * (monat - 1); }

bool Beginnen(OrvDrucker& dru, const Kopf& k)
{
    dru.setDruckTitel(QStringLiteral("Jahressummen ") + QString::number(k.jahr));
    uint8_t darstellung = 0;
    return basDrucker::DruckBeginnen(dru, false, 1, 0, darstellung);
}

int Zeichnen(OrvDrucker& dru, const Jahressummen::Tabellen& t, const JahressummenDatei::Auswahl& a, const Kopf& k)
{
    Seiten s(dru, k);
    s.seitenkopf();
    dru.setFontBold(true);
    dru.setFontSize(10);
    const auto abschnitte = JahressummenDatei::Abschnitte(t, a);
    for (size_t i = 0; i < abschnitte.size(); ++i) {
        // Groups are recognised by how their heading text begins, here and at the end of the loop;
        // rewording a heading changes spacing and page breaks.
        const JahressummenDatei::Abschnitt& ab = abschnitte[i];
        dru.PPrint(ab.ueberschrift, 15, dru.CurrentY());
        // the first group's heading takes 5 mm, the others 4
        const bool erste = ab.ueberschrift.startsWith(QStringLiteral("Bez"));
        dru.setFontBold(false);
        dru.setFontSize(8);
        dru.setCurrentY(dru.CurrentY() + (erste ? 5 : 4));
        for (const auto& z : ab.zeilen)
            s.zeile(z);
        // the deductions close the print without a group end
        if (!ab.ueberschrift.startsWith(QStringLiteral("Einbehalte")))
            s.abschnittAbschliessen();
    }
    return s.seiten();
}

} // namespace JahressummenDruck
