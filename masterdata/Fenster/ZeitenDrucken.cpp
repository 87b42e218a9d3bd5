// The print buttons of the times window: one dispatch by list code picks the grid, decides whether
// there is anything to print, prints it with its title and puts the focus back; and the option
// buttons of the single-employee vacation overview.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"
#include "print/Fenster/frmDrucke.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

enum class Fokus { Gitter, Kostentraeger, Bleibt };

struct Liste {
    const char* knopf;
    const char* gitter;
    bool immer;  // printed also without a data row
    Fokus fokus;
};

// By list code 0 to 14.
constexpr Liste kListen[15] = {
    {"cmdDruckenArbeitszeiten", "fgrArbeitszeitenDN", false, Fokus::Gitter},
    {"cmdDruckenKrankheit", "fgrKrankheit", true, Fokus::Gitter},
    {"cmdDruckenUrlaub", "fgrU", true, Fokus::Gitter},
    {"cmdDruckenZeitausgleich", "fgrZ", true, Fokus::Gitter},
    {"cmdDruckenSonstigeLohnarten", "fgrS", false, Fokus::Gitter},
    {"cmdDruckenJournalAlle", "fgrJournalAlle", true, Fokus::Gitter},
    {"cmdDruckenArbeitszeitenAlle", "fgrArbeitszeitenAlleDN", false, Fokus::Gitter},
    {"cmdDruckenKrankheitAlle", "fgrK", false, Fokus::Gitter},
    {"cmdDruckenUrlaubeAlle", "fgrU2", false, Fokus::Gitter},
    {"cmdDruckenZeitausgleichAlle", "fgrZeitausgleichAlle", false, Fokus::Gitter},
    {"cmdDruckenJournalKostenträger", "fgrJournalKostenträger", false, Fokus::Gitter},
    {"cmdDruckenSummenKostenträger", "fgrSummen", false, Fokus::Gitter},
    {"cmdDruckenKostenträger", "fgrKostenträger", false, Fokus::Kostentraeger},
    {"cmdJournalDrucken", "fgrEingabe", false, Fokus::Bleibt},
    {"cmdTeilentgeltDrucken", "fgrTeilentgelt", false, Fokus::Bleibt},
};

QString feld(const QWidget* w, const char* name)
{
    const auto* f = w->findChild<OrvTextBox*>(QString::fromUtf8(name));
    return f ? f->txtText() : QString();
}

bool ueberNull(const QWidget* w, const char* name) { return vb::Val(feld(w, name)) > 0; }

} // namespace

QString frmZeiten::Drucktitel(int16_t code) const
{
    const QString dn = txtDNNummer->txtText();
    const QString monat = QString::number(int(vb::Val(txtMonat->txtText())));
    const QString jahr = QString::number(mJahr);
    switch (code) {
    case 0: return QStringLiteral("Arbeitszeiten Dienstnehmer: ") + dn;
    case 1: return QStringLiteral("Krankenstände, Arzt-/Behördenstunden DN: ") + dn.left(25);
    case 2: return QStringLiteral("Urlaube Dienstnehmer: ") + dn;
    case 3: return QStringLiteral("Zeitausgleich Dienstnehmer: ") + dn;
    case 4: return QStringLiteral("Sonstige Lohnarten DN: ") + dn.left(25);
    case 5: return QStringLiteral("Journal Monat: ") + monat + QStringLiteral(" Jahr: ") + jahr;
    case 6: return QStringLiteral("Arbeitszeiten Monat: ") + monat + QStringLiteral(" Jahr: ") + jahr;
    case 7: return QStringLiteral("Krankenstände, Arzt und Behördenstunden ") + jahr;
    case 8: return QStringLiteral("Urlaubsübersicht ") + jahr;
    case 9: return QStringLiteral("Übersicht Zeitausgleiche Jahr: ") + jahr;
    case 10: {
        QString t = ueberNull(this, "txtKostenträgerJournal")
                        ? QStringLiteral("Journal Kostenträger ") + feld(this, "txtKostenträgerJournal")
                        : QStringLiteral("Journal Kostenträger");
        if (ueberNull(this, "txtDienstnehmerJournal"))
            t += QStringLiteral(", Dienstnehmer: ") + feld(this, "txtDienstnehmerJournal");
        if (ueberNull(this, "txtLohnartJournal"))
            t += QStringLiteral(", Lohnart: ") + feld(this, "txtLohnartJournal");
        if (t.size() < 100 && ueberNull(this, "txtJournalVonMonat"))
            t += QStringLiteral(", von Mon.: ") + feld(this, "txtJournalVonMonat") + QStringLiteral(" - bis Mon.: ")
               + feld(this, "txtJournalBisMonat");
        return t;
    }
    case 11: {
        QString t = ueberNull(this, "txtKostenträgerSummen")
                        ? QStringLiteral("Summen Kostenträger ") + feld(this, "txtKostenträgerSummen")
                        : QStringLiteral("Summen Kostenträger");
        if (ueberNull(this, "txtDienstnehmerSummen"))
            t += QStringLiteral(", Dienstnehmer: ") + feld(this, "txtDienstnehmerSummen");
        if (ueberNull(this, "txtVonMonat"))
            t += QStringLiteral(", von Monat: ") + feld(this, "txtVonMonat") + QStringLiteral(" - bis Monat: ")
               + feld(this, "txtBisMonat");
        return t;
    }
    case 12: return QStringLiteral("Kostenträger");
    case 13: return QStringLiteral("Zeiten Dienstnehmer ") + dn + QStringLiteral(", Monat: ") + txtMonat->txtText();
    case 14: return QStringLiteral("Teilentgelt Dienstnehmer: ") + dn.left(25);
    default: return {};
    }
}

void frmZeiten::UebersichtDrucken(uint8_t code, const vb::FlexGrid& grid)
{
    // A plain table of the grid's columns with the list's title, the columns placed by their
    // widths across the page.
    QStringList sV;
    for (int i = 0; i < 14; ++i)
        sV << QString();
    sV[0] = Drucktitel(code);
    QString x, linien;
    double breite = 0;
    const int spalten = std::max(0, grid.Cols() - 1);
    for (int c = 0; c < spalten; ++c)
        breite += grid.ColWidth(c);
    double pos = 17;
    for (int c = 0; c < spalten && c < 20; ++c) {
        const double w = breite > 0 ? grid.ColWidth(c) / breite * 178.0 : 0;
        x += (w > 0 ? QString::number(int(pos)) : QStringLiteral("0")) + u'<';
        pos += w;
        linien += QString::number(int(pos) - 1) + u'<';
    }
    sV[1] = x;
    sV[2] = linien;
    sV[4] = QStringLiteral("1");
    sV[5] = QStringLiteral("0");
    frmDrucke::ScrolllisteNeu(grid, sV);
}

void frmZeiten::ZeitenDrucken(int16_t code)
{
    if (code < 0 || code > 14)
        return;
    const Liste& l = kListen[code];
    auto* grid = findChild<vb::FlexGrid*>(QString::fromUtf8(l.gitter));
    if (!grid)
        return;
    if (l.immer || grid->Rows() > 1)
        UebersichtDrucken(uint8_t(code), *grid);
    switch (l.fokus) {
    case Fokus::Gitter: grid->setFocus(); break;
    case Fokus::Kostentraeger:
        if (auto* f = findChild<OrvTextBox*>(QStringLiteral("txtKostenträgerEingabe")))
            f->setFocus();
        break;
    case Fokus::Bleibt: break;
    }
}

void frmZeiten::druckenVerbinden()
{
    for (int16_t code = 0; code < 15; ++code) {
        auto* knopf = findChild<QPushButton*>(QString::fromUtf8(kListen[code].knopf));
        if (!knopf)
            continue;
        connect(knopf, &QPushButton::clicked, this, [this, knopf, code] {
            // The button stays disabled while its list prints, so a second click starts nothing.
            if (code == 13) {
                ZeitenDrucken(code);
                return;
            }
            knopf->setEnabled(false);
            ZeitenDrucken(code);
            knopf->setEnabled(true);
        });
    }
    // The overview choices of the single-employee tabs are wired with their tab (ZeitenEinzelnerDN.cpp).
    // "&Monat .." and "&ganzes Jahr" are wired with the other-pay-type overview on their own tab.
}
