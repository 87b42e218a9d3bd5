/*
 * Builds the fixed-width exchange file in memory and reports what should happen to the outbox rows
 * it wrote. Erstellen groups the rows by receiver and record class, frames each group with Vorsatz
 * and Nachsatz, and passes each record through one Schreiber, whose text is encoded once at the
 * end. The record builders address 1-based columns through setzen, so a later write overlays an
 * earlier one. NachDemSenden turns a written row into its outbox change; the changes are only
 * returned with the bytes, not applied here. The Grund functions judge the typed time and date and
 * answer with a message, or with an empty string when the input is accepted.
 */
#include "socialinsurance/Eldadatei.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

#include <algorithm>

namespace Eldadatei {

QString ErstellzeitTasteGrund(QChar taste)
{
    if (taste.isDigit() || taste == u':')
        return QString();
    return QStringLiteral("Ein \"%1\" gehört nicht in eine Uhrzeit: Das Feld nimmt nur Ziffern und den Doppelpunkt "
                          "(Stunden:Minuten, z. B. 08:30).")
        .arg(taste);
}

// Reports the first offending character only: "8h3m" gives the message about "h".
QString ErstellzeitZeichenGrund(const QString& text)
{
    for (const QChar z : text)
        if (const QString grund = ErstellzeitTasteGrund(z); !grund.isEmpty())
            return grund;
    return QString();
}

QString ErstellzeitGrund(const QString& text)
{
    // Character errors are answered first, so the checks below see nothing but digits and colons.
    if (const QString grund = ErstellzeitZeichenGrund(text); !grund.isEmpty())
        return grund;
    // Hours and minutes that are no time are named as such, whatever the form: "25:00" and "8:61"
    // are no times written differently, and "24:30" would put an hour 24 into the header.
    const int doppelpunkt = int(text.indexOf(u':'));
    // A missing or leading colon leaves both parts empty; the range check is then skipped and the
    // form check answers. "8:61" splits into "8" and "61", so the minute is reported although the
    // form is wrong too.
    const QString stunde = doppelpunkt > 0 ? text.left(doppelpunkt) : QString();
    const QString minute = doppelpunkt > 0 ? text.mid(doppelpunkt + 1) : QString();
    // all_of is true for an empty range, so an empty part has to be ruled out separately. A second
    // colon in the minute part, as in "12:3:4", also fails here and leaves the answer to the form
    // check.
    const auto ziffern = [](const QString& t) {
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar z) { return z.isDigit(); });
    };
    if (ziffern(stunde) && ziffern(minute)) {
        // Both messages can apply at once: "25:75" gives the one for the hour and the one for the
        // minute, joined by a blank.
        QStringList gruende;
        // A run of digits too long for an int converts to 0 and passes the range, but the form
        // check then rejects it by its length.
        if (stunde.toInt() > 23)
            gruende << QStringLiteral("Der Tag hat die Stunden 0 bis 23: \"%1\" ist keine Stunde.").arg(stunde);
        if (minute.toInt() > 59)
            gruende << QStringLiteral("Die Stunde hat die Minuten 0 bis 59: \"%1\" ist keine Minute.").arg(minute);
        if (!gruende.isEmpty())
            return gruende.join(u' ');
    }
    // The header carries "hhmm" from the first two and the last two characters: anything but
    // "hh:mm" would put a colon where a digit belongs.
    const bool form = text.size() == 5 && text.at(2) == u':' && text.at(0).isDigit() && text.at(1).isDigit()
                      && text.at(3).isDigit() && text.at(4).isDigit();
    if (!form)
        return QStringLiteral("Geben Sie die Zeit in der Form HH:MM (fünfstellig) ein!");
    return QString();
}

QString ErstelldatumGrund(const QDate& datum, int abrechnungsjahr)
{
    if (!datum.isValid())
        return QStringLiteral("Geben Sie das Erstelldatum bitte in der Form TT.MM.JJJJ ein.");
    // Only the lower bound is tested: for the payroll year 2024 the date 31.12.2023 is refused,
    // while any later year is accepted.
    if (datum.year() < abrechnungsjahr)
        return QStringLiteral("Das Erstelldatum liegt vor dem Abrechnungsjahr %1.").arg(abrechnungsjahr);
    return QString();
}


using Datenausgabe::Zeile;

namespace {

// Writes `text` at the 1-based position, padding the record with blanks when it is shorter.
void setzen(QString& satz, int position, const QString& text)
{
    // The last column the text will cover: four characters at position 6 end at column 9, so a
    // shorter record is first padded to 9.
    const int ende = position - 1 + int(text.size());
    if (satz.size() < ende)
        satz += QString(ende - satz.size(), QLatin1Char(' '));
    // Replaces exactly as many characters as it writes, so the fields behind keep their columns.
    satz.replace(position - 1, text.size(), text);
}

QString nullen(int32_t zahl, int breite)
{
    return basSubAllg::ZahlMitNullen(zahl, int16_t(breite));
}

QString links(const QString& text, int breite)
{
    return basSubAllg::TextLinksbuendig(text, int16_t(breite));
}

QString datumJJJJMMTT(const QDate& d)
{
    // A missing date still fills its eight columns, so no blanks stand in a number field.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

// A class 1 text longer than one record is written in pieces of 1300 characters: the second when
// it is complete, the third and fourth only beyond 3000 and 4000 characters.
QStringList stuecke(const Zeile& z)
{
    const QString& t = z.datensatz;
    // Splitting is for class 1 alone; a longer text of another class stays one record.
    if (z.gruppe != 1 || t.size() <= 1300)
        return {t};
    QStringList s{t.left(1300)};
    // mid beyond the end yields a short or empty piece, and the size test takes full pieces only:
    // 2600 characters give two pieces, 3900 give three and 5200 give four.
    const QString zwei = t.mid(1300, 1300);
    if (zwei.size() == 1300)
        s << zwei;
    const QString drei = t.mid(2600, 1300);
    if (t.size() > 3000 && drei.size() == 1300)
        s << drei;
    const QString vier = t.mid(3900, 1300);
    if (t.size() > 4000 && vier.size() == 1300)
        s << vier;
    return s;
}

// Collects the whole file as one text. satz appends a record together with its line end, and
// Erstellen encodes the text after the last record.
class Schreiber {
public:

    // Every record keeps its length and stays one line, also one stored before its fields were
    // cleaned: a control character becomes a blank in its place, a character outside the basic
    // plane "?" and a blank in its two places.
    void satz(const QString& s)
    {
        // The scan starts at the record just appended, and its CR LF is added after the loop, so
        // line ends never go through the replacement.
        const qsizetype anfang = m_text.size();
        m_text += s;
        for (qsizetype i = anfang; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (c.isHighSurrogate() && i + 1 < m_text.size() && m_text.at(i + 1).isLowSurrogate()) {
                m_text[i] = u'?';
                // The increment also steps over the low half, which the loop would otherwise test
                // again on its own.
                m_text[++i] = u' ';
            } else if (!vb::Feldzeichen(c)) {
                // Half of a surrogate pair standing alone holds one place and so gets the "?"
                // without a blank.
                m_text[i] = c.isSurrogate() ? u'?' : u' ';
            }
        }
        m_text += QStringLiteral("\r\n");
    }
    QString& text() { return m_text; }

private:
    QString m_text;
};

// A leaver's wage slip goes to the tax office under the employer that its row carries after the
// record; a row without it would reach the office with zeros and blanks in place of the employer.
void ArbeitgeberPruefen(const Zeile& z)
{
    // In a leaver's row the first 980 characters are the slip; the employer list follows,
    // separated by "#".
    const QStringList liste = z.datensatz.mid(980).split(QLatin1Char('#'));
    // Entries 0, 1, 2 and 6 must hold something, and the list must reach at least entry 7. value()
    // gives an empty text for a missing entry, so the single tests need no index check.
    const bool vollstaendig = z.datensatz.size() > 980 && liste.size() > 7 && vb::Val(liste.value(0)) > 0
                              && vb::Val(liste.value(1)) > 0 && !liste.value(2).trimmed().isEmpty() && vb::Val(liste.value(6)) > 0;
    if (vollstaendig)
        return;
    // Thrown while Erstellen is still collecting the blocks, so neither bytes nor outbox changes
    // reach the caller, even if fund segments were already built.
    throw OrvMeldung(QString::fromUtf8("Der Lohnzettel von %1 (DN-Nr. %2) enthält keine Angaben des Arbeitgebers "
                                       "(Finanzamt, Steuernummer, Name, Jahr). Bitte erstellen Sie die Lohnzettel-Datensätze "
                                       "in der Beitragsnachweisung neu. Es wurde keine Datei erstellt.")
                         .arg(Datenausgabe::NameTeilen(z.dnName).name.trimmed())
                         .arg(z.dnNummer),
                     vb::vbCritical);
}

} // namespace

QString Softwarekennung(const QString& programmversion)
{
    return links(QStringLiteral("Orv-Lohn ") + programmversion, 70);
}

Absender AbsenderAusKontext()
{
    Absender a;
    // gBetrieb is checked before it serves as an index: 20 stays 20, while 0 and 25 both become
    // 21.
    const size_t b = size_t(gBetrieb > 0 && gBetrieb <= 20 ? gBetrieb : 21);
    if (gDatenverarbeiterAktiv) {
        a.name = gDatenverarbeiterName;
        a.strasse = gDatenverarbeiterStrasse;
        // The postcode is a number here, and 0 means none; printed as it is, it would put a "0"
        // into the header.
        a.plz = gDatenverarbeiterPLZ > 0 ? QString::number(gDatenverarbeiterPLZ) : QString();
        a.ort = gDatenverarbeiterOrt;
        a.telefon = gDatenverarbeiterTelefon;
        a.dvrNummer = gDatenverarbeiterDVRNummer;
        a.dvrNummerFirma1 = gDatenverarbeiterDVRNummer;
    } else {
        a.name = gFirmenname[b];
        a.strasse = gFirmaStrasse[b];
        a.plz = gFirmaPLZ[b];
        a.ort = gFirmaOrt[b];
        a.telefon = gFirmaTelefon[b];
        a.dvrNummer = gFirmaDVRNummer[b];
        a.dvrNummerFirma1 = gFirmaDVRNummer[1];
    }
    // Filled outside the branch above, because the tax-office records test these numbers
    // themselves and write zeros where they are not positive.
    a.dvFinanzamt = gDatenverarbeiterFinanzamt;
    a.dvSteuernummer = gDatenverarbeiterSteuernummer;
    a.dvDVRNummer = gDatenverarbeiterDVRNummer;
    return a;
}

// Record type 2, running number 7, "14", sender 7 and receiver 2 add up to the 20 columns,
// provided type and receiver have two characters each. "00", 1, 123 and "11" give
// "00000000114000012311".
QString Satzvorspann(const QString& satzart, int laufnummer, int32_t absender, const QString& empfaenger)
{
    return satzart + nullen(laufnummer, 7) + QStringLiteral("14") + nullen(absender, 7) + empfaenger;
}

QString Vorsatz(const Vorgaben& v, const basKrankenkassen::MeldungsklasseDaten& klasse, const QString& empfaenger)
{
    // Column 241 is the end of the last field, 70 characters from 172 on, so a class with a
    // shorter record length still gets a complete header.
    QString s(std::max(klasse.Satzlaenge, 241), QLatin1Char(' '));
    setzen(s, 1, Satzvorspann(QStringLiteral("00"), 1, v.absender.dvrNummer, empfaenger));
    setzen(s, 21, v.testmodus ? QStringLiteral("TM") : QStringLiteral("DM"));
    setzen(s, 23, klasse.Klasse.leftJustified(2, QLatin1Char(' '), true));
    setzen(s, 31, basSubAllg::DatumTTMMJJJJ(v.erstelldatum));
    // "08:30" becomes "083000": the first two characters, the last two and "00" for the seconds.
    // An empty time is filled up to "000000".
    setzen(s, 39, (v.erstellzeit.left(2) + v.erstellzeit.right(2) + QStringLiteral("00")).leftJustified(6, QLatin1Char('0'), true));
    setzen(s, 45, links(v.absender.name, 45));
    setzen(s, 90, QStringLiteral("A"));
    setzen(s, 93, links(v.absender.plz, 7));
    setzen(s, 100, links(v.absender.ort, 20));
    setzen(s, 120, links(v.absender.strasse, 30));
    setzen(s, 150, klasse.Version.leftJustified(2, QLatin1Char(' '), true));
    setzen(s, 152, links(v.absender.telefon, 20));
    setzen(s, 172, links(v.softwarekennung, 70));
    return s;
}

QString Nachsatz(int laufnummer, int32_t absender, const QString& empfaenger, int laenge)
{
    // The prefix and the six-digit number in columns 21 to 26 need at least this length.
    QString s(std::max(laenge, 26), QLatin1Char(' '));
    setzen(s, 1, Satzvorspann(QStringLiteral("99"), laufnummer, absender, empfaenger));
    // Numbering starts at 1 with the header, so the trailer's own number is also the count of
    // records in the segment: a header and three data records give 5.
    setzen(s, 21, nullen(laufnummer, 6));
    return s;
}

QString IdentifikationssatzVorbelegen()
{
    QString s(1000, QLatin1Char(' '));
    // Start columns and lengths. Identifikationssatz writes each of these fields again, so the
    // zeros remain only in a record taken directly from here.
    const struct { int pos, laenge; } felder[] = {{35, 2}, {37, 7}, {44, 7}, {51, 2},  {53, 7},  {60, 7},
                                                  {69, 8}, {77, 6}, {83, 2}, {233, 4}, {237, 7}, {244, 7}};
    for (const auto& f : felder)
        setzen(s, f.pos, QString(f.laenge, QLatin1Char('0')));
    return s;
}

QString Identifikationssatz(const Vorgaben& v, const QStringList& liste, int anzahl, const QString& vorspann)
{
    QString s = IdentifikationssatzVorbelegen();
    const Absender& a = v.absender;
    setzen(s, 1, vorspann);
    setzen(s, 21, QStringLiteral("I"));
    // The tax office depends on the tax number: without a number the office is zeroed too, so it
    // never appears alone.
    setzen(s, 35, a.dvSteuernummer > 0 ? nullen(a.dvFinanzamt, 2) : QStringLiteral("00"));
    setzen(s, 37, a.dvSteuernummer > 0 ? nullen(a.dvSteuernummer, 7) : QStringLiteral("0000000"));
    setzen(s, 44, a.dvDVRNummer > 0 ? nullen(a.dvDVRNummer, 7) : QStringLiteral("0000000"));
    setzen(s, 51, nullen(int32_t(vb::Val(liste.value(0))), 2));
    setzen(s, 53, nullen(int32_t(vb::Val(liste.value(1))), 7));
    setzen(s, 60, QStringLiteral("0000000"));
    setzen(s, 67, QStringLiteral("LZ"));
    setzen(s, 69, datumJJJJMMTT(v.erstelldatum));
    setzen(s, 77, QStringLiteral("000000"));
    setzen(s, 83, QStringLiteral("03"));
    setzen(s, 85, links(liste.value(2), 37));
    setzen(s, 142, links(liste.value(3), 37));
    setzen(s, 179, QStringLiteral("A"));
    setzen(s, 182, links(liste.value(4), 10));
    setzen(s, 192, links(liste.value(5), 30));
    setzen(s, 233, nullen(int32_t(vb::Val(liste.value(6))), 4));
    // Both count fields take `anzahl` from the caller; the count in entry 7 of the list is not
    // read here.
    setzen(s, 237, nullen(anzahl, 7));
    setzen(s, 244, nullen(anzahl, 7));
    setzen(s, 251, links(liste.value(8), 16));
    setzen(s, 267, links(liste.value(9), 16));
    return s;
}

QString Lohnzettelsatz(const Vorgaben& v, const QString& lohnzettel, const QString& vorspann, bool dvrBehalten)
{
    // The slip starts right behind the prefix, so column 35 of the record is the slip's character
    // 15. A short last piece is padded only as far as the fields written below reach, column 59.
    QString s = vorspann + lohnzettel;
    const Absender& a = v.absender;
    setzen(s, 35, a.dvSteuernummer > 0 ? nullen(a.dvFinanzamt, 2) : QStringLiteral("00"));
    setzen(s, 37, a.dvSteuernummer > 0 ? nullen(a.dvSteuernummer, 7) : QStringLiteral("0000000"));
    if (a.dvDVRNummer > 0)
        setzen(s, 44, nullen(a.dvDVRNummer, 7));
    else if (!dvrBehalten)
        setzen(s, 44, QStringLiteral("0000000"));
    setzen(s, 52, datumJJJJMMTT(v.erstelldatum));
    return s;
}

Datenausgabe::Aenderung NachDemSenden(const Zeile& z)
{
    Datenausgabe::Aenderung x;
    x.id = z.id;
    const Datenausgabe::NameUndMarke nm = Datenausgabe::NameTeilen(z.dnName);
    if (z.gruppe == 8 || z.gruppe == 9 || z.gruppe == 12) {
        x.loeschen = true;
        return x;
    }
    if (z.gruppe == 6) {
        // The mark moves on with each sending: none becomes "1", "1" becomes "2", "2" becomes "3",
        // and "3" goes back to "2".
        const QString marke = nm.marke.isEmpty() ? QStringLiteral("1") : nm.marke == QStringLiteral("2") ? QStringLiteral("3") : QStringLiteral("2");
        x.dnName = Datenausgabe::NameSetzen(nm.name, marke);
        return x;
    }
    const int c = Datenausgabe::Klasse(z.gruppe);
    if (c == 0 || c == 3 || c == 4 || c == 5 || c == 10) {
        x.loeschen = true;
        return x;
    }
    // Classes in neither list come back with nothing but the id set.
    if (c != 1 && c != 2 && c != 11 && c != 13)
        return x;
    switch (z.satzart) {
    case 21:
    case 23:
    case 66:
        // Supplements, cancellations of statements and heavy-work cancellations leave the outbox once sent.
        x.loeschen = true;
        break;
    case 40:
    case 42:
    case 45:
    case 46:
        // The name stays and the mark alternates: none or "2" leads to "#1#", another mark to
        // "#2#".
        x.dnName = nm.name + (!nm.marke.isEmpty() && nm.marke != QStringLiteral("2") ? QStringLiteral("#2#") : QStringLiteral("#1#"));
        break;
    case 65:
        x.kzSchwerarbeit = 2;
        break;
    default:
        x.dnName = QStringLiteral("#1#");
        break;
    }
    return x;
}

Ergebnis Erstellen(const std::vector<Zeile>& zeilen, const Vorgaben& v)
{
    Ergebnis e;
    Schreiber w;
    const Absender& a = v.absender;

    // Fund segments: funds 11 to 19, each with its classes in this order.
    const int klassen[] = {0, 1, 2, 3, 4, 5, 10, 11, 13};
    // The loops fix the order in the file: fund, then class, then satzart, then the order of the
    // list.
    for (int k = 11; k <= 19; ++k) {
        for (int c : klassen) {
            // Holds pointers into `zeilen`, which stay valid because the vector is not changed
            // during the run.
            std::vector<const Zeile*> teil;
            for (const Zeile& z : zeilen)
                if (z.krankenkasse == k && !Datenausgabe::Finanzamtsklasse(z.gruppe) && Datenausgabe::Klasse(z.gruppe) == c
                    && !Datenausgabe::Versandt(z))
                    teil.push_back(&z);
            if (teil.empty())
                continue;
            // The stable sort keeps the list order among rows of equal satzart.
            std::stable_sort(teil.begin(), teil.end(), [](const Zeile* x, const Zeile* y) { return x->satzart < y->satzart; });
            const basKrankenkassen::MeldungsklasseDaten kl = Datenausgabe::Schreibklasse(c);
            // Class 11 is addressed to "ST" instead of the fund's number, yet still gets a segment
            // per fund.
            const QString empfaenger = c == 11 ? QStringLiteral("ST") : nullen(k, 2);
            int n = 1;
            w.satz(Vorsatz(v, kl, empfaenger));
            for (const Zeile* z : teil) {
                // Each piece becomes a record with its own running number. Its first 20 characters
                // only keep the place of the prefix and are replaced by it.
                for (const QString& stueck : stuecke(*z))
                    w.satz(Satzvorspann(nullen(z->satzart, 2), ++n, a.dvrNummer, empfaenger) + stueck.mid(20));
                // One change per row, however many records the row was split into.
                e.aenderungen.push_back(NachDemSenden(*z));
                ++e.geschriebeneZeilen;
            }
            w.satz(Nachsatz(++n, a.dvrNummer, empfaenger, kl.Satzlaenge));
        }
    }

    // Tax-office segments: one per block of leavers' wage slips (folder, tax office, tax number).
    const basKrankenkassen::MeldungsklasseDaten lf = Datenausgabe::Schreibklasse(6);
    const QString fa = QStringLiteral("94");
    struct Block {
        int16_t ordner;
        int32_t finanzamt, steuernummer;
        std::vector<const Zeile*> zeilen;
    };
    std::vector<Block> bloecke;
    for (const Zeile& z : zeilen) {
        if (z.gruppe != 6 || Datenausgabe::Versandt(z))
            continue;
        ArbeitgeberPruefen(z);
        const QStringList liste = z.datensatz.mid(980).split(QLatin1Char('#'));
        const int32_t f = int32_t(vb::Val(liste.value(0))), s = int32_t(vb::Val(liste.value(1)));
        // The search keeps the blocks in the order in which their first slip is listed.
        auto it = std::find_if(bloecke.begin(), bloecke.end(), [&](const Block& b) {
            return b.ordner == z.ordner && b.finanzamt == f && b.steuernummer == s;
        });
        if (it == bloecke.end())
            bloecke.push_back({z.ordner, f, s, {&z}});
        else
            it->zeilen.push_back(&z);
    }
    for (const Block& b : bloecke) {
        int n = 1;
        w.satz(Vorsatz(v, lf, fa));
        // The block's slips agree in office and tax number; name, address and year are taken from
        // the first one.
        const QStringList liste = b.zeilen.front()->datensatz.mid(980).split(QLatin1Char('#'));
        w.satz(Identifikationssatz(v, liste, int(b.zeilen.size()), Satzvorspann(QStringLiteral("I1"), ++n, a.dvrNummerFirma1, fa)));
        for (const Zeile* z : b.zeilen) {
            // left(980) cuts off the employer list, which is not part of the slip record.
            w.satz(Lohnzettelsatz(v, z->datensatz.left(980), Satzvorspann(QStringLiteral("L1"), ++n, a.dvrNummerFirma1, fa), true));
            e.aenderungen.push_back(NachDemSenden(*z));
            ++e.geschriebeneZeilen;
        }
        w.satz(Nachsatz(++n, a.dvrNummer, fa, lf.Satzlaenge));
    }

    // Annual wage-slip files, § 69(5) wage slips, § 109 notices: one segment each, one block per row.
    const struct { int gruppe; const char* art; } dateien[] = {{8, "L1"}, {12, "L1"}, {9, "W1"}};
    for (const auto& d : dateien) {
        std::vector<const Zeile*> teil;
        // No test for sent rows as in the loops above: NachDemSenden has rows of these groups
        // deleted instead of marked.
        for (const Zeile& z : zeilen)
            if (z.gruppe == d.gruppe)
                teil.push_back(&z);
        if (teil.empty())
            continue;
        int n = 1;
        w.satz(Vorsatz(v, lf, fa));
        for (const Zeile* z : teil) {
            // Here the employer list comes first and fills the first 980 characters; the slips
            // follow it, the reverse of a leaver's row.
            const QStringList liste = z->datensatz.left(980).trimmed().split(QLatin1Char('#'));
            w.satz(Identifikationssatz(v, liste, int(vb::Val(liste.value(7))), Satzvorspann(QStringLiteral("I1"), ++n, a.dvrNummerFirma1, fa)));
            // A row of 2940 characters holds two slips, at offsets 980 and 1960. A shorter
            // remainder still becomes a record.
            for (qsizetype p = 980; p < z->datensatz.size(); p += 980)
                w.satz(Lohnzettelsatz(v, z->datensatz.mid(p, 980),
                                      Satzvorspann(QString::fromLatin1(d.art), ++n, a.dvrNummerFirma1, fa), false));
            e.aenderungen.push_back(NachDemSenden(*z));
            ++e.geschriebeneZeilen;
        }
        w.satz(Nachsatz(++n, a.dvrNummerFirma1, fa, lf.Satzlaenge));
    }

    // Windows-1252 has one byte per character, so the columns counted in the text are also the
    // byte columns of the file.
    e.bytes = vb::TextKodieren(w.text(), vb::Zeichensatz::Windows1252);
    return e;
}

} // namespace Eldadatei
