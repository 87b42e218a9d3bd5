/*
 * Builds folders of settled payroll months by running the program's own load, calculation, slip
 * and store steps without a window, then gives a test its own copy. A build creates the databases,
 * inserts the employees, loads the folder into the program's globals and settles month after
 * month. A finished folder serves as a template for the rest of the process, or comes from a
 * directory named in the environment. The steps share globals such as gBetrieb and
 * gAbrechnungsmonat and one list of messages, so two runs in a process must not overlap.
 */
#include "Abgleichsjahr.h"
#include "ModalerKasten.h"
#include "Namensfalle.h"

#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/AbrechnungBezug.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Abrechnungszeilen.h"
#include "payroll/DienstnehmerLaden.h"
#include "payroll/DienstnehmerLadenRest.h"
#include "payroll/Kostenstellen.h"
#include "payroll/LohnlaufOrdner.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnzettel.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basLohnzeilen.h"
#include "payroll/basSonderzahlungen.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Satzdatei.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <stdexcept>

namespace orvtest {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// One list for the whole process. It is not emptied between months, so the text of a failure also
// carries the messages of earlier employees.
QStringList& meldungen()
{
    static QStringList m;
    return m;
}

int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

[[noreturn]] void abbrechen(int dn, int monat, const QString& was)
{
    // The free text is put in last, so a percent sign in it cannot be taken for a placeholder.
    // laeufeAusfuehren restores the clock and the responder before the exception goes on to the
    // test.
    throw std::runtime_error(QStringLiteral("Abgleichsjahr, DN %1, Monat %2: %3").arg(dn).arg(monat).arg(was).toStdString());
}

// The payroll window as the run sees it, without a window: the intake and the automatic special
// payments are the run's own; every message is recorded and answered with its default button.
class Lauf : public AbrechnungDienste {
public:
    // Keeps only a reference, so the state must outlive the run object.
    explicit Lauf(LohnlaufZustand& z) : z(z) {}
    LohnlaufZustand& z;

    int Meldung(const QString& text, int stil) override
    {
        // Employee 2 in March gives "2/03: text".
        meldungen() << QStringLiteral("%1/%2: %3").arg(z.mDNNummer).arg(z.mMonat, 2, 10, QLatin1Char('0')).arg(text);
        return vb::MsgBoxStandardantwort(stil);
    }
    bool EingabenUebernehmen() override { return basLohnzeilen::EingabenUebernehmen(z, *this); }
    void UZWRAutomatischAbrechnen() override { basSonderzahlungen::UZWRAutomatischAbrechnen(z); }
    void AbrechnungDrucken(int) override {}
    // Empty because monatAbrechnen stores the month itself, once the slip is composed.
    void AbrechnungSpeichern() override {}
    void FormularZuruecksetzen() override {}
    int DNBeschaeftigungsart(int dn) const override
    {
        // A number outside the loaded table counts as kind 0.
        return dn >= 0 && dn < int(gDNBeschaeftigungsart.size()) ? gDNBeschaeftigungsart[std::size_t(dn)] : 0;
    }
};

// The load's controls that are no fields of the state: nothing is shown; messages as above.
class Anzeige : public LohnlaufAnzeige {
public:
    explicit Anzeige(Lauf& l) : lauf(l) {}
    Lauf& lauf;
    int Meldung(const QString& text, int stil) override { return lauf.Meldung(text, stil); }
    void DNListeFreigeben(bool) override {}
    void ZunameFreigeben(bool) override {}
    void ZunameSetzen(const QString&) override {}
    void ZunameFokus() override {}
    void AlleDNSetzen(const QString&) override {}
    void MonatsmenueFreigeben(bool) override {}
    void DruckseiteFreigeben(bool) override {}
    void MonatAnzeigen(const QString&, const QString&) override {}
    void LoeschenFreigeben(bool) override {}
    void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter&) override {}
    void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende&) override {}
    void NurSZFreigeben(bool) override {}
    void KostenstellenZeigen(const Kostenstellen::Raster&) override {}
    void Par3Abs15Sperren() override {}
    void MitteilenSetzen(bool, bool) override {}
};

// What the window reads from its page controls for one month.
using Eingaben = std::function<void(LohnlaufZustand&)>;

// One month of one employee as the payroll window runs it: the employee chosen, the entries made,
// the result page (intake and calculation), the slip drawn, stored.
void monatAbrechnen(int dn, int monat, const Eingaben& eingaben)
{
    // The month and the firm are globals, set before the state is created and loaded. The employee
    // number indexes gDNBetrieb directly, so the employee must have been in the folder when
    // ordnerLaden ran.
    gAbrechnungsmonat = int16_t(monat);
    gBetrieb = gDNBetrieb[std::size_t(dn)];
    auto z = std::make_unique<LohnlaufZustand>();
    z->ordnerwerte = &LohnlaufOrdner::Geoeffnet();
    // The window opened in the employee's firm (its state takes the firm when it opens).
    z->mBetrieb = gBetrieb;
    z->mDNNummer = dn;
    Lauf lauf(*z);
    Anzeige anzeige(lauf);
    DienstnehmerLadenRest::Dienste dienste;
    dienste.uzwrAutomatisch = [](LohnlaufZustand& zz) { basSonderzahlungen::UZWRAutomatischAbrechnen(zz); };
    DienstnehmerLadenRest::Werte werte;
    DienstnehmerLaden::Umgebung u(anzeige);
    u.dienste = &lauf;
    // The load calls this for its second half. It captures local objects by reference, so it is
    // valid only while this function runs.
    u.fortsetzen = [&](LohnlaufZustand& zz, DienstnehmerLaden::Ladewerte& w, Datenbank& db) {
        return DienstnehmerLadenRest::Fortsetzen(zz, w, db, anzeige, dienste, werte);
    };
    // A failed step ends the whole build, so no later month is settled on top of a gap.
    if (DienstnehmerLaden::Laden(*z, u).ausgang != DienstnehmerLaden::Ausgang::Geladen)
        abbrechen(dn, monat, QStringLiteral("nicht geladen: ") + meldungen().join(u'|'));

    AbrechnungsfensterRegeln::Fensterwerte w;
    // Both window values hang on the same mark of the loaded state: 1 gives 1 for both, any other
    // value gives 0.
    w.mAustrittImMonat = z->mAbfertigungFreigegeben == 1 ? 1 : 0;
    w.mAbfertigungsanspruch = w.mAustrittImMonat;
    // After the load, which fills the state, and before the result page, which takes the entries
    // over. An empty function leaves the month as it was loaded.
    if (eingaben)
        eingaben(*z);
    const AbrechnungsfensterRegeln::Ergebnisseite e = AbrechnungsfensterRegeln::ErgebnisseitePruefen(*z, w, lauf);
    // Two conditions have to hold: the check was not stopped, and it released the month for
    // storing.
    if (e.gestoppt || !e.speichernFrei)
        abbrechen(dn, monat, QStringLiteral("Ergebnisseite: ") + meldungen().join(u'|'));

    // The slip as the window draws it before the store.
    const int betrieb = z->mBetrieb >= 0 && z->mBetrieb < kFirmenzeilen ? z->mBetrieb : 0;
    Lohnzettel::Seitenwerte s;
    s.mDNNummer = z->mDNNummer;
    s.mMonat = z->mMonat;
    s.jahr = gAbrechnungsjahr;
    s.dnName = basStammdaten::DNNameMitTitel(z->mDNNummer, 37, false);
    s.mDNAnschrift = z->mAnschrift;
    // The row was limited above: a firm number outside the table reads row 0 instead of memory
    // beyond it.
    s.firmenname = gFirmenname[betrieb];
    s.dvrNummer = gFirmaDVRNummer[betrieb];
    s.mLohnVorbezuege = z->mVorbezuegeLaufend;
    s.mLohnsteuerpflichtig = z->mLohnsteuerAbziehen;
    s.mSVLohnsteuermindernd = z->mSVLfdAnzeige;
    s.mSummeLohnsteuermindernd = z->mAbzugssumme;
    s.mFreiesFuenftelNachzahlung = z->mNachzahlungSteuerfrei;
    s.mFreiesFuenftelKE = z->mKESteuerfrei;
    s.mBezuegeFesterSteuersatz = z->mFesteSaetzeSumme;
    s.mAktuellesSechstel = z->mSechstel;
    s.mDGAnteilLfd = z->mDGKostenLfd;
    s.mDGAnteilSZ = z->mDGKostenSZ;
    s.freibetragSonstigeBezuege = gFreibetragSonstigeBezuege;
    s.beitragssatzMV = gBeitragssatz[405];
    s.chkUmfang = z->chkUmfang;
    Abrechnungszeilen::Laufwerte lw = Abrechnungszeilen::AusZustand(*z);
    const Abrechnungszeilen::Zeilentabelle t = Abrechnungszeilen::ZeilenBilden(z->Monat(), lw);
    const Lohnzettel::Ergebnis zettel = Lohnzettel::Zusammenstellen(z->Monat(), s, t);
    // Rounded only now: the slip has taken the unrounded amounts above, and the store below gets
    // the rounded ones through the state.
    z->mVorbezuegeLaufend = basLohn::Runden(z->mVorbezuegeLaufend);
    z->mSechstel = basLohn::Runden(z->mSechstel);
    // The store receives the state and the window values, so the slip's print data and gross total
    // must be in them before it is called.
    z->mDruck = zettel.druck;
    w.mBruttoGesamt = zettel.mBruttoGesamt;

    // Needed for the call only; the sum is not used afterwards.
    double summe = 0;
    z->fgrKostenstellen = Kostenstellen::Anzeigen(z->mKostenstellen, {}, summe);
    int zaehler = 0;
    const AbrechnungSpeichern::Ergebnis ergebnis = AbrechnungSpeichern::Speichern(*z, w, zaehler);
    if (!ergebnis.gespeichert)
        abbrechen(dn, monat, QStringLiteral("nicht gespeichert ") + ergebnis.rueckfrage);
}

// The folder opened as the program opens it, in `verzeichnis`.
void ordnerLaden()
{
    // The loaders fill globals from the folder's database, so this has to run after the employees
    // are inserted and again whenever another folder is opened. monatAbrechnen relies on the
    // tables filled here, among them the firm of each employee.
    Datenbank db(gVerbindungOrdnerDB);
    basFirmenstammdaten::FirmenstammdatenLaden(db);
    basExekution::ExekutionswerteLaden();
    basKrankenkassen::SVWerteLaden();
    basDBDZKomSt::DBDZKomStWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basStammdaten::StammdatenEinlesen(db);
    basLohnarten::LohnartenLaden(db);
    // Numbers 0 to 9999, all without a name, so none is left over from a folder opened before.
    gKostenstellen.assign(10000, QString());
    gMitteilungAlleDienstnehmer.clear();
    // As the start sets it: the ordinary employee numbers end below the samples.
    gMaxDNNummer = 9899;
    gStundenarten = {U("Normalstunden"), U("Urlaubsentgelt"), U("Krankheit"), U("Unfall"), U("Arzt/Behörden"),
                     U("Schlechtw.Entsch."), U("Diff. Schlechtwetter"), U("Zeitausgleich"), U("Teilentgelt")};
}

void setzen(QString& s, int position, const QString& wert)
{
    // Positions count from 1. A string that is too short is first filled with zeros up to the end
    // of the new value: "12" with "1" at position 5 becomes "12000" and then "12001". A longer
    // string keeps its length.
    if (s.size() < position - 1 + wert.size())
        s = s.leftJustified(position - 1 + int(wert.size()), QLatin1Char('0'));
    s.replace(position - 1, wert.size(), wert);
}

// Firm 1 in Vienna with its levy account, firm 2 in Lower Austria with a tax office, a tax number
// and a municipality of its own; both report to fund 11, account 1234.
void firmenEinrichten(Datenbank& db)
{
    // Read before the first update. Both firms start from these settings and differ only in
    // position 3, "1" for Vienna and "2" for the other.
    const QString einstellungen1 = db.wert(U("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"Betrieb\" = 1")).toString();
    QString wien = einstellungen1;
    setzen(wien, 3, QStringLiteral("1"));
    QString noe = einstellungen1;
    setzen(noe, 3, QStringLiteral("2"));
    // The values are bound in the order of the question marks, so a new column needs its value at
    // the same place in the list. An update inserts nothing, so the rows of both firms must
    // already exist.
    db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ?, \"Firmenname\" = ?, \"PLZ\" = ?, \"Ort\" = ?, "
                    "\"GemeindeKontonummerUBahn\" = ?, \"Gemeindekennziffer\" = ?, \"GemeindePLZOrt\" = ?, "
                    "\"Finanzamtnummer\" = ?, \"Steuernummer\" = ?, \"DVRNummer\" = ? WHERE \"Betrieb\" = 1"),
                  {wien, U("Orv GmbH."), U("1010"), U("Wien"), U("2000"), 90101, U("1010 Wien"), 4, 1001104, 777777});
    db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ?, \"Firmenname\" = ?, \"Straße\" = ?, \"PLZ\" = ?, "
                    "\"Ort\" = ?, \"Krankenkassen\" = ?, \"GemeindeName\" = ?, \"GemeindeStraße\" = ?, \"GemeindePLZOrt\" = ?, "
                    "\"GemeindeKontonummer\" = ?, \"Gemeindekennziffer\" = ?, \"Finanzamtnummer\" = ?, \"FinanzamtName\" = ?, "
                    "\"Steuernummer\" = ?, \"DVRNummer\" = ? WHERE \"Betrieb\" = 2"),
                  {noe, U("Orv Werk St. Pölten"), U("Hauptplatz 1"), U("3100"), U("St. Pölten"), U("1*11*1234***#"),
                   U("Magistrat St. Pölten"), U("Rathausplatz 1"), U("3100 St. Pölten"), U("3000"), 30201, 19,
                   U("Finanzamt St. Pölten"), 2002208, 888888});
}

// What sets an employee apart from the sample record he is copied from: nummer is his own number,
// muster that of the sample. The function may be empty.
struct Person {
    int nummer;
    int muster;
    const char* zuname;
    int betrieb;
    std::function<void(StammdatenZeile&)> aendern;
};

void einstellen(Datenbank& db, const Person& p)
{
    // Fields not set below keep the sample's values, so a change to a sample record changes the
    // settled amounts too.
    std::optional<StammdatenZeile> s = Musterzeile(db, p.muster);
    if (!s)
        throw std::runtime_error("Abgleichsjahr: Musterdienstnehmer fehlt");
    s->DNNummer = p.nummer;
    s->Betrieb = p.betrieb;
    s->Zuname = U(p.zuname);
    s->Vorname = U("Eva");
    s->Versicherungsnummer = QStringLiteral("%1010170").arg(1230 + p.nummer);
    s->BLZ = 12000;
    // Differs for each employee: number 3 gets 00007000003.
    s->Kontonummer = QStringLiteral("0000%1").arg(7000000 + p.nummer);
    s->Bank = U("Testbank");
    // Municipal tax, DB and DZ as the firms have them; the Vienna levy for firm 1.
    setzen(s->Einstellungen, 34, QStringLiteral("111"));
    setzen(s->Einstellungen, 37, p.betrieb == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // Runs last before the insert, so that an employee can override any of the values set above,
    // as Klein does with the bank details.
    if (p.aendern)
        p.aendern(*s);
    StammdatenZeilen::Einfuegen(db, *s);
}

QString diverses(int mvJahr, int mvMonat)
{
    // Only the date varies; it is always the first day of the given month.
    return QStringLiteral("1+10000*##M1+%1+0*########").arg(tag(mvJahr, mvMonat, 1));
}

// The internal backup's marks far ahead: no archive is written while the year is stored.
void sicherungAbstellen()
{
    // The file name is made from the folder and year globals, so these must already stand for the
    // folder being built. The value of one thousand million still fits the 32-bit fields.
    Satzdatei(gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr), 192)
        .aendern(1, [](QByteArray& r) {
            Satzfeld::Int32Schreiben(r, 8, 1000000000);
            Satzfeld::Int32Schreiben(r, 12, 1000000000);
            Satzfeld::Int32Schreiben(r, 24, 1000000000);
        });
}

// The hours typed with their rate; leaving the field shows the line's sum, as in the window.
void stundenTippen(LohnlaufZustand& z, const QString& menge, const QString& satz)
{
    // Quantity and rate stay text with a decimal comma, as typed. The sum uses the rules held in
    // the state, so the month must be loaded first.
    z.txtNormalstunden = menge;
    z.txtBetragNormalstunden = satz;
    z.lblSummeNormalstunden = AbrechnungBezug::StundenzeileBerechnen(menge, satz, z.mRegeln).summe;
}

Eingaben stunden(const char* menge)
{
    // The pointer is captured, not the text, so the argument must outlive the function returned.
    // The string literals used here do.
    return [menge](LohnlaufZustand& z) { stundenTippen(z, U(menge), QStringLiteral("12,50")); };
}

void jahr2010(const QString& verzeichnis)
{
    // Comes first, because everything below opens the database created here.
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis, 1, kAbgleichsjahr);
    {
        // The block ends this connection before ordnerLaden opens one of its own.
        Datenbank db(gVerbindungOrdnerDB);
        firmenEinrichten(db);
        // For an employment that goes on: the day of entry, then 0 where Ortner's string below has
        // the day he leaves. The entry day stands here and in Eintrittsdatum, so a change has to
        // be made in both.
        const QString unterbrochen = QStringLiteral("1+%1+0+J+0#");
        const Person personen[] = {
            {kBerger, 9900, "Berger", 1,
             [](StammdatenZeile& s) {
                 s.Gehalt = 2800;
                 s.Gewerkschaft = 25.2;
                 s.Diverses = diverses(2008, 2);
             }},
            {kHuber, 9901, "Huber", 1, [](StammdatenZeile& s) { s.Stundensatz = 12.5; }},
            {kKlein, 9904, "Klein", 1,
             [](StammdatenZeile& s) {
                 // paid in cash
                 s.Gehalt = 300;
                 // Clears the bank code and account number that einstellen gives everyone.
                 s.BLZ = 0;
                 s.Kontonummer.clear();
             }},
            {kLang, 9901, "Lang", 1,
             [&](StammdatenZeile& s) {
                 s.Eintrittsdatum = QDate(2009, 9, 1);
                 s.Unterbrechungen = unterbrochen.arg(tag(2009, 9, 1));
                 s.Gehalt = 560;
                 // Huber comes from the same sample and is paid by the hour; here the rate is set
                 // to 0, as Lang has a monthly salary.
                 s.Stundensatz = 0;
                 s.LehrzeitdauerUndGruppe = QStringLiteral("31");
                 // Three years after the entry on 1 September 2009, to the day before.
                 s.Lehrzeitende = QDate(2012, 8, 31);
             }},
            {kNeuner, 9900, "Neuner", 2,
             [&](StammdatenZeile& s) {
                 s.Eintrittsdatum = QDate(2010, 1, 1);
                 s.Unterbrechungen = unterbrochen.arg(tag(2010, 1, 1));
                 s.Gehalt = 2200;
                 s.Diverses = diverses(2010, 2);
             }},
            {kOrtner, 9900, "Ortner", 2,
             [](StammdatenZeile& s) {
                 s.Eintrittsdatum = QDate(2005, 4, 1);
                 // The leaving date is the reason the loop below settles Ortner for January to
                 // March only.
                 s.Austrittsdatum = QDate(2010, 3, 31);
                 s.Unterbrechungen = QStringLiteral("1+%1+%2+J+0#").arg(tag(2005, 4, 1)).arg(tag(2010, 3, 31));
                 s.Gehalt = 2400;
             }},
        };
        for (const Person& p : personen)
            einstellen(db, p);
    }
    ordnerLaden();
    sicherungAbstellen();
    // Indexed by the month itself, so the first entry is an unused filler: index 3 is March with
    // 176 hours.
    const char* stundenJeMonat[] = {"", "160", "152", "176", "168", "152", "176", "176", "168", "176", "168", "168", "184"};
    // All employees of a month are settled before the next month begins, so each employee's months
    // are stored in calendar order.
    for (int monat = 1; monat <= 12; ++monat) {
        monatAbrechnen(kBerger, monat, {});
        monatAbrechnen(kHuber, monat, stunden(stundenJeMonat[monat]));
        monatAbrechnen(kKlein, monat, {});
        monatAbrechnen(kLang, monat, {});
        monatAbrechnen(kNeuner, monat, {});
        if (monat < 3) {
            monatAbrechnen(kOrtner, monat, {});
        } else if (monat == 3) {
            // The leaver's last month: twelve working days of holiday paid out, and the holiday
            // and Christmas bonus for January to March.
            monatAbrechnen(kOrtner, monat, [](LohnlaufZustand& z) {
                // 2,400 / 26 for a working day, times 12, is 1,107.69; with the share of 221.54
                // entered in the next field this makes 1,329.23.
                z.txtUrlaubsentschaedigung = QStringLiteral("1.329,23");
                z.txtSZAnteilUE = QStringLiteral("221,54");
                z.txtWerktage = QStringLiteral("12");
                z.txtBeginnAnspruchUE = QStringLiteral("01.04.2010");
                z.txtEndeAnspruchUE = QStringLiteral("16.04.2010");
                // Three of twelve months of a salary of 2,400 give 600, for each of the two
                // bonuses.
                z.txtUZ = QStringLiteral("600,00");
                z.txtWR = QStringLiteral("600,00");
            });
        }
    }
}

void jahr2007(const QString& verzeichnis)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis, 1, kAbgleichsjahrAlt);
    {
        Datenbank db(gVerbindungOrdnerDB);
        firmenEinrichten(db);
        // Employed since 2005 (the samples enter two years before the program's year).
        const auto seit2005 = [](StammdatenZeile& s) {
            // Replaces the sample's entry in both places that hold it, the date field and the day
            // number inside the string.
            s.Eintrittsdatum = QDate(2005, 1, 1);
            s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2005, 1, 1));
        };
        einstellen(db, {kBerger, 9900, "Berger", 1, [&](StammdatenZeile& s) {
                            seit2005(s);
                            s.Gehalt = 2500;
                            s.Gewerkschaft = 22.5;
                            s.Diverses = diverses(2005, 2);
                        }});
        einstellen(db, {kHuber, 9901, "Huber", 1, [&](StammdatenZeile& s) {
                            seit2005(s);
                            s.Stundensatz = 11.5;
                        }});
    }
    ordnerLaden();
    sicherungAbstellen();
    // Three months are enough of the older year, with the same 168 hours for Huber in each.
    for (int monat = 1; monat <= 3; ++monat) {
        monatAbrechnen(kBerger, monat, {});
        monatAbrechnen(kHuber, monat,
                       [](LohnlaufZustand& z) { stundenTippen(z, QStringLiteral("168"), QStringLiteral("11,50")); });
    }
}

// Employees 1 to kGrossverdiener of firm 1 at kGrossgehalt, settled January to June.
void grossbetraege(const QString& verzeichnis)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis, 1, kAbgleichsjahr);
    {
        Datenbank db(gVerbindungOrdnerDB);
        firmenEinrichten(db);
        // All are copies of one sample with the same name and salary; number, account and the
        // other values derived from the number tell them apart.
        for (int dn = 1; dn <= kGrossverdiener; ++dn)
            einstellen(db, {dn, 9900, "Groß", 1, [](StammdatenZeile& s) { s.Gehalt = kGrossgehalt; }});
    }
    ordnerLaden();
    sicherungAbstellen();
    for (int monat = 1; monat <= kGrossMonate; ++monat)
        for (int dn = 1; dn <= kGrossverdiener; ++dn)
            monatAbrechnen(dn, monat, {});
}

// Runs `bauen` as the payroll runs store a year: the messages recorded and answered with their
// default, "today" a day after the year (the caller's "today", a test's fixed day, returns).
void laeufeAusfuehren(const std::function<void()>& bauen)
{
    // Boxes raised directly by the program arrive here and get the prefix "MsgBox: ", while those
    // that pass through Lauf carry the employee and month instead. Both land in the same list.
    const vb::MsgBoxResponder vorher = vb::MsgBoxResponderSetzen(orvtest::WieModal([](const vb::MsgBoxAufruf& a) {
        meldungen() << QStringLiteral("MsgBox: ") + a.text;
        return vb::MsgBoxStandardantwort(a.stil);
    }));
    const QDateTime heute = vb::Jetzt();
    vb::HeuteFestlegen(QDateTime(QDate(2011, 1, 20), QTime(10, 0)));
    try {
        bauen();
    } catch (...) {
        // Put back on failure too, or the next test would go on with this run's responder and its
        // day in 2011.
        vb::MsgBoxResponderSetzen(vorher);
        vb::HeuteFestlegen(heute);
        throw;
    }
    vb::MsgBoxResponderSetzen(vorher);
    vb::HeuteFestlegen(heute);
}

// Copies the folder of `jahr` from `quelle` into `ziel` and opens it as the program does.
void oeffnen(const QString& quelle, const QString& ziel, int jahr)
{
    {
        // The test's own placing of the folder's files, by their names as a user would place them.
        const NamensfalleBeiseite selbst;
        QDir().mkpath(ziel);
        const QStringList dateien = QDir(quelle).entryList(QDir::Files);
        for (const QString& f : dateien) {
            const QString nach = QDir(ziel).filePath(f);
            // QFile::copy does not overwrite, so an older file of that name has to go first. If it
            // cannot be removed, the copy fails and the exception names it.
            QFile::remove(nach);
            if (!QFile::copy(QDir(quelle).filePath(f), nach))
                throw std::runtime_error(QStringLiteral("Abgleichsjahr: %1 nicht kopiert").arg(f).toStdString());
            // A copy takes over the permissions of its source, so files from a read-only template
            // would otherwise be read-only, and the test has to write to them.
            QFile::setPermissions(nach, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    // All of these must be set before ordnerLaden, which opens the database through
    // gVerbindungOrdnerDB.
    gOrdner = 1;
    gAbrechnungsjahr = int16_t(jahr);
    gAbrechnungsmonat = 1;
    gBetrieb = 1;
    // Ends in a slash because file names are appended to it directly, as in sicherungAbstellen.
    gArbeitsverzeichnis = QDir(ziel).path() + QLatin1Char('/');
    gVerbindungAllgemeinDB = QDir(ziel).filePath(QStringLiteral("LohnAllgemein.mdb"));
    gVerbindungOrdnerDB = QDir(ziel).filePath(basDatenbanken::OrdnerDBDateiname(1, int16_t(jahr)));
    ordnerLaden();
}

// Must read like the year in digits: AbgleichsjahrOeffnen finds the folder by the number it is
// given.
const char* const kUnterordner2010 = "2010";
const char* const kUnterordner2007 = "2007";

// The folders of this run: from the fixture's directory when it holds them, else made once here.
QString vorlage()
{
    static QTemporaryDir eigenes;
    static QString pfad;
    if (!pfad.isEmpty())
        return pfad;
    const QString lauf = qEnvironmentVariable("ORV_ABGLEICHSJAHR");
    // The file "fertig" is written after both years are done, so a directory without it counts as
    // unfinished and is not used.
    if (!lauf.isEmpty() && QFileInfo::exists(QDir(lauf).filePath(QStringLiteral("fertig"))))
        pfad = lauf;
    else {
        // The path is remembered only after a complete build; after an exception it is still
        // empty, and the next call builds again.
        AbgleichsjahrErstellen(eigenes.path());
        pfad = eigenes.path();
    }
    return pfad;
}

} // namespace

void AbgleichsjahrErstellen(const QString& verzeichnis)
{
    // Removes an old "fertig" along with the data, so that a build broken off halfway is not taken
    // for a finished one.
    QDir(verzeichnis).removeRecursively();
    QDir().mkpath(verzeichnis);
    laeufeAusfuehren([&] {
        for (const char* j : {kUnterordner2010, kUnterordner2007}) {
            const QString d = QDir(verzeichnis).filePath(QString::fromLatin1(j)) + QLatin1Char('/');
            QDir().mkpath(d);
            if (QLatin1String(j) == QLatin1String(kUnterordner2010))
                jahr2010(d);
            else
                jahr2007(d);
        }
    });
    QFile fertig(QDir(verzeichnis).filePath(QStringLiteral("fertig")));
    fertig.open(QIODevice::WriteOnly);
    // Keeps the messages with the folders, one to a line, for a later process that uses them
    // without building.
    fertig.write(meldungen().join(u'\n').toUtf8());
}

void AbgleichsjahrOeffnen(const QString& ziel, int jahr)
{
    oeffnen(QDir(vorlage()).filePath(QString::number(jahr)), ziel, jahr);
}

void GrossbetraegeOeffnen(const QString& ziel)
{
    static QTemporaryDir eigenes;
    static bool gebaut = false;
    // The first call builds, later ones only copy. The template itself is not opened for a test,
    // so what one test changes does not reach the next.
    if (!gebaut) {
        // its runs' messages are not the reconciliation firm's
        const QStringList vorher = meldungen();
        const QString d = eigenes.path() + QLatin1Char('/');
        laeufeAusfuehren([&] { grossbetraege(d); });
        meldungen() = vorher;
        gebaut = true;
    }
    oeffnen(eigenes.path(), ziel, kAbgleichsjahr);
}

QStringList AbgleichsjahrMeldungen()
{
    // The list is empty when the folders came from a finished directory or nothing has been built
    // yet. Asking for the template covers both: it builds if needed, and the messages are then
    // read from its file. A build without messages gives an empty list.
    if (meldungen().isEmpty()) {
        QFile f(QDir(vorlage()).filePath(QStringLiteral("fertig")));
        if (f.open(QIODevice::ReadOnly))
            return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    return meldungen();
}

} // namespace orvtest
