#include "masterdata/basStammdaten.h"

#include "app/basKontext.h"
#include "app/basLohn.h"
#include "app/basSubAllg.h"
#include "platform/vb.h"

#include <QDate>
#include <QHash>
#include <QSqlField>
#include <algorithm>
#include <array>
#include <optional>

std::vector<QString> gDNZuname(kDNAnzahl);
std::vector<QString> gDNVorname(kDNAnzahl);
std::vector<uint8_t> gDNBetrieb(kDNAnzahl);
std::vector<uint8_t> gDNBeschaeftigungsart(kDNAnzahl);
std::vector<uint8_t> gDNBeschaeftigungNummer(kDNAnzahl);
std::vector<int16_t> gDNSVGruppe(kDNAnzahl);
std::vector<int16_t> gDNEintritt(kDNAnzahl);
std::vector<int16_t> gDNAustritt(kDNAnzahl);
std::vector<QString> gDNDaten(kDNAnzahl);
std::vector<QString> gDNUnterbrechungenJahr(kDNAnzahl);
QString gDNMerker(kDNAnzahl, QLatin1Char('0'));
int16_t gJahresbeginnTag = 0;
int16_t gJahresendeTag = 0;
QString gDNAllgemein;
QString gDNUnterbrechungen;
QString gDNAnsprueche;
QString gDNDiverses;
QString gDNJahresueberschreitend;

namespace {

const bool kRegistriert = (KontextRuecksetzerRegistrieren(&basStammdaten::IndexLeeren), true);

const QString kRaute = QStringLiteral("#");
const QString kPlus = QStringLiteral("+");
const QString kParagraph = QStringLiteral("§");

// The columns of `Stammdaten` that the index uses, in the order the full load selects them: the
// load reads 38 of the table's 101 columns, by position.
enum Spalte : int {
    sDNNummer, sBeschNummer, sBeschArt, sBetrieb, sZuname, sVorname, sTitel, sPLZ, sOrt, sStrasse, sAustritt,
    sVersNr, sEinstellungen, sEintritt, sSVGruppe, sAustrittsgrund, sLehrzeitende, sLehrzeitdauer, sGehalt,
    sStundensatz, sStundenMonatlich, sKollektivvertrag, sBLZ, sKontonummer, sUZAnspruch, sWRAnspruch, sUZWR, sStaat,
    sFunktion, sDiverses, sAnsprueche, sKrankenkasse, sJahresueb, sKontoKK, sLandeskennzeichen, sUnterbrechungen,
    sArbeitsstaette, sID,
    kSpaltenAnzahl
};

constexpr const char* kSpaltennamen[kSpaltenAnzahl] = {
    "DNNummer", "BeschäftigungNummer", "Beschäftigungsart", "Betrieb", "Zuname", "Vorname", "Titel", "PLZ", "Ort",
    "Straße", "Austrittsdatum", "Versicherungsnummer", "Einstellungen", "Eintrittsdatum", "SVGruppe",
    "Austrittsgrund", "Lehrzeitende", "LehrzeitdauerUndGruppe", "Gehalt", "Stundensatz", "StundenMonatlich",
    "Kollektivvertrag", "BLZ", "Kontonummer", "UZAnspruch", "WRAnspruch", "UZWRSonstiges", "Staat", "Funktion",
    "Diverses", "Ansprüche", "Krankenkasse", "JahresüberschreitendeEintragungen", "KontonummerKrankenkasse",
    "Landeskennzeichen", "Unterbrechungen", "ID_Arbeitsstaette", "ID",
};
static_assert(kSpaltennamen[kSpaltenAnzahl - 1] != nullptr, "a name for every column of the enumeration");

// "SELECT <the columns above> FROM Stammdaten"
const QString& auswahlSql()
{
    static const QString sql = [] {
        QStringList spalten;
        for (const char* name : kSpaltennamen)
            spalten << Bezeichner(QString::fromUtf8(name));
        return QStringLiteral("SELECT %1 FROM \"Stammdaten\"").arg(spalten.join(QStringLiteral(", ")));
    }();
    return sql;
}

// The values of one employee row that the index uses. The full load fills it by position from its
// own query; the refresh of one entry by name from a record of all columns (a column the record
// lacks stays invalid and reads as Null).
struct Zeile {
    std::array<QVariant, kSpaltenAnzahl> w;

    void ausAbfrage(const Abfrage& a)
    {
        for (int i = 0; i < kSpaltenAnzahl; ++i)
            w[static_cast<size_t>(i)] = a.wert(i);
    }
    Zeile() = default;
    explicit Zeile(const QSqlRecord& r)
    {
        for (int i = 0; i < kSpaltenAnzahl; ++i) {
            const int stelle = r.indexOf(QString::fromUtf8(kSpaltennamen[i]));
            if (stelle >= 0)
                w[static_cast<size_t>(i)] = r.value(stelle);
        }
    }
    const QVariant& operator[](Spalte s) const { return w[static_cast<size_t>(s)]; }
};

QString text(const Zeile& r, Spalte s)
{
    const QVariant& v = r[s];
    return v.isNull() ? QString() : v.toString();
}
// A number as text: the program's standard conversion ("12,5"); Null as 0.
QString zahlText(const Zeile& r, Spalte s)
{
    return vb::CStr(r[s].toDouble());
}
QString zahlTextNullLeer(const Zeile& r, Spalte s)
{
    const QVariant& v = r[s];
    return v.isNull() ? QString() : vb::CStr(v.toDouble());
}
int16_t gepackt(const Zeile& r, Spalte s)
{
    const double serial = r[s].toDouble();
    return serial == 0 ? int16_t(0) : basSubAllg::DatumAlsZahl(serial);
}
int16_t int16(const QString& t)
{
    const double v = vb::Val(t);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// The general part of the index text, appended to `t`: 27 fields, each followed by "#".
void allgemeinenTeilAnfuegen(QString& t, const Zeile& r)
{
    const QString einstellungen = text(r, sEinstellungen);
    auto feld = [&t](const QString& f) { t += f; t += QLatin1Char('#'); };
    feld(einstellungen);
    feld(zahlText(r, sStaat));
    feld(text(r, sPLZ));
    feld(text(r, sOrt));
    feld(text(r, sStrasse));
    feld(text(r, sVersNr));
    feld(text(r, sFunktion));
    feld(text(r, sTitel));
    feld(einstellungen.size() > 52 && einstellungen.at(52) == QLatin1Char('1') ? QStringLiteral("Herr") : QStringLiteral("Frau"));
    feld(zahlText(r, sAustrittsgrund));
    feld(QString::number(gepackt(r, sLehrzeitende)));
    feld(text(r, sLehrzeitdauer));
    feld(text(r, sUZWR).left(1));
    feld(zahlText(r, sArbeitsstaette));
    feld(zahlText(r, sGehalt));
    feld(zahlText(r, sStundensatz));
    feld(text(r, sKollektivvertrag));
    feld(zahlText(r, sBLZ));
    feld(text(r, sKontonummer));
    feld(zahlTextNullLeer(r, sUZAnspruch));
    feld(zahlTextNullLeer(r, sWRAnspruch));
    feld(zahlText(r, sKrankenkasse));
    feld(text(r, sKontoKK));
    feld(text(r, sLandeskennzeichen));
    feld(zahlText(r, sStundenMonatlich));
    t += QLatin1String("##");  // two fields kept empty
}

// The packed index text: the general part, then the periods, entitlements, miscellaneous data and
// year entries, each followed by "§"; built in one string.
QString indexText(const Zeile& r, const QString& ansprueche)
{
    const QString unterbrechungen = text(r, sUnterbrechungen);
    const QString diverses = text(r, sDiverses);
    const QString jahresueb = text(r, sJahresueb);
    QString t;
    t.reserve(320 + unterbrechungen.size() + ansprueche.size() + diverses.size() + jahresueb.size());
    allgemeinenTeilAnfuegen(t, r);
    for (const QString* teil : {&unterbrechungen, &ansprueche, &diverses, &jahresueb}) {
        t += kParagraph;
        t += *teil;
    }
    t += kParagraph;
    return t;
}

void einfacheFelder(int n, const Zeile& r)
{
    gDNBeschaeftigungNummer[n] = static_cast<uint8_t>(r[sBeschNummer].toInt());
    gDNBeschaeftigungsart[n] = static_cast<uint8_t>(r[sBeschArt].toInt());
    gDNBetrieb[n] = static_cast<uint8_t>(r[sBetrieb].toInt());
    gDNZuname[n] = text(r, sZuname);
    gDNVorname[n] = text(r, sVorname);
    gDNSVGruppe[n] = static_cast<int16_t>(r[sSVGruppe].toInt());
}

struct Zeitraum {
    QStringList felder;  // at least 0 to 4
    int16_t e = 0, a = 0;
    int k = 0;
};

std::vector<Zeitraum> zeitraeume(const QString& unterbrechungen)
{
    std::vector<Zeitraum> liste;
    const QStringList teile = vb::Split(unterbrechungen, kRaute);
    for (int i = 0; i + 1 < teile.size(); ++i) {
        Zeitraum z;
        z.felder = vb::Split(teile[i], kPlus);
        while (z.felder.size() < 5)
            z.felder.append(QString());
        z.e = int16(z.felder[1]);
        z.a = int16(z.felder[2]);
        z.k = static_cast<int>(vb::Val(z.felder[4]));
        liste.push_back(std::move(z));
    }
    return liste;
}

bool beruehrtJahr(const Zeitraum& z)
{
    return z.e <= gJahresendeTag && !(z.a > 0 && z.a < gJahresbeginnTag);
}

void eintrittsschritt(int n, const Zeitraum& z)
{
    if (gDNEintritt[n] == 0 || gDNEintritt[n] < z.e)
        gDNEintritt[n] = z.e;
}
void austrittsschritt(int n, const Zeitraum& z)
{
    if (gDNAustritt[n] == 0 || gDNAustritt[n] < z.a)
        gDNAustritt[n] = z.a;
    if (z.a == 0)
        gDNAustritt[n] = 0;
}
void eintragsschritt(int n, const Zeitraum& z)
{
    gDNUnterbrechungenJahr[n] += z.felder[0] + kPlus + z.felder[1] + kPlus + z.felder[2] + QLatin1Char('*');
}

void zeitraeumeVollstaendig(int n, const std::vector<Zeitraum>& liste)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        const Zeitraum& z = liste[i];
        if (beruehrtJahr(z)) {
            eintrittsschritt(n, z);
            austrittsschritt(n, z);
            eintragsschritt(n, z);
        } else if (z.k == 1 && z.e <= gJahresendeTag && z.a > 0 && z.a < gJahresbeginnTag) {
            bool entfaellt = false;
            for (size_t j = std::max<size_t>(i + 1, 2); j < liste.size() && !entfaellt; ++j)
                entfaellt = vb::Val(liste[j].felder[0]) != vb::Val(z.felder[0])
                            && vb::Val(liste[j - 1].felder[2]) < gJahresbeginnTag;
            if (!entfaellt)
                eintragsschritt(n, z);
        }
    }
}

void zeitraeumeAktualisierung(int n, const std::vector<Zeitraum>& liste)
{
    for (const Zeitraum& z : liste) {
        if (!beruehrtJahr(z) && z.k != 1)
            continue;
        eintrittsschritt(n, z);
        if (!(z.a > gJahresendeTag))
            austrittsschritt(n, z);
        eintragsschritt(n, z);
    }
}

void merkerSetzen(int n, const Zeile& r, const std::vector<Zeitraum>& liste)
{
    const QString einstellungen = text(r, sEinstellungen);
    if (einstellungen.size() >= 90)
        gDNMerker[n - 1] = einstellungen.at(89);
    if (liste.size() >= 2) {
        const Zeitraum& vorletzter = liste[liste.size() - 2];
        if (vb::Val(vorletzter.felder[0]) == r[sBeschNummer].toDouble() && r[sAustritt].toDouble() == 0)
            gDNMerker[n - 1] = QLatin1Char('2');
    }
}

// ---- Legacy conversions

QString angehoerigenText(const QString& versNr, const QString& einstellungen, int mindestlaenge)
{
    if (versNr.size() > mindestlaenge)
        return versNr + QStringLiteral("<Name fehlt<P<>");
    if (einstellungen.mid(30, 1) == QLatin1String("1"))
        return QStringLiteral("1111111111<Name fehlt<K<>");
    return QStringLiteral("<<<>");
}

QString jahresueberschreitendUmstellen(const QString& j, const QString& versNr, const QString& einstellungen)
{
    QString ergebnis;
    bool eintrag2004 = false;
    if (j.contains(kPlus)) {
        const QStringList teile = vb::Split(j, kRaute);
        for (int i = 0; i + 1 < teile.size(); ++i) {
            QStringList felder = vb::Split(teile[i], kPlus);
            basLohn::ArrayErweitern(felder, 8);
            if (vb::Val(felder[0]) != 2004) {
                ergebnis += teile[i] + kRaute;
                continue;
            }
            felder[5] = angehoerigenText(versNr, einstellungen, 0);
            for (int f = 0; f <= 8; ++f)
                ergebnis += felder[f] + kPlus;
            ergebnis += kRaute;
            eintrag2004 = true;
        }
    }
    if (!eintrag2004)
        ergebnis += QStringLiteral("2004++++") + QStringLiteral("+") + angehoerigenText(versNr, einstellungen, 5)
                    + QStringLiteral("++++#");
    return ergebnis;
}

QString anspruecheUmstellen(const QString& alt, int beschNummer)
{
    const QString nummer = QString::number(beschNummer);
    QString ergebnis;
    if (alt.size() >= 3) {
        const QStringList teile = vb::Split(alt, kRaute);
        QString c = teile.isEmpty() ? QString() : vb::Split(teile[0], QStringLiteral("*")).value(0);
        for (int i = 1; i + 1 < teile.size(); ++i) {
            if (teile[i].size() <= 10)
                continue;
            QStringList a = vb::Split(teile[i], QStringLiteral("*"));
            while (a.size() < 6)
                a.append(QString());
            if (vb::Val(a[4]) <= 0)
                continue;
            ergebnis += nummer + QLatin1Char('<') + a[4] + QLatin1Char('<') + a[0] + QLatin1Char('<') + a[1]
                        + QLatin1Char('<') + a[2] + QLatin1Char('<') + a[3] + QStringLiteral("<<");
            if (vb::Val(c) != 0) {
                ergebnis += c + QLatin1Char('<');
                c.clear();
            }
            ergebnis += QStringLiteral("<>");
        }
    }
    if (ergebnis.size() < 3)
        ergebnis = nummer + QStringLiteral("<>");
    return ergebnis;
}

void jahresgrenzenSetzen()
{
    gJahresbeginnTag = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 1, 1));
    gJahresendeTag = basSubAllg::DatumAlsZahl(QDate(gAbrechnungsjahr, 12, 31));
}

} // namespace

namespace basStammdaten {

void IndexLeeren()
{
    gDNZuname.assign(kDNAnzahl, QString());
    gDNVorname.assign(kDNAnzahl, QString());
    gDNBetrieb.assign(kDNAnzahl, 0);
    gDNBeschaeftigungsart.assign(kDNAnzahl, 0);
    gDNBeschaeftigungNummer.assign(kDNAnzahl, 0);
    gDNSVGruppe.assign(kDNAnzahl, 0);
    gDNEintritt.assign(kDNAnzahl, 0);
    gDNAustritt.assign(kDNAnzahl, 0);
    gDNDaten.assign(kDNAnzahl, QString());
    gDNUnterbrechungenJahr.assign(kDNAnzahl, QString());
    gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
    gDNAllgemein.clear();
    gDNUnterbrechungen.clear();
    gDNAnsprueche.clear();
    gDNDiverses.clear();
    gDNJahresueberschreitend.clear();
}

void StammdatenEinlesen(Datenbank& db)
{
    IndexLeeren();
    jahresgrenzenSetzen();

    // Relatives conversion: rows not yet marked "*" get the relatives record in the year 2004.
    struct Aenderung {
        QVariant id;
        QString wert;
    };
    std::vector<Aenderung> angehoerige;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"VersNrAngehöriger\", \"Einstellungen\", "
                                     "\"JahresüberschreitendeEintragungen\" FROM \"Stammdaten\" "
                                     "WHERE \"VersNrAngehöriger\" <> '*'"));
        a.ausfuehren();
        while (a.naechste())
            angehoerige.push_back({a.wert(0), jahresueberschreitendUmstellen(basSubAllg::NullAlsLeer(a.wert(3)),
                                                                             basSubAllg::NullAlsLeer(a.wert(1)),
                                                                             basSubAllg::NullAlsLeer(a.wert(2)))});
    }

    QHash<qint64, QString> angehoerigeNachId;
    for (const Aenderung& x : angehoerige)
        angehoerigeNachId.insert(x.id.toLongLong(), x.wert);

    std::vector<Aenderung> ansprueche;
    {
        Abfrage a(db, auswahlSql());
        a.ausfuehren();
        Zeile r;
        while (a.naechste()) {
            r.ausAbfrage(a);
            const int n = r[sDNNummer].toInt();
            if (n < 1 || n >= kDNAnzahl)
                continue;
            einfacheFelder(n, r);

            const QVariant& anspruch = r[sAnsprueche];
            QString anspruchText = anspruch.isNull() ? QString() : anspruch.toString();
            if (!anspruch.isNull() && !anspruchText.contains(QLatin1Char('<'))) {
                anspruchText = anspruecheUmstellen(anspruchText, r[sBeschNummer].toInt());
                ansprueche.push_back({r[sID], anspruchText});
            }
            // A text converted just now counts as stored in the index as well.
            const auto relatives = angehoerigeNachId.constFind(r[sID].toLongLong());

            const QString unterbrechungen = text(r, sUnterbrechungen);
            std::vector<Zeitraum> liste;
            if (unterbrechungen.size() > 2) {
                liste = zeitraeume(unterbrechungen);
                zeitraeumeVollstaendig(n, liste);
            }
            if (gDNEintritt[n] == 0) {
                gDNEintritt[n] = gepackt(r, sEintritt);
                gDNAustritt[n] = gepackt(r, sAustritt);
            }
            QString daten = indexText(r, anspruchText);
            if (relatives != angehoerigeNachId.constEnd()) {
                const int letzte = daten.lastIndexOf(kParagraph, -2);
                daten = daten.left(letzte + 1) + *relatives + kParagraph;
            }
            gDNDaten[n] = std::move(daten);
            if (gAbrechnungsjahr > 2002 && unterbrechungen.size() > 2)
                merkerSetzen(n, r, liste);
        }
    }

    if (!angehoerige.empty() || !ansprueche.empty()) {
        Transaktion t(db);
        for (const Aenderung& x : angehoerige)
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"VersNrAngehöriger\" = '*', "
                                         "\"JahresüberschreitendeEintragungen\" = ? WHERE \"ID\" = ?"),
                          {x.wert, x.id});
        for (const Aenderung& x : ansprueche)
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Ansprüche\" = ? WHERE \"ID\" = ?"), {x.wert, x.id});
        t.bestaetigen();
    }
}

void DNEintragAktualisieren(const QSqlRecord& datensatz)
{
    const Zeile zeile(datensatz);
    const int n = zeile[sDNNummer].toInt();
    if (n < 1 || n >= kDNAnzahl)
        return;
    einfacheFelder(n, zeile);
    gDNDaten[n] = indexText(zeile, text(zeile, sAnsprueche));
    gDNEintritt[n] = 0;
    gDNAustritt[n] = 0;
    gDNUnterbrechungenJahr[n].clear();
    const std::vector<Zeitraum> liste = zeitraeume(text(zeile, sUnterbrechungen));
    zeitraeumeAktualisierung(n, liste);
    if (gDNEintritt[n] == 0) {
        gDNEintritt[n] = gepackt(zeile, sEintritt);
        gDNAustritt[n] = gepackt(zeile, sAustritt);
    }
    if (gAbrechnungsjahr > 2002)
        merkerSetzen(n, zeile, liste);
}

void DNDatenEntpacken(int16_t n)
{
    const QString& daten = n >= 0 && n < kDNAnzahl ? gDNDaten[n] : QString();
    const QStringList teile = daten.split(kParagraph);
    gDNAllgemein = teile.value(0);
    gDNUnterbrechungen = teile.value(1);
    gDNAnsprueche = teile.value(2);
    gDNDiverses = teile.value(3);
    gDNJahresueberschreitend = teile.value(4);
}

QString AllgemeinerTeil(const QSqlRecord& datensatz)
{
    QString t;
    allgemeinenTeilAnfuegen(t, Zeile(datensatz));
    return t;
}

} // namespace basStammdaten
