// The reconciliation suite: every output of the employer side held against the rows the payroll
// run stored for the reconciliation firm (tests/support/abgleich) and against each other, to the
// cent. The rows are never made by hand here: a consumer that reads a column with a meaning the run
// does not give it shows up as a difference between two outputs, or between an output and the sums
// of the stored rows.
#include "Abgleichsjahr.h"
#include "OrvTest.h"
#include "../monthend/Belegtestdaten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "monthend/BruttoNettolisten.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsdatei.h"
#include "payroll/Abrechnungstext.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "monthend/Dienstgeberabgabe.h"
#include "monthend/Finanzamtsabgaben.h"
#include "monthend/Kommunalsteuer.h"
#include "monthend/Zahlungsempfaenger.h"
#include "monthend/Lohnkontenabfrage.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Eldadatei.h"
#include "socialinsurance/Meldungsliste.h"
#include "yearend/Austrittslohnzettel.h"
#include "yearend/BGNVormerken.h"
#include "yearend/Beitragsgrundlagen.h"
#include "yearend/Jahreslohnzettel.h"
#include "yearend/Artkatalog.h"
#include "yearend/Jahressummen.h"
#include "yearend/LohnkontenDatei.h"
#include "yearend/Jahresmerkmale.h"

#include <QDir>
#include <map>
#include <tuple>
#include <set>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using orvtest::kAbgleichsjahr;

QString U(const char* s) { return QString::fromUtf8(s); }
double R(double x) { return basLohn::Runden(x); }

class AbgleichTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        ASSERT_NO_THROW(orvtest::AbgleichsjahrOeffnen(arbeitsverzeichnis(), jahr()));
    }
    virtual int jahr() const { return kAbgleichsjahr; }

    std::vector<Lohnkontenabfrage::Zeile> zeilen(int monat, int betrieb = 0)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Lohnkontenabfrage::Filter f;
        f.jahr = gAbrechnungsjahr;
        f.monat = monat;
        f.betrieb = betrieb;
        return Lohnkontenabfrage::Lesen(db, f);
    }

    // The contribution statement of the month for the firms' fund account.
    Beitragsnachweisrechnung::Ergebnis nachweis(int monat)
    {
        Datenbank db(gVerbindungOrdnerDB);
        const auto z = Beitragsnachweisrechnung::Lesen(db, gAbrechnungsjahr, monat, 11, QStringLiteral("1234"));
        return Beitragsnachweisrechnung::Berechnen(z, Beitragsnachweisrechnung::GeringfuegigeZaehlen(gFirmenEinstellungen[1], monat));
    }

    // A sum over the stored rows of the year (and month, firm) by SQL of its own.
    double gespeichert(const QString& ausdruck, int monat = 0, int betrieb = 0, const QString& bedingung = QString(),
                       const QVariantList& gebunden = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        QString sql = QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM \"Lohnkonten\" WHERE \"Jahr\" = ?").arg(ausdruck);
        QVariantList werte{int(gAbrechnungsjahr)};
        if (monat > 0) {
            sql += QStringLiteral(" AND \"Monat\" = ?");
            werte << monat;
        }
        if (betrieb > 0) {
            sql += QStringLiteral(" AND \"Betrieb\" = ?");
            werte << betrieb;
        }
        if (!bedingung.isEmpty())
            sql += QStringLiteral(" AND ") + bedingung;
        return db.wert(sql, werte + gebunden).toDouble();
    }
    static QString lohnsteuer()
    {
        return QStringLiteral("\"LohnsteuerLfd\" + \"LohnsteuerNormaleSZ\" - \"LohnsteuerAufrollung\" + \"LohnsteuerAbfindungen\" "
                              "+ \"LohnsteuerDiensterfindung\" + \"LohnsteuerAbfertigung\"");
    }

    // The stored slip of the employee's month (the running one, employment 1).
    Abrechnungsdruck zettel(int dn, int monat)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abrechnungsdruck d;
        EXPECT_TRUE(Abrechnungstext::InhaltLesen(GespeicherteAbrechnungen::GespeicherterText(db, dn, gAbrechnungsjahr, monat, false, 1), d))
            << dn << "/" << monat;
        return d;
    }

    // The statement of the month against the stored shares and the voucher.
    void nachweisPruefen(int monat)
    {
        const Beitragsnachweisrechnung::Ergebnis n = nachweis(monat);
        const Buchungsbeleg::Beleg b = beleg(monat);
        QStringList zeilentext;
        for (const auto& z : zeilen(monat)) {
            const double basis = z.BemessungSVlfd + z.BemessungSVSZ;
            zeilentext << QStringLiteral("DN %1 Gruppe %2 Basis %3 SV-DN %4 MV-Basis %5")
                              .arg(z.DNNummer).arg(z.SVGruppe).arg(basis, 0, 'f', 2).arg(z.SVLfd + z.SVSZ, 0, 'f', 2)
                              .arg(z.Mitarbeitervorsorgebeitrag, 0, 'f', 2);
        }
        const double belegSV = R(b.abgabeBetrag[4] + b.abgabeBetrag[10] + b.abgabeBetrag[5] + b.abgabeBetrag[11]);
        QStringList nz;
        for (const QStringList& r : Beitragsnachweisrechnung::Gitterzeilen(n))
            nz << r.join(u' ');
        const std::string bild = (zeilentext.join(u'\n') + U("\n") + nz.join(u'\n')).toStdString();
        EXPECT_NEAR(n.summeBetrag, belegSV, 0.005) << bild;
    }

    // The payroll taxes of the month (`gruppen` tax numbers) against the stored rows and the voucher.
    void finanzamtPruefen(int monat, int gruppen)
    {
        Datenbank db(gVerbindungOrdnerDB);
        const Finanzamtsabgaben::Ergebnis e = Finanzamtsabgaben::Berechnen(
            Finanzamtsabgaben::Eingaben::AusFirmendaten(Finanzamtsabgaben::Lesen(db, gAbrechnungsjahr, monat, 0), 0));
        ASSERT_EQ(e.gruppen.size(), size_t(gruppen));
        double db_ = 0, dz = 0, lst = 0;
        for (const Finanzamtsabgaben::Gruppe& g : e.gruppen) {
            const int betrieb = g.steuernummer == gSteuernummer[1] ? 1 : 2;
            SCOPED_TRACE(betrieb);
            EXPECT_EQ(g.steuernummer, gSteuernummer[size_t(betrieb)]);
            EXPECT_NEAR(g.lohnsteuer, R(gespeichert(lohnsteuer(), monat, betrieb)), 0.005);
            EXPECT_NEAR(g.dbBasis, R(gespeichert(U("\"BemessungDB\""), monat, betrieb)), 0.005);
            EXPECT_NEAR(g.dzBasis, R(gespeichert(U("\"BemessungDZ\""), monat, betrieb)), 0.005);
            db_ += g.dbBetrag;
            dz += g.dzBetrag;
            lst += g.lohnsteuer;
        }
        const Buchungsbeleg::Beleg b = beleg(monat);
        EXPECT_NEAR(R(db_), b.abgabeBetrag[0], 0.005);
        EXPECT_NEAR(R(dz), b.abgabeBetrag[1], 0.005);
        EXPECT_NEAR(R(lst), b.abgabeBetrag[3], 0.005);
        EXPECT_NEAR(e.gesamtsumme, R(b.abgabeBetrag[0] + b.abgabeBetrag[1] + b.abgabeBetrag[3]), 0.005);
    }

    // The posting voucher of the month, all firms and groups.
    Buchungsbeleg::Beleg beleg(int monat)
    {
        gAbrechnungsmonat = int16_t(monat);
        Buchungsbeleg::Eingaben e;
        e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
        return Buchungsbeleg::BuchungsbelegBerechnen(e);
    }
};

// The statement's total is what the runs charged: each row's employee shares as stored, the
// employer share at the group the slip takes, the provision contribution on the stored base, the
// fees; and the posting voucher's social-insurance lines give the same.
TEST_F(AbgleichTest, BeitragsnachweisGleichAnteilenUndBuchungsbeleg)
{
    for (int monat = 1; monat <= 12; ++monat) {
        SCOPED_TRACE(monat);
        nachweisPruefen(monat);
    }
}

// The posting file of a month with a mask that posts every number and the example's levy accounts:
// the levy without an account, the provision contribution (its base stored in
// "Mitarbeitervorsorgebeitrag", charged at the rate of code 405), is not in the file, and exactly
// it is named with the voucher's amount. The file balances without it.
TEST_F(AbgleichTest, BuchungsdateiNenntAbgabenOhneKonto)
{
    for (const int monat : {3, 11}) {
        SCOPED_TRACE(monat);
        Buchungsbeleg::Beleg b = beleg(monat);
        Buchungsbeleg::Eingaben e;
        e.maske = orvtest::MaskeFuerAlleNummern(b);
        e.abgabekonten = orvtest::BeispielAbgabekonten();
        e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
        b = Buchungsbeleg::BuchungsbelegBerechnen(e);
        ASSERT_TRUE(b.nichtZugeordnet.empty());

        const double basis = R(gespeichert(U("\"Mitarbeitervorsorgebeitrag\""), monat));
        ASSERT_GT(basis, 0);
        const double mv = R(R(gBeitragssatz[405]) * basis / 100);
        EXPECT_NEAR(b.abgabeBetrag[10], mv, 0.005);
        const QStringList erwartet{U("Mitarbeitervorsorgebeitrag ") + basLohn::BetragFormatieren(mv)};
        EXPECT_EQ(Buchungsdatei::Ausgelassen(b), erwartet);
        EXPECT_EQ(Buchungsdatei::AusgelassenText(b),
                  U("Folgende Beträge haben Sie keinem Konto zugeordnet, sie werden nicht ausgegeben: ") + erwartet.join(U(", ")));

        Buchungsdatei::Optionen o;
        o.monat = monat;
        o.jahr = gAbrechnungsjahr;
        QByteArray datei;
        ASSERT_NO_THROW(datei = Buchungsdatei::Erzeugen(b, o));
        const QString text = QString::fromLatin1(datei);
        EXPECT_FALSE(text.contains(U("Mitarbeitervorsorge")));
        EXPECT_TRUE(text.contains(U("Gesamt-SV\t6500\t")));
    }
}

// The months of 2007, stored by the run of the old period, read by the same outputs.
class AbgleichAltePeriodeTest : public AbgleichTest {
protected:
    int jahr() const override { return orvtest::kAbgleichsjahrAlt; }
};

TEST_F(AbgleichAltePeriodeTest, BeitragsnachweisFinanzamtsabgabenUndBeleg)
{
    for (int monat = 1; monat <= 3; ++monat) {
        SCOPED_TRACE(monat);
        nachweisPruefen(monat);
        finanzamtPruefen(monat, 1);
    }
}

// The payroll taxes of the month per tax office and tax number (one per firm): the wage tax is the
// stored wage tax, the DB and DZ bases the stored bases, and the amounts the voucher's.
TEST_F(AbgleichTest, FinanzamtsabgabenGleichGespeichertenSteuernUndBasen)
{
    for (int monat = 1; monat <= 12; ++monat) {
        SCOPED_TRACE(monat);
        finanzamtPruefen(monat, 2);
    }
}

// The municipal tax list: per municipality the stored bases of every month of the year to the
// list's month, and the Vienna levy of the month; the employer levy overview: the stored levies by
// month.
TEST_F(AbgleichTest, KommunalsteuerUndDienstgeberabgabeGleichGespeichertenBasen)
{
    const Kommunalsteuer::Ergebnis k = Kommunalsteuer::Berechnen(Kommunalsteuer::EingabenDesOrdners(gAbrechnungsjahr, 12, 0));
    ASSERT_EQ(k.gemeinden.size(), 2u);
    for (const Kommunalsteuer::Gemeinde& g : k.gemeinden) {
        SCOPED_TRACE(g.schluessel.toStdString());
        for (int monat = 1; monat <= 12; ++monat)
            EXPECT_NEAR(g.bemessung[size_t(monat)],
                        R(gespeichert(U("\"BemessungKommunalsteuer\""), monat, 0, U("\"GemeindeKontonummer\" = ?"), {g.schluessel})),
                        0.005)
                << monat;
        EXPECT_NEAR(g.ubahn, R(gespeichert(U("\"UBahn\""), 12, 0, U("\"UBahn\" > 0 AND \"GemeindeKontonummer\" = ?"), {g.schluessel})),
                    0.005);
    }
    const Buchungsbeleg::Beleg b = beleg(12);
    double ubahn = 0;
    for (const auto& g : k.gemeinden)
        ubahn += g.ubahn;
    EXPECT_GT(ubahn, 0) << "the Vienna firm's employees pay the levy";
    EXPECT_NEAR(R(ubahn), b.abgabeBetrag[7], 0.005);

    Datenbank db(gVerbindungOrdnerDB);
    const std::vector<QStringList> uebersicht =
        Dienstgeberabgabe::Monatsuebersicht(Dienstgeberabgabe::Lesen(db, gAbrechnungsjahr), {1}, gAbrechnungsjahr);
    ASSERT_EQ(uebersicht.size(), 13u);
    for (int monat = 1; monat <= 12; ++monat)
        EXPECT_NEAR(basLohn::ZahlAusText(uebersicht[size_t(monat - 1)].value(3)),
                    R(gespeichert(U("\"UBahn\""), monat, 1, U("\"UBahn\" > 0"))), 0.005)
            << monat << " " << uebersicht[size_t(monat - 1)].join(u'|').toStdString();
}

// The payees of the month's transfers and of the cash list are the stored nets: each employee's
// amount is the payout of his stored slip, and the lists together pay what the slips pay.
TEST_F(AbgleichTest, UeberweisungUndBarlisteGleichGespeichertenNetto)
{
    for (int monat : {1, 3, 6, 11, 12}) {
        SCOPED_TRACE(monat);
        gAbrechnungsmonat = int16_t(monat);
        Datenbank db(gVerbindungOrdnerDB);
        Zahlungsempfaenger::OffeneBetraege offen;
        const Zahlungsempfaenger::Rahmen r{gAbrechnungsjahr, monat, 0};
        const auto ueberweisung = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Ueberweisung, monat, {}, r, offen);
        const auto bar = Zahlungsempfaenger::Lesen(db, Zahlungsempfaenger::Liste::Bar, monat, {}, r, offen);
        std::map<int, double> gezahlt;
        for (const auto& e : ueberweisung.zeilen)
            gezahlt[e.dn] += e.betrag;
        for (const auto& e : bar.zeilen)
            gezahlt[e.dn] += e.betrag;
        ASSERT_EQ(bar.zeilen.size(), 1u);
        EXPECT_EQ(bar.zeilen[0].dn, int(orvtest::kKlein));
        for (const auto& z : zeilen(monat)) {
            SCOPED_TRACE(z.DNNummer);
            const double netto = R(gespeichert(U("\"Netto\" + \"NettoSZ\""), monat, 0, U("\"DNNummer\" = ?"), {z.DNNummer}));
            EXPECT_NEAR(gezahlt[z.DNNummer], netto, 0.005);
        }
        EXPECT_NEAR(R(ueberweisung.summe + bar.summe), R(gespeichert(U("\"Netto\" + \"NettoSZ\""), monat)), 0.005);
    }
}

// An amount field of a record: sign and ten digits of cents from position `pos` (1-based).
double feld(const QString& satz, int pos)
{
    const QString f = satz.mid(pos - 1, 11);
    const double betrag = f.mid(1).toLongLong() / 100.0;
    return f.startsWith(u'-') ? -betrag : betrag;
}

// The L16 of each employee: gross, social insurance, union dues and wage tax are the sums of his
// stored months; the record names the employer's tax office, tax number and year.
TEST_F(AbgleichTest, JahreslohnzettelGleichSummenDerMonate)
{
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, gAbrechnungsjahr);
    Jahresmerkmale::Pruefen(db, s);
    std::set<int> gesehen;
    for (int betrieb : {1, 2}) {
        SCOPED_TRACE(betrieb);
        Jahreslohnzettel::Auftrag a;
        a.finanzamt = gFinanzamtnummer[size_t(betrieb)];
        a.steuernummer = gSteuernummer[size_t(betrieb)];
        a.firmenzeile = betrieb;
        // The leaver's slip went out when he left; the year's batch holds those employed at its end.
        for (int dn = orvtest::kBerger; dn <= orvtest::kNeuner; ++dn)
            if (gDNBetrieb[size_t(dn)] == betrieb)
                a.dienstnehmer.push_back(dn);
        std::vector<QString> saetze = Jahreslohnzettel::SaetzeErstellen(db, s, a);
        ASSERT_EQ(saetze.size(), a.dienstnehmer.size());
        if (betrieb == 2) {
            const auto austritt = Austrittslohnzettel::Erstellen(db, gAbrechnungsjahr, orvtest::kOrtner, QDate(2005, 4, 1),
                                                                 QDate(2010, 3, 31), Austrittslohnzettel::kNeu);
            ASSERT_EQ(austritt.size(), 1u);
            EXPECT_EQ(austritt[0].finanzamt, a.finanzamt);
            EXPECT_EQ(austritt[0].steuernummer, a.steuernummer);
            saetze.push_back(austritt[0].datensatz);
        }
        for (const QString& satz : saetze) {
            ASSERT_EQ(satz.size(), Jahreslohnzettel::kSatzlaenge);
            const int dn = satz.mid(59, 4).toInt();
            SCOPED_TRACE(dn);
            gesehen.insert(dn);
            const QString wer = U("\"DNNummer\" = ?");
            EXPECT_EQ(satz.mid(107, 4).toInt(), gAbrechnungsjahr);
            EXPECT_NEAR(feld(satz, 276), R(gespeichert(U("\"BruttoLfd\" + \"BruttoSZ\""), 0, 0, wer, {dn})), 0.005);
            EXPECT_NEAR(feld(satz, 309), R(gespeichert(U("\"SVLfd\" + \"SVSZ\" + \"Ecard\""), 0, 0, wer, {dn})), 0.005);
            EXPECT_NEAR(feld(satz, 386), R(gespeichert(U("\"Gewerkschaft\""), 0, 0, wer, {dn})), 0.005);
            EXPECT_NEAR(feld(satz, 441), R(gespeichert(lohnsteuer(), 0, 0, wer, {dn})), 0.005);
        }
    }
    EXPECT_EQ(gesehen.size(), 6u);
}

// The year's contribution bases of the fund account: per employee the stored running and special
// bases and the provision base with its contribution at the year's rate.
TEST_F(AbgleichTest, BeitragsgrundlagenGleichSummenDerMonate)
{
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, gAbrechnungsjahr);
    Jahresmerkmale::Pruefen(db, s);
    const Beitragsgrundlagen::Ergebnis e = Beitragsgrundlagen::Ermitteln(db, s, 11, QStringLiteral("1234"), {});
    std::map<int, std::array<double, 3>> gelistet;
    for (const QStringList& z : e.gitter) {
        if (z.value(13).isEmpty() && !z.value(0).isEmpty()) {
            auto& w = gelistet[z[0].toInt()];
            w[0] += basLohn::ZahlAusText(z[6]);
            w[1] += basLohn::ZahlAusText(z[7]);
            w[2] += basLohn::ZahlAusText(z[9]);
            if (!z[9].isEmpty()) {
                EXPECT_NEAR(basLohn::ZahlAusText(z[10]), R(basLohn::ZahlAusText(z[9]) * gBeitragssatz[405] / 100), 0.005) << z.join(u'|').toStdString();
            }
        }
    }
    QStringList nummern;
    for (const auto& [dn, w] : gelistet)
        nummern << QString::number(dn);
    // The leaver's bases went out with his exit; the year's statement lists the others.
    EXPECT_EQ(nummern, QStringList({U("1"), U("2"), U("3"), U("4"), U("5")}));
    for (const auto& [dn, w] : gelistet) {
        SCOPED_TRACE(dn);
        const QString wer = U("\"DNNummer\" = ?");
        EXPECT_NEAR(w[0], R(gespeichert(U("\"BemessungSVlfd\""), 0, 0, wer, {dn})), 0.005);
        EXPECT_NEAR(w[1], R(gespeichert(U("\"BemessungSVSZ\""), 0, 0, wer, {dn})), 0.005);
        EXPECT_NEAR(w[2], R(gespeichert(U("\"Mitarbeitervorsorgebeitrag\""), 0, 0, wer, {dn})), 0.005);
    }
}

// The annual sums are the months: gross, bases, the employees' contributions, wage tax, provision
// base and contribution, levy and union dues per month as stored; the employees' and employer's
// contributions with the provision contribution are what the month's statement charges.
TEST_F(AbgleichTest, JahressummenGleichDenMonaten)
{
    const Jahressummen::Tabellen t = Jahressummen::Ermitteln({gAbrechnungsjahr, 0, Jahressummen::Gruppe::Alle});
    const auto& p = t.Postensummen;
    for (int monat = 1; monat <= 12; ++monat) {
        SCOPED_TRACE(monat);
        const size_t m = size_t(monat);
        // The running gross without the compensations, which the table of special payments shows.
        EXPECT_NEAR(p[48][m],
                    R(gespeichert(U("\"BruttoLfd\" - \"Urlaubsentschädigung\" + \"SZAnteilUrlaubsentschädigung\" "
                                    "- \"Kündigungsentschädigung\""),
                                  monat)),
                    0.005);
        EXPECT_NEAR(p[50][m], R(gespeichert(U("\"BemessungSVlfd\""), monat)), 0.005);
        EXPECT_NEAR(p[51][m], R(gespeichert(U("\"BemessungSVSZ\""), monat)), 0.005);
        EXPECT_NEAR(p[60][m], R(gespeichert(U("\"SVLfd\""), monat)), 0.005);
        EXPECT_NEAR(p[61][m], R(gespeichert(U("\"SVSZ\""), monat)), 0.005);
        EXPECT_NEAR(p[67][m], R(gespeichert(lohnsteuer(), monat)), 0.005);
        EXPECT_NEAR(p[56][m], R(gespeichert(U("\"Mitarbeitervorsorgebeitrag\""), monat)), 0.005);
        EXPECT_NEAR(p[85][m], R(p[56][m] * gBeitragssatz[405] / 100), 0.005);
        EXPECT_NEAR(p[73][m], R(gespeichert(U("\"UBahn\""), monat, 0, U("\"UBahn\" > 0"))), 0.005);
        EXPECT_NEAR(p[80][m], R(gespeichert(U("\"Gewerkschaft\""), monat)), 0.005);
        EXPECT_NEAR(R(p[63][m] + p[85][m]), nachweis(monat).summeBetrag, 0.005) << "the month's statement";
    }
}

// The payroll-account file carries each stored month: wage tax, contributions, union dues,
// provision base and contribution, SV base and net per employee and month as stored.
TEST_F(AbgleichTest, LohnkontenDateiGleichDenMonaten)
{
    LohnkontenDatei::Auftrag a;
    a.jahr = gAbrechnungsjahr;
    for (int dn = orvtest::kBerger; dn <= orvtest::kOrtner; ++dn)
        a.zeilen.push_back({dn, QStringLiteral("1 (01-12)"), QString(), QString::number(gDNBetrieb[size_t(dn)]), QStringLiteral("Ja")});
    QByteArray inhalt;
    {
        Datenbank db(gVerbindungOrdnerDB);
        inhalt = LohnkontenDatei::Inhalt(db, a, Artkatalog::BezeichnungenFuellen());
    }
    std::map<std::tuple<int, int, int>, double> datei;  // DN, month, Art
    // Windows-1252: the numbers and codes read alike in Latin-1.
    const QStringList zeilen_ = QString::fromLatin1(inhalt).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& z : zeilen_.mid(1)) {
        const QStringList f = z.split(u'\t');
        if (f.size() < 8)
            continue;
        datei[{f[0].toInt(), f[3].toInt(), f[4].toInt()}] += basLohn::ZahlAusText(f[7]);
    }
    ASSERT_FALSE(datei.empty()) << inhalt.left(400).toStdString();
    struct Art {
        int art;
        const char* ausdruck;
    };
    const Art arten[] = {{200, "\"LohnsteuerLfd\" - \"LohnsteuerAufrollung\""},
                         {210, "\"SVLfd\""},
                         {211, "\"SVSZ\""},
                         {220, "\"Gewerkschaft\""},
                         {240, "\"BemessungSVlfd\" + \"BemessungSVVorher\""},
                         {260, "\"Mitarbeitervorsorgebeitrag\""},
                         {450, "\"Netto\" + \"NettoSZ\""}};
    for (int dn = orvtest::kBerger; dn <= orvtest::kOrtner; ++dn)
        for (int monat = 1; monat <= 12; ++monat)
            for (const Art& x : arten) {
                const double soll = R(gespeichert(U(x.ausdruck), monat, 0, U("\"DNNummer\" = ?"), {dn}));
                const auto it = datei.find({dn, monat, x.art});
                EXPECT_NEAR(it == datei.end() ? 0.0 : it->second, soll, 0.005) << "DN " << dn << " Monat " << monat << " Art " << x.art;
                if (x.art == 260) {
                    const auto mv = datei.find({dn, monat, 222});
                    EXPECT_NEAR(mv == datei.end() ? 0.0 : mv->second, R(soll * gBeitragssatz[405] / 100), 0.005)
                        << "DN " << dn << " Monat " << monat << " MV-Beitrag";
                }
            }
}

QString nurNummer(int dn) { return QString::number(dn); }

// The gross and net lists of the month are the slips: the running list's and the special-payment
// list's net of each employee add up to what his stored slip pays out, their gross to his stored
// gross.
TEST_F(AbgleichTest, BruttoNettolistenGleichDenZetteln)
{
    for (int monat : {1, 3, 6, 11, 12}) {
        SCOPED_TRACE(monat);
        Datenbank db(gVerbindungOrdnerDB);
        const BruttoNettolisten::Auswahl a{gAbrechnungsjahr, monat, Lohnkontenabfrage::Alle, 0};
        std::map<int, double> netto, brutto;
        for (const auto& l : {BruttoNettolisten::Liste::Laufend, BruttoNettolisten::Liste::Sonderzahlungen}) {
            const auto zeilen_ = BruttoNettolisten::Lesen(db, l, a);
            const BruttoNettolisten::Tabelle t = l == BruttoNettolisten::Liste::Laufend ? BruttoNettolisten::Laufend(zeilen_, nurNummer)
                                                                                        : BruttoNettolisten::Sonderzahlungen(zeilen_, nurNummer);
            const int nettoSpalte = l == BruttoNettolisten::Liste::Laufend ? 10 : 9;
            for (const auto& z : t)
                if (z.code.isEmpty() && !z.zellen.value(0).isEmpty()) {
                    netto[z.zellen[0].toInt()] += basLohn::ZahlAusText(z.zellen[nettoSpalte]);
                    brutto[z.zellen[0].toInt()] += basLohn::ZahlAusText(z.zellen[5]);
                }
        }
        for (const auto& z : zeilen(monat)) {
            SCOPED_TRACE(z.DNNummer);
            const Abrechnungsdruck d = zettel(z.DNNummer, monat);
            EXPECT_NEAR(R(netto[z.DNNummer]), R(d.mDruckWerte[9]), 0.005) << "payout of the slip";
            EXPECT_NEAR(R(brutto[z.DNNummer]),
                        R(gespeichert(U("\"BruttoLfd\" + \"BruttoSZ\""), monat, 0, U("\"DNNummer\" = ?"), {z.DNNummer})),
                        0.005)
                << "gross as stored";
        }
    }
}

// The exchange file's records with the identity they carry: the identification record its
// employer (tax office, tax number, name, year), a wage slip its year and insurance number, a
// statement its fund account, firm and year. Counted by kind.
struct Kennungen {
    int identifikation = 0, lohnzettel = 0, nachweise = 0;
};
Kennungen kennungenPruefen(const QByteArray& datei, int jahr)
{
    Kennungen k;
    const QStringList saetze = QString::fromLatin1(datei).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_FALSE(saetze.isEmpty());
    for (const QString& satz : saetze) {
        SCOPED_TRACE(satz.left(140).toStdString());
        const QString art = satz.left(2);
        if (art == QLatin1String("00") || art == QLatin1String("99"))
            continue;
        if (satz.mid(20, 1) == QLatin1String("I")) {
            ++k.identifikation;
            EXPECT_NE(satz.mid(50, 2), QStringLiteral("00")) << "tax office";
            EXPECT_NE(satz.mid(52, 7), QStringLiteral("0000000")) << "tax number";
            EXPECT_FALSE(satz.mid(84, 37).trimmed().isEmpty()) << "employer";
            EXPECT_EQ(satz.mid(232, 4), QString::number(jahr)) << "year";
        } else if (satz.mid(20, 1) == QLatin1String("L")) {
            ++k.lohnzettel;
            EXPECT_EQ(satz.mid(20 + 107, 4), QString::number(jahr)) << "year";
            EXPECT_FALSE(satz.mid(20 + 112, 10).trimmed().isEmpty()) << "insurance number";
        } else if (satz.size() >= 118 && satz.mid(114, 4) == QString::number(jahr)) {
            ++k.nachweise;
            EXPECT_EQ(satz.mid(20, 10).trimmed(), QStringLiteral("1234")) << "fund account";
            EXPECT_FALSE(satz.mid(30, 70).trimmed().isEmpty()) << "employer";
        }
    }
    return k;
}

class AbgleichEldaTest : public AbgleichTest {
protected:
    // The file of what the send window lists.
    QByteArray datei()
    {
        const Meldungsliste::Ergebnis liste = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter());
        Eldadatei::Vorgaben v;
        v.absender = Eldadatei::AbsenderAusKontext();
        v.erstelldatum = QDate(2011, 1, 20);
        v.erstellzeit = QStringLiteral("10:00");
        v.softwarekennung = Eldadatei::Softwarekennung(QStringLiteral("2010.1.0"));
        return Eldadatei::Erstellen(liste.zeilen, v).bytes;
    }
};

// Everything the year queues at its end: the twelve statements, the contribution bases and the
// annual wage slips of both tax numbers.
TEST_F(AbgleichEldaTest, JahresmeldungenTragenIhreKennung)
{
    Datenbank db(gVerbindungOrdnerDB);
    for (int monat = 1; monat <= 12; ++monat) {
        Beitragsnachweisvormerkung::Konto k{gOrdner, monat, gAbrechnungsjahr, 11, QStringLiteral("1234")};
        const auto saetze = Beitragsnachweisrechnung::Datensaetze(nachweis(monat), Beitragsnachweisvormerkung::Kopf(k));
        ASSERT_FALSE(saetze[0].isEmpty());
        Beitragsnachweisvormerkung::StatementVormerken(k, saetze[0]);
    }
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, gAbrechnungsjahr);
    Jahresmerkmale::Pruefen(db, s);
    const Beitragsgrundlagen::Ergebnis bgn = Beitragsgrundlagen::Ermitteln(db, s, 11, QStringLiteral("1234"), {});
    ASSERT_FALSE(bgn.saetze.empty());
    Jahresvormerkung::BGNVormerken({11, QStringLiteral("1234"), gAbrechnungsjahr}, bgn.saetze);
    for (int betrieb : {1, 2}) {
        Jahreslohnzettel::Auftrag a;
        a.finanzamt = gFinanzamtnummer[size_t(betrieb)];
        a.steuernummer = gSteuernummer[size_t(betrieb)];
        a.firmenzeile = betrieb;
        for (int dn = orvtest::kBerger; dn <= orvtest::kNeuner; ++dn)
            if (gDNBetrieb[size_t(dn)] == betrieb)
                a.dienstnehmer.push_back(dn);
        Jahresvormerkung::Stapelauftrag st;
        st.finanzamt = a.finanzamt;
        st.steuernummer = a.steuernummer;
        st.jahr = gAbrechnungsjahr;
        st.datensatz = Jahreslohnzettel::StapelErstellen(db, s, a);
        ASSERT_FALSE(st.datensatz.isEmpty());
        Jahresvormerkung::StapelVormerken(st);
    }
    const Kennungen k = kennungenPruefen(datei(), gAbrechnungsjahr);
    EXPECT_EQ(k.lohnzettel, 5) << "the annual slips of those employed at the year's end";
    EXPECT_EQ(k.identifikation, 2) << "one per tax number";
    EXPECT_GE(k.nachweise, 12);
}

// The leaver's wage slip queued from the statement window goes out with its employer (a class-6
// row without its employer part made an identification record of zeros).
TEST_F(AbgleichEldaTest, AustrittslohnzettelTraegtSeinenDienstgeber)
{
    Datenbank db(gVerbindungOrdnerDB);
    const auto austritt = Austrittslohnzettel::Erstellen(db, gAbrechnungsjahr, orvtest::kOrtner, QDate(2005, 4, 1),
                                                         QDate(2010, 3, 31), Austrittslohnzettel::kNeu);
    ASSERT_EQ(austritt.size(), 1u);
    Austrittslohnzettel::Vormerken(gOrdner, 2, gAbrechnungsjahr, 3, austritt, Austrittslohnzettel::kNeu);
    const Kennungen k = kennungenPruefen(datei(), gAbrechnungsjahr);
    EXPECT_EQ(k.lohnzettel, 1);
    EXPECT_EQ(k.identifikation, 1);
}

} // namespace
