// What the opening of a folder asks of the data layer on a complete, stamped file: the check of
// tables and indexes and the load of the firm settings with the version stamp write nothing, so
// an opening needs no write lock and goes on while another station writes.
#include "Testdatenbanken.h"
#include "DatenTestHilfen.h"

#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/basFirmenstammdaten.h"

using namespace datentest;
using namespace basDatenbanken;

namespace {

class OrdnerLesenOhneSchreibenTest : public DatenTest {
protected:
    void SetUp() override
    {
        DatenTest::SetUp();
        m_pfad = DatenbankenFuerTestAnlegen(arbeitsverzeichnis());
    }
    // The data layer's part of an opening.
    void lesen()
    {
        Datenbank db(m_pfad);
        FehlendeTabellenAnlegen(db);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    QString m_pfad;
};

} // namespace

TEST_F(OrdnerLesenOhneSchreibenTest, GestempelteDateiWirdOhneSchreibsperreGelesen)
{
    lesen();  // the first opening stamps the program version
    {
        Datenbank andereStation(m_pfad);
        andereStation.ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_NO_THROW(lesen());
        andereStation.ausfuehren(QStringLiteral("ROLLBACK"));
    }
    // Another revision is stamped again.
    {
        Datenbank db(m_pfad);
        db.ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammRevision\" = ?"), {int(kRevision) - 1});
    }
    lesen();
    Datenbank db(m_pfad);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammRevision\" FROM \"DBVersion\"")).toInt(), kRevision);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"ProgrammVersion\" FROM \"DBVersion\"")).toString(),
              QString::number(kHauptversion) + QString::number(kNebenversion));
}
