#pragma once
// Where each figure of the help texts is taken from when the picture database is written
// (orv_lohnbilder): a window of this program, grabbed on its page and in its open mode. The table
// help/Abbildungen.tsv names the window of a figure where the rule does not find it; every other
// figure is a picture of the window whose own F1 topic references it, else of a window whose topic
// lies in the same chapter and section (a window whose pages follow the sections of its chapter is
// grabbed on the page of the section), else in the same chapter. A figure that no window shows (the
// installation, the desktop) stays without a source and is named, so that the help says it is
// missing.
#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Abbildungsquellen {

struct Quelle {
    QString fenster;
    int seite = -1;      // the page of the window's tab control, -1 for the page it opens on
    int16_t modus = 0;   // gOeffnungsmodus at the opening
    bool operator==(const Quelle&) const = default;
};

struct Thema {
    uint8_t kapitel = 0, abschnitt = 0, thema = 0;
};

// The rows of the table's text: number, window, page and (optional) open mode, separated by tabs;
// empty lines and lines starting with "#" are skipped.
std::map<int, Quelle> TabelleLesen(const QString& text);

// The figure numbers a raw topic text references ("<Abb.8006>", also "<Abb. 401>").
std::set<int> Nummern(const QString& roh);

// A window (on a page, in an open mode) and the topic its F1 shows there.
struct Ansicht {
    Quelle quelle;
    Thema thema;
};

struct Plan {
    std::map<int, Quelle> quellen;  // every figure that a window shows
    std::set<int> ohneFenster;      // the figures of the texts that no window shows
};

// The source of every figure that the help texts reference (chapters 0 to 8; chapter 10 shows their
// topics): the table's row first, then the first view whose own topic references it, then the first
// view whose topic lies in the same chapter and section as the referencing topic, then the first of
// the same chapter. The views are taken in the order given.
Plan Planen(const std::map<int, Quelle>& tabelle, const std::vector<Ansicht>& ansichten);

} // namespace Abbildungsquellen
