// The employee index: full load with its legacy conversions, refresh of one entry, unpacking.
#include "Testdatenbanken.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "masterdata/basStammdaten.h"
#include "platform/Datum.h"

#include <QSqlRecord>

namespace {

int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }
// Day numbers are passed to QString::arg as strings, because its form with several arguments takes
// strings and fills all places in one pass.
QString zahl(int16_t z) { return QString::number(z); }

// The defaults describe a row that is already converted: an asterisk for the insurance number and
// 1<> for the claims. A test that wants a legacy conversion has to set the old form itself. The
// two QVariant fields can also hold Null, which the load treats differently from an empty text.
struct Mitarbeiter {
    int nummer = 1;
    int beschNummer = 1;
    // Ninety characters are needed because the marker is read from position 90, index 89.
    QString einstellungen = QString(90, QLatin1Char('0'));
    QDate eintritt = QDate(2005, 1, 1);
    QDate austritt;
    QString unterbrechungen = QStringLiteral("*");
    QVariant versNr = QStringLiteral("*");
    QVariant ansprueche = QStringLiteral("1<>");
    QString jahresueb;
};

class basStammdatenTest : public orvtest::OrvTest {
protected:
    // Both tables are emptied after they are created, so the index holds just the employees a test
    // inserts.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
        db.ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\""));
    }
    // Nine values are bound; the rest are constants that the tests look for again in the index,
    // such as business 2, country 40 and 12.5 hours. A missing exit date is stored as 0, not as
    // Null.
    void anlegen(const Mitarbeiter& m)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", "
                                     "\"Betrieb\", \"Zuname\", \"Vorname\", \"Einstellungen\", \"Eintrittsdatum\", \"Austrittsdatum\", "
                                     "\"Unterbrechungen\", \"VersNrAngehöriger\", \"Ansprüche\", \"JahresüberschreitendeEintragungen\", "
                                     "\"StundenMonatlich\", \"Staat\") VALUES (?, ?, 1, 2, 'Muster', 'Max', ?, ?, ?, ?, ?, ?, ?, 12.5, 40)"),
                      {m.nummer, m.beschNummer, m.einstellungen, vb::DatumAlsSerial(m.eintritt),
                       m.austritt.isValid() ? vb::DatumAlsSerial(m.austritt) : 0.0, m.unterbrechungen, m.versNr, m.ansprueche,
                       m.jahresueb});
    }
    void einlesen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
    }
    // The record is returned by value with the contents of the current row, so it can be used
    // after the query and its connection are gone. A missing row fails the test but does not stop
    // it here.
    QSqlRecord zeile(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
        a.bind(nummer).ausfuehren();
        EXPECT_TRUE(a.naechste());
        return a.q().record();
    }
    // A column name cannot be bound as a parameter, so it is put into the statement through
    // Bezeichner, while the employee number is bound.
    QVariant spalte(int nummer, const QString& name)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT %1 FROM \"Stammdaten\" WHERE \"DNNummer\" = ?").arg(Bezeichner(name)), {nummer});
    }
};

} // namespace

TEST_F(basStammdatenTest, LeereTabelleGibtLeerenIndexMitJahresgrenzen)
{
    einlesen();
    // Both limits are day numbers and both days belong to the year: 10543 - 10179 + 1 = 365 days
    // for 2010.
    EXPECT_EQ(gJahresbeginnTag, 10179);
    EXPECT_EQ(gJahresendeTag, 10543);
    EXPECT_EQ(gDNMerker, QString(10000, QLatin1Char('0')));
    EXPECT_EQ(gDNBeschaeftigungsart[1], 0);
    EXPECT_EQ(gDNDaten[1], QString());
}

TEST_F(basStammdatenTest, OhneZeitraeumeGeltenEintrittUndAustrittDerZeile)
{
    Mitarbeiter m;
    // Index 89 is position 90, the marker. It is set here so that the full load and the later
    // refresh can be seen to treat it differently.
    m.einstellungen[89] = QLatin1Char('1');
    m.einstellungen[52] = QLatin1Char('1');
    m.austritt = QDate(2010, 6, 30);
    anlegen(m);
    einlesen();
    EXPECT_EQ(gDNBeschaeftigungsart[1], 1);
    EXPECT_EQ(gDNBetrieb[1], 2);
    EXPECT_EQ(gDNZuname[1], QStringLiteral("Muster"));
    EXPECT_EQ(gDNEintritt[1], tag(2005, 1, 1));
    EXPECT_EQ(gDNAustritt[1], tag(2010, 6, 30));
    // The period text is a bare asterisk, so there is nothing to list for the year, and entry and
    // exit come from the date columns instead.
    EXPECT_EQ(gDNUnterbrechungenJahr[1], QString());
    EXPECT_EQ(gDNMerker[0], QLatin1Char('0'));  // the full load reads no marker without periods

    const QString daten = gDNDaten[1];
    EXPECT_TRUE(daten.endsWith(QStringLiteral("§")));
    const QStringList teile = daten.split(QStringLiteral("§"));
    // The packed text holds five blocks, each closed by §, so splitting gives a sixth, empty part.
    // The general block works the same way with #: 27 fields and an empty one at index 27.
    ASSERT_EQ(teile.size(), 6);
    const QStringList allgemein = teile[0].split(QLatin1Char('#'));
    ASSERT_EQ(allgemein.size(), 28);
    EXPECT_EQ(allgemein[1], QStringLiteral("40"));
    EXPECT_EQ(allgemein[8], QStringLiteral("Herr"));
    EXPECT_EQ(allgemein[10], QStringLiteral("0"));
    // The 12.5 hours are packed with a decimal comma, whatever code reads this field has to expect
    // that form.
    EXPECT_EQ(allgemein[24], QStringLiteral("12,5"));
    EXPECT_EQ(allgemein[27], QString());

    basStammdaten::DNDatenEntpacken(1);
    EXPECT_EQ(gDNAllgemein, teile[0]);
    EXPECT_EQ(gDNUnterbrechungen, QStringLiteral("*"));
    EXPECT_EQ(gDNAnsprueche, QStringLiteral("1<>"));
    // Employee 2 does not exist. Unpacking must clear the globals, or the data of employee 1 would
    // remain and pass for that of employee 2.
    basStammdaten::DNDatenEntpacken(2);
    EXPECT_EQ(gDNAllgemein, QString());
    EXPECT_EQ(gDNJahresueberschreitend, QString());

    // The refresh takes the marker of position 90 whenever the year is after 2002.
    basStammdaten::DNEintragAktualisieren(zeile(1));
    EXPECT_EQ(gDNMerker[0], QLatin1Char('1'));
}

TEST_F(basStammdatenTest, ZeitraeumeDesJahresNachVollemLadenUndAktualisierung)
{
    // The full load and the refresh of a single entry do not agree in all cases, so each has its
    // own expected entry, exit and year text. A change that brings the two together would have to
    // change this table too.
    struct Fall {
        QString unterbrechungen;
        int16_t eintrittVoll, austrittVoll;
        QString eintraegeVoll;
        int16_t eintrittNeu, austrittNeu;
        QString eintraegeNeu;
    };
    const QString e1 = zahl(tag(2004, 3, 1)), a1 = zahl(tag(2009, 6, 30)), e2 = zahl(tag(2010, 2, 1));
    const QString a3 = zahl(tag(2011, 3, 31)), e4 = zahl(tag(2011, 2, 1));
    const Fall faelle[] = {
        // One period ended before the year, the other open in it.
        {QStringLiteral("1+%1+%2+0+0+#2+%3+0+0+0+#").arg(e1, a1, e2), tag(2010, 2, 1), 0, QStringLiteral("2+%1+0*").arg(e2),
         tag(2010, 2, 1), 0, QStringLiteral("2+%1+0*").arg(e2)},
        // Ends after the year end: the full load takes the exit day, the refresh does not.
        {QStringLiteral("1+%1+%2+0+0+#").arg(e2, a3), tag(2010, 2, 1), tag(2011, 3, 31), QStringLiteral("1+%1+%2*").arg(e2, a3),
         tag(2010, 2, 1), 0, QStringLiteral("1+%1+%2*").arg(e2, a3)},
        // Code 1 starting after the year: only the refresh lists it.
        {QStringLiteral("1+%1+0+0+0+#2+%2+0+0+1+#").arg(e2, e4), tag(2010, 2, 1), 0, QStringLiteral("1+%1+0*").arg(e2),
         tag(2011, 2, 1), 0, QStringLiteral("1+%1+0*2+%2+0*").arg(e2, e4)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.unterbrechungen.toStdString());
        // Employee number 1 is used again in each pass, so the row of the previous case has to go
        // first.
        Datenbank(gVerbindungOrdnerDB).ausfuehren(QStringLiteral("DELETE FROM \"Stammdaten\""));
        Mitarbeiter m;
        m.beschNummer = 2;
        m.unterbrechungen = f.unterbrechungen;
        anlegen(m);
        einlesen();
        EXPECT_EQ(gDNEintritt[1], f.eintrittVoll);
        EXPECT_EQ(gDNAustritt[1], f.austrittVoll);
        EXPECT_EQ(gDNUnterbrechungenJahr[1], f.eintraegeVoll);
        // The refresh works on the index the full load just left, so fields it failed to rewrite
        // would still show the first set of values.
        basStammdaten::DNEintragAktualisieren(zeile(1));
        EXPECT_EQ(gDNEintritt[1], f.eintrittNeu);
        EXPECT_EQ(gDNAustritt[1], f.austrittNeu);
        EXPECT_EQ(gDNUnterbrechungenJahr[1], f.eintraegeNeu);
    }
}

TEST_F(basStammdatenTest, MerkerZweiWennDasVorletzteBeschaeftigungsverhaeltnisWeiterlaeuft)
{
    Mitarbeiter m;
    // The row names employment 1 although the period text goes on to a second one. This gives
    // marker 2, even though position 90 of the settings is 0.
    m.beschNummer = 1;
    m.unterbrechungen = QStringLiteral("1+%1+%2+0+0+#2+%3+0+0+0+#").arg(zahl(tag(2004, 3, 1)), zahl(tag(2009, 6, 30)),
                                                                        zahl(tag(2010, 2, 1)));
    anlegen(m);
    einlesen();
    EXPECT_EQ(gDNMerker[0], QLatin1Char('2'));
    // The same row loaded for 2002 must give 0 again, so the load also has to reset a marker left
    // by an earlier run.
    gAbrechnungsjahr = 2002;
    einlesen();
    EXPECT_EQ(gDNMerker[0], QLatin1Char('0'));
}

TEST_F(basStammdatenTest, AltdatenWerdenEinmalUmgestellt)
{
    // This row has a number in the old field but no 2004 entry. The load appends one, moves the
    // number into its persons field with P and a substitute name, and leaves an asterisk in the
    // old field.
    Mitarbeiter ohne2004;
    ohne2004.versNr = QStringLiteral("1234567890");
    ohne2004.jahresueb = QStringLiteral("2003+1+2+3+4+5+6+7+8+#");
    anlegen(ohne2004);

    Mitarbeiter mit2004;
    mit2004.nummer = 2;
    // A 2004 entry exists here, but it is too short. It is filled up with plus signs until the
    // persons field is the sixth, and 1111111111 takes the place of the empty number. This row,
    // with index 30 of the settings at 1, gets K instead of P.
    mit2004.versNr = QStringLiteral("");  // empty, not Null
    mit2004.einstellungen[30] = QLatin1Char('1');
    mit2004.jahresueb = QStringLiteral("2004+a+b#");
    mit2004.ansprueche = QStringLiteral("ab");
    anlegen(mit2004);

    Mitarbeiter alteAnsprueche;
    alteAnsprueche.nummer = 3;
    alteAnsprueche.beschNummer = 2;
    // From 12*34*56*78*5*99 the result takes the fifth part first and then the other four:
    // 5<12<34<56<78. The 7 from the first block follows after an empty field; x, 99 and the short
    // last block leave no trace.
    alteAnsprueche.ansprueche = QStringLiteral("7*x#12*34*56*78*5*99#kurz#");
    anlegen(alteAnsprueche);

    einlesen();
    EXPECT_EQ(spalte(1, QStringLiteral("VersNrAngehöriger")).toString(), QStringLiteral("*"));
    const QString j1 = QStringLiteral("2003+1+2+3+4+5+6+7+8+#2004+++++1234567890<Name fehlt<P<>++++#");
    // The converted text must be in the table and in the index alike, so the load may not pack the
    // old value it read before converting.
    EXPECT_EQ(spalte(1, QStringLiteral("JahresüberschreitendeEintragungen")).toString(), j1);
    basStammdaten::DNDatenEntpacken(1);
    EXPECT_EQ(gDNJahresueberschreitend, j1);

    EXPECT_EQ(spalte(2, QStringLiteral("JahresüberschreitendeEintragungen")).toString(),
              QStringLiteral("2004+a+b+++1111111111<Name fehlt<K<>++++#"));
    EXPECT_EQ(spalte(2, QStringLiteral("Ansprüche")).toString(), QStringLiteral("1<>"));
    EXPECT_EQ(spalte(3, QStringLiteral("Ansprüche")).toString(), QStringLiteral("2<5<12<34<56<78<<7<<>"));
    basStammdaten::DNDatenEntpacken(3);
    EXPECT_EQ(gDNAnsprueche, QStringLiteral("2<5<12<34<56<78<<7<<>"));

    // A second load leaves the converted rows alone.
    Datenbank(gVerbindungOrdnerDB).ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"JahresüberschreitendeEintragungen\" = 'x' WHERE \"DNNummer\" = 1"));
    einlesen();
    EXPECT_EQ(spalte(1, QStringLiteral("JahresüberschreitendeEintragungen")).toString(), QStringLiteral("x"));
}

TEST_F(basStammdatenTest, NullInVersNrWirdNieUmgestellt)
{
    Mitarbeiter m;
    // An invalid QVariant is bound as Null. Unlike the empty text in the test above, Null starts
    // no conversion and stays in the table, while the index shows it as an empty text.
    m.versNr = QVariant();
    m.ansprueche = QVariant();
    anlegen(m);
    einlesen();
    EXPECT_TRUE(spalte(1, QStringLiteral("VersNrAngehöriger")).isNull());
    EXPECT_TRUE(spalte(1, QStringLiteral("Ansprüche")).isNull());
    basStammdaten::DNDatenEntpacken(1);
    EXPECT_EQ(gDNAnsprueche, QString());
}
