#pragma once
// What a window's help pane needs of the help: the extended topic of F1, the printout of F10, the
// figure referenced at the caret and closing the figure viewer. The help lies above the windows'
// framework (its own windows are built with it), so it registers these services once at the start
// (basHilfeLohn::HilfeVerbinden). Without them a pane shows no extended text, prints nothing and
// finds no figure.
#include <QString>
#include <cstdint>
#include <functional>

class QTextEdit;

namespace basLohn {

struct HilfeDienste {
    // The topic as rich text in `text`.
    std::function<void(uint8_t kapitel, uint8_t abschnitt, uint8_t thema, QString& text)> hilfetextHolen;
    // Prints the pane's text; what it had to load for that it unloads again.
    std::function<void(QTextEdit* box)> hilfeboxDrucken;
    // Shows the figure referenced at the caret; true when there was one.
    std::function<bool(QTextEdit* box)> abbildungZeigen;
    // Closes the figure viewer when it is open.
    std::function<void()> abbildungSchliessen;
};

void HilfeDiensteSetzen(HilfeDienste dienste);
const HilfeDienste& Hilfe();

} // namespace basLohn
