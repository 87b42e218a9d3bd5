#include "masterdata/basStammdaten.h"

#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basLohn.h"
#include "app/Grundlagen/basSubAllg.h"
#include "platform/vb.h"

#include <QDate>
#include <QHash>
#include <QSqlField>
#include <algorithm>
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

// Column positions in a record, found once per query.
struct Spalten {
    int dnNummer, beschNummer, beschArt, betrieb, zuname, vorname, titel, plz, ort, strasse, austritt,
        versNr, einstellungen, eintritt, svGruppe, austrittsgrund, lehrzeitende, lehrzeitdauer, gehalt,
        stundensatz, stundenMonatlich, kollektivvertrag, blz, kontonummer, uzAnspruch, wrAnspruch, uzwr, staat,
        funktion, diverses, ansprueche, krankenkasse, jahresueb, kontoKK, landeskennzeichen, unterbrechungen,
        arbeitsstaette, id;

    explicit Spalten(const QSqlRecord& r)
    {
        auto i = [&r](const char* name) { return r.indexOf(QString::fromUtf8(name)); };
        dnNummer = i("DNNummer"); beschNummer = i("BeschäftigungNummer"); beschArt = i("Beschäftigungsart");
        betrieb = i("Betrieb"); zuname = i("Zuname"); vorname = i("Vorname"); titel = i("Titel"); plz = i("PLZ");
        ort = i("Ort"); strasse = i("Straße"); austritt = i("Austrittsdatum"); versNr = i("Versicherungsnummer");
        einstellungen = i("Einstellungen"); eintritt = i("Eintrittsdatum"); svGruppe = i("SVGruppe");
        austrittsgrund = i("Austrittsgrund"); lehrzeitende = i("Lehrzeitende");
        lehrzeitdauer = i("LehrzeitdauerUndGruppe"); gehalt = i("Gehalt"); stundensatz = i("Stundensatz");
        stundenMonatlich = i("StundenMonatlich"); kollektivvertrag = i("Kollektivvertrag"); blz = i("BLZ");
        kontonummer = i("Kontonummer"); uzAnspruch = i("UZAnspruch"); wrAnspruch = i("WRAnspruch");
        uzwr = i("UZWRSonstiges"); staat = i("Staat"); funktion = i("Funktion"); diverses = i("Diverses");
        ansprueche = i("Ansprüche"); krankenkasse = i("Krankenkasse");
        jahresueb = i("JahresüberschreitendeEintragungen"); kontoKK = i("KontonummerKrankenkasse");
        landeskennzeichen = i("Landeskennzeichen"); unterbrechungen = i("Unterbrechungen");
        arbeitsstaette = i("ID_Arbeitsstaette"); id = i("ID");
    }
};

QVariant wert(const QSqlRecord& r, int i)
{
    return i < 0 ? QVariant() : r.value(i);
}
QString text(const QSqlRecord& r, int i)
{
    const QVariant v = wert(r, i);
    return v.isNull() ? QString() : v.toString();
}
// A number as text: the program's standard conversion ("12,5"); Null as 0.
QString zahlText(const QSqlRecord& r, int i)
{
    return vb::CStr(wert(r, i).toDouble());
}
QString zahlTextNullLeer(const QSqlRecord& r, int i)
{
    const QVariant v = wert(r, i);
    return v.isNull() ? QString() : vb::CStr(v.toDouble());
}
int16_t gepackt(const QSqlRecord& r, int i)
{
    const double serial = wert(r, i).toDouble();
    return serial == 0 ? int16_t(0) : basSubAllg::DatumAlsZahl(serial);
}
int16_t int16(const QString& t)
{
    const double v = vb::Val(t);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

QString allgemeinerTeil(const QSqlRecord& r, const Spalten& s)
{
    const QString einstellungen = text(r, s.einstellungen);
    QString t;
    t.reserve(256);
    auto feld = [&t](const QString& f) { t += f; t += QLatin1Char('#'); };
    feld(einstellungen);
    feld(zahlText(r, s.staat));
    feld(text(r, s.plz));
    feld(text(r, s.ort));
    feld(text(r, s.strasse));
    feld(text(r, s.versNr));
    feld(text(r, s.funktion));
    feld(text(r, s.titel));
    feld(einstellungen.mid(52, 1) == QLatin1String("1") ? QStringLiteral("Herr") : QStringLiteral("Frau"));
    feld(zahlText(r, s.austrittsgrund));
    feld(QString::number(gepackt(r, s.lehrzeitende)));
    feld(text(r, s.lehrzeitdauer));
    feld(text(r, s.uzwr).left(1));
    feld(zahlText(r, s.arbeitsstaette));
    feld(zahlText(r, s.gehalt));
    feld(zahlText(r, s.stundensatz));
    feld(text(r, s.kollektivvertrag));
    feld(zahlText(r, s.blz));
    feld(text(r, s.kontonummer));
    feld(zahlTextNullLeer(r, s.uzAnspruch));
    feld(zahlTextNullLeer(r, s.wrAnspruch));
    feld(zahlText(r, s.krankenkasse));
    feld(text(r, s.kontoKK));
    feld(text(r, s.landeskennzeichen));
    feld(zahlText(r, s.stundenMonatlich));
    feld(QString());
    feld(QString());
    return t;
}

QString indexText(const QSqlRecord& r, const Spalten& s, const QString& ansprueche)
{
    return allgemeinerTeil(r, s) + kParagraph + text(r, s.unterbrechungen) + kParagraph + ansprueche + kParagraph
           + text(r, s.diverses) + kParagraph + text(r, s.jahresueb) + kParagraph;
}

void einfacheFelder(int n, const QSqlRecord& r, const Spalten& s)
{
    gDNBeschaeftigungNummer[n] = static_cast<uint8_t>(wert(r, s.beschNummer).toInt());
    gDNBeschaeftigungsart[n] = static_cast<uint8_t>(wert(r, s.beschArt).toInt());
    gDNBetrieb[n] = static_cast<uint8_t>(wert(r, s.betrieb).toInt());
    gDNZuname[n] = text(r, s.zuname);
    gDNVorname[n] = text(r, s.vorname);
    gDNSVGruppe[n] = static_cast<int16_t>(wert(r, s.svGruppe).toInt());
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

void merkerSetzen(int n, const QSqlRecord& r, const Spalten& s, const std::vector<Zeitraum>& liste)
{
    const QString einstellungen = text(r, s.einstellungen);
    if (einstellungen.size() >= 90)
        gDNMerker[n - 1] = einstellungen.at(89);
    if (liste.size() >= 2) {
        const Zeitraum& vorletzter = liste[liste.size() - 2];
        if (vb::Val(vorletzter.felder[0]) == wert(r, s.beschNummer).toDouble() && wert(r, s.austritt).toDouble() == 0)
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
        Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\""));
        a.ausfuehren();
        std::optional<Spalten> s;
        while (a.naechste()) {
            const QSqlRecord r = a.q().record();
            if (!s)
                s.emplace(r);
            const int n = wert(r, s->dnNummer).toInt();
            if (n < 1 || n >= kDNAnzahl)
                continue;
            einfacheFelder(n, r, *s);

            QVariant anspruch = wert(r, s->ansprueche);
            QString anspruchText = anspruch.isNull() ? QString() : anspruch.toString();
            if (!anspruch.isNull() && !anspruchText.contains(QLatin1Char('<'))) {
                anspruchText = anspruecheUmstellen(anspruchText, wert(r, s->beschNummer).toInt());
                ansprueche.push_back({r.value(s->id), anspruchText});
            }
            // A text converted just now counts as stored in the index as well.
            const auto relatives = angehoerigeNachId.constFind(r.value(s->id).toLongLong());

            const QString unterbrechungen = text(r, s->unterbrechungen);
            std::vector<Zeitraum> liste;
            if (unterbrechungen.size() > 2) {
                liste = zeitraeume(unterbrechungen);
                zeitraeumeVollstaendig(n, liste);
            }
            if (gDNEintritt[n] == 0) {
                gDNEintritt[n] = gepackt(r, s->eintritt);
                gDNAustritt[n] = gepackt(r, s->austritt);
            }
            QString daten = indexText(r, *s, anspruchText);
            if (relatives != angehoerigeNachId.constEnd()) {
                const int letzte = daten.lastIndexOf(kParagraph, -2);
                daten = daten.left(letzte + 1) + *relatives + kParagraph;
            }
            gDNDaten[n] = std::move(daten);
            if (gAbrechnungsjahr > 2002 && unterbrechungen.size() > 2)
                merkerSetzen(n, r, *s, liste);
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

void DNEintragAktualisieren(const QSqlRecord& zeile)
{
    const Spalten s(zeile);
    const int n = wert(zeile, s.dnNummer).toInt();
    if (n < 1 || n >= kDNAnzahl)
        return;
    einfacheFelder(n, zeile, s);
    gDNDaten[n] = indexText(zeile, s, text(zeile, s.ansprueche));
    gDNEintritt[n] = 0;
    gDNAustritt[n] = 0;
    gDNUnterbrechungenJahr[n].clear();
    const std::vector<Zeitraum> liste = zeitraeume(text(zeile, s.unterbrechungen));
    zeitraeumeAktualisierung(n, liste);
    if (gDNEintritt[n] == 0) {
        gDNEintritt[n] = gepackt(zeile, s.eintritt);
        gDNAustritt[n] = gepackt(zeile, s.austritt);
    }
    if (gAbrechnungsjahr > 2002)
        merkerSetzen(n, zeile, s, liste);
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

QString AllgemeinerTeil(const QSqlRecord& zeile)
{
    return allgemeinerTeil(zeile, Spalten(zeile));
}

} // namespace basStammdaten
