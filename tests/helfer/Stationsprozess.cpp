// A station of its own process for the tests of the station files: it works in the working
// directory and folder given as arguments and obeys one command per line on its standard input,
// answering each with one line:
//   anmelden   registers (the folder opening's step) and answers the record number
//   zaehlen    answers the stations registered in the folder
//   sperren    takes the folder's write lock: "J", or "N" when another station keeps it
//   freigeben  gives the write lock back: "ok"
//   abmelden   unregisters (the main window's end): "ok"
//   ausleihen M  saves one leasing record of month M of 2010 (municipality key 1010111, M x 100
//              cents) into the folder's database as closing the municipality window does: "ok", or
//              "fehler" and the error's text
//   verschieben moves every row of 2010 from municipality key 1010111 to 1010222 as the
//              municipality window does: "ok" and the rows changed, or "fehler" and the error's text
//   anlegen    creates the folder's database of 2010: "ok", or "fehler" and the error's text; with ORV_HALTEN_BEI set to a named point
//              of the creation ("Anlegen:Stammdaten"), it answers "halt" there and waits for a line
//              first, so that a test can end it in the middle of its write
// The end of the input ends the process normally. Arguments: working directory (with a trailing
// "/"), folder number, today's date (yyyy-MM-dd).
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "monthend/Personalausleihungen.h"
#include "monthend/Zugehoerigkeiten.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <iostream>
#include <string>

namespace basDatenbanken {

void Haltepunkt(const QString& stelle)
{
    if (stelle != qEnvironmentVariable("ORV_HALTEN_BEI"))
        return;
    std::cout << "halt" << std::endl;
    std::string zeile;
    std::getline(std::cin, zeile);
}

} // namespace basDatenbanken

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 4) {
        std::cerr << "Aufruf: Stationsprozess Arbeitsverzeichnis Ordner Datum\n";
        return 2;
    }
    gArbeitsverzeichnis = argumente[1];
    gOrdner = static_cast<int16_t>(argumente[2].toInt());
    gBetrieb = 1;
    gDateipraefix = QStringLiteral("LohnE");
    vb::HeuteFestlegen(QDateTime(QDate::fromString(argumente[3], Qt::ISODate), QTime(10, 0)));
    basHardwareinformationen::ComputernameErmitteln();
    Stationsdateien::SperrwartenSetzen(1, 1, 10, 30);
    // A message is answered as Enter would; the answer of the command tells what happened.
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& a) { return vb::MsgBoxStandardantwort(a.stil); });

    std::string befehl;
    while (std::getline(std::cin, befehl)) {
        if (befehl == "anmelden") {
            basStart::StationAnmelden();
            std::cout << int(gStationsplatz) << std::endl;
        } else if (befehl == "zaehlen") {
            std::cout << int(basSubAllg::AngemeldeteImOrdner()) << std::endl;
        } else if (befehl == "sperren") {
            std::cout << (basSubAllg::OrdnerSperren(1) ? "J" : "N") << std::endl;
        } else if (befehl == "freigeben") {
            basSubAllg::OrdnerFreigeben();
            std::cout << "ok" << std::endl;
        } else if (befehl == "anlegen") {
            basStart::SchichtenVerbinden();
            gAbrechnungsjahr = 2010;
            try {
                basDatenbanken::OrdnerDBErstellen(gArbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(gOrdner, 2010));
                std::cout << "ok" << std::endl;
            } catch (const OrvFehler& f) {
                std::cout << "fehler " << f.text().toStdString() << std::endl;
            }
        } else if (befehl.rfind("ausleihen ", 0) == 0 || befehl == "verschieben") {
            gAbrechnungsjahr = 2010;
            gVerbindungOrdnerDB = gArbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(gOrdner, 2010);
            try {
                if (befehl == "verschieben") {
                    Datenbank db(gVerbindungOrdnerDB);
                    const auto r = Zugehoerigkeiten::Durchfuehren(
                        db, Zugehoerigkeiten::Gemeinde(2010, QStringLiteral("1010111"), QStringLiteral("1010222"), 0, 0, 0),
                        [](int) { return true; });
                    std::cout << "ok " << r.zeilen << std::endl;
                } else {
                    const int monat = std::stoi(befehl.substr(10));
                    Personalausleihungen::Speichern(monat, 2010, {},
                                                    {{monat, 2010, QStringLiteral("1010111"), qint64(monat) * 100, 0}},
                                                    [] { return true; });
                    std::cout << "ok" << std::endl;
                }
            } catch (const std::exception& f) {
                std::cout << "fehler " << basFehler::Fehlertext(f).toStdString() << std::endl;
            }
        } else if (befehl == "abmelden") {
            basStart::StationAbmelden();
            std::cout << "ok" << std::endl;
        } else {
            std::cout << "?" << std::endl;
        }
    }
    return 0;
}
