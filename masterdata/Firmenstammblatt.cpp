/*
 * Lays out the company master data on one page at fixed coordinates and sends it to the printer.
 * DruckenMitKnopf calls Drucken, which starts the job, has Zeichnen fill the page and closes it
 * with Ende; the button is paused only if that succeeded. Zeichnen changes font and line width on
 * the printer object as it goes, so each output depends on the settings made before it. Labels and
 * values are printed in separate passes and belong together only through their heights, so moving
 * a line means changing both places.
 */
#include "masterdata/Firmenstammblatt.h"

#include "Steuerelemente/OrvDrucker.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Firmenstammblatt {

namespace {

// Read when the timer starts, so a later KnopfpauseSetzen does not alter a pause already running.
int g_knopfpauseMs = 2000;

// Labels start at the first column and most values at the second. The third holds the second
// municipality and the fax label, the fourth the fax number.
constexpr double kSpalte1 = 25, kSpalte2 = 63, kSpalte3 = 120, kSpalte4 = 140;

bool gesetzt(Qt::CheckState s) { return s == Qt::Checked; }
QString jn(Qt::CheckState s) { return gesetzt(s) ? QStringLiteral("J") : QStringLiteral("N"); }
// Pads to two digits: "3" becomes "03", and a field without a number becomes "00".
QString monat(const QString& feld) { return vb::Format(vb::Val(feld), QStringLiteral("00")); }

// The heights 114 to 138 are those of the labels "Name:" to "Kennziffer:" in Zeichnen. Only `x`
// varies, so two municipalities can stand side by side against one set of labels.
void gemeindeDrucken(OrvDrucker& dru, const Gemeinde& g, double x)
{
    dru.PPrint(g.name, x, 114);
    dru.PPrint(g.strasse, x, 118);
    dru.PPrint(g.plzOrt, x, 122);
    dru.PPrint(g.kontonummer, x, 126);
    dru.PPrint(g.kontonummerUBahn, x, 130);
    dru.PPrint(g.lehrlingeFrei != 0 ? QStringLiteral("kommunalsteuerpflichtig") : QStringLiteral("kommunalsteuerfrei"), x, 134);
    dru.PPrint(QString::number(g.kennziffer), x, 138);
}

} // namespace

// Expects a job that has already been started. Bold is switched on for the company name and stays
// on for the section headings; labels and values then share size 10 without bold.
void Zeichnen(OrvDrucker& dru, const Blatt& b)
{
    // Frame.
    dru.setFontBold(false);
    // The thick line is for the outer frame only; width 3 then holds for every rule and box that
    // follows.
    dru.setDrawWidth(8);
    dru.PLine(20, 24, 194, 280, true);
    dru.setDrawWidth(3);

    // Title, then the name right after it.
    dru.setFontSize(10);
    // Company 1 and the value 0 both get the title without a number.
    const QString titel = b.betrieb > 1 ? QStringLiteral("Firmenstammdaten Betrieb %1").arg(b.betrieb)
                                        : QStringLiteral("Firmenstammdaten");
    dru.PPrint(QStringLiteral("  ") + titel, 22, 18);
    dru.setFontSize(12);
    dru.setFontBold(true);
    // Without an x the text continues where the title ended. The limit of 50 includes the blank,
    // so a first name of 30 characters leaves 19 for the second.
    dru.PPrint((b.firmenname + QLatin1Char(' ') + b.firmenname2).left(50), std::nullopt, 17);

    // Section headings.
    dru.setFontSize(11);
    const std::pair<double, const char*> abschnitte[] = {
        {27, "Name und Anschrift:"}, {60, "Finanzamt:"}, {79, "Krankenkasse(n):"}, {110, "Gemeinde(n):"},
        {142, "Sonstiges:"}, {196, "Die (meisten) Dienstnehmer arbeiten:"}, {224, "Gewerkschaft/BRU:"},
        {244, "Betriebsneugründung:"}};
    for (const auto& [y, text] : abschnitte) dru.PPrint(QString::fromUtf8(text), kSpalte1, y);

    for (double y : {60, 77, 109, 142, 194, 222, 243, 260}) dru.PLine(20, y, 194, y);
    // Boxes for the three tax marks. The crosses are printed further down at x 90, 118 and 148,
    // one unit inside each left edge, so box and cross have to move together.
    dru.PLine(89, 176, 93, 180, true);
    dru.PLine(117, 176, 121, 180, true);
    dru.PLine(147, 176, 151, 180, true);

    dru.setFontBold(false);
    dru.setFontSize(10);

    // Labels.
    dru.PPrint(QStringLiteral("2. Gemeinde:"), kSpalte3, 110);
    const std::pair<double, const char*> links[] = {
        {32, "Betriebsart:"}, {36, "Straße:"}, {40, "PLZ / Ort:"}, {44, "Bundesland:"}, {48, "DVR-Nummer:"}, {52, "Telefon:"}};
    for (const auto& [y, text] : links) dru.PPrint(QString::fromUtf8(text), kSpalte1, y);
    dru.PPrint(QStringLiteral("Fax:"), kSpalte3, 52);
    const std::pair<double, const char*> links2[] = {{56, "E-Mail:"}, {64, "Name:"}, {68, "Steuernummer:"}, {72, "Finanzamt Nr.:"}};
    for (const auto& [y, text] : links2) dru.PPrint(QString::fromUtf8(text), kSpalte1, y);
    // The column heads are one string spaced with blanks, so they line up with `kassenX` only in
    // the current font and size.
    dru.PPrint(QStringLiteral("Nr.    Krankenkasse                   Kontonummer       MV-Leitzahl    Vorschreibebetrieb"), kSpalte1, 84);
    dru.PLine(25, 88, 155, 88);
    const std::pair<double, const char*> links3[] = {
        {114, "Name:"},
        {118, "Straße:"},
        {122, "PLZ und Ort:"},
        {126, "Kto.Nr. KSt.:"},
        {130, "U-Bahn-Abgabe:"},
        {134, "Lehrlinge:"},
        {138, "Kennziffer:"},
        {146, "KV-Lohn in DN-Stammdaten soll bedienbar sein:"},
        {150, "Sie weisen Dienstnehmer Kostenstellen zu:"},
        {154, "17%-SV-Pauschalregelung kommt vor:"},
        {158, "Freibeträge DB/DZ nicht rechnen:"},
        {162, "Freibeträge Kommunalsteuer nicht rechnen:"},
        {166, "Geringf.Beschäftigte mit KrK. jährlich verrechnen:"},
        {170, "Sonderversion Nr.:"},
        {176, "Der Betrieb ist kommunalsteuerpflichtig:          DZ-pflichtig:          DB-pflichtig:"},
        {182, "Teiler Überstunden Angestellte:              Arbeiter:"},
        {186, "Teiler Mehrarbeit:"},
        {202, "folgenden Tagen:"},
        {208, "Stunden monatlich:"},
        {212, "Arbeitsort:"},
        {216, "Wenn Turnusbetrieb, wieviele:"},
        {229, "Grenzsatz Angestellte:"},
        {233, "Grenzsatz Arbeiter:"},
        {237, "Vorschlag BRU:"},
        {249, "Befreiung wurde genehmigt für folgenden Zeitraum:"},
    };
    for (const auto& [y, text] : links3) dru.PPrint(QString::fromUtf8(text), kSpalte1, y);

    // Values.
    dru.PPrint(b.betriebsart, kSpalte2, 32);
    dru.PPrint(b.strasse, kSpalte2, 36);
    dru.PPrint(b.plz + QLatin1Char(' ') + b.ort, kSpalte2, 40);
    dru.PPrint(b.bundesland, kSpalte2, 44);
    dru.PPrint(b.dvrNummer, kSpalte2, 48);
    dru.PPrint(b.telefon, kSpalte2, 52);
    dru.PPrint(b.fax, kSpalte4, 52);
    dru.PPrint(b.email, kSpalte2, 56);
    dru.PPrint(b.finanzamtName, kSpalte2, 64);
    dru.PPrint(b.steuernummer, kSpalte2, 68);
    dru.PPrint(b.finanzamtnummer, kSpalte2, 72);
    const double kassenX[] = {25, 34, 75, 103, 133};
    // The section has room for five rows: the first lands at 92 and the fifth at 108, just above
    // the rule at 109. A sixth would reach 112 and run into the municipality lines, so further
    // rows are left out.
    for (size_t r = 0; r < b.krankenkassen.size() && r < 5; ++r) {
        // The cells below are printed without a height of their own and take this one, which keeps
        // a row on one line.
        dru.setCurrentY(88 + 4 * double(r + 1));
        for (size_t c = 0; c < 5; ++c) dru.PPrint(b.krankenkassen[r][c], kassenX[c]);
    }
    gemeindeDrucken(dru, b.gemeinde, kSpalte2);
    // Only company 1 can show a second municipality. The stored name decides whether it appears,
    // while the printed values come from the working copy.
    if (b.betrieb == 1 && !b.gespeicherterName2.isEmpty()) gemeindeDrucken(dru, b.gemeinde2, kSpalte3);
    dru.PPrint(jn(b.kvLohn), 105, 146);
    dru.PPrint(jn(b.kostenstellen), 105, 150);
    dru.PPrint(jn(b.siebzehnProzent), 105, 154);
    dru.PPrint(jn(b.freibetraegeDBDZ), 105, 158);
    dru.PPrint(jn(b.freibetragKommunalsteuer), 105, 162);
    dru.PPrint(jn(b.geringfuegig), 105, 166);
    dru.PPrint(b.sonderversion, 105, 171);
    if (gesetzt(b.kommunalsteuer)) dru.PPrint(QStringLiteral("x"), 90, 176);
    if (gesetzt(b.dz)) dru.PPrint(QStringLiteral("x"), 118, 176);
    if (gesetzt(b.db)) dru.PPrint(QStringLiteral("x"), 148, 176);
    dru.PPrint(b.teilerUebStAngestellte, 76, 182);
    dru.PPrint(b.teilerUebStArbeiter, 102, 182);
    dru.PPrint(b.teilerMehrarbeit, kSpalte2, 186);
    // The trailing blanks separate the days, so Monday and Wednesday give "MO  MI  ".
    static const char* const kTage[] = {"MO  ", "DI  ", "MI  ", "DO  ", "FR  ", "SA  ", "SO"};
    QString tage;
    for (size_t i = 0; i < 7; ++i)
        if (gesetzt(b.arbeitstage[i])) tage += QString::fromLatin1(kTage[i]);
    dru.PPrint(tage, kSpalte2, 202);
    dru.PPrint(b.stundenMonatlich, kSpalte2, 208);
    if (b.arbeitsstaette) dru.PPrint(b.arbeitsstaette->PLZ() + QLatin1Char(' ') + b.arbeitsstaette->Ort(), kSpalte2, 212);
    dru.PPrint(b.turnus, 75, 216);
    dru.PPrint(b.grenzsatzAngestellte, kSpalte2, 229);
    dru.PPrint(b.grenzsatzArbeiter, kSpalte2, 233);
    dru.PPrint(b.bru, kSpalte2, 237);
    // The starting month decides for the whole period: blank or 0 leaves the line empty. Months
    // are padded, years are printed as typed.
    if (vb::Val(b.neuVonMonat) > 0)
        dru.PPrint(monat(b.neuVonMonat) + QLatin1Char('.') + b.neuVonJahr + QStringLiteral(" - ") + monat(b.neuBisMonat)
                       + QLatin1Char('.') + b.neuBisJahr,
                   108, 249);
}

// If the job does not start, neither Zeichnen nor Ende runs. Otherwise the result is that of Ende,
// so a failure at the end of the job also counts as not printed.
bool Drucken(OrvDrucker& dru, const Blatt& b)
{
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung)) return false;
    Zeichnen(dru, b);
    return dru.Ende();
}

bool DruckenMitKnopf(OrvDrucker& dru, const Blatt& b, QWidget* knopf)
{
    if (!Drucken(dru, b)) return false;
    if (knopf) {
        knopf->setEnabled(false);
        // The button may be destroyed before the time is up. As the timer's context object it then
        // cancels the call, and the QPointer would be null as well. Enabling it again needs a
        // running event loop.
        QPointer<QWidget> k(knopf);
        QTimer::singleShot(g_knopfpauseMs, knopf, [k] {
            if (k) k->setEnabled(true);
        });
    }
    return true;
}

void KnopfpauseSetzen(int ms) { g_knopfpauseMs = ms; }

} // namespace Firmenstammblatt
