// The load's decisions: settled months, re-entry and its removal, other-year locks, the delete
// button and the stored provision start.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenLaden.h"
#include "masterdata/StammdatenZeile.h"

#include <gtest/gtest.h>

using namespace StammdatenLaden;

namespace {

// Day number as text, so that several of them can go into one call of QString::arg, which then
// replaces the placeholders in a single pass.
QString tag(int j, int m, int t) { return QString::number(basSubAllg::DatumAlsZahl(QDate(j, m, t))); }

// Settled payroll rows for one employment: the employment number is the same in each row, the
// months are those listed.
std::vector<Abrechnungszeile> monate(int nummer, std::initializer_list<int> m)
{
    std::vector<Abrechnungszeile> z;
    for (int x : m)
        z.push_back({nummer, x});
    return z;
}

class StammdatenLadenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first, since the databases are created in the working directory it
        // provides.
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
};

} // namespace

TEST_F(StammdatenLadenTest, AbrechnungsstandAusDenLohnkonten)
{
    Datenbank db(gVerbindungOrdnerDB);
    // Checked before the first insert, because any payroll account for this employee changes the
    // answer for good.
    EXPECT_FALSE(AbrechnungsstandLesen(db, 12, 2010).abgerechnet) << "ohne Lohnkonto";
    // A row of 2009 only. It marks the employee as settled, but must not appear among the rows of
    // 2010, so the flag and the row list are filled by different conditions.
    db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\") "
                                 "VALUES (12, 1, 2009, 12, 1)"));
    Abrechnungsstand s = AbrechnungsstandLesen(db, 12, 2010);
    EXPECT_TRUE(s.abgerechnet) << "ein Lohnkonto irgendeines Jahres";
    EXPECT_TRUE(s.zeilen.empty());
    // 45 rows exceed the limit of 40. The months run through 1 to 12 repeatedly, so duplicates of
    // the same month are kept as separate rows.
    for (int i = 0; i < 45; ++i)
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\") "
                                     "VALUES (12, 1, 2010, ?, 2)"),
                      {1 + i % 12});
    s = AbrechnungsstandLesen(db, 12, 2010);
    EXPECT_EQ(s.zeilen.size(), kAbrechnungszeilenMax) << "mehr als 40 Zeilen werden nicht gehalten";
    // Employment 2, month 1: the row of 2009 with employment 1 has not slipped in.
    EXPECT_EQ(s.zeilen[0], (Abrechnungszeile{2, 1}));
    // A single settled month blocks deletion. Without one the number decides: 9899 is the last
    // that may be deleted, from 9900 on the sample employees are protected.
    EXPECT_FALSE(LoeschenErlaubt(s.abgerechnet, 12));
    EXPECT_TRUE(LoeschenErlaubt(false, 9899));
    EXPECT_FALSE(LoeschenErlaubt(false, 9900)) << "Musterdienstnehmer";
}

TEST(StammdatenLaden, WiedereintrittNachAustritt)
{
    const QDate maerz(2010, 3, 15);
    // The answer has three states: true and false for an employee who has left, and no value when
    // there is no exit and the question does not arise. For an exit in the payroll year, the exit
    // month must be settled under the same employment number.
    EXPECT_EQ(WiedereintrittMoeglich(maerz, monate(2, {1, 2, 3}), 2, 2010), true) << "Austrittsmonat abgerechnet";
    EXPECT_EQ(WiedereintrittMoeglich(maerz, monate(2, {1, 2}), 2, 2010), false) << "noch nicht abgerechnet";
    EXPECT_EQ(WiedereintrittMoeglich(maerz, monate(1, {3}), 2, 2010), false) << "Zeile einer anderen Beschäftigung";
    // An exit before the payroll year needs no settled rows, so the empty list still gives true.
    EXPECT_EQ(WiedereintrittMoeglich(QDate(2009, 6, 30), {}, 2, 2010), true) << "Austritt in einem früheren Jahr";
    EXPECT_EQ(WiedereintrittMoeglich(QDate(), {}, 2, 2010), std::nullopt) << "nicht ausgetreten";
}

TEST(StammdatenLaden, AndereJahre)
{
    // Two conditions lock: an exit after the payroll year, or an entry more than one year ahead of
    // it. An exit on 31.12.2010 still belongs to 2010, and an entry in December 2011 is just one
    // year ahead.
    EXPECT_TRUE(AndereJahreGesperrt(QDate(2005, 1, 1), QDate(2011, 1, 31), 2010));
    EXPECT_TRUE(AndereJahreGesperrt(QDate(2012, 1, 1), QDate(), 2010));
    EXPECT_FALSE(AndereJahreGesperrt(QDate(2011, 12, 1), QDate(), 2010)) << "ein Jahr voraus ist erlaubt";
    EXPECT_FALSE(AndereJahreGesperrt(QDate(2005, 1, 1), QDate(2010, 12, 31), 2010));
}

TEST(StammdatenLaden, WiedereintrittLoeschen)
{
    // Employment 1 from 1 March to 30 June, employment 2 from 1 September, open.
    const QString text = QStringLiteral("1+%1+%2+J++#2+%3+0+++#").arg(tag(2010, 3, 1), tag(2010, 6, 30), tag(2010, 9, 1));
    const auto perioden = PeriodenListen(text);
    // Has to stop the test on failure, because perioden[1] is read right after it.
    ASSERT_EQ(perioden.size(), 2u);
    EXPECT_EQ(perioden[1].nummer, 2);
    // The stored exit 0 means an open period and must come out as an invalid date, not as the day
    // with number 0.
    EXPECT_FALSE(perioden[1].austritt.isValid());
    const QDate eintritt(2010, 9, 1);
    EXPECT_TRUE(WiedereintrittLoeschenMoeglich(perioden, monate(1, {3, 4, 5, 6}), 2, eintritt, QDate(), 2010))
        << "die zweite Beschäftigung ist noch nicht abgerechnet";
    // Month 9 of employment 2 is the entry month itself, and a settled month from there on forbids
    // the removal. The rows of employment 1 above do not count, whatever their month.
    EXPECT_FALSE(WiedereintrittLoeschenMoeglich(perioden, monate(2, {9}), 2, eintritt, QDate(), 2010))
        << "ab dem Eintrittsmonat abgerechnet";
    EXPECT_TRUE(WiedereintrittLoeschenMoeglich(perioden, monate(2, {8}), 2, eintritt, QDate(), 2010))
        << "eine Zeile vor dem Eintrittsmonat liegt nicht in der letzten Periode";
    // Removing a re-entry must leave an earlier period to return to, so a single period is refused
    // even with nothing settled.
    EXPECT_FALSE(WiedereintrittLoeschenMoeglich({perioden[1]}, {}, 2, eintritt, QDate(), 2010)) << "nur eine Periode";
    // Periods and rows alone would allow the removal; only the entry in 2009 instead of 2010
    // forbids it.
    EXPECT_FALSE(WiedereintrittLoeschenMoeglich(perioden, {}, 2, QDate(2009, 9, 1), QDate(), 2010))
        << "der Eintritt liegt nicht im Abrechnungsjahr";
}

TEST(StammdatenLaden, PeriodenZeilenUndLetzterBeschaeftigungstag)
{
    // The middle period carries number 0 and must be skipped without shifting the one behind it.
    const QString text = QStringLiteral("1+%1+%2+J+1+#0+%3+0+++#2+%4+0+++#").arg(tag(2009, 3, 1), tag(2009, 6, 30), tag(2009, 8, 1), tag(2010, 9, 1));
    Periodenzeilen p = PeriodenZeilenLesen(text, QDate());
    // Columns are separated by tabs: number, entry, exit and the two remaining fields. An open
    // period shows an empty exit, and an empty last field is shown as 0, while an empty fourth one
    // stays empty.
    EXPECT_EQ(p.zeilen, (std::vector<QString>{QStringLiteral("1\t01.03.2009\t30.06.2009\tJ\t1"), QStringLiteral("2\t01.09.2010\t\t\t0")}))
        << "eine Periode ohne Beschäftigungsnummer wird nicht gelistet";
    // Without a stored exit, and with the last period still open, the entry day of that period is
    // returned.
    EXPECT_EQ(p.letztesBeschaeftigungsdatum, QDate(2010, 9, 1));
    p = PeriodenZeilenLesen(text, QDate(2010, 12, 31));
    EXPECT_EQ(p.letztesBeschaeftigungsdatum, QDate(2010, 12, 31)) << "der gespeicherte Austritt";
}

TEST(StammdatenLaden, MVDatenDerAktuellenBeschaeftigung)
{
    // After the leading "M", each item ends with "*" and holds employment number, start day and
    // base in cents, so 3000 becomes 30.0.
    const QString feld2 = QStringLiteral("M1+%1+3000++*2+%2+8+*").arg(tag(2008, 3, 1), tag(2010, 9, 1));
    EXPECT_EQ(MVDatenLesen(feld2, 1), (MVDaten{QDate(2008, 3, 1), 30.0}));
    // The start day survives although the base of 8 cents is dropped; the base is optional on its
    // own, separate from the item as a whole.
    EXPECT_EQ(MVDatenLesen(feld2, 2), (MVDaten{QDate(2010, 9, 1), std::nullopt})) << "eine Basis bis 10 Cent bleibt leer";
    EXPECT_EQ(MVDatenLesen(feld2, 3), std::nullopt);
    EXPECT_EQ(MVDatenLesen(QString(), 1), std::nullopt);
    EXPECT_EQ(MVDatenLesen(QStringLiteral("1+8000+3000++*"), 1), std::nullopt) << "ohne M kein Posten";
}

namespace {

// A row with as many stored marks set as possible, so the tests can show which of them the loading
// suppresses or overrides. The second test alters a copy of it.
StammdatenZeile geladen()
{
    StammdatenZeile z = StammdatenZeilen::NeueZeile(12);
    z.Beschaeftigungsart = 2;
    z.SVGruppe = 3;
    z.Staat = 7;
    z.BLZ = 12000;
    z.Stundensatz = 12.5;
    // Selects the item in Diverses that applies: employment 2 with 4500, not employment 1 with
    // 3000.
    z.BeschaeftigungNummer = 2;
    // All positions start as "0", and the replacements below keep the length at 90. A replacement
    // text of another length than its count would shift each position behind it.
    QString e(90, QLatin1Char('0'));
    e.replace(0, 11, QStringLiteral("11111111111"));  // chkSV(0..10)
    e[11] = u'1';                                    // maintenance garnishment
    e[12] = u'3';                                    // three persons
    e[14] = u'1';                                    // holiday intern
    e.replace(15, 4, QStringLiteral("1250"));        // fixed rate 12.5 %
    e.replace(30, 8, QStringLiteral("11111111"));    // chkSteuern(0..7)
    e[38] = u'1';                                    // agricultural allowance, not for kind 2
    e[52] = u'0';                                    // woman
    e.replace(79, 7, QStringLiteral("1111100"));
    e.replace(86, 2, QStringLiteral("15"));
    e[88] = u'1';                                    // new severance scheme
    e[89] = u'1';                                    // the relationship continues
    z.Einstellungen = e;
    z.UZWRSonstiges = QStringLiteral("1000611011") + QString(10, QLatin1Char('0'));
    // Sections end with "#" and amounts are whole hundredths: 4000 and 6000 are cost-centre shares
    // of 40 and 60, 80000 is 800,00 and 2500 is 25.0. The cost centres stand in the order 7, 3 on
    // purpose, so that sorting is noticed.
    z.Diverses = QStringLiteral("7+4000*3+6000*#2010+1+1+1+++*#M1+%1+3000++*2+%2+4500++*#%3*0*80000***#x#2500##1###")
                     .arg(tag(2005, 1, 1), tag(2010, 9, 1), tag(2010, 2, 1));
    // The first piece holds the overtime lump sum, 15000 for 150. The others are wage types with
    // quantity and rate in hundredths, so 1000 and 2550 give 10 and 25.5. The lone "x" is a piece
    // too short to count.
    z.Lohnarten = QStringLiteral("0+15000+#05+1000+2550+#x#07+100+999+#");
    z.Text = QStringLiteral("  Notiz  ");
    z.Lehrzeitende = QDate(2012, 6, 30);
    z.LehrzeitdauerUndGruppe = QStringLiteral("31");
    return z;
}

} // namespace

TEST(StammdatenLaden, FormularwerteAusDerZeile)
{
    Ladekontext k;
    k.abrechnungsjahr = 2010;
    k.firmenEinstellungen = QString(100, QLatin1Char('1'));
    // Position 31 counted from 0; the other firm settings stay switched on, so only this rule is
    // turned off.
    k.firmenEinstellungen[31] = u'0';  // no 17 % rule in this firm
    k.kostenstellenAktiv = true;
    // Names come in through functions, which lets the test run without firm or wage-type tables.
    k.kostenstelleName = [](int n) { return QStringLiteral("KS%1").arg(n); };
    k.lohnartBezeichnung = [](int n) { return QStringLiteral("LA%1").arg(n); };
    const Formularwerte w = FormularwerteLesen(geladen(), k);

    EXPECT_EQ(w.kostenstellen, (std::vector<Kostenstellenzeile>{{3, QStringLiteral("KS3"), 60}, {7, QStringLiteral("KS7"), 40}}))
        << "nach Nummer";
    EXPECT_EQ(w.anmeldungFamilienhospiz, QDate(2010, 2, 1));
    // The end date is stored as 0, which stands for no date.
    EXPECT_FALSE(w.abmeldungFamilienhospiz.isValid());
    EXPECT_EQ(w.entgeltFamilienhospiz, QStringLiteral("800,00"));
    EXPECT_EQ(w.staat, QStringLiteral("007"));
    EXPECT_TRUE(w.ueberweisung);
    EXPECT_EQ(w.stundensatzAktiv, true);
    EXPECT_FALSE(w.davonAktiv.has_value());
    EXPECT_EQ(w.zukunftssicherung, 25.0);
    EXPECT_EQ(w.zukunftssicherungSVPflichtig, 1);
    EXPECT_EQ(w.sv[0], (Kaestchen{1, true, true}));
    EXPECT_EQ(w.sv[2], (Kaestchen{1, true, true})) << "Ferialarbeiter bei Art 2";
    EXPECT_EQ(w.ferialBeschriftung, QStringLiteral("Ferialarb."));
    EXPECT_EQ(w.sv[4], (Kaestchen{1, false, true}));
    EXPECT_TRUE(w.sv[3].aktiv);
    EXPECT_TRUE(w.sv[6].aktiv) << "Nachtschicht für Art 2";
    // The employee's own mark at this position is 1, yet the value comes out as 0: the firm
    // setting outranks what is stored.
    EXPECT_EQ(w.sv[7], (Kaestchen{0, false, true})) << "die Firma kennt keine 17 %-Regelung";
    EXPECT_TRUE(w.sv[8].sichtbar);
    EXPECT_TRUE(w.dv);
    EXPECT_TRUE(w.datenGesperrt);
    EXPECT_TRUE(w.ferialpraktikant);
    EXPECT_TRUE(w.fallweiseAktiv);
    EXPECT_EQ(w.beschaeftigungsart, QStringLiteral("02"));
    EXPECT_FALSE(w.lku.sichtbar);
    EXPECT_EQ(w.herrFrau, QStringLiteral("F"));
    EXPECT_EQ(w.tage, (std::array<int, 7>{1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(w.entgeltFaellig, QStringLiteral("15"));
    // The stored mark is 1, but for 2010 it is not used. The next test loads the same mark for
    // 2003 and gets 1.
    EXPECT_EQ(w.steuern[0], 0) << "ab 2004 aus den Angehörigen";
    EXPECT_EQ(w.steuern[2], 1);
    // The four stored digits 1250 are hundredths of a percent, shown with a decimal comma.
    EXPECT_EQ(w.lohnsteuerProzentsatz, QStringLiteral("12,50"));
    EXPECT_FALSE(w.steuern8.sichtbar) << "Landarbeiterfreibetrag nur für Arten 4, 7, 24 und 26";
    EXPECT_EQ(w.artExekution, 1);
    EXPECT_EQ(w.personenExekution, QStringLiteral("3"));
    EXPECT_EQ(w.notizen, QStringLiteral("Notiz"));
    EXPECT_EQ(w.monateSZ, QStringLiteral("00"));
    EXPECT_FALSE(w.szBeruecksichtigenAktiv);
    EXPECT_EQ(w.lohnartenBeruecksichtigen, 1) << "auch gesperrt mit dem gespeicherten Wert";
    EXPECT_TRUE(w.monatsbezug);
    EXPECT_EQ(w.uzAutomatisch, QStringLiteral("06"));
    EXPECT_EQ(w.wrAutomatisch, QStringLiteral("11"));
    EXPECT_EQ(w.lehrzeitdauer, 3);
    EXPECT_TRUE(w.lehrzeitGespeichert);
    // Both items are in the row; taking the first one would give 2008 and 30.0.
    EXPECT_EQ(w.mv, (MVDaten{QDate(2010, 9, 1), 45.0})) << "der Posten der aktuellen Beschäftigung";
    EXPECT_EQ(w.ueberstundenpauschale, (std::array<double, 2>{0, 150}));
    EXPECT_EQ(w.lohnarten, (std::vector<Lohnartzeile>{{QStringLiteral("05"), QStringLiteral("LA5"), 10, 25.5},
                                                      {QStringLiteral("07"), QStringLiteral("LA7"), 1, 9.99}}))
        << "ein Stück von höchstens drei Zeichen belegt keine Zeile";
}

TEST(StammdatenLaden, FormularwerteOhneSVGruppeUndArt12)
{
    StammdatenZeile z = geladen();
    z.SVGruppe = 0;
    z.Beschaeftigungsart = 12;
    z.Landarbeiterkammerumlage = true;
    z.Einstellungen[88] = u'0';
    z.Text = QStringLiteral("X");
    // No piece is long enough to be read, so neither the lump sum nor a wage type may result.
    z.Lohnarten = QStringLiteral("x");
    // Left at its defaults apart from the year, with no name functions set, so loading must not
    // need them for this row.
    Ladekontext k;
    k.abrechnungsjahr = 2003;
    const Formularwerte w = FormularwerteLesen(z, k);
    // These marks are stored as 1 and still come out as 0, because the row no longer has an
    // insurance group.
    for (int i : {0, 3, 9})
        EXPECT_EQ(w.sv[size_t(i)], (Kaestchen{0, false, true})) << i;
    EXPECT_EQ(w.lku, (Kaestchen{1, true, true}));
    EXPECT_FALSE(w.sv[2].sichtbar);
    EXPECT_EQ(w.steuern[0], 1) << "vor 2004 aus Stelle 31";
    EXPECT_FALSE(w.ecardKnopf);
    // The row still contains both cost centres; they are left out because the context does not
    // switch them on.
    EXPECT_TRUE(w.kostenstellen.empty()) << "ohne Kostenstellen";
    // Diverses still holds the items, so it is the cleared mark at position 88 that suppresses
    // them.
    EXPECT_FALSE(w.mv.has_value()) << "ohne Abfertigung neu";
    // A stored text of just "X" counts as no note.
    EXPECT_EQ(w.notizen, QString());
    EXPECT_FALSE(w.ueberstundenpauschale.has_value());
    EXPECT_TRUE(w.lohnarten.empty());
}

TEST(StammdatenLaden, JahresdatenDesAbrechnungsjahres)
{
    // Each year's entry ends with "#", its fields with "+", persons with ">" and a person's fields
    // with "<". Amounts are hundredths: 12000 becomes 120.0 and the 300 behind the relatives
    // becomes 3.0.
    const QString text = QStringLiteral("2009+0+0+0+0+L<<<>+0+Muster Eva<1234010180<1<11<<>Kind Eva<1111111111<1<<<><<0<<<>+#"
                                        "2010+12000+5000+100+200+1234010180<Max<P<<>1111111111<Kind<K<<>+300+Muster Eva<1234010180<1<11<<>"
                                        "Max Muster<1234010170<0<<<><<0<<<>+#");
    Jahresdaten d = JahresdatenLesen(text, 12, 2010);
    EXPECT_EQ(d.freibetrag, 120.0);
    EXPECT_EQ(d.kirchenbeitraege, 50.0);
    EXPECT_EQ(d.vorbezuegeLohn, 1.0);
    EXPECT_EQ(d.vorbezuegeFreiwilligeAbfindungen, 3.0);
    EXPECT_EQ(d.angehoerige, (std::vector<Jahresdaten::Angehoeriger>{
                                 {QStringLiteral("1234010180"), QStringLiteral("Max"), QStringLiteral("P")},
                                 {QStringLiteral("1111111111"), QStringLiteral("Kind"), QStringLiteral("K")}}));
    EXPECT_TRUE(d.angehoerigeVorhanden);
    EXPECT_TRUE(d.alleinverdiener);
    // Three places are always filled: Eva is marked 1, Max 0, and the unnamed third person also
    // gives 0. The month 11 comes from the first person.
    EXPECT_EQ(d.ecard, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(d.monatEcard, QStringLiteral("11"));
    EXPECT_EQ(d.nameEcard[1], QStringLiteral("Max Muster"));
    EXPECT_EQ(d.versNrEcard[1], QStringLiteral("1234010170"));

    // 2011 has no entry: the amounts stay 0, the relatives and e-card persons of 2010 are shown.
    d = JahresdatenLesen(text, 12, 2011);
    // The amounts of 2010 must not be carried into 2011, unlike the persons checked next.
    EXPECT_EQ(d.freibetrag, 0.0);
    EXPECT_EQ(d.angehoerige.size(), 2u);
    EXPECT_EQ(d.ecard[0], 1);

    // The sole-earner mark without persons of 2009.
    d = JahresdatenLesen(text, 12, 2009);
    // The field is not empty, so relatives count as recorded even though the list has no person in
    // it.
    EXPECT_TRUE(d.angehoerigeVorhanden);
    EXPECT_TRUE(d.angehoerige.empty());
    EXPECT_FALSE(d.alleinverdiener);
    EXPECT_EQ(d.nameEcard[1], QStringLiteral("Kind Eva"));
    EXPECT_EQ(d.ecard[1], 1);

    // Before 2004 no relatives, before 2005 no voluntary severance.
    d = JahresdatenLesen(QStringLiteral("2003+100+0+0+0+++++#"), 12, 2003);
    EXPECT_TRUE(d.angehoerige.empty());
    // No value rather than 0.0, so a year without this amount can be told apart from one where it
    // is zero.
    EXPECT_FALSE(d.vorbezuegeFreiwilligeAbfindungen.has_value());
    EXPECT_EQ(d.freibetrag, 1.0);
}
