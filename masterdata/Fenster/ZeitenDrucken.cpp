// The print buttons of the times window: one dispatch by list code picks the grid, decides whether
// there is anything to print, prints it with its title and layout (masterdata/ZeitenDruck) and
// puts the focus back.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Grundlagen/basKontext.h"
#include "masterdata/ZeitenDruck.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace {

enum class Fokus { Gitter, Kostentraeger, Bleibt };

struct Liste {
    const char* knopf;
    const char* gitter;
    Fokus fokus;
};

// By list code 0 to 14.
constexpr Liste kListen[15] = {
    {"cmdDruckenArbeitszeiten", "fgrArbeitszeitenDN", Fokus::Gitter},
    {"cmdDruckenKrankheit", "fgrKrankheit", Fokus::Gitter},
    {"cmdDruckenUrlaub", "fgrU", Fokus::Gitter},
    {"cmdDruckenZeitausgleich", "fgrZ", Fokus::Gitter},
    {"cmdDruckenSonstigeLohnarten", "fgrS", Fokus::Gitter},
    {"cmdDruckenJournalAlle", "fgrJournalAlle", Fokus::Gitter},
    {"cmdDruckenArbeitszeitenAlle", "fgrArbeitszeitenAlleDN", Fokus::Gitter},
    {"cmdDruckenKrankheitAlle", "fgrK", Fokus::Gitter},
    {"cmdDruckenUrlaubeAlle", "fgrU2", Fokus::Gitter},
    {"cmdDruckenZeitausgleichAlle", "fgrZeitausgleichAlle", Fokus::Gitter},
    {"cmdDruckenJournalKostenträger", "fgrJournalKostenträger", Fokus::Gitter},
    {"cmdDruckenSummenKostenträger", "fgrSummen", Fokus::Gitter},
    {"cmdDruckenKostenträger", "fgrKostenträger", Fokus::Kostentraeger},
    {"cmdJournalDrucken", "fgrEingabe", Fokus::Bleibt},
    {"cmdTeilentgeltDrucken", "fgrTeilentgelt", Fokus::Bleibt},
};

// The fields the heading of a list names, by list code: checked before it prints, on whichever
// page they stand.
std::vector<const char*> titelfelder(int16_t code)
{
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 14: return {"txtDNNummer"};
    case 13: return {"txtDNNummer", "txtMonat"};
    case 10: return {"txtKostenträgerJournal", "txtDienstnehmerJournal", "txtLohnartJournal", "txtJournalVonMonat", "txtJournalBisMonat"};
    case 11: return {"txtKostenträgerSummen", "txtDienstnehmerSummen", "txtVonMonat", "txtBisMonat"};
    default: return {};
    }
}

} // namespace

QString frmZeiten::Drucktitel(int16_t code) const
{
    // A field's text for the heading, of the fields this list's heading names (the print checked
    // them before); another field is not read.
    const std::vector<const char*> genannt = titelfelder(code);
    const auto nennt = [&](const char* name) {
        return std::any_of(genannt.begin(), genannt.end(), [&](const char* n) { return qstrcmp(n, name) == 0; });
    };
    const auto feld = [&](const QWidget* w, const char* name) -> QString {
        if (!nennt(name))
            return {};
        const auto* f = w->findChild<OrvTextBox*>(QString::fromUtf8(name));
        return f ? Feldwert::Geprueft(Feldwert::Text(f), f) : QString();
    };
    ZeitenDruck::Titelwerte w;
    // The lists of one employee show the employee loaded: their heading names him as his load
    // showed him, whatever "DN-Nr." holds since.
    w.dienstnehmer = mDNNummer > 0 && nennt("txtDNNummer") ? basStammdaten::DNNummerUndName(mDNNummer) : feld(this, "txtDNNummer");
    w.monatText = feld(this, "txtMonat");
    w.monat = mMonat;
    w.jahr = mJahr;
    w.abrechnungsjahr = gAbrechnungsjahr;
    w.journalKostentraeger = feld(this, "txtKostenträgerJournal");
    w.journalDienstnehmer = feld(this, "txtDienstnehmerJournal");
    w.journalLohnart = feld(this, "txtLohnartJournal");
    w.journalVonMonat = feld(this, "txtJournalVonMonat");
    w.journalBisMonat = feld(this, "txtJournalBisMonat");
    w.summenKostentraeger = feld(this, "txtKostenträgerSummen");
    w.summenDienstnehmer = feld(this, "txtDienstnehmerSummen");
    w.summenVonMonat = feld(this, "txtVonMonat");
    w.summenBisMonat = feld(this, "txtBisMonat");
    return ZeitenDruck::Titel(code, w);
}

void frmZeiten::UebersichtDrucken(uint8_t code, const vb::FlexGrid& grid)
{
    // A printer failing during the job is told by the print control's end of the job.
    ZeitenDruck::UebersichtDrucken(*dru, code, Listendruck::FlexGridQuelle(grid), Drucktitel(code), mKostentraeger);
}

void frmZeiten::ZeitenDrucken(int16_t code)
{
    if (code < 0 || code > 14)
        return;
    const Liste& l = kListen[code];
    auto* grid = findChild<vb::FlexGrid*>(QString::fromUtf8(l.gitter));
    if (!grid)
        return;
    // The heading names what the fields hold: not a text one of them refuses (of the fields shown).
    for (const char* name : {"txtDNNummer", "txtMonat", "txtKostenträgerJournal", "txtDienstnehmerJournal", "txtLohnartJournal",
                             "txtJournalVonMonat", "txtJournalBisMonat", "txtKostenträgerSummen", "txtDienstnehmerSummen", "txtVonMonat",
                             "txtBisMonat"})
        if (auto* f = findChild<OrvTextBox*>(QString::fromUtf8(name)); f && f->isEnabled() && f->isVisibleTo(this) && !Feldwert::Pruefen(f))
            return;
    for (const char* name : titelfelder(code))
        if (auto* f = findChild<OrvTextBox*>(QString::fromUtf8(name)); f && !Feldwert::Pruefen(f))
            return;
    if (ZeitenDruck::AuchOhneZeilen(code) || grid->Rows() > 1)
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
            // The button stays disabled while its list prints, so a second click starts nothing;
            // it is enabled again however the print ends.
            if (code == 13) {
                ZeitenDrucken(code);
                return;
            }
            knopf->setEnabled(false);
            const struct Freigabe {
                QPushButton* k;
                ~Freigabe() { k->setEnabled(true); }
            } freigabe{knopf};
            ZeitenDrucken(code);
        });
    }
    // The overview choices of the single-employee tabs are wired with their tab (ZeitenEinzelnerDN.cpp).
    // "&Monat .." and "&ganzes Jahr" are wired with the other-pay-type overview on their own tab.
}
