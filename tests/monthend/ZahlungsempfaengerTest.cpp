// The payee list of the bank transfer without its window: which employee is listed with which
// amount and mark for the month's history entry and the options, the open amounts kept for the
// marking, the sum, the rows as the grids take them, and the rule of the main button.
#include "Ueberweisungsdaten.h"

#include "monthend/Zahlungsempfaenger.h"

#include <gtest/gtest.h>

using namespace Zahlungsempfaenger;
using orvtest::Dienstnehmer;
using orvtest::UeberweisungsTest;

namespace {

// Stores employees in a test database, reads them back as a payee list with Lesen and checks rows,
// marks, sum and the open amounts that the same call puts into OffeneBetraege. The table of
// Listenfall rows takes one employee through the options, exits, advances and paid amounts. Two
// further database tests use several employees for the split into cash and transfer and for the
// filters by group and firm. The remaining tests work on plain values: the sum of marked rows, the
// messages before an output and the two rules that release the button. Amounts in a history entry
// are cents, those in the results euros.
struct Listenfall {
    const char* name;
    // The fields between the plus signs are year, month, settled special pay, settled running pay,
    // then the paid part of each, with a star at the end. An empty text stands for an employee
    // without an entry, and an entry without the star is treated the same way.
    const char* verlauf;
    Optionen o;
    // {} in the table gives an invalid date, which means no exit here and an advance without an
    // end in akontoBis.
    QDate austritt;
    double akonto;
    QDate akontoBis;
    // When this is false, the fields from betrag to offenLaufend are not compared; summe still is.
    bool gelistet;
    double betrag;
    const char* mark;
    double offenSZ, offenLaufend;
    // Negative amounts do not enter this sum, so it can differ from betrag even with a single row:
    // -0,75 is listed and the sum is 0.
    double summe;
};
void PrintTo(const Listenfall& f, std::ostream* os) { *os << f.name; }

// The five flags are positional and of the same type, so a swapped pair compiles without a word.
// gruppe is not set here and keeps its default.
Optionen mit(bool nurSZ, bool nurLaufend, bool alleDN, bool akonto, bool wiederholen)
{
    Optionen o;
    o.nurSZ = nurSZ;
    o.nurLaufend = nurLaufend;
    o.alleDN = alleDN;
    o.akonto = akonto;
    o.wiederholen = wiederholen;
    return o;
}
const Optionen kKeine{};
const Optionen kNurSZ = mit(true, false, false, false, false);
const Optionen kNurLaufend = mit(false, true, false, false, false);
const Optionen kAlleDN = mit(false, false, true, false, false);
// The advance is combined with alleDN because the employees it concerns in the table have no entry
// for the month and would not be listed otherwise.
const Optionen kAkonto = mit(false, false, true, true, false);
const Optionen kWiederholen = mit(false, false, false, false, true);

// The fixture already derives from GoogleTest's Test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class Empfaengerliste : public orvtest::UeberweisungsTest, public ::testing::WithParamInterface<Listenfall> {};

// Month 3 of 2010, payroll month 3; the entry "2010+3+500+925" is 5,00 special and 9,25 running pay.
TEST_P(Empfaengerliste, BetragMarkeUndOffeneBetraege)
{
    const Listenfall& f = GetParam();
    Dienstnehmer d;
    d.dn = 7;
    d.verlauf = QString::fromUtf8(f.verlauf);
    d.austritt = f.austritt;
    d.akonto = f.akonto;
    d.akontoBis = f.akontoBis;
    anlegen(d);
    Datenbank db(gVerbindungOrdnerDB);
    OffeneBetraege offen;
    // One call delivers two results, the rows for the window and the open amounts in offen, and
    // the checks below compare both for the same employee.
    const Ergebnis e = Lesen(db, Liste::Ueberweisung, 3, f.o, Rahmen::Aktuell(), offen);
    ASSERT_EQ(e.zeilen.size(), f.gelistet ? 1u : 0u);
    EXPECT_DOUBLE_EQ(e.summe, f.summe);
    // An employee who is not listed must be missing from offen as well. The return also keeps
    // zeilen[0] from being read on an empty list.
    if (!f.gelistet) {
        EXPECT_EQ(offen.daten(7), nullptr);
        return;
    }
    EXPECT_DOUBLE_EQ(e.zeilen[0].betrag, f.betrag);
    EXPECT_EQ(e.zeilen[0].mark, QString::fromUtf8(f.mark));
    EXPECT_DOUBLE_EQ(offen(7, 0), f.offenSZ);
    EXPECT_DOUBLE_EQ(offen(7, 1), f.offenLaufend);
    // Bank code and account are the defaults of Dienstnehmer. The account is kept as stored,
    // leading zeros included; they are stripped later, when the payment file is written.
    EXPECT_EQ(offen.blz(7), 20111);
    EXPECT_EQ(offen.kontonummer(7), QStringLiteral("00012345678"));
}

// alleDN brings in employees without an entry, with amount 0 and mark N, while a partly paid one
// drops out under it. The exit is judged by year first: with an open entry, December 2009 removes
// the employee and February 2010 still lists the full 14,25. With alleDN, an exit in February
// removes the row and one in March, the payroll month, keeps it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Empfaengerliste,
    ::testing::Values(
        // 5,00 + 9,25 = 14,25, nothing paid
        Listenfall{"NichtsBezahlt", "2010+3+500+925++++*", kKeine, {}, 0, {}, true, 14.25, "J", 5.0, 9.25, 14.25},
        Listenfall{"BeidesBezahlt", "2010+3+500+925+500+925++*", kKeine, {}, 0, {}, false, 0, "", 0, 0, 0},
        // the full settled amounts again, whatever was paid
        Listenfall{"BeidesBezahltNettolisteNeu", "2010+3+500+925+500+925++*", kWiederholen, {}, 0, {}, true, 14.25, "J", 5.0, 9.25, 14.25},
        Listenfall{"NurSonderzahlung", "2010+3+500+925++++*", kNurSZ, {}, 0, {}, true, 5.0, "J", 5.0, 0, 5.0},
        Listenfall{"NurSonderzahlungOhneSonderzahlung", "2010+3++925++++*", kNurSZ, {}, 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"NurLaufend", "2010+3+500+925++++*", kNurLaufend, {}, 0, {}, true, 9.25, "J", 0, 9.25, 9.25},
        Listenfall{"OhneEintrag", "", kKeine, {}, 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"OhneEintragNichtAbgerechnete", "", kAlleDN, {}, 300, {}, true, 0, "N", 0, 0, 0},
        Listenfall{"OhneEintragMitAkonto", "", kAkonto, {}, 300, {}, true, 300, "J", 0, 0, 300},
        // the advance ended in February, before the payroll month
        Listenfall{"AkontoBeendet", "", kAkonto, {}, 300, QDate(2010, 2, 28), true, 0, "N", 0, 0, 0},
        Listenfall{"AkontoBisMaerz", "", kAkonto, {}, 300, QDate(2010, 3, 31), true, 300, "J", 0, 0, 300},
        Listenfall{"TeilweiseBezahltNichtAbgerechnete", "2010+3+500+925+200+++*", kAlleDN, {}, 0, {}, false, 0, "", 0, 0, 0},
        // 5,00 - 2,00 = 3,00 special, 9,25 running
        Listenfall{"TeilweiseBezahlt", "2010+3+500+925+200+++*", kKeine, {}, 0, {}, true, 12.25, "J", 3.0, 9.25, 12.25},
        Listenfall{"AustrittDezemberVorjahr", "2010+3+500+925++++*", kKeine, QDate(2009, 12, 31), 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"AustrittDezemberVorjahrNichtAbgerechnete", "", kAlleDN, QDate(2009, 12, 31), 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"AustrittFebruar", "2010+3+500+925++++*", kKeine, QDate(2010, 2, 15), 0, {}, true, 14.25, "J", 5.0, 9.25, 14.25},
        Listenfall{"AustrittFebruarNichtAbgerechnete", "2010+3+500+925++++*", kAlleDN, QDate(2010, 2, 15), 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"AustrittMaerzNichtAbgerechnete", "", kAlleDN, QDate(2010, 3, 15), 0, {}, true, 0, "N", 0, 0, 0},
        // 9,25 settled, 10,00 paid: -0,75 listed and marked, not summed
        Listenfall{"NegativerBetrag", "2010+3++925++1000++*", kKeine, {}, 0, {}, true, -0.75, "J", 0, -0.75, 0},
        Listenfall{"AndererMonat", "2010+2+500+925++++*", kKeine, {}, 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"AnderesJahr", "2009+3+500+925++++*", kKeine, {}, 0, {}, false, 0, "", 0, 0, 0},
        Listenfall{"EintragOhneStern", "2010+3+500+925++++", kKeine, {}, 0, {}, false, 0, "", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UeberweisungsTest, BarlisteMitSummenzeileUndUeberweisungslisteNachBLZ)
{
    // A bank code of 0 puts an employee on the cash list and keeps him off the transfer list.
    // Huber below has the default code and is found on the transfer list alone.
    anlegen({.dn = 3, .zuname = QStringLiteral("Zeller"), .blz = 0, .verlauf = QStringLiteral("2010+3++10000++++*")});
    anlegen({.dn = 4, .zuname = QStringLiteral("Amann"), .blz = 0, .verlauf = QStringLiteral("2010+3++20050++++*")});
    anlegen({.dn = 5, .zuname = QStringLiteral("Moser"), .blz = 0, .verlauf = QStringLiteral("2010+3+1000+++++*")});
    anlegen({.dn = 6, .zuname = QStringLiteral("Huber"), .verlauf = QStringLiteral("2010+3++5000++++*")});
    Datenbank db(gVerbindungOrdnerDB);
    OffeneBetraege offen;
    const Ergebnis bar = Lesen(db, Liste::Bar, 3, {}, Rahmen::Aktuell(), offen);
    ASSERT_EQ(bar.zeilen.size(), 3u);
    EXPECT_EQ(bar.zeilen[0].dn, 3) << "in the order of the employee number; the window sorts by name";
    EXPECT_DOUBLE_EQ(bar.summe, 310.5);  // 100,00 + 200,50 + 10,00
    EXPECT_EQ(Summenzeile(bar.summe), QStringLiteral("\t\tSUMME\t310,50\t11005"));
    EXPECT_TRUE(Zeilentext(bar.zeilen[0]).startsWith(QStringLiteral("0003\tZeller Eva\t")));
    EXPECT_TRUE(Zeilentext(bar.zeilen[0]).endsWith(QStringLiteral("\t100,00\t\tJ")));
    const Ergebnis ueberweisung = Lesen(db, Liste::Ueberweisung, 3, {}, Rahmen::Aktuell(), offen);
    ASSERT_EQ(ueberweisung.zeilen.size(), 1u);
    EXPECT_EQ(ueberweisung.zeilen[0].dn, 6);
    // A sum of 0 leaves the amount column empty instead of showing 0,00. The tabs remain, so the
    // last column does not move.
    EXPECT_EQ(Summenzeile(0), QStringLiteral("\t\tSUMME\t\t11005"));
}

TEST_F(UeberweisungsTest, ArbeiterAngestellteBetriebUndMusterDienstnehmer)
{
    const QString v = QStringLiteral("2010+3++100++++*");
    // SV groups: 1 and 80 count as workers, 0, 30 and 79 as salaried staff
    anlegen({.dn = 1, .verlauf = v, .svGruppe = 1});
    anlegen({.dn = 2, .verlauf = v, .svGruppe = 80});
    anlegen({.dn = 3, .verlauf = v, .svGruppe = 0});
    anlegen({.dn = 4, .verlauf = v, .svGruppe = 30});
    anlegen({.dn = 5, .verlauf = v, .svGruppe = 79});
    // The only employee of firm 2. His group 1 makes him a worker, so his absence from the workers
    // of firm 1 shows that both filters apply together.
    anlegen({.dn = 6, .verlauf = v, .betrieb = 2, .svGruppe = 1});
    // The entry and the default firm are those of employees 1 to 5, so the number alone keeps this
    // one off the lists.
    anlegen({.dn = 9905, .verlauf = v});
    Datenbank db(gVerbindungOrdnerDB);
    const auto nummern = [&](Gruppe g, int betrieb) {
        OffeneBetraege offen;
        Optionen o;
        o.gruppe = g;
        std::vector<int> r;
        // The loop binds to a member of the returned object, which keeps that object alive until
        // the loop ends. With a getter in place of zeilen, the object could be gone before the
        // first pass.
        for (const auto& z : Lesen(db, Liste::Ueberweisung, 3, o, {2010, 3, betrieb}, offen).zeilen)
            r.push_back(z.dn);
        return r;
    };
    EXPECT_EQ(nummern(Gruppe::Alle, 1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(nummern(Gruppe::Arbeiter, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(nummern(Gruppe::Angestellte, 1), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(nummern(Gruppe::Alle, 2), (std::vector<int>{6}));
    EXPECT_EQ(nummern(Gruppe::Alle, 0), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "every firm, never a sample employee";
}

TEST(Empfaengerregeln, SummeDerMarkiertenZaehltNegativeMit)
{
    EXPECT_DOUBLE_EQ(MarkierteSumme({{"14,25", "J"}, {"-0,75", "J"}, {"100,00", "N"}, {"1.000,00", "Ja"}, {"abc", "J"}}),
                     1013.5);  // 14,25 - 0,75 + 1.000,00; "N" and the unreadable amount count nothing
    // The reading marks with J and N, the switching writes the full words, so code that reads a
    // mark has to accept both forms. An empty mark counts as not marked and turns into "Ja".
    EXPECT_EQ(Umgeschaltet("J"), "Nein");
    EXPECT_EQ(Umgeschaltet("Nein"), "Ja");
    EXPECT_EQ(Umgeschaltet(""), "Ja");
}

// Before an output: rows that do not take their amount are named with their text and reason; the
// marked rows without an amount are named for the file, not those marked "Nein", negative ones or
// the refused ones (named already).
TEST(Empfaengerregeln, VerweigerteUndLeereZeilenWerdenGenannt)
{
    // The fields are the row's text, its amount as typed, its mark and the reason for a refusal,
    // which is empty if the amount was accepted.
    const std::vector<Pruefzeile> zeilen = {
        {"0001 Anger Eva", "1.400,00", "J", ""},
        {"0003 Berger Jan", "", "J", ""},
        {"0004 Czerny Ida", "1.000.000,00", "J", "Der Betrag darf höchstens 999.999,00 sein."},
        {"0005 Dorn Uwe", "0,00", "Ja", ""},
        {"0006 Eder Max", "", "N", ""},
        {"0007 Fink Ute", "-0,75", "J", ""},
    };
    const QString meldung = VerweigerteBetraege(zeilen);
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Der Zahlbetrag von '0004 Czerny Ida' nimmt \"1.000.000,00\" nicht an: "
                                                  "Der Betrag darf höchstens 999.999,00 sein.")))
        << meldung.toStdString();
    EXPECT_FALSE(meldung.contains(QStringLiteral("Berger")));
    // 0,00 counts as no amount just like an empty field, and "Ja" as a mark just like "J", hence
    // Dorn beside Berger. The names keep the order of the rows.
    EXPECT_EQ(OhneBetrag(zeilen), (QStringList{"0003 Berger Jan", "0005 Dorn Uwe"}));
    // Without a reason there is no message. Berger's row is marked and has no amount, but that is
    // for OhneBetrag to report.
    EXPECT_TRUE(VerweigerteBetraege({zeilen[0], zeilen[1]}).isEmpty());
    EXPECT_EQ(OhneBetragFrage({"0003 Berger Jan"}),
              QStringLiteral("Für diesen Dienstnehmer ist kein Zahlbetrag eingetragen, er wird nicht überwiesen:\n"
                             "0003 Berger Jan\n\nSoll die Datei trotzdem erstellt werden?"));
}

struct Freigabefall {
    const char* name;
    // The name "Ü" is a case of its own: with it alone, bank code and account may be empty and
    // both rules still release.
    const char* bank;
    const char* blz;
    const char* konto;
    bool zahlschein;
    // Both dates are text as typed, so an empty one can occur; an empty issue date blocks the
    // release.
    const char* ausstellung;
    const char* abbuchung;
    double summe;
    bool freigabe;
    // Expected from the rule applied after the reading, which gets the sum and the bank but
    // neither the slip flag nor the dates.
    bool nachLesen;
};
void PrintTo(const Freigabefall& f, std::ostream* os) { *os << f.name; }
class Hauptknopf : public ::testing::TestWithParam<Freigabefall> {};

TEST_P(Hauptknopf, Freigabe)
{
    const Freigabefall& f = GetParam();
    const Firmenbanken::Bank b{QString::fromUtf8(f.bank), f.blz, f.konto, {}, {}};
    // 2010 is the payroll year. The issue date has to lie in it, the debit date in it or in the
    // next one: 15.01.2011 passes, 15.01.2012 does not.
    EXPECT_EQ(DurchfuehrenFreigeben(f.summe, b, f.zahlschein, f.ausstellung, f.abbuchung, 2010), f.freigabe);
    EXPECT_EQ(NachLesenFreigeben(f.summe, b), f.nachLesen);
}

// The last two columns show where the rules part. A sum of 0 fails both, but -1 fails only the
// rule after the reading. The account "123" is enough for DurchfuehrenFreigeben, while
// NachLesenFreigeben wants more than three characters. The two-letter name "AB" is the reverse and
// stops the first rule alone. A slip needs no bank for the first rule, and the second refuses the
// empty bank.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Hauptknopf,
    ::testing::Values(
        Freigabefall{"Vollstaendig", "Sparkasse", "20111", "12345678901", false, "15.03.2010", "15.03.2010", 10, true, true},
        Freigabefall{"NurListeUe", "Ü", "", "", false, "15.03.2010", "15.03.2010", 10, true, true},
        Freigabefall{"SummeNull", "Ü", "", "", false, "15.03.2010", "15.03.2010", 0, false, false},
        // the reading's rule wants a sort code above 10000, the later one at least 10000
        Freigabefall{"BLZ10000", "Sparkasse", "10000", "1234", false, "15.03.2010", "15.03.2010", 10, true, false},
        Freigabefall{"NameZweiZeichen", "AB", "20111", "1234", false, "15.03.2010", "15.03.2010", 10, false, true},
        Freigabefall{"KontoLeer", "Sparkasse", "20111", "", false, "15.03.2010", "15.03.2010", 10, false, false},
        Freigabefall{"KontoDreiZeichen", "Sparkasse", "20111", "123", false, "15.03.2010", "15.03.2010", 10, true, false},
        Freigabefall{"ZahlscheinOhneBank", "", "", "", true, "15.03.2010", "15.03.2010", 10, true, false},
        Freigabefall{"AusstellungVorjahr", "Ü", "", "", false, "31.12.2009", "15.03.2010", 10, false, true},
        Freigabefall{"AbbuchungFolgejahr", "Ü", "", "", false, "15.03.2010", "15.01.2011", 10, true, true},
        Freigabefall{"AbbuchungZweiJahreSpaeter", "Ü", "", "", false, "15.03.2010", "15.01.2012", 10, false, true},
        Freigabefall{"AusstellungLeer", "Ü", "", "", false, "", "15.03.2010", 10, false, true},
        Freigabefall{"NegativeSumme", "Ü", "", "", false, "15.03.2010", "15.03.2010", -1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
