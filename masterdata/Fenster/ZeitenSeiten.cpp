// The pages "&Alle DN", "Kos&tenträger" and "Datenübernahme" of the times window: their controls,
// which the overview, cost-unit and import modules fill.
#include "masterdata/Fenster/frmZeiten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Formulare/Formularaufbau.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

void frmZeiten::seiteAlleDN(Formularaufbau& a)
{
    using S = Formularaufbau::Spalte;
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("&Alle DN"));
    tabAlle = a.Reiter(QStringLiteral("tabAlle"));
    a.Seite(QStringLiteral("&Journal"));
    a.Gruppe(QStringLiteral("fraJournalAlle"), QString());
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
    chkSummen = a.Kontrollkaestchen(QStringLiteral("chkSummen"), QStringLiteral("nur &Summen bilden"), O{.wert = true});
    a.Knopf(QStringLiteral("cmdDruckenArbeitszeitenAlle"), QStringLiteral("Drucken"));
    a.Ende();
    a.Seite(QStringLiteral("&Krankheit"));
    a.Gruppe(QStringLiteral("fraKrankheitAlleDN"), QString());
    a.Gitter(QStringLiteral("fgrK"), {S{}, S{}}, O{.tag = QStringLiteral("H1<grün2<grün3<grau5<grün6<grau8<grün9<grau11<#4900<10450<+<3000<#")})
        ->setFormatString(QStringLiteral("<DN-Nr. |<Zu- und Vorname                    |>Anspr.  |>AB *)   |>Verbr.  |>Rest      |>Anspr.  |"
                                         ">Verbr.   |>Rest     |>Anspr.   |>Verbr.  |>Rest      |"));
    a.Bezeichnung(QStringLiteral("lblAB"), QStringLiteral("*) gilt auch für Unfall und Arzt/Behörden"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenKrankheitAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Urlaub"));
    a.Gruppe(QStringLiteral("fraUrlaubAlleDN"), QStringLiteral("Urlaubsübersicht: "));
    a.Gitter(QStringLiteral("fgrU2"), {S{}, S{}}, O{.tag = QStringLiteral("H1<")})
        ->setFormatString(QStringLiteral("<DN-Nr. |<Zu- und Vorname                    |>Anspruch   |<ab      |>konsumiert |>Rest       |"));
    a.Bezeichnung(QStringLiteral("lblUrlaub2"), QString());
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenUrlaubeAlle"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Zeitausgleich"));
    a.Gruppe(QStringLiteral("fraZeitausgleichAlleDN"), QString());
    a.Gitter(QStringLiteral("fgrZeitausgleichAlle"), {S{}, S{}}, O{.tag = QStringLiteral("#4900<9900<300<180<#")})
        ->setFormatString(QStringLiteral("<DN-Nr. |<Zu- und Vorname                                                         |>Vortrag 1.1.   |"
                                         ">eingearbeitet   |>verbraucht    |>Rest               |"));
    a.Ende();
    a.Knopf(QStringLiteral("cmdDruckenZeitausgleichAlle"), QStringLiteral("Drucken"));
    a.Ende();
    connect(chkSummen, &QCheckBox::clicked, this, [this] {
        if (mBereit && Dienste().arbeitszeitenAnzeigen)
            Dienste().arbeitszeitenAnzeigen(*this);
    });
    connect(tabAlle, &QTabWidget::currentChanged, this, [this](int tab) {
        if (mBereit)
            HinweisZeigen(uint8_t(47 + tab));
        alleFuellen(tab);
    });
}

void frmZeiten::alleFuellen(int tab)
{
    if (!mBereit || tab < 0 || tab > 4 || mAlleGeladen[size_t(tab)])
        return;
    const std::function<void(frmZeiten&)>* listen[] = {&Dienste().journalAlle, &Dienste().arbeitszeitenAnzeigen,
                                                        &Dienste().krankheitAlle, &Dienste().urlaubAlleDN,
                                                        &Dienste().zeitausgleichAlle};
    if (tab == 3)
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblUrlaub2")))
            l->setText(QStringLiteral("Bei Arbeitsjahr: Ansprüche bis Monat %1 berücksichtigt.").arg(txtMonat->txtText()));
    if (*listen[tab]) {
        (*listen[tab])(*this);
        mAlleGeladen[size_t(tab)] = true;
    }
}

void frmZeiten::seiteKostentraeger(Formularaufbau& a)
{
    using S = Formularaufbau::Spalte;
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("Kos&tenträger"));
    tabKostentraeger = a.Reiter(QStringLiteral("tabKostenträger"));
    a.Seite(QStringLiteral("Bezeic&hnungen"));
    a.Feld(QStringLiteral("txtKostenträgerEingabe"), QStringLiteral("Nummer"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtKostenträgerBezeichnung"), QStringLiteral("Bezeichnung"), vbEingabeNormal, 30, O{.aktiviert = false});
    a.Knopf(QStringLiteral("cmdKostenträger"), QStringLiteral("S&peichern"));
    a.Knopf(QStringLiteral("cmdKostenträgerLöschen"), QStringLiteral("Löschen"), O{.aktiviert = false});
    a.Gitter(QStringLiteral("fgrKostenträger"), {{QStringLiteral("Nr."), 600}, {QStringLiteral("Bezeichnung"), 3000}, {}});
    a.Knopf(QStringLiteral("cmdDruckenKostenträger"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("Jou&rnale"));
    a.Feld(QStringLiteral("txtDienstnehmerJournal"), QStringLiteral("Dienstnehmer"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtJournalVonMonat"), QStringLiteral("von Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Feld(QStringLiteral("txtJournalBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Feld(QStringLiteral("txtKostenträgerJournal"), QStringLiteral("Kostenträger"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtLohnartJournal"), QStringLiteral("Lohnart"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Z79")});
    a.Knopf(QStringLiteral("cmdKostenträgerJournal"), QStringLiteral("Einlesen"));
    a.Gitter(QStringLiteral("fgrJournalKostenträger"), {S{}, S{}});
    a.Knopf(QStringLiteral("cmdDruckenJournalKostenträger"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("Su&mmen"));
    a.Feld(QStringLiteral("txtDienstnehmerSummen"), QStringLiteral("Dienstnehmer"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Feld(QStringLiteral("txtKostenträgerSummen"), QStringLiteral("Kostenträger"), vbEingabeNormal, 4, O{.tag = QStringLiteral("Z")});
    a.Gitter(QStringLiteral("fgrSummen"), {S{}, S{}});
    a.Knopf(QStringLiteral("cmdDruckenSummenKostenträger"), QStringLiteral("Drucken"));
    a.Seite(QStringLiteral("&Daten ausgeben"));
    txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 0);
    txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 0);
    a.Ende();
    connect(tabKostentraeger, &QTabWidget::currentChanged, this, [this](int tab) {
        if (mBereit)
            HinweisZeigen(uint8_t(55 + tab));
    });
}

void frmZeiten::seiteDatenuebernahme(Formularaufbau& a)
{
    using S = Formularaufbau::Spalte;
    using O = Formularaufbau::Optionen;
    a.Seite(QStringLiteral("Datenübernahme"));
    tabDatenuebernahme = a.Reiter(QStringLiteral("tabDatenübernahme"));
    a.Seite(QStringLiteral("Zeiten/Lohnarten übernehmen"));
    a.Feld(QStringLiteral("txtMonatDatenübernahme"), QStringLiteral("Monat"), vbEingabeNormal, 2, O{.tag = QStringLiteral("Monat")});
    a.Feld(QStringLiteral("txtDatei"), QStringLiteral("Datei"), vbEingabeNormal, 0);
    a.Gitter(QStringLiteral("fgrFremddatei"), {S{}, S{}});
    a.Gitter(QStringLiteral("fgrDatenübernahme"), {S{}, S{}});
    a.Seite(QStringLiteral("Vorgaben / Informationen"));
    a.Gruppe(QStringLiteral("fraDatenübernahmeVorgaben"), QString());
    auto* zuordnen = a.Gitter(QStringLiteral("fgrZuordnen"), {S{}, S{}});
    a.Kontrollkaestchen(QStringLiteral("chkInfozeile"), QStringLiteral("erste Zeile enthält Informationen"));
    a.Kontrollkaestchen(QStringLiteral("chkOhneKomma"), QStringLiteral("Mengen ohne Komma"));
    a.Knopf(QStringLiteral("cmdLohnartenDatenübernahme"), QStringLiteral("Speichern"), O{.aktiviert = false});
    // The input strip laid over the mapping grid's current row.
    auto* pic = new QWidget(zuordnen->parentWidget());
    pic->setObjectName(QStringLiteral("pic"));
    for (const char* name : {"txtNummer", "txtAbr", "txtSteuerung"}) {
        auto* f = new OrvTextBox(pic);
        f->setObjectName(QString::fromUtf8(name));
    }
    pic->hide();
    a.Ende();
    a.Ende();
    connect(zuordnen, &vb::FlexGrid::Scroll, pic, &QWidget::hide);
    connect(tabDatenuebernahme, &QTabWidget::currentChanged, this, [this](int) {
        if (mBereit)
            HinweisZeigen(61);
    });
}
