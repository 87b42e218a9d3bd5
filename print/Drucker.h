#pragma once
// The print control every window of the program places (as a rule under the name "dru"): the
// program's face of the printer control. It draws, previews and measures exactly as OrvDrucker
// does, with two differences of its own: the page measures and font metrics it takes from a
// printer are kept in memory for the control's life (no record files), and a printer that cannot
// take a job is offered for a retry before the job starts ("Achtung", Retry/Cancel; Cancel makes
// Beginn return false and leaves no job open). Code written against OrvDrucker& takes it as it is.
#include "Steuerelemente/OrvDrucker.h"

class Drucker : public OrvDrucker {
    Q_OBJECT
public:
    explicit Drucker(QWidget* eltern = nullptr);
};
