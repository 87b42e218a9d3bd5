// The page "&Alle DN" of the times window: its controls, which the overview modules fill. The
// pages "Kos&tenträger" and "Datenübernahme" are built in files of their own.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// The order of the Seite calls after Reiter gives the tab indexes that tabAlle_Click works with:
// journal 0, working times 1, sickness 2, holiday 3, time off 4. Moving or adding a page here
// means changing kRahmenAlle, the list array and the flags in mAlleGeladen in the same order.
void frmZeiten::seiteAlleDN(Formularaufbau& a)
{
    using S = Formularaufbau::Spalte;
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("&Alle DN"))->setObjectName(QStringLiteral("fraAlleDN"));
    tabAlle = a.Reiter(QStringLiteral("tabAlle"));
    a.Seite(QStringLiteral("&Journal"));
    a.Gruppe(QStringLiteral("fraJournalAlle"), QString());
    // JournalAlleFuellen finds this grid by its name. A name that differs between the two places
    // raises no error: the fill then gets a null grid and returns, and the page stays empty.
    a.Gitter(QStringLiteral("fgrJournalAlle"), {S{}, S{}}, O{.tag = QStringLiteral("H1<")})
        ->setFormatString(QStringLiteral("<DN-Nr. |<Dienstnehmer                     |<von     |<bis     |<Lohnart                  |>Menge       |"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenJournalAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("Ar&beitszeiten"));
    a.Gruppe(QStringLiteral("fraArbeitszeitenAlleDN"), QString());
    a.Bezeichnung(QStringLiteral("lblZuschlaegeFreiAlle"), QStringLiteral("   Überstunden Zuschl. steuerfrei"));
    a.Bezeichnung(QStringLiteral("lblZuschlaegePflAlle"), QStringLiteral("ÜbStd. Zuschl.pfl."));
    fgrArbeitszeitenAlleDN = a.Gitter(QStringLiteral("fgrArbeitszeitenAlleDN"), {S{}, S{}}, O{.tag = QStringLiteral("H1<")});
    fgrArbeitszeitenAlleDN->setFormatString(QStringLiteral("<DN-Nr. |<Dienstnehmer                 |<von    |<bis    |>N.Std.   |>MA.      |"
                                                           ">50%      |>100%     |>200%     |>100%     |>200%     |>So.Üb.   |>MA TZ    |"));
    // Starts checked, so the first fill of this page runs the sums query instead of the detail
    // query.
    chkSummen = a.Kontrollkaestchen(QStringLiteral("chkSummen"), QStringLiteral("nur &Summen bilden"), O{.wert = true});
    a.Knopf(QStringLiteral("cmdDruckenArbeitszeitenAlle"), QStringLiteral("Drucken"));
    a.Ende();
    a.Seite(QStringLiteral("&Krankheit"));
    a.Gruppe(QStringLiteral("fraKrankheitAlleDN"), QString());
    gitterImRahmen(a, QStringLiteral("fgrK"), QStringLiteral("H1<grün2<grün3<grau5<grün6<grau8<grün9<grau11<#4900<10450<+<3000<#"))
        ->setFormatString(QStringLiteral("<DN-Nr. |<Zu- und Vorname                    |>Anspr.  |>AB *)   |>Verbr.  |>Rest      |>Anspr.  |"
                                         ">Verbr.   |>Rest     |>Anspr.   |>Verbr.  |>Rest      |"));
    a.Bezeichnung(QStringLiteral("lblAB"), QStringLiteral("*) gilt auch für Unfall und Arzt/Behörden"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenKrankheitAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Urlaub"));
    a.Gruppe(QStringLiteral("fraUrlaubAlleDN"), QStringLiteral("Urlaubsübersicht: "));
    a.Gitter(QStringLiteral("fgrU2"), {S{}, S{}}, O{.tag = QStringLiteral("H1<")})
        ->setFormatString(QStringLiteral("<DN-Nr. |<Zu- und Vorname                    |>Anspruch   |<ab      |>konsumiert |>Rest       |"));
    // Empty here because its text names the month: tabAlle_Click writes it whenever it computes
    // the holiday list anew.
    a.Bezeichnung(QStringLiteral("lblUrlaub2"), QString());
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenUrlaubeAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Zeitausgleich"));
    a.Gruppe(QStringLiteral("fraZeitausgleichAlleDN"), QString());
    gitterImRahmen(a, QStringLiteral("fgrZeitausgleichAlle"), QStringLiteral("#4900<9900<300<180<#"))
        ->setFormatString(QStringLiteral("<DN-Nr. |<Zu- und Vorname                                                         |>Vortrag 1.1.   |"
                                         ">eingearbeitet   |>verbraucht    |>Rest               |"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenZeitausgleichAlle"), QStringLiteral("Drucken"));
    // Closes the tab control opened by Reiter; the five Ende calls before it belong to the five
    // frames.
    a.Ende();
    // Qt emits clicked for the clerk's click but not for setChecked, so setting the box from code
    // does not start a query. The handler recomputes at once, whatever mAlleGeladen says.
    connect(chkSummen, &QCheckBox::clicked, this, [this] {
        if (mBereit && Dienste().arbeitszeitenAnzeigen)
            Dienste().arbeitszeitenAnzeigen(*this);
    });
}

// Creates a grid whose tag has parts separated by '#'. The builder is given the part before the
// first '#', which for "#4900<9900<300<180<#" is the empty text and for fgrK the list from "H1<"
// to "grau11<".
vb::FlexGrid* frmZeiten::gitterImRahmen(Formularaufbau& a, const QString& name, const QString& tag)
{
    using S = Formularaufbau::Spalte;
    vb::FlexGrid* g = a.Gitter(name, {S{}, S{}}, Formularaufbau::Optionen{.tag = tag.section(u'#', 0, 0)});
    // The complete tag goes on after the builder is done and replaces whatever tag the grid had
    // until then.
    g->setTag(tag);
    return g;
}
