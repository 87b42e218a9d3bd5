/*
 * Writes XML fragments with CR LF line ends for pay types, firms and employees' vacation, mostly
 * from the program's global arrays. The local class Zeilen collects the text and escapes element
 * values, while ready-made pieces go in raw. For the firms, lists that are the same for all of
 * them are built once and copied into each firm's block; insurers come from a source that has to
 * be set beforehand, workplaces from their records. The vacation export loads all vacation rows at
 * once, then unpacks one employee after another into shared globals, so the values read belong to
 * the employee unpacked last.
 */
#include "masterdata/XmlFragmente.h"

#include "masterdata/clsArbeitsstaette.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenbanken.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/ZeitenAbfragen.h"
#include "masterdata/Zeitenuebersichten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "masterdata/basLohnarten.h"
#include "platform/XmlText.h"
#include "platform/vb.h"

namespace XmlFragmente {

namespace {

// The fragment's lines: container tags and value elements, each line ended by CR LF.
class Zeilen {
public:
    // Reserving only saves reallocations; the text still grows beyond it.
    explicit Zeilen(qsizetype reserve = 0) { m_text.reserve(reserve); }
    void auf(QLatin1StringView name) { m_text += u'<' + name + QLatin1String(">\r\n"); }
    void zu(QLatin1StringView name) { m_text += QLatin1String("</") + name + QLatin1String(">\r\n"); }
    // Escapes the value but not the name, which has to be a valid tag already.
    void wert(QLatin1StringView name, const QString& wert)
    {
        m_text += u'<' + name + u'>';
        m_text += XmlText::Maskieren(wert);
        m_text += QLatin1String("</") + name + QLatin1String(">\r\n");
    }
    void zahl(QLatin1StringView name, qint64 n) { wert(name, QString::number(n)); }
    // Adds the text unescaped, for finished markup; a plain value containing an ampersand would
    // break the XML.
    void roh(const QString& text) { m_text += text; }
    // Hands out the buffer itself, so a block can be read many times; returning it from a function
    // by value copies it.
    QString& text() { return m_text; }

private:
    QString m_text;
};

QString flag(bool an) { return an ? QStringLiteral("True") : QStringLiteral("False"); }

// An option of the company's option text as "True"/"False".
QString option(int n, uint8_t stelle)
{
    return flag(basLohn::SchalterAnStelle(gFirmenEinstellungen[size_t(n)], stelle) == 1);
}

// Zero gives an empty element instead of "00"; 7 with the pattern "00" gives "07".
QString mitNullen(qint64 zahl, const char* muster)
{
    return zahl == 0 ? QString() : vb::Format(double(zahl), QLatin1String(muster));
}

// The static is created on first use, so it does not matter whether the setter or the reader comes
// first; until set it is empty.
Kassenquelle& kassenquelle()
{
    static Kassenquelle q;
    return q;
}

// index is the slot in the commune arrays, firma the firm whose options apply. They are equal for
// a firm's own commune; the second one sits in slot 21 and uses the options of firm 1, yet its
// Betriebsnummer reads 21.
void gemeinde(Zeilen& z, int index, int firma, bool zweite)
{
    const auto i = size_t(index);
    z.auf(QLatin1String("Gemeinde"));
    z.wert(QLatin1String("Name"), gGemeindeName[i]);
    z.wert(QLatin1String("Strasse"), gGemeindeStrasse[i]);
    z.wert(QLatin1String("PLZOrt"), gGemeindePLZOrt[i]);
    z.wert(QLatin1String("Kontonummer"), gGemeindeKontonummer[i]);
    // A code of 123 becomes "00123" for a firm's own commune and stays "123" for the second one.
    z.wert(QLatin1String("Gemeindekennziffer"), zweite ? QString::number(gGemeindekennziffer[i])
                                                        : vb::Format(double(gGemeindekennziffer[i]), QStringLiteral("00000")));
    z.wert(QLatin1String("UBahnKontonummer"), gGemeindeKontonummerUBahn[i]);
    z.zahl(QLatin1String("Betriebsnummer"), index);
    // mid counts from 0, so this is the third character of the option text, empty when the text is
    // shorter.
    z.wert(QLatin1String("Bundesland"), gFirmenEinstellungen[size_t(firma)].mid(2, 1));
    // The two elements are opposites derived from one value, so exactly one of them is True.
    z.wert(QLatin1String("LehrlingeKommunalsteuerfrei"), flag(gGemeindeLehrlingeFrei[i] == 0));
    z.wert(QLatin1String("LehrlingeKommunalsteuerpflichtig"), flag(gGemeindeLehrlingeFrei[i] != 0));
    z.wert(QLatin1String("Kommunalsteuer"), option(firma, 14));
    z.zu(QLatin1String("Gemeinde"));
}

} // namespace

// Anything but J or N, the empty text included, gives an empty element in the pay-type list, which
// keeps "not set" apart from False.
QString JNAlsWahrheitswert(const QString& f)
{
    if (f == QLatin1String("J"))
        return QStringLiteral("True");
    if (f == QLatin1String("N"))
        return QStringLiteral("False");
    return QString();
}

QString GetXMLLohnarten()
{
    Zeilen z(4096);
    z.auf(QLatin1String("Lohnarten"));
    for (int n = 1; n <= Lohnartenkatalog::kEigeneLohnarten; ++n) {
        const auto i = size_t(n);
        // Unnamed slots are left out without renumbering: with only 1 and 3 named, Nr runs 1, 3.
        if (gLohnartBezeichnung[i].isEmpty())
            continue;
        z.auf(QLatin1String("Lohnart"));
        z.zahl(QLatin1String("Nr"), n);
        z.wert(QLatin1String("Bezeichnung"), gLohnartBezeichnung[i]);
        z.zahl(QLatin1String("Gruppe"), gLohnartGruppe[i]);
        z.wert(QLatin1String("Einheit"), gLohnartEinheit[i]);
        z.wert(QLatin1String("DB"), JNAlsWahrheitswert(gLohnartDB[i]));
        z.wert(QLatin1String("DZ"), JNAlsWahrheitswert(gLohnartDZ[i]));
        z.wert(QLatin1String("Kommst"), JNAlsWahrheitswert(gLohnartKommunalsteuer[i]));
        z.wert(QLatin1String("SV_Bemessung_lfd"), JNAlsWahrheitswert(gLohnartSV[i]));
        z.wert(QLatin1String("SZ"), JNAlsWahrheitswert(gLohnartSZ[i]));
        z.zu(QLatin1String("Lohnart"));
    }
    z.zu(QLatin1String("Lohnarten"));
    return z.text();
}

QString GetXMLFirmenstammdaten(const std::vector<Kassenkonto>& kassen, const std::vector<Arbeitsstaette>& arbeitsstaetten)
{
    // The lists every block repeats are written once.
    Zeilen kassenZeilen;
    for (const Kassenkonto& k : kassen) {
        if (k.nummer == 0)
            continue;
        kassenZeilen.auf(QLatin1String("Krankenkasse"));
        kassenZeilen.wert(QLatin1String("Name"), k.name);
        kassenZeilen.zahl(QLatin1String("NR"), k.nummer);
        kassenZeilen.wert(QLatin1String("Kontonummer"), k.konto);
        kassenZeilen.wert(QLatin1String("MV"), k.mv);
        kassenZeilen.zu(QLatin1String("Krankenkasse"));
    }
    Zeilen staetten;
    for (const Arbeitsstaette& a : arbeitsstaetten) {
        // The container is opened and closed for each workplace, so three workplaces give three
        // Arbeitsstaetten elements with one Arbeitsstaette in each.
        staetten.auf(QLatin1String("Arbeitsstaetten"));
        staetten.auf(QLatin1String("Arbeitsstaette"));
        staetten.wert(QLatin1String("Strasse"), a.strasse);
        staetten.wert(QLatin1String("PLZ"), a.plz);
        staetten.wert(QLatin1String("Ort"), a.ort);
        staetten.wert(QLatin1String("Tuer"), a.tuer);
        staetten.wert(QLatin1String("HausnummerVon"), a.hausnummerVon);
        staetten.wert(QLatin1String("HausnummerBis"), a.hausnummerBis);
        staetten.wert(QLatin1String("Stiege"), a.stiege);
        staetten.wert(QLatin1String("Gemeindekennziffer"), a.gemeindekennziffer);
        staetten.wert(QLatin1String("PolitischeGemeinde"), a.politischeGemeinde);
        staetten.zu(QLatin1String("Arbeitsstaette"));
        staetten.zu(QLatin1String("Arbeitsstaetten"));
    }
    Zeilen kosten;
    // Slot 0 is not exported, and the index serves as Nr, so gaps stay visible. The loop ends at
    // the array's end or at 9999, whichever comes first.
    for (size_t k = 1; k < gKostenstellen.size() && k <= 9999; ++k) {
        if (gKostenstellen[k].isEmpty())
            continue;
        kosten.auf(QLatin1String("Kostenstelle"));
        kosten.zahl(QLatin1String("Nr"), qint64(k));
        kosten.wert(QLatin1String("Bezeichnung"), gKostenstellen[k]);
        kosten.zu(QLatin1String("Kostenstelle"));
    }
    Zeilen neugruendung;
    neugruendung.auf(QLatin1String("Neugruendung"));
    neugruendung.zahl(QLatin1String("VonMonat"), gNeugruendungVonMonat);
    neugruendung.zahl(QLatin1String("VonJahr"), gNeugruendungVonJahr);
    neugruendung.zahl(QLatin1String("BisMonat"), gNeugruendungBisMonat);
    neugruendung.zahl(QLatin1String("BisJahr"), gNeugruendungBisJahr);
    neugruendung.zu(QLatin1String("Neugruendung"));
    // The data processor: from its record when its firm wording has at least two characters.
    Zeilen dv;
    {
        // When the wording is shorter, the elements are still written, but empty, so the block
        // keeps its shape and DatenverarbeiterJaNein tells the two cases apart. The numbers are
        // padded with zeros: 12345 as DVR gives "0012345".
        const bool da = gDatenverarbeiterName.size() >= 2;
        dv.auf(QLatin1String("Datenverarbeiter"));
        dv.wert(QLatin1String("DatenverarbeiterJaNein"), flag(da));
        dv.wert(QLatin1String("Firmenlautwort"), da ? gDatenverarbeiterName : QString());
        dv.wert(QLatin1String("Strasse"), da ? gDatenverarbeiterStrasse : QString());
        dv.wert(QLatin1String("PLZ"), da && gDatenverarbeiterPLZ != 0 ? QString::number(gDatenverarbeiterPLZ) : QString());
        dv.wert(QLatin1String("Ort"), da ? gDatenverarbeiterOrt : QString());
        dv.wert(QLatin1String("Telefon"), da ? gDatenverarbeiterTelefon : QString());
        dv.wert(QLatin1String("DVR"), da ? vb::Format(double(gDatenverarbeiterDVRNummer), QStringLiteral("0000000")) : QString());
        dv.wert(QLatin1String("FA_Nr"), da ? vb::Format(double(gDatenverarbeiterFinanzamt), QStringLiteral("00")) : QString());
        dv.wert(QLatin1String("Steuernummer"),
                da ? vb::Format(double(gDatenverarbeiterSteuernummer), QStringLiteral("0000000")) : QString());
        dv.zu(QLatin1String("Datenverarbeiter"));
    }

    // Room for twenty firms, each with the three shared lists and about 3000 characters of its
    // own; fewer firms merely leave some of it unused.
    Zeilen z(4096 + 20 * (kassenZeilen.text().size() + staetten.text().size() + kosten.text().size() + 3000));
    z.auf(QLatin1String("Betriebe"));
    // Firm slots run from 1 to 20; one without a name is skipped, and Betriebenummer stays the
    // slot number.
    for (int n = 1; n <= 20; ++n) {
        const auto i = size_t(n);
        if (gFirmenname[i].isEmpty())
            continue;
        z.auf(QLatin1String("Betrieb"));
        z.zahl(QLatin1String("Betriebenummer"), n);
        z.auf(QLatin1String("Allgemein"));
        z.wert(QLatin1String("Dienstgeber1"), gFirmenname[i]);
        z.wert(QLatin1String("Dienstgeber2"), gFirmenname2[i]);
        // Written raw because the opening tag is followed by a blank, which wert would not
        // produce; the value therefore needs its own Maskieren.
        z.roh(QStringLiteral("<Betriebsart> ") + XmlText::Maskieren(gFirmaBetriebsart[i]) + QStringLiteral("</Betriebsart>\r\n"));
        z.wert(QLatin1String("Strasse"), gFirmaStrasse[i]);
        z.wert(QLatin1String("PLZ"), gFirmaPLZ[i]);
        z.wert(QLatin1String("Ort"), gFirmaOrt[i]);
        z.wert(QLatin1String("Telefon"), gFirmaTelefon[i]);
        z.wert(QLatin1String("EMail"), gFirmaEMail[i]);
        // Unlike the tax office numbers below, a 0 is written as "0" here, not as an empty
        // element.
        z.zahl(QLatin1String("DVR"), gFirmaDVRNummer[i]);
        z.zu(QLatin1String("Allgemein"));
        z.auf(QLatin1String("Krankenkassen"));
        z.roh(kassenZeilen.text());
        z.wert(QLatin1String("GeringJaehrlingVerrechnen"), option(n, 31));
        z.zu(QLatin1String("Krankenkassen"));
        z.auf(QLatin1String("Finanzamt"));
        z.wert(QLatin1String("Name"), gFinanzamtName[i]);
        z.wert(QLatin1String("NR"), mitNullen(gFinanzamtnummer[i], "00"));
        z.wert(QLatin1String("SteuerNR"), mitNullen(gSteuernummer[i], "0000000"));
        z.wert(QLatin1String("DBPflichtig"), option(n, 15));
        z.wert(QLatin1String("DZPflichtig"), option(n, 16));
        z.zu(QLatin1String("Finanzamt"));
        z.auf(QLatin1String("Gemeinden"));
        gemeinde(z, n, n, false);
        // The second commune belongs to firm 1 alone and follows that firm's own one when slot 21
        // has a name.
        if (n == 1 && !gGemeindeName[21].isEmpty())
            gemeinde(z, 21, 1, true);
        z.zu(QLatin1String("Gemeinden"));
        z.roh(staetten.text());
        z.auf(QLatin1String("Arbeitszeitmodell"));
        static const char* const kTage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
        // Monday reads position 37 and Sunday 43, the positions BetriebsvorgabenAnwenden uses for
        // the weekday boxes. The sum is an int, hence the cast back to uint8_t.
        for (uint8_t t = 0; t < 7; ++t)
            z.wert(QLatin1String(kTage[t]), option(n, uint8_t(37 + t)));
        z.wert(QLatin1String("Arbeitsstunden_Monatlich"), vb::CStrSingle(gFirmaStundenMonatlich[i]));
        z.wert(QLatin1String("Teiler_Ueberstunden_Arbeiter"), vb::CStrSingle(gFirmaTeilerUebStArbeiter[i]));
        z.wert(QLatin1String("Teiler_Ueberstunden_Angestellte"), vb::CStrSingle(gFirmaTeilerUebStAngestellte[i]));
        z.wert(QLatin1String("Teiler_Mehrarbeit"), vb::CStrSingle(gFirmaTeilerMehrarbeit[i]));
        z.zu(QLatin1String("Arbeitszeitmodell"));
        z.roh(neugruendung.text());
        z.auf(QLatin1String("Bankdaten"));
        // Goes in unescaped, so BankenFuerXml has to deliver finished elements.
        z.roh(Firmenbanken::BankenFuerXml(Firmenbanken::Bankzeilen(n)));
        z.zu(QLatin1String("Bankdaten"));
        z.roh(dv.text());
        z.auf(QLatin1String("GWBBRU"));
        z.auf(QLatin1String("GWB"));
        z.wert(QLatin1String("Angestellte"), vb::CStrSingle(gFirmaGrenzbeitragAngestellte[i]));
        z.wert(QLatin1String("Arbeiter"), vb::CStrSingle(gFirmaGrenzbeitragArbeiter[i]));
        z.wert(QLatin1String("Ueberstunden"), option(n, 8));
        z.zu(QLatin1String("GWB"));
        z.auf(QLatin1String("BRU"));
        z.wert(QLatin1String("Betrag"), vb::CStrSingle(gFirmaBRU[i]));
        z.zu(QLatin1String("BRU"));
        z.zu(QLatin1String("GWBBRU"));
        z.auf(QLatin1String("Kostenstellen"));
        z.wert(QLatin1String("KostenstellenJaNein"), option(n, 2));
        z.roh(kosten.text());
        z.zu(QLatin1String("Kostenstellen"));
        z.zu(QLatin1String("Betrieb"));
    }
    z.zu(QLatin1String("Betriebe"));
    return z.text();
}

std::vector<Arbeitsstaette> ArbeitsstaettenLesen()
{
    // The workplace records as the workplace class reads them (rows of equal postcode in the
    // order they were added).
    std::vector<Arbeitsstaette> r;
    // The leading :: picks the global function; without it the name would mean this function
    // itself. The values are matched to Arbeitsstaette by position, so their order has to follow
    // its members.
    for (const clsArbeitsstaette& a : ::ArbeitsstaettenLesen())
        r.push_back({a.Strasse(), a.PLZ(), a.Ort(), a.TuerTop(), a.HausnummerVon(), a.HausnummerBis(), a.Stiege(),
                     a.Gemeindekennziffer(), a.PolitischeGemeinde()});
    return r;
}

// Replaces the source for later calls; an empty function brings back the state without insurers.
void KassenquelleSetzen(Kassenquelle quelle) { kassenquelle() = std::move(quelle); }

QString GetXMLFirmenstammdaten()
{
    // Without a source the export still runs, and the Krankenkassen blocks list no insurer.
    const std::vector<Kassenkonto> kassen = kassenquelle() ? kassenquelle()() : std::vector<Kassenkonto>{};
    return GetXMLFirmenstammdaten(kassen, ArbeitsstaettenLesen());
}

namespace {

// The vacation entitlement as the entitlement list shows it: the last year with one.
QString urlaubsanspruch(const Ansprueche::Tabelle& t)
{
    QString r;
    // Later rows overwrite earlier ones, and a row whose formatted amount is empty keeps the value
    // found so far. With no entitlement at all the result is empty.
    for (const Ansprueche::Rasterzeile& z : t.zeilen)
        if (const QString text = basLohn::BetragFormatieren(z.spalten[4]); !text.isEmpty())
            r = text;
    return r;
}

// The remaining vacation as the overview of all entitlement years shows it: the rest of its last
// row with an end date.
QString urlaubsrest(const Zeitenuebersichten::Raster& raster)
{
    QString r;
    for (const QStringList& z : raster) {
        // Cell 1 is the end date and cell 4 the rest; the size test comes first because at() needs
        // an existing index.
        if (z.size() < 5 || z.at(1).isEmpty())
            continue;
        // These two texts are captions in the same column; taken as values they would overwrite
        // the real rest.
        if (z.at(4) != QLatin1String("Urlaub:") && z.at(4) != QLatin1String("Rest"))
            r = z.at(4);
    }
    return r;
}

} // namespace

QString GetXMLZeiten(int jahr, int monat)
{
    Zeilen z(4096);
    z.auf(QLatin1String("Zeiten"));
    std::map<std::pair<int, int>, ZeitenAbfragen::Zeilen> urlaub;
    {
        // Reads the vacation rows of all employments in one go, keyed by employee and employment
        // number, so the loop below looks them up in the map. The inner scope ends the connection
        // object before that loop starts.
        Datenbank db(gVerbindungOrdnerDB);
        urlaub = ZeitenAbfragen::UrlaubAlleBeschaeftigungen(db);
    }
    const ZeitenAbfragen::Zeilen keine;
    for (int betrieb = 1; betrieb <= 20; ++betrieb) {
        if (gFirmenname[size_t(betrieb)].isEmpty())
            continue;
        std::vector<basStammdaten::Beschaeftigung> liste;
        basStammdaten::BeschaeftigungenDurchgehen(QString(), 0, betrieb,
                                                  [&](const basStammdaten::Beschaeftigung& b) { liste.push_back(b); });
        for (const basStammdaten::Beschaeftigung& b : liste) {
            const int n = b.dnNummer;
            // The sample employees are never exported.
            if (n >= 9900)
                continue;
            uint8_t nummer = uint8_t(vb::Val(b.nummer));
            // Has to run before the gDN texts below are read: they carry no employee index and
            // hold one employee at a time.
            basStammdaten::DNDatenEntpacken(int16_t(n));
            const QString einstellungen = gDNAllgemein.section(u'#', 0, 0);
            // UnterbrechungenZerlegen fills both dates for this employment. An invalid one passes
            // the tests below, so a missing entry or exit excludes nobody. For monat 5, an entry
            // on 31 May of jahr passes and one on 1 June does not.
            QDate eintritt, austritt;
            basStammdaten::UnterbrechungenZerlegen(int16_t(n), gDNUnterbrechungen, nummer, eintritt, austritt);
            // Not yet employed in the month, gone before it (unless marked), or of a kind the
            // times are not captured for (pensioner, managing director with a substantial share).
            if (eintritt.isValid()
                && (eintritt.year() > jahr || (eintritt.year() == jahr && eintritt.month() > monat)))
                continue;
            // One character per employee, employee 12 at index 11; a number past the end counts as
            // '0', unmarked. With another character the exit test below does not drop the
            // employee.
            const QChar merker = n - 1 < gDNMerker.size() ? gDNMerker.at(n - 1) : QLatin1Char('0');
            if (austritt.isValid() && austritt.year() == gAbrechnungsjahr && austritt.month() < monat
                && merker == QLatin1Char('0'))
                continue;
            // Index 19 is the twentieth character; a shorter text gives an empty kind, which is
            // not excluded.
            const QString art = einstellungen.mid(19, 1);
            if (art == QLatin1String("5") || art == QLatin1String("6"))
                continue;
            const bool kalenderjahr = basLohn::SchalterAnStelle(einstellungen, 71) != 0;
            const bool stunden = basLohn::SchalterAnStelle(einstellungen, 72) != 0;
            // Kept in a variable because d.tabelle stores its address, and urlaubsanspruch reads
            // it again further down.
            const Ansprueche::Tabelle tabelle =
                Ansprueche::AnspruecheLaden(gDNAnsprueche, nummer, eintritt, kalenderjahr, gProgrammjahr);
            Zeitenuebersichten::UrlaubDN d;
            d.tabelle = &tabelle;
            d.eintritt = eintritt;
            d.austritt = austritt;
            d.kalenderjahr = kalenderjahr;
            d.optArbeitsjahr = !kalenderjahr;
            d.jahr = jahr;
            d.monat = monat;
            d.abrechnungsjahr = gAbrechnungsjahr;
            // An employment without vacation rows is not skipped: the empty list keine stands in,
            // and its block is still written.
            const auto zeilen = urlaub.find({n, nummer});
            const auto raster = Zeitenuebersichten::UrlaubAlleAufzeichnungen(d, zeilen == urlaub.end() ? keine : zeilen->second);

            // One block per employment, so an employee with two employments can appear twice under
            // the same DNNr. Kalenderjahr and Arbeitsjahr are opposite flags, as are Stunden and
            // Tagen.
            z.auf(QLatin1String("Dienstnehmer"));
            z.zahl(QLatin1String("DNNr"), n);
            z.wert(QLatin1String("Kalenderjahr"), flag(kalenderjahr));
            z.wert(QLatin1String("Arbeitsjahr"), flag(!kalenderjahr));
            z.wert(QLatin1String("Stunden"), flag(stunden));
            z.wert(QLatin1String("Tagen"), flag(!stunden));
            z.wert(QLatin1String("Urlaub"), urlaubsanspruch(tabelle));
            z.wert(QLatin1String("Rest"), urlaubsrest(raster));
            z.zu(QLatin1String("Dienstnehmer"));
        }
    }
    z.zu(QLatin1String("Zeiten"));
    return z.text();
}

} // namespace XmlFragmente
