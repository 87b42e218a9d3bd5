#pragma once
// The checks of the yearly municipal tax tab before a declaration is shown, printed or written,
// and the entry of a withdrawal; and the proposed name of the declaration file. Each check returns
// at its first failure with the message in the system's words and the field to focus (empty when
// none).
#include <QString>
#include <QStringList>
#include <map>

namespace KommunalsteuerEingaben {

struct Pruefung {
    bool ok = true;
    QString meldung;
    QString feld;  // object name of the field to focus, "" for none
    static Pruefung Fehler(const QString& meldung, const QString& feld = QString()) { return {false, meldung, feld}; }
};

struct Formularangaben {
    QStringList kennziffern;       // column 0 of the municipalities of the chosen tax number
    QStringList gemeindenamen;     // column 0 of the year's municipality rows
    int anzahlSteuernummern = 0;
    bool kommSt2 = false;
    QString monatSchliessung;
};
Pruefung EingabenPruefen(const Formularangaben& a);

// `erklaert`: the municipality codes the shown declaration lists, with their yearly base.
Pruefung RueckziehungenPruefen(bool kommSt2, const QStringList& rueckziehungen, const std::map<int, double>& erklaert);

// Only a plain name ending in ".XML": a name with a path separator is refused like a wrong ending.
Pruefung DateinamePruefen(const QString& dateiname);

Pruefung RueckziehungPruefen(const QStringList& rueckziehungen, const QString& kennziffer, const QString& plz,
                             const QString& gemeinde);

// The firm name's part of the file name: letters A to Z, digits, "Ä", "Ö", "Ü" and "ß" as written,
// at most nine.
QString Namensteil(const QString& firmenname);

struct Dateinamenangaben {
    QString firmenname;
    bool datenverarbeiter = false;
    double steuernummer = 0;
    int jahr = 0;
    bool kommSt2 = false;
    QString monatSchliessung;  // text of the closing month field
};
QString DateinameBilden(const Dateinamenangaben& a);

// The text helpers of the declaration file: one leaf element, its value with "&", "<" and ">"
// escaped (a value that was not filtered must not break the file), with a `type` attribute when
// `typ` is not blank.
QString XMLElement(const QString& name, const QString& wert, const QString& typ = QString());
// A municipality name as the declaration file carries it: upper case, only "A" to "Z", blank,
// "Ä", "Ü", "Ö", "ß", "-", "/" and "." ("Wr. Neustadt 2" -> "WR. NEUSTADT ").
QString GemeindenameBereinigen(const QString& text);

} // namespace KommunalsteuerEingaben
