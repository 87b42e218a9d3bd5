#pragma once
// A figure shown by the help's figure look-up: the picture database of the test, and the figure
// window's service recorded (the window itself lies above this layer).
#include "Bilderdatenbank.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Abbildungen.h"
#include "help/Programmbeschreibung.h"

#include <QImage>
#include <QString>

namespace orvtest {

struct Figurbeobachter {
    explicit Figurbeobachter(const QString& verzeichnis)
    {
        BilderdatenbankAnlegen(verzeichnis, {{1011}});
        Abbildungen::VerzeichnisseSetzen(verzeichnis, verzeichnis);
        gSupportverzeichnisDa = 0;
        Programmbeschreibung::FensterdiensteSetzen({nullptr, nullptr,
                                                    [this](int32_t n, const QImage&) {
                                                        gezeigt = n;
                                                        gGrafikOffen = -1;
                                                    },
                                                    [this] { gezeigt = 0; }});
    }
    ~Figurbeobachter()
    {
        Programmbeschreibung::FensterdiensteSetzen({});
        Abbildungen::VerzeichnisseSetzen({}, {});
    }
    Figurbeobachter(const Figurbeobachter&) = delete;
    Figurbeobachter& operator=(const Figurbeobachter&) = delete;
    int32_t gezeigt = 0;
};

} // namespace orvtest
