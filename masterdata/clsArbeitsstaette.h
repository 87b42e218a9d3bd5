#pragma once
// One workplace of the folder (a row of `Arbeitsstaetten`): the address at which a firm's
// employees work, with the municipality code and the political municipality (or the state, abroad).
// Firm rows, employees and advance registrations point to a workplace by its `ID`.
//
// Two ways to use it:
// - a list: `ArbeitsstaettenLesen()` gives every workplace, ordered by postcode (or read the rows
//   yourself and call `LesenAusRS` on an object per row);
// - one workplace: `setID(n)` loads row n. A number of 0 or below, or one without a row, leaves the
//   object as it was, its `ID` included.
//
// The object holds no connection between its operations. The municipality code is text here and a
// number in the table: a stored 0 reads as the empty text.
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

class Abfrage;
class DatenbankFehler;

class clsArbeitsstaette {
public:
    // Fills every field from the current row of `rs` (a query over `Arbeitsstaetten` with all its
    // columns) and does not move it. Errors (a column missing) are thrown to the caller.
    void LesenAusRS(const Abfrage& rs);
    // Writes the address fields into the row `id`, or into a new row when there is none (the
    // database gives it the next number; the object keeps its `ID`, so a new object saved twice
    // makes two rows). The municipality code is stored as the number of its leading digits (blanks
    // skipped; none: 0). An error shows the file-error message and leaves the table as it was.
    void Speichern(int32_t& id);
    // Deletes the row `id`. No row with that number is an error like any other: the file-error
    // message, nothing changed. References are the caller's check (ArbeitsstaetteLoeschen).
    void Loeschen(int32_t& id);

    int32_t ID() const { return m_id; }
    // A value above 0 loads that row; any other value does nothing. A load that fails shows the
    // file-error message and leaves the fields filled so far.
    void setID(int32_t lvNewValue);

    const QString& Strasse() const { return m_strasse; }
    void setStrasse(const QString& wert) { m_strasse = wert; }
    const QString& HausnummerVon() const { return m_hausnummerVon; }
    void setHausnummerVon(const QString& svNewValue) { m_hausnummerVon = svNewValue; }
    const QString& HausnummerBis() const { return m_hausnummerBis; }
    void setHausnummerBis(const QString& svNewValue) { m_hausnummerBis = svNewValue; }
    // The last six take any value that converts to text.
    const QString& Stiege() const { return m_stiege; }
    void setStiege(const QVariant& vNewValue) { m_stiege = vNewValue.toString(); }
    const QString& TuerTop() const { return m_tuerTop; }
    void setTuerTop(const QVariant& vNewValue) { m_tuerTop = vNewValue.toString(); }
    const QString& PLZ() const { return m_plz; }
    void setPLZ(const QVariant& vNewValue) { m_plz = vNewValue.toString(); }
    const QString& Ort() const { return m_ort; }
    void setOrt(const QVariant& vNewValue) { m_ort = vNewValue.toString(); }
    const QString& Gemeindekennziffer() const { return m_gemeindekennziffer; }
    void setGemeindekennziffer(const QVariant& vNewValue) { m_gemeindekennziffer = vNewValue.toString(); }
    const QString& PolitischeGemeinde() const { return m_politischeGemeinde; }
    void setPolitischeGemeinde(const QVariant& vNewValue) { m_politischeGemeinde = vNewValue.toString(); }

private:
    void laden(int32_t id);

    int32_t m_id = 0;
    QString m_strasse, m_hausnummerVon, m_hausnummerBis, m_stiege, m_tuerTop, m_plz, m_ort;
    QString m_gemeindekennziffer, m_politischeGemeinde;
};

// Every workplace of the open folder (gVerbindungOrdnerDB), ordered by postcode. Errors of the
// database are thrown (DatenbankFehler) for the caller's handler.
std::vector<clsArbeitsstaette> ArbeitsstaettenLesen();

// The number the file-error message (basHardwareinformationen::DateifehlerMelden) shows for an
// error of the database while a workplace is read or written.
int16_t ArbeitsstaetteFehlernummer(const DatenbankFehler& f);

// The municipality code as the table stores it: the number of the text's leading digits after any
// blanks, 0 for none. A number beyond the column's range throws DatenbankFehler.
int32_t GemeindekennzifferAlsZahl(const QString& text);
