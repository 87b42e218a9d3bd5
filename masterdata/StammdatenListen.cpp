// Composing and reading the packed lists of the employee row.
#include "masterdata/StammdatenListen.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/Zahlungsverlauf.h"
#include "platform/Datum.h"
#include "platform/vb.h"

#include <map>

namespace StammdatenListen {

namespace {

QString Zahl(int64_t n) { return QString::number(n); }
QString Tag(const QDate& d) { return Zahl(basSubAllg::DatumAlsZahl(d)); }
// An invalid date and VB's zero date, 30 December 1899, both count as not set, so a window field
// holding day zero is treated like an empty one.
bool DatumGesetzt(const QDate& d) { return d.isValid() && d > QDate(1899, 12, 30); }
// Cents of a value the window holds in single precision.
int32_t CentEinfach(double wert) { return basSubAllg::BetragInCent(double(float(wert))); }

// Splits the text and pads the result, so callers can read f[0] to f[bis] without checking the
// size. bis is the highest index read, not a count: three fields are asked for with 2.
QStringList Felder(const QString& text, const QString& trenner, uint8_t bis)
{
    QStringList f = vb::Split(text, trenner);
    basLohn::ArrayErweitern(f, bis);
    return f;
}

} // namespace

// The first item holds the two lump sums and is written even when both are 0, because
// LohnartenZerlegen recognises it by position. Lump sums of 100 and 50.50 with pay type 5,
// quantity 10 at 12.30 give "10000+5050+#05+1000+1230+#".
QString LohnartenZusammensetzen(const StehendeLohnarten& l)
{
    QString t = Zahl(CentEinfach(l.pauschaleFrei)) + u'+' + Zahl(CentEinfach(l.pauschalePflichtig)) + QStringLiteral("+#");
    for (const auto& z : l.zeilen) {
        // The price is tested in single precision, so one too small for a float counts as 0. A
        // skipped row leaves no empty item, and the rows after it move up when the text is read
        // back.
        if (z.lohnart < 1 || float(z.epreis) <= 0)
            continue;
        t += vb::Format(z.lohnart, QStringLiteral("00")) + u'+' + Zahl(basSubAllg::BetragInCent(z.menge)) + u'+'
             + Zahl(basSubAllg::BetragInCent(z.epreis)) + QStringLiteral("+#");
    }
    return t;
}

StehendeLohnarten LohnartenZerlegen(const QString& text)
{
    StehendeLohnarten l;
    const QStringList items = vb::Split(text, QStringLiteral("#"));
    // The text ends with its separator, so the piece behind the last "#" is not an item; stopping
    // one short leaves it out. A text without any "#" yields no items at all.
    for (int i = 0; i + 1 < items.size(); ++i) {
        const QStringList f = Felder(items[i], QStringLiteral("+"), 2);
        if (i == 0) {
            l.pauschaleFrei = vb::Val(f[0]) / 100.0;
            l.pauschalePflichtig = vb::Val(f[1]) / 100.0;
        } else {
            l.zeilen.push_back({int(vb::Val(f[0])), vb::Val(f[1]) / 100.0, vb::Val(f[2]) / 100.0});
        }
    }
    return l;
}

// Rebuilds the whole text from the closed rows of the grid and appends the current period from the
// window's fields. The employment number is settled between these two steps, since it depends on
// the last closed period written.
UnterbrechungenErgebnis UnterbrechungenZusammensetzen(const UnterbrechungenEingabe& e)
{
    UnterbrechungenErgebnis r;
    r.beschaeftigungNummer = (e.neu || e.beschaeftigungNummer == 0) ? 1 : e.beschaeftigungNummer;
    int aufrecht = 0;
    for (const auto& p : e.raster) {
        // Without a re-entry, the row with the entry date as loaded is the current period itself.
        // It is left out here because it is appended below, perhaps with a changed entry date, and
        // would otherwise be stored twice. On a re-entry it stays as an earlier period.
        if (p.eintritt == e.eintrittVorher && !e.wiedereintritt)
            continue;
        // A period without exit is the open one the window shows; only closed ones are stored.
        if (p.eintritt != e.eintritt && DatumGesetzt(p.austritt)) {
            r.text += Zahl(p.beschaeftigungNummer) + u'+' + Tag(p.eintritt) + u'+' + Tag(p.austritt) + u'+' + p.zaehlt
                      + u'+' + p.aufrecht + QStringLiteral("+#");
            // Overwritten by each stored row, so after the loop it holds the mark of the last one;
            // an empty mark gives 0.
            aufrecht = int(vb::Val(p.aufrecht));
        }
    }
    // A re-entry opens a new employment unless the last closed period was marked as continuing.
    // With number 2 and a last mark of "1" the number stays 2; with an empty mark it becomes 3.
    if (e.wiedereintritt && aufrecht == 0)
        ++r.beschaeftigungNummer;
    const bool mitAustritt = DatumGesetzt(e.austritt);
    // The current period has to be the last record: DienstnehmerLesen in StammdatenNeuOrganisieren
    // looks at field 4 of the last record to decide whether an employee who left is taken over.
    // Empty fields keep their separator, so the positions stay fixed.
    r.text += Zahl(r.beschaeftigungNummer) + u'+' + Tag(e.eintritt) + u'+' + Tag(mitAustritt ? e.austritt : QDate()) + u'+'
              + (mitAustritt ? QStringLiteral("J") : QStringLiteral("")) + u'+' + (e.dv ? QStringLiteral("1") : QStringLiteral("")) + QStringLiteral("+#");
    return r;
}

std::vector<Periode> UnterbrechungenLesen(const QString& text)
{
    std::vector<Periode> perioden;
    const QStringList saetze = vb::Split(text, QStringLiteral("#"));
    for (int i = 0; i + 1 < saetze.size(); ++i) {
        // Short records are padded to five fields, so a missing field reads as empty instead of
        // failing.
        const QStringList f = Felder(saetze[i], QStringLiteral("+"), 4);
        perioden.push_back({int(vb::Val(f[0])), basSubAllg::ZahlAlsDatum(f[1]), basSubAllg::ZahlAlsDatum(f[2]), f[3], f[4]});
    }
    return perioden;
}

QString AnspruecheZusammensetzen(const std::vector<Anspruch>& ansprueche, int beschaeftigungNummer)
{
    if (ansprueche.empty())
        return Zahl(beschaeftigungNummer) + QStringLiteral("<>");
    QString t;
    for (const auto& a : ansprueche) {
        // Employment 1, year 2024 and the values 5, 0, 1.5, 25, 0 and 2.5 become
        // "1<2024<500<0<150<2500<0<250<>". The "<" closes each field and the ">" the record.
        t += Zahl(a.beschaeftigungNummer) + u'<' + Zahl(a.jahr) + u'<';
        for (double w : a.werte)
            t += Zahl(vb::CLng(w * 100)) + u'<';
        t += u'>';
    }
    return t;
}

std::vector<Anspruch> AnspruecheLesen(const QString& text)
{
    std::vector<Anspruch> ansprueche;
    const QStringList saetze = vb::Split(text, QStringLiteral(">"));
    for (int i = 0; i + 1 < saetze.size(); ++i) {
        const QStringList f = Felder(saetze[i], QStringLiteral("<"), 7);
        if (f[1].isEmpty())
            continue;
        Anspruch a;
        a.beschaeftigungNummer = int(vb::Val(f[0]));
        a.jahr = int(vb::Val(f[1]));
        // Fields 0 and 1 are the keys, so value k stands in field k + 2 and the last one in field
        // 7.
        for (int k = 0; k < 6; ++k)
            a.werte[size_t(k)] = vb::Val(f[k + 2]) / 100.0;
        ansprueche.push_back(a);
    }
    return ansprueche;
}

QString JahresueberschreitendeZusammensetzen(const JahreseintragEingabe& e)
{
    constexpr int kLetztesJahr = 2050;
    // Keyed by year, the map gives the ascending order of the result and holds one entry per year;
    // of two stored pieces for the same year the later one wins.
    std::map<int, QString> eintraege;
    if (e.gespeichert) {
        const QStringList stuecke = vb::Split(*e.gespeichert, QStringLiteral("#"));
        for (int i = 0; i + 1 < stuecke.size(); ++i) {
            const QStringList f = Felder(stuecke[i], QStringLiteral("+"), 8);
            const double jahrWert = vb::RundenGerade(vb::Val(f[0]));
            // The range is tested on the double before the conversion, since converting a number
            // outside the int range is undefined in C++. Anything outside 1 to 2050 becomes 0 and
            // is dropped below.
            const int jahr = (jahrWert > 0 && jahrWert <= kLetztesJahr) ? int(jahrWert) : 0;
            // An entry carries data if it has the sole-earner mark, a filled field 7 or a number
            // other than 0 in fields 1 to 8. Listed persons are found through the leading digits
            // of field 5, while a bare "<<<>" counts as 0. The three e-card records written from
            // 2005 on are enough by themselves to keep an entry.
            bool daten = stuecke[i].contains(QStringLiteral("L<<")) || f[7].size() > 2;
            for (int k = 1; k <= 8 && !daten; ++k)
                daten = vb::Val(f[k]) != 0;
            // For accounting year 2024 this keeps 2016 to 2023 and 2025 to 2050. 2015 falls out,
            // and 2024 itself is composed from the window below.
            if (jahr > 0 && jahr != e.jahr && jahr > e.jahr - 9 && jahr <= kLetztesJahr && daten)
                eintraege[jahr] = stuecke[i];
        }
    }

    QStringList f(9);
    f[0] = Zahl(e.jahr);
    f[1] = Zahl(basSubAllg::BetragInCent(e.freibetrag));
    f[2] = Zahl(basSubAllg::BetragInCent(e.kirchenbeitraege));
    f[3] = Zahl(basSubAllg::BetragInCent(e.vorbezuegeLohn));
    f[4] = Zahl(basSubAllg::BetragInCent(e.vorbezuegeSZ));
    if (e.jahr >= 2004) {
        if (!e.angehoerige.empty()) {
            for (const auto& a : e.angehoerige)
                if (!a.versicherungsnummer.isEmpty())
                    f[5] += a.versicherungsnummer + u'<' + a.name + u'<' + a.art + QStringLiteral("<<>");
        } else {
            // JahreseintraegeLesen compares the whole field with these two strings, so they must
            // stay the same in both places.
            f[5] = e.angehoerigeVorhanden ? QStringLiteral("L<<<>") : QStringLiteral("<<<>");
        }
    }
    if (e.jahr >= 2005) {
        // Three records are written even when the names are empty, because their position ties
        // them to the employee and the two further persons. All three share the same month.
        const auto satz = [&](const QString& name, const QString& versNr, int gebuehr) {
            return name + u'<' + versNr + u'<' + Zahl(gebuehr) + u'<' + e.monatEcard + QStringLiteral("<<>");
        };
        f[7] = satz(e.zuname + u' ' + e.vorname, e.versicherungsnummer, e.ecard[0]);
        for (int i = 0; i < 2; ++i)
            f[7] += satz(e.nameEcard[i], e.versNrEcard[i], e.ecard[i + 1]);
        f[6] = Zahl(basSubAllg::BetragInCent(e.vorbezuegeFreiwilligeAbfindungen));
    }
    // Together with the limit of 2000 in the output loop, an accounting year outside 2000 to 2050
    // adds no entry to the text.
    if (e.jahr >= 0 && e.jahr <= kLetztesJahr)
        eintraege[e.jahr] = basLohn::FelderVerbinden(f, 8, QStringLiteral("+"));

    QString t;
    for (const auto& [jahr, eintrag] : eintraege)
        if (jahr >= 2000)
            t += eintrag + u'#';
    return t;
}

namespace {

// Keeps an empty field apart from a stored 0: "" reads as no amount, "0" as the amount 0.
// CentFeldText turns both back into the same text.
std::optional<double> CentFeld(const QString& f)
{
    if (f.isEmpty())
        return std::nullopt;
    return basLohn::CentInBetrag(f);
}
QString CentFeldText(const std::optional<double>& b) { return b ? Zahl(basSubAllg::BetragInCent(*b)) : QString(); }

} // namespace

std::vector<Jahreseintrag> JahreseintraegeLesen(const QString& text)
{
    std::vector<Jahreseintrag> eintraege;
    const QStringList stuecke = vb::Split(text, QStringLiteral("#"));
    for (int i = 0; i + 1 < stuecke.size(); ++i) {
        if (stuecke[i].isEmpty())
            continue;
        const QStringList f = Felder(stuecke[i], QStringLiteral("+"), 8);
        Jahreseintrag e;
        e.jahr = int(vb::Val(f[0]));
        e.freibetrag = CentFeld(f[1]);
        e.kirchenbeitraege = CentFeld(f[2]);
        e.vorbezuegeLohn = CentFeld(f[3]);
        e.vorbezuegeSZ = CentFeld(f[4]);
        // The two fixed forms are recognised before splitting; otherwise "<<<>" would be read as
        // one person with empty fields.
        if (f[5].isEmpty()) {
            e.alleinverdiener = Alleinverdiener::Leer;
        } else if (f[5] == QLatin1String("<<<>")) {
            e.alleinverdiener = Alleinverdiener::Keine;
        } else if (f[5] == QLatin1String("L<<<>")) {
            e.alleinverdiener = Alleinverdiener::OhnePersonen;
        } else {
            e.alleinverdiener = Alleinverdiener::Personen;
            const QStringList saetze = vb::Split(f[5], QStringLiteral(">"));
            for (int k = 0; k + 1 < saetze.size(); ++k) {
                const QStringList p = Felder(saetze[k], QStringLiteral("<"), 3);
                e.angehoerige.push_back({p[0], p[1], p[2]});
            }
        }
        e.vorbezuegeFreiwilligeAbfindungen = CentFeld(f[6]);
        const QStringList personen = vb::Split(f[7], QStringLiteral(">"));
        for (int k = 0; k + 1 < personen.size(); ++k) {
            const QStringList p = Felder(personen[k], QStringLiteral("<"), 4);
            e.ecard.push_back({p[0], p[1], int(vb::Val(p[2])), p[3]});
        }
        // Handed through as text without being interpreted, so that composing the entry again does
        // not lose it.
        e.feld8 = f[8];
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

// Writes the entries in the given order, with none of the year limits, sorting or merging of
// JahresueberschreitendeZusammensetzen; whoever passes the list answers for these.
QString JahreseintraegeVerbinden(const std::vector<Jahreseintrag>& eintraege)
{
    QString t;
    for (const auto& e : eintraege) {
        QStringList f(9);
        f[0] = Zahl(e.jahr);
        f[1] = CentFeldText(e.freibetrag);
        f[2] = CentFeldText(e.kirchenbeitraege);
        f[3] = CentFeldText(e.vorbezuegeLohn);
        f[4] = CentFeldText(e.vorbezuegeSZ);
        switch (e.alleinverdiener) {
        case Alleinverdiener::Leer: break;
        case Alleinverdiener::Keine: f[5] = QStringLiteral("<<<>"); break;
        case Alleinverdiener::OhnePersonen: f[5] = QStringLiteral("L<<<>"); break;
        case Alleinverdiener::Personen:
            for (const auto& a : e.angehoerige)
                f[5] += a.versicherungsnummer + u'<' + a.name + u'<' + a.art + QStringLiteral("<<>");
            break;
        }
        f[6] = CentFeldText(e.vorbezuegeFreiwilligeAbfindungen);
        for (const auto& p : e.ecard)
            f[7] += p.name + u'<' + p.versicherungsnummer + u'<' + Zahl(p.gebuehr) + u'<' + p.monat + QStringLiteral("<<>");
        f[8] = e.feld8;
        t += basLohn::FelderVerbinden(f, 8, QStringLiteral("+")) + u'#';
    }
    return t;
}

// Starts from the stored fields and replaces the ones the window owns. Fields 1, 8, 9 and 10 pass
// through unchanged, so the payment history in field 1 survives the save.
DiversesErgebnis DiversesZusammensetzen(const DiversesEingabe& e)
{
    DiversesErgebnis r;
    QStringList f = Felder(e.gespeichert.value_or(QString()), QStringLiteral("#"), 10);

    // Field 2: the employee-provision item of the current employment is written anew; the items
    // of other employments stay, since a later run of an earlier employment needs its start.
    QString behalten;
    {
        // The items of field 2 stand behind a leading "M"; content without it is taken as no
        // items.
        const QString alt = f[2].startsWith(u'M') ? f[2].mid(1) : QString();
        const QStringList items = vb::Split(alt, QStringLiteral("*"));
        for (int i = 0; i + 1 < items.size(); ++i)
            if (int(vb::Val(Felder(items[i], QStringLiteral("+"), 3)[0])) != e.beschaeftigungNummer)
                behalten += items[i] + u'*';
    }
    QString aktuell;
    if (e.mitarbeitervorsorgeAb.isValid() && vb::DatumAlsSerial(e.mitarbeitervorsorgeAb) > 2002 && e.abfertigungNeu) {
        aktuell = Zahl(e.beschaeftigungNummer) + u'+' + Tag(e.mitarbeitervorsorgeAb) + u'+'
                  + Zahl(basSubAllg::BetragInCent(e.basisMV)) + QStringLiteral("++*");
        if (aktuell.size() < 6)
            aktuell.clear();
    }
    // The "M" is written only in front of at least one item; without items the field stays empty.
    // The current employment's item goes last, after the kept ones.
    f[2] = (behalten.isEmpty() && aktuell.isEmpty()) ? QString() : u'M' + behalten + aktuell;

    // Only a filled reason replaces field 4; an empty one leaves the stored text.
    if (!e.sonstigerGrund.isEmpty())
        f[4] = e.sonstigerGrund;
    f[5] = Zahl(basSubAllg::BetragInCent(e.zukunftssicherung));
    f[7] = e.zukunftssicherungSVPflichtig ? QStringLiteral("1") : QStringLiteral("0");
    f[6].clear();

    // Shares are percent times 100: cost centre 3 with 60 percent gives "3+6000*". Without active
    // cost centres the whole 100 percent goes to number 1. The shares are written as given,
    // without a check of their sum.
    f[0].clear();
    if (e.kostenstellenAktiv) {
        for (const auto& k : e.kostenstellen)
            if (k.nummer > 0)
                f[0] += Zahl(k.nummer) + u'+' + Zahl(basSubAllg::BetragInCent(k.anteil)) + u'*';
    } else {
        f[0] = QStringLiteral("1+10000*");
    }

    f[3] = QStringLiteral("******");
    if (e.anmeldungFamilienhospiz.isValid()) {
        QDate abmeldung = e.abmeldungFamilienhospiz;
        // A deregistration on the same day as the registration or before it is dropped, and the
        // result tells the window so that its field matches what was stored.
        if (abmeldung.isValid() && !(e.anmeldungFamilienhospiz < abmeldung)) {
            abmeldung = QDate();
            r.abmeldungFamilienhospizGeleert = true;
        }
        f[3] = Tag(e.anmeldungFamilienhospiz) + u'*' + Tag(abmeldung) + u'*'
               + basLohn::BetragInCentText(e.entgeltFamilienhospiz) + QStringLiteral("***");
    }

    r.text = basLohn::FelderVerbinden(f, 10, QStringLiteral("#"));
    return r;
}

QStringList DiversesFelder(const QString& text) { return Felder(text, QStringLiteral("#"), 10); }

std::vector<Zahlungsposten> ZahlungsverlaufLesen(const QString& feld1)
{
    std::vector<Zahlungsposten> posten;
    // The order of the four amounts is fixed by position, and ZahlungsverlaufZusammensetzen puts
    // them back by the same indices; a change here must be made there too.
    for (const Zahlungsverlauf::Eintrag& e : Zahlungsverlauf::Lesen(feld1).eintraege)
        posten.push_back({e.jahr, e.monat, {e.sz, e.laufend, e.szBezahlt, e.laufendBezahlt}});
    return posten;
}

QString ZahlungsverlaufZusammensetzen(const std::vector<Zahlungsposten>& posten)
{
    Zahlungsverlauf::Verlauf v;
    for (const auto& p : posten)
        v.eintraege.push_back({p.jahr, p.monat, p.betraege[0], p.betraege[1], p.betraege[2], p.betraege[3], {}});
    return Zahlungsverlauf::Schreiben(v);
}

QString TextZusammensetzen(const QString& notizen) { return notizen.isEmpty() ? QStringLiteral("X") : notizen; }
QString NotizenLesen(const QString& text) { return text.size() <= 1 ? QString() : text; }
// 62 characters are 31 days of two digits each.
QString FallweiseZusammensetzen(const QString& tage) { return tage.left(62); }

std::vector<int> FallweiseTage(const QString& text)
{
    std::vector<int> tage;
    // Advances by whole pairs even when a pair is skipped, so the following days stay aligned:
    // "05x712" gives 5 and 12.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const QChar a = text.at(i), b = text.at(i + 1);
        // Compared with ASCII digits because QChar::isDigit also accepts digits of other scripts,
        // for which subtracting '0' would give a wrong number.
        const auto ziffer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        if (!ziffer(a) || !ziffer(b))
            continue;
        const int tag = (a.unicode() - '0') * 10 + (b.unicode() - '0');
        if (tag >= 1 && tag <= 31)
            tage.push_back(tag);
    }
    return tage;
}

// The days are not checked here and should lie between 1 and 31: a number of three digits would
// shift every later pair for FallweiseTage.
QString FallweiseTageZusammensetzen(const std::vector<int>& tage)
{
    QString t;
    for (size_t i = 0; i < tage.size() && i < 31; ++i)
        t += vb::Format(tage[i], QStringLiteral("00"));
    return t;
}

} // namespace StammdatenListen
