#pragma once
// What the tests of the payroll run window share: ordinary employees made from the sample rows and
// the folder's tables read into the globals, as a folder is opened before the window.
#include "Testdienstnehmer.h"

#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <gtest/gtest.h>

namespace orvtest {

// Sample employee `muster` stored as the ordinary employee `nummer`, under the last name `zuname`
// and in the firm `betrieb` (the sample's own without them).
inline void DienstnehmerAusMuster(Datenbank& db, int nummer, int muster, const char* zuname = nullptr, int betrieb = 0)
{
    std::optional<StammdatenZeile> s = Musterzeile(db, muster);
    ASSERT_TRUE(s.has_value()) << "sample " << muster;
    s->DNNummer = nummer;
    if (zuname)
        s->Zuname = QString::fromUtf8(zuname);
    if (betrieb)
        s->Betrieb = betrieb;
    ASSERT_GT(StammdatenZeilen::Einfuegen(db, *s), 0) << "employee " << nummer;
}

// The firms, the statutory values of the year, the employees and the pay types of the folder.
inline void OrdnerLesen(Datenbank& db)
{
    basFirmenstammdaten::FirmenstammdatenLaden(db);
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basStammdaten::StammdatenEinlesen(db);
    basLohnarten::LohnartenLaden(db);
}

} // namespace orvtest
