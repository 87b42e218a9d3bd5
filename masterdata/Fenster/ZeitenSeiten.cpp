// The page "&Alle DN" of the times window: its controls, which the overview modules fill. The
// pages "Kos&tenträger" and "Datenübernahme" are built in files of their own.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Formulare/Formularaufbau.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

void frmZeiten::seiteAlleDN(Formularaufbau& a)
{
    using S = Formularaufbau::Spalte;
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("&Alle DN"));
    tabAlle = a.Reiter(QStringLiteral("tabAlle"));
    a.Seite(QStringLiteral("&Journal"));
    a.Gitter(QStringLiteral("fgrJournalAlle"), {S{}, S{}});
    a.Knopf(QStringLiteral("cmdDruckenJournalAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("Ar&beitszeiten"));
    a.Gruppe(QStringLiteral("fraArbeitszeitenAlleDN"), QString());
    fgrArbeitszeitenAlleDN = a.Gitter(QStringLiteral("fgrArbeitszeitenAlleDN"), {S{}, S{}});
    chkSummen = a.Kontrollkaestchen(QStringLiteral("chkSummen"), QStringLiteral("nur &Summen bilden"), O{.wert = true});
    a.Knopf(QStringLiteral("cmdDruckenArbeitszeitenAlle"), QStringLiteral("Drucken"));
    a.Ende();
    a.Seite(QStringLiteral("&Krankheit"));
    a.Gitter(QStringLiteral("fgrK"), {S{}, S{}});
    a.Knopf(QStringLiteral("cmdDruckenKrankheitAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Urlaub"));
    a.Gitter(QStringLiteral("fgrU2"), {S{}, S{}});
    a.Knopf(QStringLiteral("cmdDruckenUrlaubeAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Zeitausgleich"));
    a.Gitter(QStringLiteral("fgrZeitausgleichAlle"), {S{}, S{}});
    a.Knopf(QStringLiteral("cmdDruckenZeitausgleichAlle"), QStringLiteral("Drucken"));
    a.Ende();
    connect(chkSummen, &QCheckBox::clicked, this, [this] {
        if (mBereit && Dienste().arbeitszeitenAnzeigen)
            Dienste().arbeitszeitenAnzeigen(*this);
    });
    connect(tabAlle, &QTabWidget::currentChanged, this, [this](int tab) {
        if (mBereit)
            HinweisZeigen(uint8_t(47 + tab));
    });
}
