/*
 * Builds the XML export of a payroll folder as one string and writes it to disk in a single step.
 * Exportieren is the entry: it takes the folder, firm and accounting month from the global
 * context, gathers four fragments, has Dokument frame them and passes the encoded bytes to
 * Schreiben. The employee fragment is made here: GetXmlStammdaten walks the table Stammdaten and
 * DienstnehmerElement turns a row into one element, sending most numbers through the text field
 * logic so that they read as on screen. The global tables of firm settings, names and employment
 * kinds have to be loaded before an export starts.
 */
#include "lists/DatenExport.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenLaden.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/LehrlingsSVGruppen.h"
#include "payroll/StammdatenArten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Pfade.h"
#include "platform/XmlText.h"
#include "platform/vb.h"
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QFile>

namespace DatenExport {

namespace {

// Ends the lines that Zeilen writes. The frame strings in Dokument and GetXmlStammdaten spell the
// same pair out, so changing it here alone would mix line ends within one document.
const QString kZeilenende = QStringLiteral("\r\n");

// Collects element lines in one growing string. It keeps no stack of open elements: the caller has
// to close each auf with the matching zu in reverse order, and a forgotten one gives a malformed
// document without any error. Element names go out as they are; only values are escaped.
class Zeilen {
public:
    // element names are UTF-8 literals ("Straße")
    void auf(const char* name) { m_text += u'<' + QString::fromUtf8(name) + u'>' + kZeilenende; }
    void zu(const char* name) { m_text += QLatin1String("</") + QString::fromUtf8(name) + u'>' + kZeilenende; }
    // Callers pass plain text, because the value is escaped here and would be escaped twice if it
    // came prepared. An empty value keeps its element, so an empty title gives <Titel></Titel>;
    // leaving an element out is up to the caller.
    void wert(const char* name, const QString& wert)
    {
        const QString n = QString::fromUtf8(name);
        m_text += u'<' + n + u'>' + XmlText::Maskieren(wert) + QLatin1String("</") + n + u'>' + kZeilenende;
    }
    // A check box: ticked "True", empty "False", grey the empty element.
    void kaestchen(const char* name, int zustand)
    {
        // Only 2 and 1 are tested, so 0 and any unexpected state come out as "False".
        wert(name, zustand == 2 ? QString() : zustand == 1 ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void flag(const char* name, bool an) { wert(name, an ? QStringLiteral("True") : QStringLiteral("False")); }
    // Hands out the buffer itself. Returning it by value, as DienstnehmerElement does, copies the
    // string before the local object is destroyed.
    QString& text() { return m_text; }

private:
    QString m_text;
};

// A stored number as the employee window's fields show it: 0 is an empty field.
QString zahl(double wert) { return wert == 0 ? QString() : vb::CStr(wert); }
QString datum(const QDate& d) { return basLohn::DatumFormatieren(d); }

// A value as the employee window's typed field shows it, by the field's format and length: a
// digits field shows nothing for 0, an amount field the amount grouped with two decimals.
QString feld(int format, int laenge, const QString& text)
{
    // The text is written into the field and read back from it, so the result is what the field
    // would hold and not the raw column. The field exists only for this call; nothing is kept
    // between two values.
    OrvTextBoxLogik::Feld f;
    f.format = format;
    f.anzahlKomma = format == vbEingabeBetraege ? 2 : 0;
    f.maxLength = laenge;
    return OrvTextBoxLogik::TextLesen(f, OrvTextBoxLogik::TextSchreiben(f, text));
}
QString ziffern(const QString& text, int laenge) { return feld(vbEingabeNurZiffern, laenge, text); }
// The overload for numeric columns. It goes through zahl first, so a stored 0 reaches the field as
// empty text and not as the digit 0.
QString ziffern(double wert, int laenge) { return ziffern(zahl(wert), laenge); }
QString betrag(const QString& text) { return feld(vbEingabeBetraege, 0, text); }
QString betrag(double wert) { return betrag(zahl(wert)); }

// The firm's name as part of the file name: without the separators "/" and "\\" and without
// control characters (line breaks, TAB, escape, the C1 codes), which a file name must not carry.
QString dateinamenteil(const QString& text)
{
    // Unwanted characters are dropped, not replaced: "A/B\C" becomes "ABC". A name made of nothing
    // else gives an empty part, which Dateiname accepts.
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The second range covers DEL and the C1 codes, 0x7F to 0x9F. Characters from 0xA0 upwards
        // pass, so an umlaut such as U+00E4 stays in the file name.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == u'/' || u == u'\\')
            continue;
        r += c;
    }
    return r;
}

} // namespace

// Folder 1 with the firm "A/B" gives "Export 1_AB.XML"; an empty firm name still gives a usable
// "Export 1_.XML".
QString Dateiname(int ordner, const QString& firmenname)
{
    return QStringLiteral("Export ") + QString::number(ordner) + u'_' + dateinamenteil(firmenname) + QStringLiteral(".XML");
}

QString Dokument(const QString& betriebe, const QString& lohnarten, const QString& dienstnehmer, const QString& zeiten)
{
    // Joins the fragments verbatim, so each has to arrive escaped and with its own line ends. The
    // frame text itself is under 130 characters, which the 200 spare characters in the reservation
    // cover, so the string is not reallocated while it grows.
    QString t;
    t.reserve(betriebe.size() + lohnarten.size() + dienstnehmer.size() + zeiten.size() + 200);
    // The encoding named here has to agree with what XmlText::Kodieren produces in Exportieren.
    // Changing one without the other would make a reader misinterpret every character outside
    // ASCII.
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n");
    t += QStringLiteral("<Uebernahme_32_Bit>\r\n<Versionsnummer>4</Versionsnummer>\r\n");
    t += betriebe;
    t += lohnarten;
    t += dienstnehmer;
    t += zeiten;
    t += QStringLiteral("</Uebernahme_32_Bit>\r\n\r\n");
    return t;
}

void Schreiben(const QString& pfad, const QByteArray& bytes)
{
    // A result of 0 means success; any other number is the error, which is thrown together with
    // the path so that the caller can report both.
    if (const int nummer = Pfade::DateiSchreiben(pfad, bytes, Pfade::Dateischutz::NurEigentuemer))
        throw Pfade::Dateifehler(nummer, pfad);
}

// Exportieren does not consult this check, so it belongs before that call. The file name is built
// from the current firm, while the employees written are those of every firm.
std::optional<QString> Verweigerung(int betrieb)
{
    if (betrieb != 1)
        return QStringLiteral("Bitte wechseln Sie in den Betrieb Nummer 1!");
    return std::nullopt;
}

QString Erfolgsmeldung(const QString& dateiname)
{
    return QStringLiteral("Die Export-Datei ") + dateiname + QString::fromUtf8(" für orv®pexa wurde wunschgemäß erstellt.");
}

// Loads the employee the way the window does and then writes the sections in a fixed order. The
// month matters only for the apprentice's groups near the end; the year also selects the yearly
// entries and the source of the voluntary severance amount.
QString DienstnehmerElement(const StammdatenZeile& z, const std::map<int, clsArbeitsstaette>& arbeitsstaetten, int jahr,
                            int monat)
{
    using namespace StammdatenLaden;
    Ladekontext k;
    k.abrechnungsjahr = jahr;
    // The firm number comes from the row and may lie outside the settings table; the context then
    // keeps its initial settings instead of reading past the end.
    if (z.Betrieb >= 0 && size_t(z.Betrieb) < gFirmenEinstellungen.size())
        k.firmenEinstellungen = gFirmenEinstellungen[size_t(z.Betrieb)];
    // the employee window takes the cost centres as in use from firm 1's settings, for every firm
    k.kostenstellenAktiv = gFirmenEinstellungen.size() > 1 && gFirmenEinstellungen[1].mid(1, 1) == QLatin1String("1");
    // The names are handed over as functions that look into the global tables when called. A
    // number outside the table gives an empty name, so a row that refers to a vanished cost centre
    // or pay type still loads.
    k.kostenstelleName = [](int n) { return n >= 0 && size_t(n) < gKostenstellen.size() ? gKostenstellen[size_t(n)] : QString(); };
    k.lohnartBezeichnung = [](int n) {
        return n >= 0 && size_t(n) < gLohnartBezeichnung.size() ? gLohnartBezeichnung[size_t(n)] : QString();
    };
    // From here on there are three sources: z for columns written as stored, w for values the form
    // derives from them, and j for the entries of this one year, which are packed into a single
    // text column.
    const Formularwerte w = FormularwerteLesen(z, k);
    const Jahresdaten j = JahresdatenLesen(z.JahresueberschreitendeEintragungen, z.DNNummer, jahr);

    Zeilen x;
    x.auf("Dienstnehmer");
    x.auf("Allgemein");
    x.wert("DNNr", QString::number(z.DNNummer));
    x.wert("Zuname", z.Zuname);
    x.wert("Vorname", z.Vorname);
    x.wert("Titel", z.Titel);
    x.wert("Geschlecht", w.herrFrau);
    x.wert("Straße", z.Strasse);
    x.wert("Landeskennzeichen", z.Landeskennzeichen);
    // The second argument of ziffern is the length of the window's field, for example 6 for the
    // postcode, 10 for the insurance number and 2 for a month.
    x.wert("PLZ", ziffern(z.PLZ, 6));
    x.wert("Wohnort", z.Ort);
    x.wert("Eintrittsdatum", datum(z.Eintrittsdatum));
    x.wert("Austrittsdatum", datum(z.Austrittsdatum));
    x.flag("DV_Aufrecht", w.dv);
    x.wert("Versicherungsnummer", ziffern(z.Versicherungsnummer, 10));
    x.wert("Krankenkasse_Nr", zahl(z.Krankenkasse));
    x.wert("Krankenkasse", z.KontonummerKrankenkasse);
    x.wert("Beschaeftigungsart_Nr", ziffern(w.beschaeftigungsart, 2));
    // Only "F" asks for the female wording; any other value, an empty one included, gets the other
    // form.
    x.wert("Beschaeftigungsart", StammdatenArten::Bezeichnung(z.Beschaeftigungsart, w.herrFrau == QLatin1String("F")));
    // Both conditions have to hold before w.mv may be dereferenced below. The basis is optional in
    // its own right, so a start date can be written while the basis element stays empty.
    const bool mv = w.abfertigungNeu && w.mv.has_value();
    x.wert("MV_Ab", mv ? datum(w.mv->beginn) : QString());
    x.wert("Basis_MV_Tagsatz", mv && w.mv->basis ? betrag(*w.mv->basis) : QString());
    // The end of the contribution is a field of the notices tab that the load empties; it is
    // filled only while a deregistration is composed, so an employee as loaded has none.
    x.wert("MV_Ende", QString());
    x.kaestchen("ECard_Einbehalten", j.ecard[0]);
    x.wert("Monat_ECard_Einbehalten", ziffern(j.monatEcard, 2));
    // The states in w.sv are read by fixed position, and the order here is that of the document,
    // not of the array. Check the index against FormularwerteLesen before moving or adding an
    // element.
    x.kaestchen("Bonus", w.sv[9].wert);
    x.kaestchen("Kammerumlage", w.sv[0].wert);
    x.kaestchen("Wohnbaufoerderung", w.sv[1].wert);
    x.kaestchen("Schlechtwetter", w.sv[4].wert);
    x.kaestchen("IESG", w.sv[3].wert);
    x.kaestchen("Nachtarbeit", w.sv[6].wert);
    x.kaestchen("Geringfuegig_Beschaeftigt", w.sv[5].wert);
    x.kaestchen("SZ_17_Regelung", w.sv[7].wert);
    x.kaestchen("Ferialangestellter", w.sv[10].wert);
    x.kaestchen("Ferialpraktikant", w.sv[2].wert);
    x.kaestchen("Fallweise_Beschaeftigt", w.sv[10].wert);
    x.wert("Kollektivvertrag", z.Kollektivvertrag);
    x.wert("Betriebsnummer", ziffern(z.Betrieb, 2));
    x.zu("Allgemein");

    x.auf("Arbeitszeitmodell");
    // The order has to match w.tage, where index 0 is Monday and 6 is Sunday.
    static const char* const kTage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    for (int i = 0; i < 7; ++i)
        x.kaestchen(kTage[i], w.tage[size_t(i)]);
    x.wert("Arbeitszeit_Monatlich", betrag(z.StundenMonatlich));
    x.kaestchen("Teilzeit_Beschaeftigung", w.teilzeit);
    x.zu("Arbeitszeitmodell");

    x.auf("Zusaetzliche_SV_Daten");
    // The element carries the place of the workplace, not its number. An ID that the map does not
    // hold gives an empty element.
    auto a = arbeitsstaetten.find(z.ID_Arbeitsstaette);
    x.wert("ID_Arbeitsstaette", a != arbeitsstaetten.end() ? a->second.Ort() : QString());
    x.wert("Staatsangehoerigkeit_Kurz", ziffern(w.staat, 3));
    x.wert("Staatsangehoerigkeit", basKrankenkassen::StaatBezeichnung(z.Staat, 20, false));
    x.wert("Taetigkeit", z.Funktion);
    x.wert("Wie_Folgt_An_Firma_Beteiligt", z.WieBeteiligt);
    x.wert("Verwandtschaftverhaeltniss", z.WieVerwandt);
    x.kaestchen("Verwandtschaftverhaeltniss_Mit_DG_Verheiratet", w.mitDGVerheiratet);
    x.kaestchen("Tabakmonopolgesetz", w.tabakMonopolGesetz);
    x.kaestchen("Bauarbeiter_Urlaubskasse", w.sv[8].wert);
    x.zu("Zusaetzliche_SV_Daten");

    x.auf("Angehoerige_Ecard");
    // Three entries are written whether or not they are filled, unlike the list of relatives
    // further down, which has as many elements as there are entries.
    for (size_t i = 0; i < 3; ++i) {
        x.auf("Angehoeriger");
        x.wert("Name", j.nameEcard[i]);
        x.wert("Versicherungsnummer", ziffern(j.versNrEcard[i], 10));
        x.kaestchen("ECardEinbehalten", j.ecard[i]);
        x.zu("Angehoeriger");
    }
    x.zu("Angehoerige_Ecard");

    x.auf("Altersteilzeit");
    // The stored amounts count only while the form shows these fields. Otherwise the three
    // elements are empty even if the columns still hold amounts from earlier.
    x.wert("Lohnausgleich", w.altersteilzeitZeigen ? betrag(z.AltersteilzeitLohnausgleich) : QString());
    x.wert("SV_Bemessung_Lfd_Bezug", w.altersteilzeitZeigen ? betrag(z.AltersteilzeitSVVorher) : QString());
    x.wert("SZ", w.altersteilzeitZeigen ? betrag(z.AltersteilzeitSZVorher) : QString());
    x.zu("Altersteilzeit");

    x.auf("Alleinverdiener_Erzieher");
    // Either the ticked box or the yearly entry is enough. Unlike the other boxes this one has no
    // grey state: a 2 in steuern[0] without a yearly entry becomes 0 and is written as "False".
    x.kaestchen("Alleinverdiener_Erzieher_JANein", (w.steuern[0] == 1 || j.alleinverdiener) ? 1 : 0);
    x.auf("Angehoerige");
    for (const auto& p : j.angehoerige) {
        x.auf("Angehoeriger");
        x.wert("Name", p.name);
        x.wert("Versicherungsnummer", p.versicherungsnummer);
        // Only the kind "K" is a child; a partner, kind "P", is listed in the same way with
        // "False".
        x.flag("Kind", p.art == QLatin1String("K"));
        x.zu("Angehoeriger");
    }
    x.zu("Angehoerige");
    x.zu("Alleinverdiener_Erzieher");

    x.auf("Lohnsteuer");
    // The states in w.steuern are spread over the document: 1, 2, 4, 5 and 7 stand here, 0 in the
    // section above, and 3 and 6 with the municipality.
    x.kaestchen("Lohnsteuer_Abziehen", w.steuern[1]);
    x.kaestchen("Lohnsteuer_Folgendem_Prozentsatz", w.steuern[2]);
    x.wert("Lohnsteuer_Prozentsatz", betrag(w.lohnsteuerProzentsatz));
    x.kaestchen("Lohnsteuer_DB", w.steuern[4]);
    x.kaestchen("Lohnsteuer_DZ", w.steuern[5]);
    x.kaestchen("Zulagen_Ueber_360", w.steuern[7]);
    x.zu("Lohnsteuer");

    x.auf("Freibetraege");
    x.kaestchen("Landarbeiterfreibetrag", w.steuern8.wert);
    x.wert("Pendlerfreibetrag", betrag(z.Pendlerfreibetrag));
    x.wert("Pendlerfreibetrag_Bis", datum(z.PendlerfreibetragBis));
    // This amount and the church contributions come from the year's entries, while their
    // neighbours are columns of the row and do not depend on the year.
    x.wert("Freibetragsbescheid", betrag(j.freibetrag));
    x.wert("Kirchenbeitraege", betrag(j.kirchenbeitraege));
    x.wert("Familienbeihilfe", betrag(z.Familienbeihilfe));
    x.wert("Kinderabsetzbetrag", betrag(z.Kinderabsetzbetrag));
    x.zu("Freibetraege");

    x.auf("Gemeinde");
    x.wert("GemeindeName", z.Betrieb >= 0 && size_t(z.Betrieb) < gGemeindeName.size() ? gGemeindeName[size_t(z.Betrieb)] : QString());
    x.kaestchen("ZweiteGemeindeTrifftZu", w.gemeinde);
    x.kaestchen("Kommunalsteuer_Rechnen", w.steuern[3]);
    x.kaestchen("UBahnAbgabe", w.steuern[6]);
    x.zu("Gemeinde");

    x.auf("Lohnarten");
    x.auf("Allgemeine");
    x.wert("Monatsbezug", betrag(z.Gehalt));
    x.wert("StdSatz", betrag(z.Stundensatz));
    x.wert("KVLohn", betrag(z.KVLohn));
    x.wert("NeuerBezugAb", datum(z.NeuerBezugAb));
    x.wert("Betrag", betrag(z.NeuerBezug));
    x.zu("Allgemeine");
    x.auf("Einbehalte");
    // The numbered columns are gathered into arrays so that one loop can treat them alike. The
    // first two deductions have fixed names; the last two carry the text entered for them.
    const std::array<double, 4> betraege{z.EinbehaltBetrag0, z.EinbehaltBetrag1, z.EinbehaltBetrag2, z.EinbehaltBetrag3};
    const std::array<QDate, 4> bis{z.EinbehaltBis0, z.EinbehaltBis1, z.EinbehaltBis2, z.EinbehaltBis3};
    const std::array<QString, 4> texte{QStringLiteral("Akonto"), QStringLiteral("Exekution"), z.EinbehaltText2, z.EinbehaltText3};
    for (size_t i = 0; i < 4; ++i) {
        // What makes a deduction present differs: the two with fixed names need an amount or a
        // valid date, the two free ones need a text. An amount of 50 in the third one is left out
        // if its text is empty, while the first is written for a date alone.
        const bool schreiben = i < 2 ? (betraege[i] != 0 || bis[i].isValid()) : !texte[i].isEmpty();
        if (!schreiben)
            continue;
        x.auf("Einbehalt");
        x.wert("Bezeichnung", texte[i]);
        x.wert("Betrag", betrag(betraege[i]));
        x.wert("EinbehaltenBis", datum(bis[i]));
        x.zu("Einbehalt");
    }
    x.zu("Einbehalte");
    x.auf("Ueberstundenpauschale");
    // The pair is optional and has to be tested before it is read; index 0 is the tax-free part
    // and index 1 the taxable part.
    x.wert("LstFrei", w.ueberstundenpauschale ? betrag((*w.ueberstundenpauschale)[0]) : QString());
    x.wert("LstPflichtig", w.ueberstundenpauschale ? betrag((*w.ueberstundenpauschale)[1]) : QString());
    x.zu("Ueberstundenpauschale");
    x.auf("Zukunftssicherung");
    x.wert("Zukunftssicherung_Betrag", betrag(w.zukunftssicherung));
    x.kaestchen("SVPflichtig", w.zukunftssicherungSVPflichtig);
    x.zu("Zukunftssicherung");
    x.auf("SonstigeLohnarten");
    for (const Lohnartzeile& l : w.lohnarten) {
        // Lines without a pay type number are unused rows of the form and get no element, even if
        // another cell is filled.
        if (l.lohnart.isEmpty())
            continue;
        x.auf("Lohnart");
        x.wert("Nummer", ziffern(l.lohnart, 2));
        x.wert("Bezeichnung", l.bezeichnung);
        x.wert("Menge", betrag(l.menge));
        x.wert("E_Preis", betrag(l.epreis));
        x.zu("Lohnart");
    }
    x.zu("SonstigeLohnarten");
    x.zu("Lohnarten");

    x.auf("Exekution_Automatik");
    // One of the three flags is "True" for the values 0, 1 and 2; any other value leaves all of
    // them "False".
    x.flag("KeineExekution", w.artExekution == 0);
    x.flag("Unterhaltsexekution", w.artExekution == 1);
    x.flag("SonstigeExekution", w.artExekution == 2);
    x.wert("AnzahlPersonen", ziffern(w.personenExekution, 1));
    x.zu("Exekution_Automatik");

    x.auf("GWBBRU");
    x.auf("GWB");
    x.wert("GWB_Betrag", betrag(z.Gewerkschaft));
    x.zu("GWB");
    x.auf("BRU");
    x.wert("BRU_Betrag", betrag(z.BRU));
    // The mark is the 27th character of the settings. It counts only with a positive BRU, and a
    // settings string that is too short yields an empty piece and so "False".
    x.flag("BRU_Prozentsatz", z.Einstellungen.mid(26, 1) == QLatin1String("1") && z.BRU > 0);
    x.zu("BRU");
    x.zu("GWBBRU");

    x.auf("Sachbezuege");
    const std::array<const QString*, 3> sbText{&z.TextSachbezug0, &z.TextSachbezug1, &z.TextSachbezug2};
    const std::array<double, 3> sbBetrag{z.BetragSachbezug0, z.BetragSachbezug1, z.BetragSachbezug2};
    const std::array<const QString*, 3> sbPflichten{&z.PflichtenSachbezug0, &z.PflichtenSachbezug1, &z.PflichtenSachbezug2};
    bool sachbezug = false;
    for (size_t i = 0; i < 3; ++i) {
        // The text decides whether a benefit exists; an amount without a text is not exported.
        if (sbText[i]->isEmpty())
            continue;
        sachbezug = true;
        x.auf("Sachbezug");
        x.wert("Bezeichnung", *sbText[i]);
        x.wert("Betrag", betrag(sbBetrag[i]));
        // The first character stands for tax, the second for social insurance: "10" gives "True"
        // and then "False". Missing characters count as "False".
        x.flag("Steuerpflichtig", sbPflichten[i]->mid(0, 1) == QLatin1String("1"));
        x.flag("SV_Pflichtig", sbPflichten[i]->mid(1, 1) == QLatin1String("1"));
        x.zu("Sachbezug");
    }
    // The number of days belongs to the benefits as a whole, so it is written once after them, and
    // not at all if none was listed.
    if (sachbezug)
        x.wert("AnzahlTageSachbezug", ziffern(w.sachbezugTage, 1));
    x.zu("Sachbezuege");

    x.auf("Ueberstunden_Mehrarbeit");
    x.auf("Ueberstunden");
    x.wert("BasisUeberstunden", betrag(z.BasisUeberstunden));
    x.wert("SonstigeUeberstunden", betrag(z.SonstigeUeberstunden));
    x.wert("DavonSteuerpflichtig", betrag(z.DavonSteuerpflichtig));
    x.wert("DavonSteuerfrei", betrag(z.DavonSteuerfrei));
    x.zu("Ueberstunden");
    x.auf("Mehrarbeit");
    x.wert("BasisMehrarbeit", betrag(z.BasisMehrarbeit));
    x.wert("ProzentsatzMehrarbeit", betrag(z.ProzentsatzMehrarbeit));
    x.wert("ProzentsatzTZMehrarbeit", betrag(z.ProzentsatzTZMehrarbeit));
    x.zu("Mehrarbeit");
    x.zu("Ueberstunden_Mehrarbeit");

    x.auf("Bankdaten");
    x.wert("NameDerBank", z.Bank);
    x.wert("BLZ", ziffern(z.BLZ, 5));
    x.wert("Kontonummer", ziffern(z.Kontonummer, 11));
    x.wert("EntgeltFaelligAm", ziffern(w.entgeltFaellig, 2));
    x.zu("Bankdaten");

    x.auf("Sonderzahlungen");
    x.auf("UZ_WR");
    x.wert("UZ_Anspruch_Auf", betrag(z.UZAnspruch));
    x.wert("WR_Anspruch_Auf", betrag(z.WRAnspruch));
    // The two flags are exact opposites, so one of them is always "True".
    x.flag("Monatsbezuege", w.monatsbezug);
    x.flag("Wochenbezuege", !w.monatsbezug);
    x.wert("UZ_Ausbezahlen_Monat", ziffern(w.uzAutomatisch, 2));
    x.wert("WR_Ausbezahlen_Monat", ziffern(w.wrAutomatisch, 2));
    x.wert("Durchschnitt_Anzahl_Monate", w.monateSZ);
    x.kaestchen("Ueberstunden_Mehrarbeit_Berechnung_Beruecksichtigen", w.ueberstundenBeruecksichtigen);
    x.kaestchen("Lohnarten_lt_Lohnartenliste", w.lohnartenBeruecksichtigen);
    x.kaestchen("WR_Letzte_SZ_Im_Jahr", w.wrLetzteSZImJahr);
    x.zu("UZ_WR");
    x.auf("Sonstiges");
    // From 2005 on the amount comes from the year's entries, where a missing one counts as 0; for
    // 2004 and earlier the row's own column is used.
    x.wert("Freiwillige_Abfindungen", jahr > 2004 ? betrag(j.vorbezuegeFreiwilligeAbfindungen.value_or(0))
                                                  : betrag(z.VorbezuegeFreiwilligeAbfindungen));
    x.wert("Basis_fuer_SZ_Berechnung", betrag(z.BasisSZBerechnung));
    x.wert("Vordienstzeiten", ziffern(z.Vordienstzeiten, 4));
    x.zu("Sonstiges");
    x.zu("Sonderzahlungen");

    x.auf("Lehrling");
    x.auf("Lehrzeit");
    x.wert("Lehrzeit_Endet_Am", datum(z.Lehrzeitende));
    static const char* const kDauer[] = {"2", "2 1/2", "3", "3 1/2", "4"};
    // The option number is one higher than the index, so option 4 gives "3 1/2". The range test
    // has to come first, since the table has just five texts.
    x.wert("Dauer_Der_Lehrzeit", w.lehrzeitGespeichert && w.lehrzeitdauer >= 1 && w.lehrzeitdauer <= 5
                                     ? QLatin1String(kDauer[w.lehrzeitdauer - 1])
                                     : QString());
    x.kaestchen("Anspruch_Auf_Hilfsarbeiterlohn", w.lehrlingAnspruchHilfsarbeiterlohn);
    x.zu("Lehrzeit");
    x.auf("SV_Gruppen");
    // The group list is filled by the load only for a stored length (the length options locked).
    if (w.lehrzeitGespeichert)
        for (const LehrlingsSVGruppen::Zeile& g :
             LehrlingsSVGruppen::Ermitteln(int(vb::Val(w.beschaeftigungsart)), z.SVGruppe, w.lehrlingAnspruchHilfsarbeiterlohn == 1,
                                           z.Lehrzeitende, w.lehrzeitdauer, jahr, monat)) {
            // The three elements of a group follow one another without an element around them, so
            // they belong together only by their order.
            x.wert("Gruppe", g.gruppe);
            x.wert("Von", g.von);
            x.wert("Bis", g.bis);
        }
    x.zu("SV_Gruppen");
    x.zu("Lehrling");

    x.auf("Kostenstellen");
    for (const Kostenstellenzeile& s : w.kostenstellen) {
        x.auf("Kostenstelle");
        x.wert("Nr", QString::number(s.nummer));
        x.wert("Bezeichnung", s.name);
        // CStr is used directly and not through zahl, so a share of 0 is written as "0" and not as
        // an empty element.
        x.wert("Prozent", vb::CStr(s.prozent));
        x.zu("Kostenstelle");
    }
    x.zu("Kostenstellen");

    x.auf("Notizen");
    x.wert("Telefonnummer", z.Telefon);
    x.wert("E_Mail", z.EMail);
    x.wert("Text", w.notizen);
    x.zu("Notizen");
    x.zu("Dienstnehmer");
    return x.text();
}

// Loads the workplaces once, then reads the employees of all firms in a single query and appends
// one element for each number that qualifies.
QString GetXmlStammdaten()
{
    std::map<int, clsArbeitsstaette> arbeitsstaetten;
    // emplace keeps the first entry if an ID should occur twice.
    for (const clsArbeitsstaette& a : ArbeitsstaettenLesen())
        arbeitsstaetten.emplace(a.ID(), a);
    QString text = QStringLiteral("<Dienstnehmer_Stammdaten>\r\n");
    Datenbank db(gVerbindungOrdnerDB);
    // The order by ID within a number is what makes the duplicate test in the loop pick the row
    // with the lowest ID; without the order by number, equal numbers would not stand next to each
    // other.
    Abfrage q(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" BETWEEN 1 AND ? "
                                 "ORDER BY \"DNNummer\", \"ID\""));
    q.bind(9899).ausfuehren();
    // 0 cannot match the first row, because the query starts at number 1.
    int vorige = 0;
    while (q.naechste()) {
        const StammdatenZeile z = StammdatenZeilen::AusDatensatz(q.q().record());
        // the first row of a number is the one the employee window loads
        if (z.DNNummer == vorige)
            continue;
        vorige = z.DNNummer;
        // The table is indexed by employee number, and 0 marks a number not in use. Rows can
        // therefore exist in the database and still be left out, as are numbers beyond the end of
        // the table.
        if (size_t(z.DNNummer) >= gDNBeschaeftigungsart.size() || gDNBeschaeftigungsart[size_t(z.DNNummer)] == 0)
            continue;
        text += DienstnehmerElement(z, arbeitsstaetten, gAbrechnungsjahr, gAbrechnungsmonat);
    }
    text += QStringLiteral("</Dienstnehmer_Stammdaten>\r\n");
    return text;
}

QString Exportieren(const QString& verzeichnis)
{
    // BackslashAnfuegen changes its argument, so it works on a copy of the directory.
    QString dir = verzeichnis;
    basLohn::BackslashAnfuegen(dir);
    // gBetrieb has to be a valid index of gFirmenname here; no range test is made.
    const QString name = Dateiname(gOrdner, gFirmenname[size_t(gBetrieb)]);
    // C++ does not fix the order in which these four arguments are evaluated, so no fragment may
    // rely on another having been built before it.
    const QString dokument = Dokument(XmlFragmente::GetXMLFirmenstammdaten(), XmlFragmente::GetXMLLohnarten(),
                                      GetXmlStammdaten(), XmlFragmente::GetXMLZeiten(gAbrechnungsjahr, gAbrechnungsmonat));
    // Writing comes last. If a fragment throws while it is collected, the target has not been
    // touched yet.
    Schreiben(Pfade::LokalerPfad(dir + name), XmlText::Kodieren(dokument));
    return name;
}

} // namespace DatenExport
