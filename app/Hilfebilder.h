#pragma once
// The windows as the help figures show them: every registered window opened as the menu opens it
// (in each open mode that has a topic of its own), on each page of its tab control on which F1
// shows another topic, and the picture of one such view. The figure writer (orv_lohnbilder) plans
// the figures from these views (help/Abbildungsquellen) and stores the pictures.
#include "help/Abbildungsquellen.h"

#include <QImage>
#include <vector>

namespace Hilfebilder {

// Every view of every registered window with a help topic of its own, in the order of the window
// names; each window is closed again (without its closing questions).
std::vector<Abbildungsquellen::Ansicht> AnsichtenSammeln();

// The picture of the window in the view's open mode and on its page; a null image when the window
// does not open.
QImage Abgreifen(const Abbildungsquellen::Quelle& quelle);

} // namespace Hilfebilder
