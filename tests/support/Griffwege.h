#pragma once
// The held working directory's name parted from its handle, as the user does who renames the
// directory and puts a copy of it back under its name: what the program then reads or changes by the
// name lands in the copy, what it reaches through the handle in the held directory.
#include <QString>

namespace orvtest {

// Holds the working directory of the test (gArbeitsverzeichnis) as the start holds it, by the same
// call: from then on the program reaches every name in it through that handle, and the trap for a
// name walked notes what still goes by the name. False when it may not be held.
bool ArbeitsverzeichnisWieDerStartHalten();

class GetrennterGriff {
public:
    // Holds `verzeichnis` (with its final "/") as a start does, then renames it to "<name>.gehalten"
    // and puts a copy of everything in it at the name (the trap for a name walked set aside meanwhile).
    explicit GetrennterGriff(const QString& verzeichnis);
    // Lets the directory go and removes the held one; where a directory was held before, holds the
    // name again (the copy that stands there now).
    ~GetrennterGriff();
    GetrennterGriff(const GetrennterGriff&) = delete;
    GetrennterGriff& operator=(const GetrennterGriff&) = delete;

    // The held directory under its new name, with "/"; empty when it could not be parted.
    const QString& gehalten() const { return m_gehalten; }

private:
    QString m_name;
    QString m_gehalten;
    bool m_vorherGehalten = false;
};

} // namespace orvtest
