#pragma once
// The employee window's record: which employee the window holds, and how, kept in one place. Only
// the window's named steps change it: it is loaded (a stored employee, or a new one begun under his
// number), and it is given up (saved, or discarded) and the window starts anew. What the clerk
// types changes none of it: a number typed into "DN-Nr." names no other employee until a step loads
// him, and a save stores only under the number the record was loaded or begun as.
#include <QString>

namespace StammdatenSatz {

// Empty: no employee in the window. Loaded: a stored employee as he was loaded. Changed: a stored
// employee whose input differs from his load. New: an employee begun under a number not in use.
enum class Stand { Leer, Geladen, Geaendert, Neu };

class Satz {
public:
    // The step that loaded employee `nummer` (stored, or `neu`), with his name as the load left it
    // ("Zuname Vorname"; empty for a new one, whose name is the one typed).
    void Geladen(int nummer, bool neu, const QString& name);
    // The step that gave the record up (saved, discarded, the window started anew).
    void Geleert();

    // The state, `eingabeGeaendert` saying whether the input differs from the load.
    Stand Zustand(bool eingabeGeaendert) const;
    bool Leer() const { return m_nummer == 0; }
    bool Neu() const { return m_neu; }
    int Nummer() const { return m_nummer; }
    const QString& Name() const { return m_name; }

private:
    int m_nummer = 0;
    bool m_neu = false;
    QString m_name;
};

// The question before an employee changed since his load (or a new one) is given up: it names the
// number and name of the record in the window, never a number typed since. `getippterName` is the
// name typed for a new employee.
QString Frage(const Satz& satz, const QString& getippterName);

// Why a save under `feldNummer` (the number in "DN-Nr.") is refused; empty when it may store. The
// window stores under a number only the employee loaded as it, or the new one begun as it and still
// free (`nummerVergeben`: the number is in use by now).
QString SpeichernVerweigert(const Satz& satz, int feldNummer, bool nummerVergeben);

// Why a delete while "DN-Nr." holds `feldNummer` is refused; empty when it may delete. Deleted is
// only the stored employee the window loaded, and only while the field names him: never a number
// typed since.
QString LoeschenVerweigert(const Satz& satz, int feldNummer);

} // namespace StammdatenSatz
