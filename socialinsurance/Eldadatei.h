#pragma once
// The exchange file for the social-insurance data collection: fixed-width records, one segment
// per receiver and record class, each a header ("00"), the data records and a trailer ("99"),
// every record followed by CR LF, in Windows-1252. Built as a whole from the rows the send window
// lists; the result also says, per written row, what becomes of it in the outbox afterwards
// (marked sent or deleted).
#include "socialinsurance/Datenausgabe.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace Eldadatei {

// Who sends, and the stamp of the file.
struct Absender {
    QString name, strasse, plz, ort, telefon;
    int32_t dvrNummer = 0;          // the current firm's, or the data processor's
    int32_t dvrNummerFirma1 = 0;    // firm 1's (records to the tax office), or the data processor's
    // The data processor's numbers in the wage-slip and identification records (filled whenever
    // the data processor's record holds them).
    int32_t dvFinanzamt = 0;
    int32_t dvSteuernummer = 0;
    int32_t dvDVRNummer = 0;
};

struct Vorgaben {
    Absender absender;
    QDate erstelldatum;          // null: "00000000"
    QString erstellzeit;         // "hh:mm" as typed
    bool testmodus = false;      // "TM" instead of "DM"
    QString softwarekennung;     // 70 characters
};

// The send window's creation time and date, as the header takes them. Why a key typed into the
// time is not one of it (only digits and the colon are), empty when it is.
QString ErstellzeitTasteGrund(QChar taste);
// Why a time text is not taken: a key that is no part of a time, an hour above 23 or a minute
// above 59 (named as such), then the form "hh:mm" (five characters); empty when it is taken.
QString ErstellzeitZeichenGrund(const QString& text);
QString ErstellzeitGrund(const QString& text);
// Why a creation date is not taken (none, or before the payroll year); empty when it is.
QString ErstelldatumGrund(const QDate& datum, int abrechnungsjahr);

// "Orv-Lohn " and the program version, blank-padded to 70 characters.
QString Softwarekennung(const QString& programmversion);
// The sender from the context: the data processor when one is active, else the current firm (row
// 21 when no firm is chosen).
Absender AbsenderAusKontext();

// ---- The records (without CR LF)
// The 20-character prefix.
QString Satzvorspann(const QString& satzart, int laufnummer, int32_t absender, const QString& empfaenger);
QString Vorsatz(const Vorgaben& v, const basKrankenkassen::MeldungsklasseDaten& klasse, const QString& empfaenger);
QString Nachsatz(int laufnummer, int32_t absender, const QString& empfaenger, int laenge);
// A blank identification record with the zeros of its number fields.
QString IdentifikationssatzVorbelegen();
// `liste`: the employer list (tax office, tax number, name, street, postcode, town, year, count,
// telephone, fax); `anzahl`: the number of wage slips of the block.
QString Identifikationssatz(const Vorgaben& v, const QStringList& liste, int anzahl, const QString& vorspann);
// "L1" or "W1": the prefix, the 980 characters of the slip (or fewer for a short last piece) and
// the data processor's fields. `dvrBehalten`: a leaver's slip keeps its stored DVR number when the
// data processor has none.
QString Lohnzettelsatz(const Vorgaben& v, const QString& lohnzettel, const QString& vorspann, bool dvrBehalten);

struct Ergebnis {
    QByteArray bytes;
    std::vector<Datenausgabe::Aenderung> aenderungen;  // per written row, in the order written
    int geschriebeneZeilen = 0;
};

// The file from the listed rows (in list order); rows already sent are skipped. A leaver's wage
// slip (class 6) without its employer list (tax office, tax number, name, year) is refused with
// OrvMeldung: no file is made.
Ergebnis Erstellen(const std::vector<Datenausgabe::Zeile>& zeilen, const Vorgaben& v);
// What the run does to a row after writing it.
Datenausgabe::Aenderung NachDemSenden(const Datenausgabe::Zeile& z);

} // namespace Eldadatei
