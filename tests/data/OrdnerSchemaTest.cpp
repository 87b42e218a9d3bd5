// The schema of a new folder database: every table with its columns in order and their types,
// the text sizes, the indexes, the defaults and the cascading relation of Stammdaten and
// Lohnkonten. The expected layout is written down independently in DatenTestHilfen.h.
#include "Testdatenbanken.h"
#include "DatenTestHilfen.h"

using namespace datentest;
using namespace basDatenbanken;

namespace {

// Gives each test databases laid out by DatenbankenFuerTestAnlegen and compares the folder
// database with expectations held in test code, partly through what SQLite reports about it and
// partly through which rows it accepts, refuses or deletes. SetUp leaves the path in m_pfad, and
// each test opens its own Datenbank on it. Two tests walk erwartetesOrdnerSchema(), whose column
// entries have the form "name:type"; the others state their expected values in place. Counts such
// as 28 rows in Stammdaten or the highest ID 300 rest on the rows present after SetUp.
class OrdnerSchemaTest : public DatenTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before its working directory is used.
        DatenTest::SetUp();
        m_pfad = DatenbankenFuerTestAnlegen(arbeitsverzeichnis());
    }
    QString m_pfad;
};

TEST_F(OrdnerSchemaTest, JedeTabelleHatIhreSpaltenInReihenfolgeUndTyp)
{
    Datenbank db(m_pfad);
    QStringList tabellen;
    for (const auto& t : erwartetesOrdnerSchema()) {
        const QString name = QString::fromUtf8(t.name);
        tabellen << name;
        const auto spalten = spaltenLesen(db, name);
        // Must be an ASSERT: the loop below runs to the size of the list read but also indexes the
        // expected one, which could be shorter.
        ASSERT_EQ(spalten.size(), t.spalten.size()) << t.name;
        for (size_t i = 0; i < spalten.size(); ++i) {
            const QString erwartet = QString::fromUtf8(t.spalten[i]);
            // Splits at the first colon: "ID:Counter" gives the column "ID" and the type
            // "Counter".
            const QString spalte = erwartet.section(QLatin1Char(':'), 0, 0);
            const QString typ = erwartet.section(QLatin1Char(':'), 1);
            EXPECT_EQ(spalten[i].name, spalte) << t.name << " #" << i + 1;
            EXPECT_EQ(spalten[i].typ, erwarteterSqlTyp(typ)) << t.name << "." << spalte.toStdString();
            // Checked in both directions: a counter column is the primary key, and a column of
            // another type must not be part of one.
            EXPECT_EQ(spalten[i].pk, typ == QLatin1String("Counter")) << t.name << "." << spalte.toStdString();
        }
    }
    QStringList vorhanden = db.tabellen();
    // SQLite creates this table itself for AUTOINCREMENT counters, so the expected layout does not
    // list it.
    vorhanden.removeAll(QStringLiteral("sqlite_sequence"));
    // Lists compare position by position, so both are sorted. The comparison also catches a table
    // that exists but is not expected.
    tabellen.sort();
    vorhanden.sort();
    EXPECT_EQ(vorhanden, tabellen);
    EXPECT_EQ(spaltenLesen(db, QStringLiteral("Stammdaten")).size(), 101u);
    EXPECT_EQ(spaltenLesen(db, QStringLiteral("Lohnkonten")).size(), 156u);
    EXPECT_EQ(spaltenLesen(db, QStringLiteral("Firmenstammdaten")).size(), 56u);
}

TEST_F(OrdnerSchemaTest, TextspaltenNehmenLeerenTextUndHoechstensIhreLaenge)
{
    // For every Text(n) column of every table: the empty text and n characters are stored, n + 1
    // characters are refused. Memo columns take any length.
    Datenbank db(m_pfad);
    db.ausfuehren(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // One transaction spans all the inserts. A refused insert does not end it: by default SQLite
    // undoes just the failing statement.
    Transaktion t(db);
    for (const auto& tab : erwartetesOrdnerSchema()) {
        const QString tabelle = QString::fromUtf8(tab.name);
        for (const char* s : tab.spalten) {
            const QString spalte = QString::fromUtf8(s).section(QLatin1Char(':'), 0, 0);
            const QString typ = QString::fromUtf8(s).section(QLatin1Char(':'), 1);
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(Bezeichner(tabelle), Bezeichner(spalte));
            if (typ == QLatin1String("Memo")) {
                EXPECT_NO_THROW(db.ausfuehren(sql, {QString(5000, QLatin1Char('m'))})) << s;
                continue;
            }
            const int n = textGroesse(typ);
            // Types without a text size have no length to test.
            if (n == 0)
                continue;
            // Empty but not null: a null QString would be bound as NULL, and the empty text would
            // go untested.
            EXPECT_NO_THROW(db.ausfuehren(sql, {QString(QLatin1String(""))})) << s;
            // With n = 5 this is 10 bytes in UTF-8, so a limit that counted bytes would refuse it.
            EXPECT_NO_THROW(db.ausfuehren(sql, {QString(n, QChar(0x00E4))})) << s;  // "ä": characters, not bytes
            EXPECT_THROW(db.ausfuehren(sql, {QString(n + 1, QLatin1Char('x'))}), DatenbankFehler) << s;
        }
    }
    // length(NULL) is NULL, so rows inserted for other columns do not count. The single hit shows
    // that the empty text was stored as text.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Sonstiges WHERE length(Firmenbuchnummer) = 0")).toInt(), 1);
}

TEST_F(OrdnerSchemaTest, IndizesWieVorgegeben)
{
    Datenbank db(m_pfad);
    struct Fall {
        const char* tabelle;
        QStringList spalten;  // indexed columns besides the counter ID, which is the row id; "A,B" over two
    };
    // Each list must be written in sorted order, since the columns found are sorted before the
    // comparison. An empty list demands that the table has no index besides its counter's.
    const std::vector<Fall> faelle = {
        {"Stammdaten", {"Betrieb", "DNNummer", "Zuname"}},
        // the year's firms are read from the index on year and firm alone
        // one employee's accounts and slips of a month are read by the employee's key, one month of
        // every employee by month and year
        {"Lohnkonten", {"Betrieb", "DNNummer", "DNNummer,Jahr,Monat", "Jahr", "Jahr,Betrieb", "Monat,Jahr", "StammdatenID,Jahr,Monat"}},
        {"Abrechnungen", {"DNNummer,Jahr,Monat", "Jahr", "Monat"}},
        {"Zeiten", {"DNNummer", "DNNummer,Jahr,Monat", "Jahr", "Lohnart", "Monat"}},
        {"Kostenträger", {"Nummer"}},
        {"DiverseDaten", {"Art"}},
        {"Krankenscheine", {}},
        {"Firmenstammdaten", {}},
        {"Lohnarten", {}},
        {"Buchungsgrundlage", {}},
        {"DBVersion", {}},
        {"AvisoDienstnehmer", {}},
        {"Arbeitsstaetten", {}},
        {"Schwerarbeitszeiten", {}},
        {"Sonstiges", {}},
    };
    for (const auto& f : faelle) {
        QStringList spalten;
        for (const auto& [name, spalte] : indizesLesen(db, QString::fromUtf8(f.tabelle))) {
            // The name follows from table and columns: "Jahr,Betrieb" on Lohnkonten must be called
            // "Lohnkonten_Jahr_Betrieb". replace() changes its string in place, hence the copy.
            EXPECT_EQ(name, QString::fromUtf8(f.tabelle) + QLatin1Char('_') + QString(spalte).replace(QLatin1Char(','), QLatin1Char('_')));
            spalten << spalte;
        }
        spalten.sort();
        EXPECT_EQ(spalten, f.spalten) << f.tabelle;
    }
    // No index is unique: two equal rows are accepted where there is no key.
    db.ausfuehren(QStringLiteral("INSERT INTO \"Kostenträger\" (Nummer, Bezeichnung) VALUES (5, 'a'), (5, 'a')"));
    db.ausfuehren(QStringLiteral("INSERT INTO Abrechnungen (DNNummer, Jahr, Monat) VALUES (1, 2010, 1), (1, 2010, 1)"));
    db.ausfuehren(QStringLiteral("INSERT INTO Lohnarten (LohnartID) VALUES (1)"));
    db.ausfuehren(QStringLiteral("INSERT INTO Firmenstammdaten (ID) VALUES (1)"));
    // One row with this number was there before the insert, so two now share it; a key on the
    // column would have refused the second.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnarten WHERE LohnartID = 1")).toInt(), 2);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Firmenstammdaten WHERE ID = 1")).toInt(), 2);
}

TEST_F(OrdnerSchemaTest, ZaehlerNummerierenAufsteigendOhneWiederverwendung)
{
    Datenbank db(m_pfad);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT MAX(ID) FROM Buchungsgrundlage")).toInt(), 300);
    // Removing the highest row tells the two kinds of counter apart: a plain row id would continue
    // from 299 and give 300 again, while AUTOINCREMENT remembers 300 and gives 301.
    db.ausfuehren(QStringLiteral("DELETE FROM Buchungsgrundlage WHERE ID = 300"));
    db.ausfuehren(QStringLiteral("INSERT INTO Buchungsgrundlage (Kontonummer) VALUES (0)"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT MAX(ID) FROM Buchungsgrundlage")).toInt(), 301);
    // Counters run per table, so the first row here gets 1 whatever Buchungsgrundlage has reached.
    db.ausfuehren(QStringLiteral("INSERT INTO Arbeitsstaetten (Ort) VALUES ('Wien')"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT ID FROM Arbeitsstaetten")).toInt(), 1);
}

TEST_F(OrdnerSchemaTest, NurDieSechsN25SpaltenHabenDenVorgabewertNull)
{
    Datenbank db(m_pfad);
    db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer) VALUES (9900)"));
    Abfrage a(db, QStringLiteral("SELECT * FROM Lohnkonten"));
    a.ausfuehren();
    ASSERT_TRUE(a.naechste());
    const QSqlRecord rec = a.q().record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString n = rec.fieldName(i);
        // These two columns hold values without any default: the counter and the number just
        // inserted.
        if (n == QLatin1String("ID") || n == QLatin1String("DNNummer"))
            continue;
        if (n.startsWith(QLatin1String("N25"))) {
            // The null check is needed beside the value check, because NULL also converts to 0.0.
            EXPECT_FALSE(a.wert(i).isNull()) << n.toStdString();
            EXPECT_EQ(a.wert(i).toDouble(), 0.0) << n.toStdString();
        } else {
            EXPECT_TRUE(a.wert(i).isNull()) << n.toStdString();
        }
    }
}

TEST_F(OrdnerSchemaTest, LoeschenEinesDienstnehmersLoeschtSeineLohnkonten)
{
    Datenbank db(m_pfad);
    db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (StammdatenID, DNNummer, Monat) VALUES (1, 9900, 1), (1, 9900, 2), (2, 9901, 1)"));
    // A NULL reference satisfies the foreign key, so this row belongs to no employee and must
    // outlive the deletions below.
    db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (StammdatenID, DNNummer) VALUES (NULL, 1)"));
    // A row that refers to no employee is refused.
    EXPECT_THROW(db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (StammdatenID) VALUES (999)")), DatenbankFehler);
    // Four rows become three. Deleting an account must not reach back to its employee, so
    // Stammdaten keeps its 28 rows.
    db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten WHERE StammdatenID = 2"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Stammdaten")).toInt(), 28);
    db.ausfuehren(QStringLiteral("DELETE FROM Stammdaten WHERE ID = 1"));
    // The cascade takes both rows of employee 1, which leaves one of the three: the row with the
    // NULL reference.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten")).toInt(), 1);
    EXPECT_TRUE(db.wert(QStringLiteral("SELECT StammdatenID FROM Lohnkonten")).isNull());
}

TEST_F(OrdnerSchemaTest, TabelleZweimalAnlegenScheitertOhneAenderung)
{
    Datenbank db(m_pfad);
    EXPECT_THROW(TabelleStammdatenAnlegen(db), DatenbankFehler);
    EXPECT_THROW(TabelleSonstigesAnlegen(db), DatenbankFehler);
    EXPECT_THROW(BeziehungStammdatenLohnkontenAnlegen(db), DatenbankFehler);
    // Unchanged rows and columns show that the failed calls did not replace the existing table.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Stammdaten")).toInt(), 28);
    EXPECT_EQ(spaltenLesen(db, QStringLiteral("Stammdaten")).size(), 101u);
}

TEST_F(OrdnerSchemaTest, FeldAnfuegenUndFeldVorhanden)
{
    Datenbank db(m_pfad);
    TabellenDefinition tdf(QStringLiteral("Probe"));
    FeldAnfuegen(tdf, QStringLiteral("ID"), dbLong, 0);
    tdf.zaehlerSetzen(QStringLiteral("ID"));
    tdf.indexAnfuegen(QStringLiteral("ID"), QStringLiteral("ID"), true);
    FeldAnfuegen(tdf, QStringLiteral("Größe"), dbText, 5);
    FeldAnfuegen(tdf, QStringLiteral("Zahl"), dbInteger, 0);
    FeldAnfuegen(tdf, QStringLiteral("MitVorgabe"), dbDouble, 0, QVariant(0));
    EXPECT_FALSE(db.tabelleVorhanden(QStringLiteral("Probe")));  // exists only once appended
    tdf.anfuegen(db);
    // Case is ignored, but "ß" is not equated with "SS": "GRÖSSE" misses the field "Größe", while
    // "GRÖßE" finds it.
    EXPECT_TRUE(FeldVorhanden(tdf, QStringLiteral("GRÖSSE")) == false);
    EXPECT_TRUE(FeldVorhanden(tdf, QStringLiteral("GRÖßE")));
    EXPECT_TRUE(FeldVorhanden(tdf, QStringLiteral("zahl")));
    db.ausfuehren(QStringLiteral("INSERT INTO Probe (\"Größe\") VALUES ('')"));
    EXPECT_TRUE(db.wert(QStringLiteral("SELECT Zahl FROM Probe")).isNull());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT MitVorgabe FROM Probe")).toDouble(), 0.0);
    // On an existing table the column is added at once, after the older ones.
    TabellenDefinition vorhanden = TabellenDefinition::ausDatenbank(db, QStringLiteral("Probe"));
    FeldAnfuegen(vorhanden, QStringLiteral("Neu"), dbText, 3);
    const auto spalten = spaltenLesen(db, QStringLiteral("Probe"));
    // ID, Größe, Zahl and MitVorgabe from the first definition, plus Neu.
    ASSERT_EQ(spalten.size(), 5u);
    EXPECT_EQ(spalten.back().name, QStringLiteral("Neu"));
    // The size limit holds for a column added later too: four characters exceed its three. The row
    // inserted above is needed, as an UPDATE that touches no row would check nothing.
    EXPECT_THROW(db.ausfuehren(QStringLiteral("UPDATE Probe SET Neu = 'abcd'")), DatenbankFehler);
}

} // namespace
