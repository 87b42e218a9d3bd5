/*
 * Builds the yearly notice records for free service contracts and joins them into one batch text.
 * SaetzeErstellen walks the employees of the job, reads each one's payroll rows for the year and
 * the chosen tax office and tax number, and lets BetraegeBerechnen sum them. Satz then lays the
 * totals and the personal data into a fixed-width record, in which a field's position is its
 * meaning. The personal data and the firm's data come from globals, so an employee must be
 * unpacked before the record is filled. StapelErstellen puts the header before the finished
 * records.
 */
#include "yearend/Mitteilungen109.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/vb.h"
#include "yearend/Jahreslohnzettel.h"
#include "yearend/Jahresmerkmale.h"

#include <cmath>

namespace Mitteilungen109 {

namespace {

// Goes through whole cents, so no decimal separator reaches the record: 1234.56 becomes 123456,
// filled with zeros to ten places.
QString cent(double betrag)
{
    return basSubAllg::TextMitNullen(QString::number(std::llround(betrag * 100.0)), 10);
}

// Positions count from 1, so position 15 with length 2 fills indexes 14 and 15. A longer value is
// cut at the field's end and a shorter one leaves the rest as it was. The field must lie inside t,
// because the length of t is not checked.
void schreiben(QString& t, int position, int laenge, const QString& wert)
{
    const int n = std::min<int>(laenge, int(wert.size()));
    for (int i = 0; i < n; ++i)
        t[position - 1 + i] = wert[i];
}

void text(QString& t, int position, int laenge, const QString& wert)
{
    schreiben(t, position, laenge, basSubAllg::TextLinksbuendig(wert, int16_t(laenge)));
}

void zahl(QString& t, int position, int laenge, qint64 wert)
{
    schreiben(t, position, laenge, basSubAllg::TextMitNullen(QString::number(wert), int16_t(laenge)));
}

} // namespace

Betraege BetraegeBerechnen(const std::vector<Vertragszeile>& zeilen)
{
    Betraege b;
    for (const Vertragszeile& z : zeilen) {
        if (z.Gehalt > 0) {
            b.entgelt += z.Gehalt;
        } else if (z.Lohnarten != QStringLiteral("X")) {
            // Entries end with '#' and their parts are separated by '*'. The loop leaves out the
            // piece after the last '#', which is empty in a properly closed list. Parts 1 and 2
            // are stored in hundredths: "100*200*1500#" adds 2.00 * 15.00 = 30.00.
            const QStringList posten = z.Lohnarten.split(QLatin1Char('#'));
            for (int i = 0; i + 1 < posten.size(); ++i) {
                const QStringList f = posten[i].split(QLatin1Char('*'));
                if (f.size() >= 3 && f[0] == QStringLiteral("100"))
                    b.entgelt += (vb::Val(f[1]) / 100.0) * (vb::Val(f[2]) / 100.0);
            }
        }
        // SVSZ counts only in a row that also has a positive SVLfd or Ecard.
        if (z.SVLfd > 0 || z.Ecard > 0)
            b.svAnteil += z.SVLfd + z.Ecard + z.SVSZ;
        // Rounded row by row, so the total can differ slightly from 1.53 % of the summed bases. A
        // base of 1000 gives 15.30.
        if (z.Mitarbeitervorsorgebeitrag > 0)
            b.vorsorgebeitrag += basLohn::Runden(z.Mitarbeitervorsorgebeitrag * 1.53 / 100.0);
        b.entgelt += z.LohnartenSteuerpflichtig + z.BruttoSZ + z.SachbezugLohnsteuerpflichtig;
    }
    // The fee is rounded before the contribution, itself a sum of rounded values, is added;
    // 1000.00 with a contribution of 15.30 is reported as 1015.30.
    b.entgelt = basLohn::Runden(b.entgelt);
    if (b.vorsorgebeitrag > 0)
        b.entgelt += b.vorsorgebeitrag;
    b.svAnteil = basLohn::Runden(b.svAnteil);
    return b;
}

QString Satz(const Satzangaben& a, const Betraege& b)
{
    QString t(Jahreslohnzettel::kSatzlaenge, u' ');
    // Pairs of position and length for the numeric fields, which must hold zeros instead of blanks
    // when nothing is written to them. The fields at 32, 40, 114, 116, 274 and 293 keep these
    // zeros in every record.
    const int nullfelder[][2] = {{15, 2},   {17, 7},   {24, 7},   {32, 8},   {40, 6},  {114, 2},  {116, 7},
                                 {263, 10}, {274, 10}, {284, 2},  {286, 7},  {293, 7}, {369, 10}, {380, 10}};
    for (const auto& f : nullfelder)
        schreiben(t, f[0], f[1], QString(f[1], u'0'));
    schreiben(t, 1, 1, QStringLiteral("W"));
    if (a.dvFinanzamt != 0)
        zahl(t, 15, 2, a.dvFinanzamt);
    if (a.dvSteuernummer > 0)
        zahl(t, 17, 7, a.dvSteuernummer);
    if (a.dvDVRNummer > 0)
        zahl(t, 24, 7, a.dvDVRNummer);
    // Year, insurance number and employee number form one key; with a ten-digit insurance number
    // it takes 18 of the 20 places.
    text(t, 46, 20,
         QString::number(a.jahr) + a.versicherungsnummer + basSubAllg::TextMitNullen(QString::number(a.dnNummer), 4));
    zahl(t, 100, 4, a.jahr);
    schreiben(t, 104, 10, a.versicherungsnummer);
    text(t, 123, 37, a.zunameVorname);
    text(t, 160, 20, a.titel);
    text(t, 180, 37, a.strasse);
    schreiben(t, 217, 1, QStringLiteral("A"));
    text(t, 220, 6, a.plz);
    text(t, 230, 30, a.ort);
    schreiben(t, 260, 2, QStringLiteral("08"));
    // A cancellation keeps the zeros from the prefill and blank signs, and carries the same "K" at
    // 340 as a correction.
    if (!a.storno) {
        schreiben(t, 262, 1, QStringLiteral("+"));
        schreiben(t, 263, 10, cent(b.entgelt));
        schreiben(t, 368, 1, QStringLiteral("+"));
        schreiben(t, 369, 10, cent(b.svAnteil));
        schreiben(t, 379, 1, QStringLiteral("+"));
        schreiben(t, 380, 10, cent(b.vorsorgebeitrag));
    }
    zahl(t, 284, 2, a.finanzamt);
    zahl(t, 286, 7, a.steuernummer);
    text(t, 300, 20, a.telefon);
    text(t, 320, 20, a.fax);
    if (a.storno || a.korrektur)
        schreiben(t, 340, 1, QStringLiteral("K"));
    return t;
}

std::vector<QString> SaetzeErstellen(Datenbank& db, const Jahresmerkmale::Stand& st, const Jahreslohnzettel::Auftrag& auftrag)
{
    std::vector<QString> saetze;
    // Held until the function returns, so it covers the reading for all employees.
    Ordnersperre sperre(1);
    Abfrage q(db, QString::fromUtf8("SELECT \"Gehalt\", \"LohnartenSteuerpflichtig\", \"BruttoSZ\", \"Lohnarten\", \"SVLfd\", "
                                    "\"Ecard\", \"SachbezugLohnsteuerpflichtig\", \"Mitarbeitervorsorgebeitrag\", \"SVSZ\" "
                                    "FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Beschäftigungsart\" BETWEEN 12 AND 15 "
                                    "AND \"Jahr\" = ? AND \"Finanzamt\" = ? AND \"Steuernummer\" = ? ORDER BY \"Monat\", \"ID\""));
    for (int n : auftrag.dienstnehmer) {
        const QString& m = st.merkmal(n);
        // The marks hold the tax office at offset 23 (2 characters) and the tax number at offset
        // 25 (7 characters), so 32 is the shortest usable length. Both are compared as numbers,
        // which makes leading zeros irrelevant.
        if (m.size() < 32)
            continue;
        if (int(vb::Val(m.mid(23, 2))) != auftrag.finanzamt || int32_t(vb::Val(m.mid(25, 7))) != auftrag.steuernummer)
            continue;
        std::vector<Vertragszeile> zeilen;
        q.bind({n, st.jahr, auftrag.finanzamt, auftrag.steuernummer}).ausfuehren();
        while (q.naechste()) {
            Vertragszeile z;
            z.Gehalt = q.wert(0).toDouble();
            z.LohnartenSteuerpflichtig = q.wert(1).toDouble();
            z.BruttoSZ = q.wert(2).toDouble();
            z.Lohnarten = q.wert(3).toString();
            z.SVLfd = q.wert(4).toDouble();
            z.Ecard = q.wert(5).toDouble();
            z.SachbezugLohnsteuerpflichtig = q.wert(6).toDouble();
            z.Mitarbeitervorsorgebeitrag = q.wert(7).toDouble();
            z.SVSZ = q.wert(8).toDouble();
            zeilen.push_back(z);
        }
        q.beenden();
        const Betraege b = BetraegeBerechnen(zeilen);
        // Employees without a positive fee get no record, even if other amounts were found.
        if (b.entgelt <= 0)
            continue;
        // Must come before gDNAllgemein is read, which otherwise would not belong to employee n.
        basStammdaten::DNDatenEntpacken(int16_t(n));
        const QStringList allgemein = gDNAllgemein.split(QLatin1Char('#'));
        auto teil = [&](int i) { return i < allgemein.size() ? allgemein[i] : QString(); };
        Satzangaben a;
        a.jahr = st.jahr;
        a.dnNummer = n;
        a.versicherungsnummer = teil(5);
        a.zunameVorname = basStammdaten::ZunameVorname(n);
        a.titel = teil(7);
        a.strasse = teil(4);
        a.plz = teil(2);
        a.ort = teil(3);
        a.finanzamt = auftrag.finanzamt;
        a.steuernummer = auftrag.steuernummer;
        // With a row outside the table, telephone and fax stay empty and their fields blank.
        if (auftrag.firmenzeile >= 0 && auftrag.firmenzeile < kFirmenzeilen) {
            a.telefon = gFirmaTelefon[size_t(auftrag.firmenzeile)];
            a.fax = gFirmaFax[size_t(auftrag.firmenzeile)];
        }
        a.korrektur = auftrag.korrektur;
        a.storno = auftrag.storno;
        a.dvFinanzamt = gDatenverarbeiterFinanzamt;
        a.dvSteuernummer = gDatenverarbeiterSteuernummer;
        a.dvDVRNummer = gDatenverarbeiterDVRNummer;
        saetze.push_back(Satz(a, b));
        // Stops at one record above the limit, so the size of the result tells a full batch from
        // an overfull one.
        if (saetze.size() > size_t(Jahreslohnzettel::kHoechstzahlSaetze))
            break;
    }
    return saetze;
}

QString StapelErstellen(Datenbank& db, const Jahresmerkmale::Stand& s, const Jahreslohnzettel::Auftrag& a)
{
    // The records come first because the header needs their number; without any, the result is an
    // empty text and no header is built.
    const std::vector<QString> saetze = Mitteilungen109::SaetzeErstellen(db, s, a);
    if (saetze.empty())
        return {};
    return Jahreslohnzettel::Stapel(
        Jahreslohnzettel::KopfDerFirma(a.firmenzeile, a.finanzamt, a.steuernummer, s.jahr, int(saetze.size())), saetze);
}

} // namespace Mitteilungen109
