#pragma once
// The municipal tax declaration as the tax portal takes it: one line of ISO-8859-1 text, the XML
// declaration followed by the root element, no blank between elements, CR LF at the end. The
// document is a pure function of the values below; the window gathers them (the yearly bases of
// the chosen tax number, the firm, the withdrawals) and writes the bytes through a temporary file.
//
// Every value goes through XMLElement, which escapes "&", "<" and ">": the names are filtered to
// harmless characters today, but a value that slipped through unfiltered must not break the file.
// A character outside ISO-8859-1 becomes a numeric character reference.
#include "monthend/Kommunalsteuererklaerung.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace KommunalsteuerXml {

// 1 the yearly declaration, 2 the declaration on closing the only plant.
inline constexpr int kKommSt1 = 1;
inline constexpr int kKommSt2 = 2;

struct Gemeinde {
    int kennziffer = 0;
    QString plz;
    QString name;         // as in the firm data; filtered when written
    double bemessung = 0; // the yearly base at the tax number's position
};

struct Rueckziehung {
    QString kennziffer;  // as entered (formatted "00000" when written)
    QString plz;
    QString name;
};

struct Erklaerung {
    int art = kKommSt1;
    QString absender;         // nine digits: the bureau's or the firm's tax identifier
    int64_t paketnummer = 0;
    QDate ausstellungsdatum;
    QString firmenname;       // raw; the customer text is made from it
    QString fastnr;           // the firm's nine digits
    int jahr = 0;
    int monatSchliessung = 0; // KOMMST2
    std::vector<Gemeinde> gemeinden;        // declared, ascending by code
    std::vector<Rueckziehung> rueckziehungen;
    int satz = 3;             // municipal tax rate in percent
};

// Cents (halves to the even neighbour) as "1234.56", ".05", ".00".
QString BetragXML(double betrag);
// The firm name upper case, only "+" to "Z" without "<", "=", ">", blank, "Ä", "Ü", "Ö", "ß";
// cut to 20 characters after filtering.
QString Kundeninfo(const QString& firmenname);
// Tax office "00" followed by tax number "0000000".
QString Steuerkennung(int finanzamt, int64_t steuernummer);
QString ArtText(int art);

// The document text without the closing CR LF.
QString Text(const Erklaerung& e);
// The file's bytes: ISO-8859-1 (characters beyond as "&#n;"), CR LF at the end.
QByteArray Bytes(const QString& text);

// The municipalities a declaration lists. KOMMST1: every code with a base above 0 and every code of
// `gelisteteCodes` with a base of exactly 0, ascending; a negative base is left out. KOMMST2: without
// withdrawals the chosen code when its base is above 0; with withdrawals none.
// `stamm(code)` gives the code's postcode and name.
struct Stammangaben {
    QString plz;
    QString name;
};
std::vector<Gemeinde> ErklaerteGemeinden(const Kommunalsteuererklaerung::Jahresbemessung& j, int position, int art,
                                         const std::vector<int>& gelisteteCodes, int gewaehlterCode,
                                         bool mitRueckziehungen,
                                         const std::function<Stammangaben(int)>& stamm);

// The installation's package number ("Paketnummer_Kommst" in the installation's section): read,
// increased and stored before anything is written; it counts on past 32767. Throws when it cannot
// be stored.
int64_t PaketnummerVergeben(const QString& abschnitt);

// Writes the bytes through the one writer (complete beside `ziel`, then renamed into place); a
// failure leaves `ziel` as it was and throws Pfade::Dateifehler with the disk's number.
void DateiSchreiben(const QString& ziel, const QByteArray& bytes);

} // namespace KommunalsteuerXml
