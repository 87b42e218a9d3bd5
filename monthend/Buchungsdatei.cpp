#include "monthend/Buchungsdatei.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Tabellenzelle.h"
#include "platform/Zeichensatz.h"
#include "platform/vb.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Buchungsdatei {

namespace {

using Buchungsbeleg::Belegzeile;

std::function<void()>& schreibhaken()
{
    static std::function<void()> h;
    return h;
}

const QString kNichts = QStringLiteral(" Es wurden keine Daten ausgegeben.");

struct Satz {
    QString text;
    QString konto;
    int64_t soll = 0;
    int64_t haben = 0;
    QString anhang;
    bool netto = false;
    bool habenZeile = false;
};

QString trenner(Satzart a)
{
    switch (a) {
    case Satzart::Tabulator: return QStringLiteral("\t");
    case Satzart::Beistrich: return QStringLiteral(",");
    case Satzart::Fix: break;
    }
    return {};
}

QString betragFix(int64_t cent) { return (QString(13, u'0') + QString::number(cent)).right(13); }

QString satzText(const Satz& s, Satzart a)
{
    if (a == Satzart::Fix)
        return s.text.leftJustified(20, u' ', true) + s.konto + betragFix(s.soll) + betragFix(s.haben) + s.anhang
               + QStringLiteral("\r\n");
    const QString t = trenner(a);
    return Tabellenzelle::Text(s.text, t[0]) + t + s.konto + t + QString::number(s.soll) + t + QString::number(s.haben) + s.anhang + QStringLiteral("\r\n");
}

bool vierstellig(const QString& konto)
{
    if (konto.size() != 4)
        return false;
    for (QChar c : konto)
        if (!c.isDigit())
            return false;
    return true;
}

// A line with an amount on screen (a debit or a credit cell that is not empty).
bool mitBetrag(const Belegzeile& z)
{
    return !basLohn::BetragFormatieren(z.soll).isEmpty() || !basLohn::BetragFormatieren(z.haben).isEmpty();
}

double betragDerZeile(const Belegzeile& z) { return basLohn::BetragFormatieren(z.soll).isEmpty() ? z.haben : z.soll; }

bool ohneKonto(const Belegzeile& z) { return vb::Val(z.konto) <= 0; }

constexpr int kAbgabeLohnsteuer = 3;

} // namespace

QStringList Ausgelassen(const Buchungsbeleg::Beleg& beleg)
{
    const auto eintrag = [](const QString& name, double betrag) {
        return name.simplified() + u' ' + basLohn::BetragFormatieren(betrag);
    };
    QStringList r;
    for (const Belegzeile& z : beleg.buchungen)
        if (mitBetrag(z) && ohneKonto(z))
            r << eintrag(z.text, betragDerZeile(z));
    if (!beleg.abgabenblock)
        return r;
    // The debit and the credit line of a kind side by side: one entry per kind.
    for (size_t i = 0; i < beleg.abgaben.size(); ++i) {
        const Belegzeile& z = beleg.abgaben[i];
        if (z.abgabeart == kAbgabeLohnsteuer || !mitBetrag(z))
            continue;
        const Belegzeile* gegen = nullptr;
        if (i + 1 < beleg.abgaben.size() && beleg.abgaben[i + 1].abgabeart == z.abgabeart)
            gegen = &beleg.abgaben[++i];
        const bool soll = ohneKonto(z);
        const bool haben = gegen && mitBetrag(*gegen) && ohneKonto(*gegen);
        if (soll && (haben || !gegen))
            r << eintrag(z.text, betragDerZeile(z));
        else if (soll)
            r << eintrag(z.text + QStringLiteral(" (Soll)"), betragDerZeile(z));
        else if (haben)
            r << eintrag(gegen->text + QStringLiteral(" (Haben)"), betragDerZeile(*gegen));
    }
    return r;
}

QString AusgelassenText(const Buchungsbeleg::Beleg& beleg)
{
    const QStringList a = Ausgelassen(beleg);
    if (a.isEmpty())
        return {};
    return QStringLiteral("Folgende Beträge haben Sie keinem Konto zugeordnet, sie werden nicht ausgegeben: ")
           + a.join(QStringLiteral(", "));
}

QString UnausgeglichenText(const Buchungsbeleg::Beleg& beleg, double differenz)
{
    QString text = QStringLiteral("Der Buchungsbeleg ist nicht ausgeglichen (Differenz Soll - Haben: %1).")
                       .arg(basLohn::BetragFormatieren(differenz));
    // What the voucher itself shows of the causes: pay types on no line, amounts on a line without
    // an account (a mask without its net line, a levy with one account of two), and lines on the
    // side that does not fit their amounts (pay on the credit side, a deduction or the net on the
    // debit side).
    const QString fehlend = Buchungsbeleg::NichtZugeordnetText(beleg);
    if (!fehlend.isEmpty())
        text += u' ' + fehlend + QStringLiteral(". Bitte ordnen Sie alle Lohnarten einer Buchungszeile zu.");
    const QString ausgelassen = AusgelassenText(beleg);
    if (!ausgelassen.isEmpty())
        text += u' ' + ausgelassen + u'.';
    QStringList seite;
    for (const Belegzeile& z : beleg.buchungen) {
        if (!mitBetrag(z) || ohneKonto(z))
            continue;
        bool bezug = z.art == Buchungsbeleg::Zeilenart::Buchung && std::any_of(z.nummern.begin(), z.nummern.end(), [](int n) { return n < 200; });
        bool abzug = z.art == Buchungsbeleg::Zeilenart::Netto
                     || std::any_of(z.nummern.begin(), z.nummern.end(), [](int n) { return n >= 200; });
        if ((bezug && z.habenZeile) || (abzug && !z.habenZeile))
            seite << u'"' + z.text.simplified() + u'"';
    }
    if (!seite.isEmpty())
        text += QStringLiteral(" Bitte prüfen Sie das Soll/Haben-Kennzeichen der Buchungszeile%1 %2.")
                    .arg(seite.size() > 1 ? QStringLiteral("n") : QString(), seite.join(QStringLiteral(", ")));
    else if (fehlend.isEmpty() && ausgelassen.isEmpty())
        text += QStringLiteral(" Bitte prüfen Sie das Soll/Haben-Kennzeichen der Buchungszeilen.");
    return text;
}

void SchreibhakenSetzen(std::function<void()> haken) { schreibhaken() = std::move(haken); }

int64_t Cent(double betrag, int jahr)
{
    if (jahr < 2002)  // amounts in Schilling
        betrag = basLohn::Runden(betrag / 13.7603);
    // A voucher line holds a whole firm's month (a bonus month of a large firm passes
    // 21.474.836,47), so its cents are taken in 64 bits.
    return basSubAllg::SummeInCent(betrag);
}

QByteArray Erzeugen(const Buchungsbeleg::Beleg& beleg, const Optionen& o)
{
    std::vector<const Belegzeile*> zeilen;
    for (const Belegzeile& z : beleg.buchungen)
        zeilen.push_back(&z);
    if (beleg.abgabenblock)
        for (const Belegzeile& z : beleg.abgaben)
            zeilen.push_back(&z);

    const QString t = trenner(o.satzart);
    std::vector<Satz> saetze;
    int64_t summeSoll = 0;
    int64_t summeHaben = 0;
    for (const Belegzeile* z : zeilen) {
        const bool sollZelle = !basLohn::BetragFormatieren(z->soll).isEmpty();
        const bool habenZelle = !basLohn::BetragFormatieren(z->haben).isEmpty();
        if (!sollZelle && !habenZelle)
            continue;
        if (vb::Val(z->konto) <= 0)
            continue;
        Satz s;
        s.habenZeile = !sollZelle;
        const int64_t cent = Cent(sollZelle ? z->soll : z->haben, o.jahr);
        (sollZelle ? s.soll : s.haben) = cent;
        (sollZelle ? summeSoll : summeHaben) += cent;
        if (cent == 0)
            continue;
        // A fixed-width record keeps its 20 places for the text: no control character, one place
        // for each character. A line break is refused below in every layout.
        const QString text = o.satzart == Satzart::Fix && !z->text.contains(u'\r') && !z->text.contains(u'\n')
            ? vb::Feldtext(z->text) : z->text;
        s.text = saetze.empty() ? text.left(18).leftJustified(18, u' ') + QStringLiteral("%1").arg(o.monat, 2, 10, QLatin1Char('0'))
                                : text;
        s.konto = z->konto;
        s.netto = z->art == Buchungsbeleg::Zeilenart::Netto;
        if (o.satzart == Satzart::Fix && !vierstellig(s.konto))
            throw OrvMeldung(QStringLiteral("Bei fixer Datensatzlänge muss die Kontonummer 4-stellig sein (Zeile: %1).").arg(z->text)
                                 + kNichts,
                             vb::vbCritical);
        const bool trennt = s.text.contains(u'\r') || s.text.contains(u'\n') || (!t.isEmpty() && s.text.contains(t));
        if (trennt)
            throw OrvMeldung(QStringLiteral("Der Buchungstext der Zeile \"%1\" enthält ein Trennzeichen (Beistrich, Tabulator "
                                            "oder Zeilenumbruch). Bitte ändern Sie den Buchungstext.")
                                     .arg(z->text.simplified())
                                 + kNichts,
                             vb::vbCritical);
        if (o.kostenstellenGesamt)
            for (const Buchungsbeleg::Unterzeile& u : z->kostenstellen) {
                if (basLohn::BetragFormatieren(u.betrag).isEmpty())
                    continue;
                s.anhang += t + QStringLiteral("%1").arg(u.kostenstelle, 4, 10, QLatin1Char('0')) + t
                            + QString::number(Cent(u.betrag, o.jahr));
            }
        saetze.push_back(std::move(s));
    }

    // A voucher none of whose lines carries an account and an amount (an empty mask, or every pay
    // type of the month without a line) would give an empty file that the accounting program
    // reads as a month without postings.
    if (saetze.empty())
        throw OrvMeldung(QStringLiteral("Der Buchungsbeleg enthält keine Buchungszeile mit Kontonummer und Betrag. Bitte ordnen "
                                        "Sie die Lohnarten Buchungszeilen mit Kontonummer zu.")
                             + kNichts,
                         vb::vbCritical);

    // Only a rounding difference is balanced, on the net record's own side.
    const int64_t differenz = summeSoll - summeHaben;
    if (differenz != 0 && !saetze.empty()) {
        Satz* netto = nullptr;
        for (Satz& s : saetze)
            if (s.netto)
                netto = &s;
        if (std::llabs(differenz) > int64_t(saetze.size()))
            throw OrvMeldung(UnausgeglichenText(beleg, double(differenz) / 100) + kNichts, vb::vbCritical);
        if (netto) {
            if (netto->habenZeile)
                netto->haben += differenz;
            else
                netto->soll -= differenz;
        }
    }

    QString text;
    for (const Satz& s : saetze)
        text += satzText(s, o.satzart);
    return vb::TextKodieren(text, vb::Zeichensatz::Windows1252);
}

void Schreiben(const QString& ziel, const QByteArray& bytes)
{
    const QString neu = Pfade::FreierNameNeben(ziel);
    // A full disk as such, every other failure as the access error the window names.
    if (const int nummer = Pfade::NeueDateiSchreiben(neu, bytes, Pfade::Dateischutz::Umask)) {
        const int gemeldet = nummer == 61 ? 61 : 75;
        throw vb::Laufzeitfehler(gemeldet, Pfade::Fehlertext(gemeldet));
    }
    try {
        if (schreibhaken())
            schreibhaken()();
    } catch (...) {
        QFile::remove(Ortsrechte::Durchgriff(neu));
        throw;
    }
    if (!Pfade::ErsetzenDurch(neu, ziel)) {
        QFile::remove(Ortsrechte::Durchgriff(neu));
        throw vb::Laufzeitfehler(75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    }
}

} // namespace Buchungsdatei
