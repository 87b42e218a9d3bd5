#pragma once
// What the tests of the payroll run window share: ordinary employees made from the sample rows, the
// folder's tables read into the globals, as a folder is opened before the window, and the window
// opened as the user finds it.
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <QApplication>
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

// Runs the events an action has left behind (focus changes, the handlers the window defers), in
// `runden` passes.
inline void Ereignisse(int runden)
{
    for (int i = 0; i < runden; ++i)
        QApplication::processEvents();
}

// The window shown as the active one, then the focus put into the name field.
inline void ImNamensfeldOeffnen(frmAbrechnung& f, int runden)
{
    f.show();
    QApplication::setActiveWindow(&f);
    Ereignisse(runden);
    f.txtZuname->setFocus();
    Ereignisse(runden);
}

} // namespace orvtest
