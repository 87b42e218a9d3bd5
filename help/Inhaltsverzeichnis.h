#pragma once
// The table of contents of the help browser and its full-text search, as plain data and functions
// (the window in help/Fenster shows and collects).
//
// Eleven choices each fill up to ten section buttons; a section lists its topic titles, and the
// row of a title is the topic number of its key (chapter of the choice, section, row).
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Inhaltsverzeichnis {

constexpr int kAbschnitte = 10;
constexpr int kThemen = 21;        // topics 0 to 20 of a section
constexpr int kTrefferGrenze = 100;  // the search stops after hit 101

struct Abschnitt {
    QString beschriftung;  // "" = the button stays without caption and disabled
    QStringList titel;     // in list order
};

struct Auswahl {
    QString knopf;         // control name, "optAllgemeines"
    QString beschriftung;  // "&Allgem."
    int kapitel = 0;       // chapter of the help text store
    std::array<Abschnitt, kAbschnitte> abschnitte;
};

// The eleven choices in button order (chapters 0 to 10).
const std::array<Auswahl, 11>& Auswahlen();

// The note the law choice shows in place of a text: the law texts are not part of the program
// description.
QString GesetzestextHinweis();

struct Treffer {
    QString titel;
    int kapitel = 0, abschnitt = 0, thema = 0;
    QString schluessel() const;  // "k#s#t#", as the hit-key list holds it
};

struct Suchergebnis {
    std::vector<Treffer> treffer;
    bool grenzeErreicht = false;  // stopped right after the 101st hit
};

// Full-text search over the raw texts of chapters 0 to 9, sections 0 to 9, topics 0 to 20: a hit
// when the upper-cased raw text holds the upper-cased term and its first "$" stands at position 2
// or later (1-based); its title is the text before that "$". Stops as soon as there are more than
// 100 hits. The term must already have 3 or more characters (the window checks).
Suchergebnis Suchen(const QString& begriff);

} // namespace Inhaltsverzeichnis
