/*
 * Turns the finished annual tables into rows and those rows into the bytes of the data file.
 * Abschnitte selects and orders the rows, Inhalt flattens them into tab-separated text without the
 * section headings, and Schreiben stores the result. The tables are only read here, so the derived
 * steps must have run before. Items 57 to 59 and 89 to 100 lie in no section's range, so amounts
 * there do not appear.
 */
#include "yearend/JahressummenDatei.h"

#include "Grundlagen/basLohn.h"
#include "masterdata/basLohnarten.h"
#include "platform/Pfade.h"
#include "platform/Tabellenzelle.h"
#include "platform/Zeichensatz.h"


namespace JahressummenDatei {

using Jahressummen::Monate;

namespace {

Ausgabezeile posten(const Jahressummen::Tabellen& t, int i)
{
    return {Zeilenart::Posten, i, Jahressummen::Postenbezeichnungen()[size_t(i)], t.Postensummen[size_t(i)]};
}

// Both bounds are inclusive, and `bis` must stay below kPosten because the tables are indexed
// unchecked.
void postenAnfuegen(Abschnitt& a, const Jahressummen::Tabellen& t, int von, int bis)
{
    for (int i = von; i <= bis; ++i)
        if (Jahressummen::Immer(i) || Jahressummen::NichtNull(t.Postensummen[size_t(i)]))
            a.zeilen.push_back(posten(t, i));
}

} // namespace

std::vector<Abschnitt> Abschnitte(const Jahressummen::Tabellen& t, const Auswahl& a)
{
    std::vector<Abschnitt> r;
    if (a.bezuegeUndLohnarten) {
        Abschnitt s{QString::fromUtf8("Bezüge und Lohnarten:"), {}};
        postenAnfuegen(s, t, 0, 47);
        for (int n = 1; n <= 59; ++n) {
            const QString& name = gLohnartBezeichnung[size_t(n)];
            // A pay type without a catalogue name is left out even when it has amounts.
            if (name.isEmpty() || !Jahressummen::NichtNull(t.Lohnartensummen[size_t(n)]))
                continue;
            s.zeilen.push_back({Zeilenart::Lohnart, n, QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0')) + name,
                                t.Lohnartensummen[size_t(n)]});
        }
        // A separate call, since these two items follow the pay types instead of closing the range
        // 0 to 47.
        postenAnfuegen(s, t, 48, 49);
        r.push_back(std::move(s));
    }
    if (a.sonderzahlungen) {
        Abschnitt s{QStringLiteral("Sonderzahlungen:"), {}};
        for (int k = 1; k < Jahressummen::kSonderzahlungen; ++k)
            if (Jahressummen::NichtNull(t.Sonderzahlungssummen[size_t(k)]))
                s.zeilen.push_back({Zeilenart::Sonderzahlung, k, Jahressummen::Sonderzahlungsbezeichnungen()[size_t(k)],
                                    t.Sonderzahlungssummen[size_t(k)]});
        // Added even without rows, so a caller can receive a heading with nothing below it.
        r.push_back(std::move(s));
    }
    if (a.bemessungen) {
        Abschnitt s{QStringLiteral("Bemessungen:"), {}};
        postenAnfuegen(s, t, 50, 56);
        r.push_back(std::move(s));
    }
    if (a.einbehalte) {
        Abschnitt s{QStringLiteral("Einbehalte:"), {}};
        postenAnfuegen(s, t, 60, 88);
        r.push_back(std::move(s));
    }
    return r;
}

double Jahressumme(const Monate& m)
{
    double s = 0;
    // Starts at 1 to leave out month 0.
    for (size_t i = 1; i <= 12; ++i)
        s += m[i];
    // Rounding last removes binary residue: 0.10 + 0.20 - 0.30 leaves about 5.6e-17, which becomes
    // 0 and gives an empty field.
    return basLohn::Runden(s);
}

QByteArray Inhalt(const Jahressummen::Tabellen& t, const Auswahl& a)
{
    QString text = QString::fromUtf8("Bezeichnung\tJänner\tFeber\tMärz\tApril\tMai\tJuni\tJuli\tAugust\tSeptember\t"
                                     "Oktober\tNovember\tDezember\tSumme\t\r\n");
    for (const Abschnitt& s : Abschnitte(t, a))
        for (const Ausgabezeile& z : s.zeilen) {
            // The caption needs its tab added here; the amounts bring their own.
            text += Tabellenzelle::Text(z.bezeichnung) + u'\t';
            for (size_t m = 1; m <= 12; ++m)
                text += basLohn::BetragMitTab(z.werte[m]);
            text += basLohn::BetragMitTab(Jahressumme(z.werte)) + QStringLiteral("\r\n");
        }
    return vb::TextKodieren(text, vb::Zeichensatz::Windows1252);
}

void Schreiben(const QString& pfad, const Jahressummen::Tabellen& t, const Auswahl& a)
{
    // The content is complete in memory before the disk is touched.
    const QByteArray bytes = Inhalt(t, a);
    // A non-zero number means failure and is passed on with the path.
    if (const int nummer = Pfade::DateiSchreiben(pfad, bytes, Pfade::Dateischutz::NurEigentuemer))
        throw Pfade::Dateifehler(nummer, pfad);
}

} // namespace JahressummenDatei
