/*
 * Draws the content of one stored record as a sheet, on paper or as a preview. Zeichnen opens the
 * print job and hands over to SeitenZeichnen, which looks up the layout of the record type, prints
 * the header and lets a Seite print the fields, the explanations and, where the layout asks for
 * it, a second sheet. The fields share one running height, so the order of the calls decides where
 * things land. The printer's font is shared state too, which is why it is set again before each
 * group of texts. AuswahlNachArt stands apart and maps the type text of a list row to the way it
 * is shown.
 */
#include "socialinsurance/Satzinhalt.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "data/Datenbank.h"
#include "payroll/basKrankenkassen.h"
#include "print/basDrucker.h"
#include "socialinsurance/Datenausgabe.h"

namespace Satzinhalt {

namespace {

using Satzlayouts::Erlaeuterungen;
using Satzlayouts::Feld;
using Satzlayouts::Layout;

constexpr double kRechts = 196;      // right end of the page's rules
constexpr double kZeilenabstand = 4; // field lines

void schrift(OrvDrucker& dru, int punkte, bool fett)
{
    dru.setFontSize(int16_t(punkte));
    dru.setFontBold(fett);
}

// The columns of one record type.
struct Spalten {
    // Left edge of the sheet; header texts, field numbers and captions are placed by offsets from
    // it.
    double L = 0;
    double V = 0;   // value
    double W = 0;   // end of the leader's room
    double E = 0;   // right end of the leader
    // Number of dots offered for the leader, before it is cut to the room left after the caption.
    int punkte = 70;
};

// The columns move with the left edge below type 200: with L = 10 the value starts at 82, the
// leader's room ends at 76 and its right end is 78. Types 70, 71, 75 and 76 are shifted by 15,
// giving 97, 91 and 93.
Spalten spalten(double L, int satzart)
{
    Spalten s;
    s.L = L;
    // From type 200 on the value and leader columns are fixed and do not follow the left edge.
    if (satzart >= 200) {
        s.V = 110;
        s.W = s.E = 103;
        s.punkte = 100;
        return s;
    }
    const double versatz = (satzart == 70 || satzart == 71 || satzart == 75 || satzart == 76) ? 15 : 0;
    s.V = L + 72 + versatz;
    s.W = L + 66 + versatz;
    s.E = L + 68 + versatz;
    return s;
}

// Prints the body of one sheet. It keeps references to the printer and the record text, so both
// must outlive it, and a second sheet needs a new object because the height starts again at the
// top.
class Seite {
public:
    Seite(OrvDrucker& dru, const Spalten& s, const QString& satz) : m_dru(dru), m_s(s), m_satz(satz) {}

    // Starts on the lower rule of the column headings, which spaltenkoepfe draws at 47.
    double y = 47;

    void feld(const Feld& f)
    {
        // The height advances before printing: from 47 a field with `davor` 0 prints at 51, and if
        // its `danach` is 2, the next such field prints at 57.
        y += f.davor + kZeilenabstand;
        if (f.nummer > 0)
            m_dru.PPrint(QString::number(f.nummer), m_s.L + 3, y, true);
        m_dru.PPrint(f.beschriftung, m_s.L + 5, y);
        if (f.nummer == 0) {
            y += f.danach;
            return;  // a heading line
        }
        // CurrentX is the end of the caption just printed, so this must directly follow that
        // PPrint. A caption that reaches the end of the room leaves no leader.
        const QString punkte =
            m_dru.TextMoeglich(QString(m_s.punkte, QLatin1Char('.')), m_s.W - m_dru.CurrentX(), false);
        if (!punkte.isEmpty())
            m_dru.PPrint(punkte, m_s.E, y, true);
        // The value is cut from the record by position and length, converted by its code and split
        // where the layout says.
        const Satzlayouts::Umbruch u =
            Satzlayouts::Umbrechen(Satzlayouts::FeldWert(m_satz, f.position, f.laenge, f.code), f.umbruch);
        if (!u.zeile.isEmpty())
            m_dru.PPrint(u.zeile, m_s.V, y);
        if (!u.rest.isEmpty()) {
            // The wrapped rest takes a line of its own and pushes the following fields down by 4.
            y += kZeilenabstand;
            m_dru.PPrint(u.rest, m_s.V, y);
        }
        y += f.danach;
    }

    void felder(const std::vector<Feld>& felder)
    {
        for (const Feld& f : felder)
            feld(f);
    }

    void erlaeuterungen(const Erlaeuterungen& e)
    {
        if (e.leer())
            return;
        // A height that is not fixed counts from the last printed line: with y = 200 and an offset
        // of 8 the text starts at 208. The running height itself stays unchanged.
        double ey = e.hoehe == Erlaeuterungen::Hoehe::Fest ? e.y : y + e.y;
        const double x = e.spalte == Erlaeuterungen::Spalte::Fest         ? e.x
                         : e.spalte == Erlaeuterungen::Spalte::Wertspalte ? m_s.V
                                                                          : m_s.L;
        if (e.ueberschrift) {
            schrift(m_dru, e.punkte, true);
            m_dru.PPrint(QStringLiteral("Erläuterungen:"), x, ey);
            ey += e.zeilenabstand;
        }
        schrift(m_dru, e.punkte, false);
        for (qsizetype i = 0; i < e.zeilen.size(); ++i) {
            // Only the last of several lines is indented: of three lines the third, while a single
            // line stays at the left.
            const bool letzte = i == e.zeilen.size() - 1 && e.zeilen.size() > 1;
            m_dru.PPrint(e.zeilen.at(i), x + (letzte ? e.einzugLetzte : 0), ey);
            ey += e.zeilenabstand;
        }
        schrift(m_dru, 10, false);
    }

    // Moves the running height with every entry, so it has to run before erlaeuterungen, whose
    // relative position then falls below the list.
    void schwerarbeit()
    {
        y += 10;
        m_dru.PPrint(QStringLiteral("Tätigkeiten:"), m_s.L, y);
        m_dru.PPrint(QStringLiteral("Art"), 40, y);
        m_dru.PPrint(QStringLiteral("von (TTMM)"), 130, y);
        m_dru.PPrint(QStringLiteral("bis (TTMM)"), 160, y);
        for (const Satzlayouts::Schwerarbeitseintrag& e : Satzlayouts::Schwerarbeitseintraege(m_satz)) {
            y += kZeilenabstand;
            // An entry without a text still gets its line with the two dates.
            if (!e.text.isEmpty())
                m_dru.PPrint(e.text, 40, y);
            m_dru.PPrint(e.von, 130, y);
            m_dru.PPrint(e.bis, 160, y);
        }
    }

private:
    OrvDrucker& m_dru;
    Spalten m_s;
    const QString& m_satz;
};

// The header labels and values of step one of a sheet (10 points, not bold).
void kopf(OrvDrucker& dru, double L, const Eingabe& e, const Layout* l, bool zweitesBlatt)
{
    const bool lohnzettel = Satzlayouts::IstLohnzettel(e.satzart);
    // A second sheet, or a type without a layout, shows the employer's name; otherwise the layout
    // decides. The telephone label differs: without a layout it is left out on the first sheet.
    const bool name = zweitesBlatt || !l || l->arbeitgebername;
    const bool telefon = zweitesBlatt || (l && l->telefonBeschriftung);
    schrift(dru, 10, false);
    dru.PPrint(QStringLiteral("Satzart:"), L, 22);
    dru.PPrint(QStringLiteral("Krankenkasse:"), L, 27);
    dru.PPrint(QStringLiteral("Kontonummer:"), L + 110, 27);
    if (name) {
        dru.PPrint(QStringLiteral("Dienstgebername:"), L, 32);
        // Wage slips take the name from the separately supplied field, other records from
        // characters 31 to 70 of the record text.
        const QString wert = lohnzettel ? e.schnitt.arbeitgebername : e.schnitt.satz.mid(30, 40);
        if (!wert.trimmed().isEmpty())
            dru.PPrint(wert.trimmed(), L + 33, 32);
    }
    dru.PPrint(QStringLiteral("Ordnungsbegriff:"), L + 110, 32);
    if (!e.dvr.isEmpty())
        dru.PPrint(e.dvr, L + 140, 32);
    if (telefon)
        dru.PPrint(QStringLiteral("Telefon:"), L, 37);
    dru.PPrint(QStringLiteral("Erstelldatum / Erstellzeit:"), L + 110, 37);
    dru.PPrint(e.erstelldatum + QLatin1Char(' ') + e.erstellzeit, L + (zweitesBlatt ? 150 : 152), 37);
}

void spaltenkoepfe(OrvDrucker& dru, double L, double V)
{
    dru.PLine(L, 43, kRechts, 43);
    schrift(dru, 10, false);
    dru.PPrint(QStringLiteral("Feld-Nr. / Feldbeschreibung:"), L, 43);
    dru.PPrint(QStringLiteral("Inhalt des Datensatzes:"), V, 43);
    dru.PLine(L, 47, kRechts, 47);
}

QString telefonwert(const Eingabe& e, const Layout* l, bool zweitesBlatt)
{
    if (!l)
        return {};
    switch (l->telefon) {
    case Satzlayouts::Telefonquelle::Satz:
        // Layout positions count from 1 and mid() counts from 0: position 71 reads characters 71
        // to 115.
        return e.schnitt.satz.mid(l->telefonPosition - 1, 45).trimmed();
    case Satzlayouts::Telefonquelle::Arbeitgeberliste:
        return e.schnitt.telefon.trimmed();
    case Satzlayouts::Telefonquelle::Keine:
        break;
    }
    (void)zweitesBlatt;
    return {};
}

void telefon(OrvDrucker& dru, double L, const QString& wert)
{
    schrift(dru, 10, false);
    if (!wert.isEmpty())
        dru.PPrint(wert, L + 33, 37);
}

} // namespace

// Sets both flags on every call, whatever kind is returned. They do not follow the kind: "Korr.
// od.St" sets `korrektur` yet ends as Anzeigen, and "Storno Beitragsn" gives Beitragsnachweis with
// `storno` false.
Auswahl AuswahlNachArt(const QString& art, bool& korrektur, bool& storno)
{
    const QString a11 = art.left(11);
    const QString a12 = art.left(12);
    korrektur = a11 == QStringLiteral("Korrektur M") || a11 == QStringLiteral("Korrektur J") || a11 == QStringLiteral("Korr. od.St");
    storno = a11 == QStringLiteral("Storno Mitt") || a11 == QStringLiteral("Storno Jahr") || a12 == QString::fromUtf8("Storno §69(5");
    if (art.startsWith(QStringLiteral("Storno Beitragsn")) || art.startsWith(QStringLiteral("Beitragsnach")))
        return Auswahl::Beitragsnachweis;
    if (art.startsWith(QStringLiteral("Nachtrag/Gut")))
        return Auswahl::Nachtrag;
    // Each entry is exactly 12 characters long because it is compared with the first 12 of the
    // type text; a longer or shorter entry would never match a full text.
    static const QStringList dateien = {QStringLiteral("LZ Finanz (J"), QStringLiteral("Korrektur Ja"),
                                        QStringLiteral("Mitteilungen"), QStringLiteral("Korrektur Mi"),
                                        QStringLiteral("Storno Jahre"), QStringLiteral("Storno Mitte"),
                                        QString::fromUtf8("LZ Finanz §6"), QString::fromUtf8("Storno §69(5")};
    if (dateien.contains(a12))
        return Auswahl::Datei;
    return Auswahl::Anzeigen;
}

std::optional<Datenausgabe::Zeile> ZeileLesen(int32_t id)
{
    Datenbank db(gVerbindungAllgemeinDB);
    std::vector<Datenausgabe::Zeile> z = Datenausgabe::LesenNachIds(db, {id});
    // The row may have been deleted since it was listed; the caller gets nullopt then.
    if (z.empty())
        return std::nullopt;
    return z.front();
}

// Which flag changes the title depends on the type: 200 and 201 look at `korrektur`, 204 at
// `storno`, 202 and 203 at either.
QString Titel(int satzart, bool korrektur, bool storno)
{
    const QString korr = QStringLiteral("Korrektur/Storno Lohnzettel Finanz");
    switch (satzart) {
    case 200:
        return korrektur ? korr : QStringLiteral("Lohnzettel Finanz");
    case 201:
        return korrektur ? korr : QString::fromUtf8("Lohnzettel Auslandstätigkeit");
    case 202:
        return korrektur || storno ? korr : QStringLiteral("Lohnzettel Finanz");
    case 203:
        return korrektur || storno ? QString::fromUtf8("Korrektur/Storno Mitteilungen § 109")
                                   : QString::fromUtf8("Mitteilungen § 109");
    case 204:
        return storno ? QString::fromUtf8("Storno §69(5)-Lohnzettel") : QString::fromUtf8("Lohnzettel §69(5)");
    default:
        break;
    }
    QString name = Datenausgabe::SatzartBezeichnung(satzart);
    // All variants whose name begins this way share the short title.
    if (name.startsWith(QStringLiteral("Lohnzettel SV")))
        name = QStringLiteral("Lohnzettel SV");
    // Type 5 gives "05, " and the name. The name is appended after arg(), so a percent sign in it
    // is not taken for a placeholder.
    return QStringLiteral("%1, ").arg(satzart, 2, 10, QLatin1Char('0')) + name;
}

QString Kassentext(int krankenkasse, bool zweitesBlatt)
{
    if (krankenkasse == 0)
        return {};
    // The negative case is tested first, since the cast would turn it into a huge index.
    if (krankenkasse < 0 || size_t(krankenkasse) >= gKrankenkassenName.size())
        return QString::number(krankenkasse);  // beyond the fund table: the number itself
    return gKrankenkassenName[size_t(krankenkasse)]
           + (zweitesBlatt ? QStringLiteral(" Gebietskrankenkasse") : QStringLiteral(" Geb.Krankenkasse"));
}

// An active data processor's number goes before the firm's own; a firm outside the table gives an
// empty text, and kopf then prints nothing.
QString DvrText(int betrieb)
{
    // Seven digits with leading zeros, as the record file carries the sender number ("0123456").
    if (gDatenverarbeiterAktiv)
        return basSubAllg::ZahlMitNullen(gDatenverarbeiterDVRNummer, 7);
    if (betrieb < 0 || size_t(betrieb) >= gFirmaDVRNummer.size())
        return {};
    return basSubAllg::ZahlMitNullen(gFirmaDVRNummer[size_t(betrieb)], 7);
}

void SeitenZeichnen(OrvDrucker& dru, double L, const Eingabe& e)
{
    const std::optional<Layout> layout = Satzlayouts::LayoutFuer(e.satzart);
    // Points into `layout`, which therefore has to live until the last sheet is drawn; null means
    // that the type has no layout.
    const Layout* l = layout ? &*layout : nullptr;
    const Spalten s = spalten(L, e.satzart);
    const QString titel = Titel(e.satzart, e.korrektur, e.storno);

    dru.setDrawWidth(1);  // the rules touch the column headings: thin, so the headings stay legible
    kopf(dru, L, e, l, false);
    schrift(dru, 12, true);
    dru.PPrint(QStringLiteral("Inhalt des Datensatzes:"), 80, 15);
    schrift(dru, 14, true);
    dru.PPrint(titel, L + 33, 21);
    schrift(dru, 10, true);
    if (!Satzlayouts::IstLohnzettel(e.satzart)) {
        const QString kasse = Kassentext(e.krankenkasse, false);
        if (!kasse.isEmpty())
            dru.PPrint(kasse, L + 33, 27);
    }
    if (!e.kontonummer.isEmpty())
        dru.PPrint(e.kontonummer, L + 140, 27);
    spaltenkoepfe(dru, L, s.V);

    const QString tel = telefonwert(e, l, false);
    // Without a layout the sheet consists of the header and the column headings alone.
    if (l) {
        Seite seite(dru, s, e.schnitt.satz);
        seite.felder(l->felder);
        if (l->schwerarbeit)
            seite.schwerarbeit();
        seite.erlaeuterungen(l->erlaeuterungen);
    }
    telefon(dru, L, tel);

    if (!l || !l->zweitesBlatt)
        return;
    schrift(dru, 10, false);
    // Belongs to the foot of the first sheet, so it must be printed before the page change.
    dru.PPrint(QStringLiteral("Fortsetzung Blatt 2"), 150, 278);
    dru.NeueSeite();
    kopf(dru, L, e, l, true);
    schrift(dru, 12, true);
    dru.PPrint(QStringLiteral("B l a t t  2"), kRechts, 15, true);
    schrift(dru, 14, true);
    dru.PPrint(titel, L + 33, 21);
    schrift(dru, 10, true);
    const QString kasse = Kassentext(e.krankenkasse, true);
    if (!kasse.isEmpty())
        dru.PPrint(kasse, L + 33, 27);
    if (!e.kontonummer.isEmpty())
        dru.PPrint(e.kontonummer, L + 140, 27);
    spaltenkoepfe(dru, L, s.V);
    telefon(dru, L, tel);
    // A new Seite puts the height back to 47; the columns and the record text are the same as on
    // the first sheet.
    Seite seite(dru, s, e.schnitt.satz);
    seite.felder(l->felder2);
    seite.erlaeuterungen(l->erlaeuterungen2);
}

bool Zeichnen(OrvDrucker& dru, bool vorschau, const Eingabe& e)
{
    uint8_t darstellung = 0;
    dru.setDruckTitel(QStringLiteral("Inhalt des Datensatzes ") + Titel(e.satzart, e.korrektur, e.storno));
    // When the job does not begin, nothing is drawn and Ende is not called.
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung, 0, 0))
        return false;
    // Preview and paper differ only in the left edge.
    SeitenZeichnen(dru, vorschau ? kRandVorschau : kRandPapier, e);
    return dru.Ende();
}

} // namespace Satzinhalt
