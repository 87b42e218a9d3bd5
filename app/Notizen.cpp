/*
 * Moves the notes between the folder database and the global arrays, and prints one of them.
 * Speichern takes its texts from those arrays, so the caller must have put the edits there first;
 * its argument only says which entries to write.
 */
#include "app/Notizen.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "print/basDrucker.h"

namespace Notizen {

namespace {
// Returned by reference, so that setter and getter share the one value.
double& nachlauf()
{
    static double sekunden = 1;
    return sekunden;
}
} // namespace

void Laden()
{
    Datenbank db(gVerbindungOrdnerDB);
    basFirmenstammdaten::NotizenLaden(db);
}

bool Speichern(const Auswahl& geaendert)
{
    bool etwas = false;
    for (bool g : geaendert)
        etwas = etwas || g;
    // With no tab marked, the database is not even opened, and this counts as success.
    if (!etwas)
        return true;
    // A refused lock throws its message: nothing is written and the window keeps the text.
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang t(db);
    for (int i = 0; i < kRegister; ++i)
        if (geaendert[size_t(i)])
            basFirmenstammdaten::NotizSpeichern(db, i + 1, gNotizen[size_t(i)], gNotizenBeschriftung[size_t(i)]);
    t.bestaetigen();
    return true;
}

bool DruckStarten(OrvDrucker& dru)
{
    uint8_t darstellung = 0;
    return basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung, 0, 0);
}

// Needs a job begun by DruckStarten; Ende comes last because it closes that job.
void Drucken(OrvDrucker& dru, const QString& beschriftung, const QString& rtf)
{
    dru.setCurrentX(20);
    dru.setCurrentY(18);
    dru.setFontSize(12);
    dru.setFontBold(true);
    dru.PPrint(QStringLiteral("Register: ") + beschriftung);
    dru.setFontBold(false);
    dru.RTFPrint(rtf, 20, 26, 20, 20, 20);
    dru.Ende();
}

void NachlaufSetzen(double sekunden) { nachlauf() = sekunden; }
double Nachlauf() { return nachlauf(); }

} // namespace Notizen
