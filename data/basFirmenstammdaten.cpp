/*
 * Keeps the firm settings of the open folder in global arrays and variables, and writes single
 * settings back by SQL. A load first compares and stamps the program version, then copies the rows
 * of `Firmenstammdaten` to the array index equal to their ID, and then takes the one row of
 * `Sonstiges`. Certain row IDs carry folder-wide values in columns that mean something else in
 * other rows, so the row number decides where a value goes. The saving functions address the same
 * rows and must keep to the encodings the loader expects.
 */
#include "data/basFirmenstammdaten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Schreibvorgang.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

Firmenarray<uint8_t> gFirmaFarbe{};
Firmenarray<int16_t> gLohnzettelAbgegeben{};
Firmenarray<QString> gFirmenEinstellungen;
Firmenarray<QString> gSonderversion;
Firmenarray<double> gFirmaGrenzbeitragAngestellte{};
Firmenarray<double> gFirmaGrenzbeitragArbeiter{};
Firmenarray<double> gFirmaBRU{};
Firmenarray<double> gFirmaTeilerMehrarbeit{};
Firmenarray<double> gFirmaTeilerUebStAngestellte{};
Firmenarray<double> gFirmaTeilerUebStArbeiter{};
Firmenarray<int32_t> gFirmaDVRNummer{};
Firmenarray<QString> gFirmenname;
Firmenarray<QString> gFirmenname2;
Firmenarray<QString> gFirmaBetriebsart;
Firmenarray<QString> gFirmaStrasse;
Firmenarray<QString> gFirmaPLZ;
Firmenarray<QString> gFirmaOrt;
Firmenarray<int32_t> gFirmaArbeitsstaette{};
Firmenarray<double> gFirmaStundenMonatlich{};
Firmenarray<QString> gFirmaTelefon;
Firmenarray<QString> gFirmaFax;
Firmenarray<QString> gFirmaEMail;
Firmenarray<QString> gFirmaBriefkopf;
Firmenarray<QString> gFirmaBank;
Firmenarray<int32_t> gFirmaBLZ{};
Firmenarray<QString> gFirmaKontonummer;
Firmenarray<QString> gGemeindeName;
Firmenarray<QString> gGemeindeStrasse;
Firmenarray<QString> gGemeindePLZOrt;
Firmenarray<QString> gGemeindeKontonummer;
Firmenarray<int32_t> gGemeindekennziffer{};
Firmenarray<uint8_t> gGemeindeLehrlingeFrei{};
Firmenarray<QString> gGemeindeKontonummerUBahn;
Firmenarray<QString> gFirmaDiverses;
Firmenarray<uint8_t> gFinanzamtnummer{};
Firmenarray<QString> gFinanzamtName;
Firmenarray<int32_t> gSteuernummer{};
Firmenarray<QString> gKrankenkassenSpalte;

QString gKrankenkassenliste;
uint8_t gSicherungStandC = 0;
QString gMitteilungAlleDienstnehmer;
int16_t gJahrLetzteKomprimierung = 0;
int16_t gFruehestesJahr = 0;
std::array<QString, 11> gNotizenBeschriftung;
std::array<QString, 11> gNotizen;
QString gPersonalausleihungen;
// One slot for each number from 0 to 9999, so a cost centre's number is its index.
std::vector<QString> gKostenstellen(10000);
bool gMeldungenUeberELDA = false;
bool gKommunalsteuerPerWebservice = false;
QVariant gZuletztErfassteSchwerarbeitsArt;
int16_t gVersionVeraltet = 0;
int16_t gWechselLaeuft = 0;

namespace {

// T{} gives 0 for the number arrays and an empty text for the QString arrays, so one template
// serves both.
template <typename T>
void leeren(Firmenarray<T>& a)
{
    a.fill(T{});
}

// Returns every global defined above to its start value. A new global needs a line here too, or
// its value from the previous context survives the reset.
void alleLeeren()
{
    leeren(gFirmaFarbe); leeren(gLohnzettelAbgegeben); leeren(gFirmenEinstellungen); leeren(gSonderversion);
    leeren(gFirmaGrenzbeitragAngestellte); leeren(gFirmaGrenzbeitragArbeiter); leeren(gFirmaBRU);
    leeren(gFirmaTeilerMehrarbeit); leeren(gFirmaTeilerUebStAngestellte); leeren(gFirmaTeilerUebStArbeiter);
    leeren(gFirmaDVRNummer); leeren(gFirmenname); leeren(gFirmenname2); leeren(gFirmaBetriebsart);
    leeren(gFirmaStrasse); leeren(gFirmaPLZ); leeren(gFirmaOrt); leeren(gFirmaArbeitsstaette);
    leeren(gFirmaStundenMonatlich); leeren(gFirmaTelefon); leeren(gFirmaFax); leeren(gFirmaEMail);
    leeren(gFirmaBriefkopf); leeren(gFirmaBank); leeren(gFirmaBLZ); leeren(gFirmaKontonummer);
    leeren(gGemeindeName); leeren(gGemeindeStrasse); leeren(gGemeindePLZOrt); leeren(gGemeindeKontonummer);
    leeren(gGemeindekennziffer); leeren(gGemeindeLehrlingeFrei); leeren(gGemeindeKontonummerUBahn);
    leeren(gFirmaDiverses); leeren(gFinanzamtnummer); leeren(gFinanzamtName); leeren(gSteuernummer);
    leeren(gKrankenkassenSpalte);
    gKrankenkassenliste.clear();
    gSicherungStandC = 0;
    gMitteilungAlleDienstnehmer.clear();
    gJahrLetzteKomprimierung = 0;
    gFruehestesJahr = 0;
    gNotizenBeschriftung.fill(QString());
    gNotizen.fill(QString());
    gPersonalausleihungen.clear();
    // assign keeps the size at 10000. KostenstellenEintragen indexes without asking for the size,
    // so a clear() here would leave it writing past the end.
    gKostenstellen.assign(10000, QString());
    gMeldungenUeberELDA = false;
    gKommunalsteuerPerWebservice = false;
    gZuletztErfassteSchwerarbeitsArt = QVariant();
    gVersionVeraltet = 0;
    gWechselLaeuft = 0;
}

// The comma expression registers alleLeeren while the program's static objects are initialised;
// the constant exists only to trigger that call.
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&alleLeeren), true);

// Column names go through fromUtf8 because some hold umlauts or ß, such as "Straße". Null comes
// back as an empty text.
QString text(const Abfrage& a, const char* spalte)
{
    return basSubAllg::NullAlsLeer(a.wert(QString::fromUtf8(spalte)));
}
// Columns stored as text but held as numbers ("read as text and converted").
int32_t textAlsZahl(const Abfrage& a, const char* spalte)
{
    return static_cast<int32_t>(vb::Val(text(a, spalte)));
}
// Null or a text that is no number gives 0, so callers can't tell a missing value from a stored 0.
int32_t zahl(const Abfrage& a, const char* spalte)
{
    return a.wert(QString::fromUtf8(spalte)).toInt();
}
double dezimal(const Abfrage& a, const char* spalte)
{
    return a.wert(QString::fromUtf8(spalte)).toDouble();
}

// Year and minor version of a stored "20103" (4 digits year, the rest the minor version).
struct Version {
    // The defaulted comparison goes through the fields in the order of their declaration, so the
    // year must stay first: {2010, 3} is greater than {2009, 9}.
    int jahr = 0, neben = 0, revision = 0;
    auto operator<=>(const Version&) const = default;
};

// Compares the stored stamp with the running program and then brings the stamp up to date. Without
// a row in `DBVersion` nothing is compared or written.
void versionPruefen(Datenbank& db)
{
    Abfrage a(db, QStringLiteral("SELECT \"ID\", \"ProgrammVersion\", \"ProgrammRevision\" FROM \"DBVersion\""));
    a.ausfuehren();
    if (!a.naechste())
        return;
    // The values are copied out while the query still stands on its row, since the UPDATE below
    // needs the ID after the query has been ended.
    const QVariant id = a.wert(0);
    const QVariant gespeicherteVersion = a.wert(1);
    const QVariant gespeicherteRevision = a.wert(2);
    const QString t = basSubAllg::NullAlsLeer(a.wert(1)).trimmed();
    const Version laufend{kHauptversion, kNebenversion, kRevision};
    // An empty or non-numeric stamp counts as 0 and skips the comparison, as does a bare "2003";
    // such a folder simply gets the current stamp.
    if (vb::Val(t) > 2003) {
        // Six characters leave room for a minor version of two digits: "20103" splits into 2010
        // and 3, "201012" into 2010 and 12.
        const QString sechs = t.left(6);
        Version gespeichert{sechs.left(4).toInt(), sechs.mid(4).toInt(), a.wert(2).toInt()};
        // A newer revision of the same minor version reads and writes the same data: only a
        // newer year or minor version keeps this program out.
        if (Version{gespeichert.jahr, gespeichert.neben} > Version{laufend.jahr, laufend.neben}) {
            // The query is ended before the message box, so it doesn't stay open while the box
            // waits for the user.
            a.beenden();
            vb::MsgBox(QStringLiteral("Sie arbeiten nicht mit der aktuellen Version der Orv-Lohn. Das Update holen Sie "
                                      "über Menü Hilfe."),
                       vb::vbCritical);
            // Returning here keeps the newer stamp in the folder. Only this check ends:
            // FirmenstammdatenLaden goes on loading, and callers learn of the mismatch from the
            // flag.
            gVersionVeraltet = -1;
            return;
        }
    }
    a.beenden();
    // The stamp is written only when it changes: an opening by the same program writes nothing and
    // needs no write lock, so it goes on while another station writes.
    const QString version = QString::number(kHauptversion) + QString::number(kNebenversion);
    // toLongLong gives 0 for a text that is no number, which would equal a revision of 0; the flag
    // tells the two apart. It is tested last because the conversion sets it.
    bool revisionIstZahl = false;
    if (gespeicherteVersion.toString() == version && !gespeicherteRevision.isNull()
        && gespeicherteRevision.toLongLong(&revisionIstZahl) == kRevision && revisionIstZahl)
        return;
    db.ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"ProgrammVersion\" = ?, \"ProgrammRevision\" = ? WHERE \"ID\" = ?"),
                  {version, int(kRevision), id});
}

} // namespace

namespace basFirmenstammdaten {

// Each item must be closed by "#". "1 TAB Büro#2 TAB Lager#" splits into three pieces, and the
// loop leaves out the last, empty one; text after the last "#" is therefore ignored. When a number
// occurs twice the later name wins.
void KostenstellenEintragen(const QString& text)
{
    const QStringList teile = vb::Split(text, QStringLiteral("#"));
    for (int i = 0; i + 1 < teile.size(); ++i) {
        const int tab = teile[i].indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        // The number stays a double until its range is checked, so a huge value can't overflow in
        // the cast to an index. Decimals are cut: 12.7 goes to slot 12, while 9999.5 is refused.
        const double nummer = vb::Val(teile[i].left(tab));
        if (nummer < 0 || nummer > 9999)
            continue;
        gKostenstellen[static_cast<size_t>(nummer)] = teile[i].mid(tab + 1);
    }
}

void FirmenstammdatenLaden(Datenbank& db)
{
    // These arrays are emptied first, so a row missing from the table leaves no old value in them.
    // The rest are only overwritten for rows that are found.
    leeren(gFirmaFarbe); leeren(gGemeindeName); leeren(gGemeindeStrasse); leeren(gGemeindePLZOrt);
    leeren(gGemeindeKontonummer); leeren(gGemeindeLehrlingeFrei); leeren(gGemeindeKontonummerUBahn);
    leeren(gFinanzamtnummer); leeren(gFinanzamtName); leeren(gSteuernummer); leeren(gFirmaDiverses);
    leeren(gGemeindekennziffer);

    versionPruefen(db);

    gBetriebsneugruendung = 0;
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Firmenstammdaten\" WHERE \"ID\" < 22"));
    a.ausfuehren();
    while (a.naechste()) {
        // The query bounds the ID only from above; this check keeps a negative one from indexing
        // outside the arrays.
        const int n = zahl(a, "ID");
        if (n < 0 || n >= kFirmenzeilen)
            continue;
        const QString einstellungen = text(a, "Einstellungen");
        if (n == 1) {
            gKrankenkassenliste = text(a, "Krankenkassen");
            gAbrechnungsjahr = static_cast<int16_t>(zahl(a, "Jahr"));
            // The change is made in memory only; the row keeps 2001 until PeriodeSpeichern writes
            // a year.
            if (gAbrechnungsjahr == 2001 && gDateipraefix == QLatin1String("LohnE"))
                gAbrechnungsjahr = 2002;
            gAbrechnungsmonat = static_cast<int16_t>(zahl(a, "Monat"));
            // Index 9 is the tenth character, the one StandCSpeichern sets. A shorter text yields
            // an empty piece and so 0.
            gSicherungStandC = static_cast<uint8_t>(vb::Val(einstellungen.mid(9, 1)));
            gMitteilungAlleDienstnehmer = text(a, "MitteilungAlleDienstnehmer");
            gNeugruendungVonMonat = static_cast<uint8_t>(zahl(a, "BetriebsneugründungVonMonat"));
            gNeugruendungBisMonat = static_cast<uint8_t>(zahl(a, "BetriebsneugründungBisMonat"));
            gNeugruendungVonJahr = static_cast<int16_t>(zahl(a, "BetriebsneugründungVonJahr"));
            gNeugruendungBisJahr = static_cast<int16_t>(zahl(a, "BetriebsneugründungBisJahr"));
            // The check is called only after all four bounds of the period have been set, and a
            // start month of 0 means there is no period to check.
            if (gNeugruendungVonMonat != 0)
                basSubAllg::NeugruendungPruefen();
        } else {
            // Row 1 holds the folder's list in this column, the other rows a text of their own.
            // Texts of up to five characters, or starting with "**", are replaced by twenty "#";
            // one of six characters is kept.
            const QString kk = text(a, "Krankenkassen");
            gKrankenkassenSpalte[n] = kk.size() > 5 && !kk.startsWith(QLatin1String("**")) ? kk : QString(20, QLatin1Char('#'));
        }
        // `Allgemeines` depends on the row: in row 4 it is the year KomprimierungsjahrSpeichern
        // writes, in row 5 the earliest year, where anything below 2001 counts as not set.
        if (n == 4)
            gJahrLetzteKomprimierung = static_cast<int16_t>(zahl(a, "Allgemeines"));
        if (n == 5) {
            gFruehestesJahr = static_cast<int16_t>(zahl(a, "Allgemeines"));
            if (gFruehestesJahr < 2001)
                gFruehestesJahr = 0;
        }

        gFirmaFarbe[n] = static_cast<uint8_t>(zahl(a, "Farbe"));
        gLohnzettelAbgegeben[n] = static_cast<int16_t>(zahl(a, "LohnzettelAbgegeben"));
        gFirmenEinstellungen[n] = einstellungen;
        // Characters 70 to 72 of the option text; a text that ends earlier gives a shorter or
        // empty value.
        gSonderversion[n] = einstellungen.mid(69, 3);
        gFirmaGrenzbeitragAngestellte[n] = dezimal(a, "GrenzbeitragAngestellte");
        gFirmaGrenzbeitragArbeiter[n] = dezimal(a, "GrenzbeitragArbeiter");
        gFirmaBRU[n] = dezimal(a, "BRU");
        gFirmaTeilerMehrarbeit[n] = dezimal(a, "TeilerMehrarbeit");
        gFirmaTeilerUebStAngestellte[n] = dezimal(a, "TeilerÜbStAngestellte");
        gFirmaTeilerUebStArbeiter[n] = dezimal(a, "TeilerÜbStArbeiter");
        gFirmaDVRNummer[n] = zahl(a, "DVRNummer");
        gFirmenname[n] = text(a, "Firmenname");
        gFirmenname2[n] = text(a, "Firmenname2");
        gFirmaBetriebsart[n] = text(a, "Betriebsart");
        gFirmaStrasse[n] = text(a, "Straße");
        gFirmaPLZ[n] = text(a, "PLZ");
        gFirmaOrt[n] = text(a, "Ort");
        gFirmaArbeitsstaette[n] = zahl(a, "ID_Arbeitsstaette");
        gFirmaStundenMonatlich[n] = dezimal(a, "StundenMonatlich");
        gFirmaTelefon[n] = text(a, "Telefon");
        gFirmaFax[n] = text(a, "Fax");
        gFirmaEMail[n] = text(a, "EMail");
        gFirmaBriefkopf[n] = text(a, "Briefkopf");
        gFirmaBank[n] = text(a, "Bank");
        gFirmaBLZ[n] = zahl(a, "BLZ");
        gFirmaKontonummer[n] = text(a, "Kontonummer");
        gGemeindeName[n] = text(a, "GemeindeName");
        gGemeindeStrasse[n] = text(a, "GemeindeStraße");
        gGemeindePLZOrt[n] = text(a, "GemeindePLZOrt");
        gGemeindeKontonummer[n] = text(a, "GemeindeKontonummer");
        // Leading zeros are lost in the conversion: "01234" becomes 1234.
        gGemeindekennziffer[n] = textAlsZahl(a, "Gemeindekennziffer");
        gGemeindeLehrlingeFrei[n] = static_cast<uint8_t>(zahl(a, "GemeindeLehrlingeFrei"));
        gGemeindeKontonummerUBahn[n] = text(a, "GemeindeKontonummerUBahn");
        gFirmaDiverses[n] = text(a, "Diverses");
        gFinanzamtnummer[n] = static_cast<uint8_t>(zahl(a, "Finanzamtnummer"));
        gFinanzamtName[n] = text(a, "FinanzamtName");
        gSteuernummer[n] = textAlsZahl(a, "Steuernummer");

        // Row 15 uses the notes column for personnel lending, the same place FirmenwertSpeichern
        // writes for number 1.
        if (n == 15)
            gPersonalausleihungen = text(a, "Notizen");
        if (n == 1) {
            // While the dialog is changing the firm, a reload must not put the stored firm back
            // over the one being chosen.
            if (gWechselLaeuft == 0)
                gBetrieb = static_cast<int16_t>(zahl(a, "Betrieb"));
            KostenstellenEintragen(text(a, "Kostenstellen"));
        }
        // Row n goes to index n - 1. Row 11 fills index 10, which NotizenLaden doesn't touch.
        if (n >= 1 && n <= 11) {
            gNotizenBeschriftung[n - 1] = text(a, "BeschriftungNotizen");
            const QString notiz = text(a, "Notizen");
            // An empty note is stored as "0", so a single character is read as no note.
            gNotizen[n - 1] = notiz.size() > 1 ? notiz : QString();
        }
    }
    a.beenden();

    Abfrage s(db, QStringLiteral("SELECT \"MeldungenÜberELDAVersenden\", \"KommunalsteuerPerWebservice\", "
                                 "\"ZuletztErfassteSchwerarbeitsArt\" FROM \"Sonstiges\""));
    s.ausfuehren();
    // Creating the missing row matters for later saves: FirmenwertSpeichern only updates
    // `Sonstiges`, and an UPDATE on an empty table would change nothing.
    if (s.naechste()) {
        // Any number but 0 counts as on; FirmenwertSpeichern stores on as -1.
        gMeldungenUeberELDA = s.wert(0).toInt() != 0;
        gKommunalsteuerPerWebservice = s.wert(1).toInt() != 0;
        gZuletztErfassteSchwerarbeitsArt = s.wert(2);
        s.beenden();
    } else {
        s.beenden();
        db.ausfuehren(QStringLiteral("INSERT INTO \"Sonstiges\" (\"MeldungenÜberELDAVersenden\", "
                                     "\"KommunalsteuerPerWebservice\", \"ZuletztErfassteSchwerarbeitsArt\") VALUES (?, ?, ?)"),
                      {0, 0, 0});
        gMeldungenUeberELDA = false;
        gKommunalsteuerPerWebservice = false;
        gZuletztErfassteSchwerarbeitsArt = 0;
    }
}

void NotizenLaden(Datenbank& db)
{
    Abfrage a(db, QStringLiteral("SELECT \"ID\", \"BeschriftungNotizen\", \"Notizen\" FROM \"Firmenstammdaten\" "
                                 "WHERE \"ID\" >= ? AND \"ID\" <= ?"));
    a.bind(1).bind(kNotizen).ausfuehren();
    while (a.naechste()) {
        const int n = a.wert(0).toInt();
        // The WHERE clause limits the ID to 1 to 10, so the index stays within 0 to 9 without a
        // further check.
        gNotizenBeschriftung[n - 1] = a.wert(1).toString();
        const QString notiz = a.wert(2).toString();
        gNotizen[n - 1] = notiz.size() > 1 ? notiz : QString();
    }
    a.beenden();
}

void NotizSpeichern(Datenbank& db, int nummer, const QString& notiz, const QString& beschriftung)
{
    // Rows above the notes use the same column for other settings: a save with 15 would overwrite
    // the personnel lending text.
    if (nummer < 1 || nummer > kNotizen)
        throw OrvFehler(QStringLiteral("Register %1 gibt es nicht.").arg(nummer));
    // An UPDATE that matches no row raises no error by itself, so the count of changed rows is
    // what reveals a missing one.
    const int geschrieben = db.ausfuehren(
        QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = ?, \"BeschriftungNotizen\" = ? WHERE \"ID\" = ?"),
        {notiz.isEmpty() ? QStringLiteral("0") : notiz, beschriftung.left(kNotizBeschriftungLaenge), nummer});
    // One arg() fills both places, since it replaces every occurrence of %1.
    if (geschrieben < 1)
        throw OrvFehler(QStringLiteral("Die Notizen von Register %1 können nicht gespeichert werden: Zeile %1 der "
                                       "Firmenstammdaten fehlt in der Ordner-Datenbank.")
                            .arg(nummer));
}

// Saves what the globals hold at this moment, so the caller sets the global first. It opens its
// own connection instead of taking the caller's, and a number outside 1 to 6 writes nothing.
void FirmenwertSpeichern(uint8_t nummer)
{
    Datenbank db(gVerbindungOrdnerDB);
    switch (nummer) {
    case 1:
        // Texts under five characters become "#", in memory as well as in the row, so both stay
        // equal.
        if (gPersonalausleihungen.size() < 5)
            gPersonalausleihungen = QStringLiteral("#");
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Notizen\" = ? WHERE \"ID\" = 15"), {gPersonalausleihungen});
        break;
    case 2:
    case 3:
        // The setting's number is also the row ID and the array index, which is why 2 and 3 share
        // this branch.
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Krankenkassen\" = ? WHERE \"ID\" = ?"),
                      {gKrankenkassenSpalte[nummer], int(nummer)});
        break;
    case 4:
        db.ausfuehren(QStringLiteral("UPDATE \"Sonstiges\" SET \"MeldungenÜberELDAVersenden\" = ?"),
                      {gMeldungenUeberELDA ? -1 : 0});
        break;
    case 5:
        db.ausfuehren(QStringLiteral("UPDATE \"Sonstiges\" SET \"KommunalsteuerPerWebservice\" = ?"),
                      {gKommunalsteuerPerWebservice ? -1 : 0});
        break;
    case 6:
        db.ausfuehren(QStringLiteral("UPDATE \"Sonstiges\" SET \"ZuletztErfassteSchwerarbeitsArt\" = ?"),
                      {gZuletztErfassteSchwerarbeitsArt});
        break;
    default:
        break;
    }
}

// Counts firms by their loaded postcode, so the master data must be loaded first. One postcode
// gives false, two give true; row 21, the whole enterprise, is left out.
bool MehrereBetriebe()
{
    int anzahl = 0;
    for (int n = 1; n <= 20; ++n)
        if (!gFirmaPLZ[n].isEmpty())
            ++anzahl;
    return anzahl > 1;
}

void PeriodeSpeichern(Datenbank& db, int16_t betrieb, int16_t jahr, int16_t monat)
{
    if (jahr != 0)
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = ?, \"Jahr\" = ?, \"Monat\" = ? WHERE \"ID\" = 1"),
                      {int(betrieb), int(jahr), int(monat)});
    else
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = ?, \"Monat\" = ? WHERE \"ID\" = 1"),
                      {int(betrieb), int(monat)});
}

// Changes only the row; gJahrLetzteKomprimierung is not touched here.
void KomprimierungsjahrSpeichern(Datenbank& db, int16_t programmjahr)
{
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = ? WHERE \"ID\" = 4"), {int(programmjahr)});
}

void StandCSpeichern(Datenbank& db, bool an)
{
    {
        Schreibvorgang t(db);
        // The text is read afresh instead of taken from gFirmenEinstellungen, so options changed
        // in the database since the last load are not overwritten with old characters.
        QString einstellungen =
            db.wert(QStringLiteral("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toString();
        // Index 9 must exist before it is set: "101" is filled up to "1010000000", and then only
        // its last character is replaced.
        if (einstellungen.size() < 10)
            einstellungen = einstellungen.leftJustified(10, QLatin1Char('0'));
        einstellungen[9] = an ? QLatin1Char('1') : QLatin1Char('0');
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"), {einstellungen});
        t.bestaetigen();
    }
    // Memory follows only after the write is confirmed; if the database throws, the old value
    // stays.
    gSicherungStandC = an ? 1 : 0;
}

} // namespace basFirmenstammdaten
