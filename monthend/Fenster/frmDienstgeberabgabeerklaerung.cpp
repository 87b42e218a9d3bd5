#include "monthend/Fenster/frmDienstgeberabgabeerklaerung.h"

#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/DienstgeberabgabeDruck.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kSchritt = QStringLiteral("Dienstgeberabgabe");

} // namespace

QString frmDienstgeberabgabeerklaerung::HinweisText(int nummer)
{
    if (nummer == 1)
        return U("Die Übersicht zeigt Ihnen für jedes Monat, wieviele DN abgerechnet wurden, die laut Stammdaten von der "
                 "U-Bahn-Abgabe befreit sind und wieviele pflichtige DN abgerechnet wurden sowie welcher U-Bahn-Steuerbetrag "
                 "daraus insgesamt resultiert.");
    if (nummer == 2)
        return U("Kontrollieren Sie bitte nochmals die erstellte Erklärung und klicken Sie, wenn Sie diese als für in "
                 "Ordnung befinden auf \"Drucken\".");
    return QString();
}

frmDienstgeberabgabeerklaerung::frmDienstgeberabgabeerklaerung(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, U("frmDienstgeberabgabeerklärung"), QStringLiteral("Dienstgeberabgabe"),
                     QStringLiteral("7200<10200<#7200<10400<#"));
    // The pages scroll inside the tab control where the main window is smaller than they are.
    m_tab = a.Reiter(QStringLiteral("tabUBahn"), {}, true);
    a.Seite(U("Übersicht"));
    m_fra = a.Gruppe(QStringLiteral("fra"), QString());
    a.Bezeichnung(QStringLiteral("lblKontonummern"), QStringLiteral("Kontonummer(n):"));
    m_fgrKontonummern = a.Gitter(QStringLiteral("fgrKontonummern"), {});
    m_fgrKontonummern->setFormatString(QStringLiteral("<Kto.Nr.                   |"));
    a.Bezeichnung(QStringLiteral("lblInfo"), U("Dienstgeberabgabe-Erklärungen werden BETRIEBSÜBERSCHREITEND erstellt, indem "
                                              "Betriebe MIT GLEICHER U-Bahn-Kontonummer zusammengefasst werden."))
        ->setWordWrap(true);
    m_fgr = a.Gitter(QStringLiteral("fgr"), {});
    m_fgr->setFormatString(QStringLiteral("<Monat                                 |>befreite Dienstv.     |>abgabepfl. Dienstv.  "
                                          "|>B e t r a g             |"));
    m_fgr->setTag(QStringLiteral("H1<#"));
    a.Ende();
    a.Seite(QStringLiteral("&Erklärung erstellen"));
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.streckt = true});
    a.Seite(QStringLiteral("Erklärung neu"));
    a.Gruppe(U("fraErklärungNeu"), QString());
    m_fgrSteuernummer = a.Gitter(QStringLiteral("fgrSteuernummer"), {});
    m_fgrSteuernummer->setFormatString(QStringLiteral("<Steuernummer       |"));
    m_fgrGemeinde = a.Gitter(QStringLiteral("fgrGemeinde"), {});
    m_fgrGemeinde->setFormatString(QStringLiteral("< Gemeindektonr.          |DGA-KtoNr.       |PLZ   | Betrieb|"));
    m_txtVonMonat = a.Feld(QStringLiteral("txtVonMonat"), QStringLiteral("von Monat"), vbEingabeNormal, 2,
                           {.tag = QStringLiteral("Monat##")});
    m_txtBisMonat = a.Feld(QStringLiteral("txtBisMonat"), QStringLiteral("bis Monat"), vbEingabeNormal, 2,
                           {.tag = QStringLiteral("Monat##")});
    m_txtFirmenbuchnummer = a.Feld(QStringLiteral("txtFirmenbuchnummer"), QStringLiteral("Firmenbuchnummer: (bei prot. Firmen)"),
                                   vbEingabeNormal, 7);
    m_txtGeburtsdatumDienstgeber =
        a.Feld(QStringLiteral("txtGeburtsdatumDienstgeber"),
               QStringLiteral("Geburtsdatum d. Dienstgebers:   (bei nicht prot. Einzelunternehmen)"), vbEingabeNormal, 10,
               {.tag = QStringLiteral("Datum##")});
    m_txtSendedatum = a.Feld(QStringLiteral("txtSendedatum"), QStringLiteral("Ausstellungsdatum"), vbEingabeNormal, 10,
                             {.tag = QStringLiteral("Datum##")});
    m_cmdAnzeigen = a.Knopf(QStringLiteral("cmdAnzeigen"), QStringLiteral("Anzeigen"), {.aktiviert = false});
    m_cmdDruckenNeu = a.Knopf(QStringLiteral("cmdDruckenNeu"), QStringLiteral("Drucken"), {.aktiviert = false});
    a.Ende();
    // The form's preview in its own column beside the frame, as tall as the page.
    a.NaechsteSpalte();
    m_druNeu = a.Steuerelement(new Drucker, U("druErklärungNeu"), QString(), {.streckt = true});
    m_druNeu->setMinimumSize(360, 300);
    // A compact left column, so that the form's preview beside it keeps its width: the lists as
    // wide as their heads and cells, the preview's column takes what the page has beyond them.
    Formularaufbau::SpaltenNachKopfUndZellen(m_fgrSteuernummer);
    Formularaufbau::SpaltenNachKopfUndZellen(m_fgrGemeinde);
    a.Ende();
    a.Hilfebox();
    a.Fertig();
    Formularaufbau::StrecktAllein(m_druNeu);
    // Room for the lists beside the form's preview inside a 1024x720 main window.
    resize(size().expandedTo(QSize(940, 600)));
    setEscapeSchliesst(true);
    setEnterAlsTab(true);
    for (OrvTextBox* f : {m_txtVonMonat, m_txtBisMonat, m_txtGeburtsdatumDienstgeber, m_txtSendedatum})
        basNET::FilterEinhaengen(f);

    connect(m_tab, &QTabWidget::currentChanged, this, [this](int t) { reiterGewechselt(t); });
    connect(m_fgrKontonummern, &vb::FlexGrid::Click, this, [this] { MonatsuebersichtErstellen(); });
    connect(m_fgrSteuernummer, &vb::FlexGrid::Click, this, [this] { SteuernummerGewaehlt(); });
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] {
        m_cmdDrucken->setEnabled(false);
        ErklaerungDrucken(false);
        m_cmdDrucken->setEnabled(true);
        m_dru->setFocus();
    });
    connect(m_cmdAnzeigen, &QPushButton::clicked, this, [this] { Anzeigen(); });
    connect(m_cmdDruckenNeu, &QPushButton::clicked, this, [this] { NeuDrucken(); });

    // Opening: the levy accounts and the overview of the first one, the tax numbers, the stored values.
    std::vector<QStringList> konten;
    for (const QString& k : Dienstgeberabgabe::Abgabekonten(gGemeindeKontonummerUBahn))
        konten.push_back({k});
    basScrolllisten::ZeilenSetzen(m_fgrKontonummern, konten);
    m_fra->setEnabled(!konten.empty());
    if (!konten.empty())
        MonatsuebersichtErstellen();
    m_tab->setTabEnabled(1, !konten.empty());
    basFehler::Abgesichert(kSchritt, [this] {
        Datenbank db(gVerbindungOrdnerDB);
        std::vector<QStringList> nummern;
        for (const QString& s : Dienstgeberabgabe::Steuernummern(db, gAbrechnungsjahr))
            nummern.push_back({s});
        basScrolllisten::ZeilenSetzen(m_fgrSteuernummer, nummern);
        const auto w = Dienstgeberabgabe::WerteLesen(db);
        m_txtFirmenbuchnummer->setText(w.firmenbuchnummer);
        if (w.geburtsdatum.isValid())
            m_txtGeburtsdatumDienstgeber->setText(basLohn::DatumFormatieren(w.geburtsdatum));
    });
    if (m_fgrSteuernummer->Rows() > 1)
        SteuernummerGewaehlt();
    m_txtSendedatum->setText(basLohn::DatumFormatieren(vb::Heute()));
    HinweisSetzen(1);
    // The company register number and the employer's date of birth are kept for the next opening
    // by the print of the newer form, their one step: changed and not printed, a way out asks
    // before they go.
    EingabeVerfolgen({m_txtFirmenbuchnummer, m_txtGeburtsdatumDienstgeber});
}

QString frmDienstgeberabgabeerklaerung::EingabeBeschreibung() const
{
    return U("Die Angaben zum Dienstgeber (Firmenbuchnummer, Geburtsdatum) sind noch nicht gespeichert: sie werden mit dem "
             "Drucken der Erklärung gespeichert.");
}

void frmDienstgeberabgabeerklaerung::HinweisSetzen(int nummer)
{
    const QString t = HinweisText(nummer);
    if (!t.isEmpty())
        HinweisZeigen(t);
}

void frmDienstgeberabgabeerklaerung::MonatsuebersichtErstellen()
{
    if (m_fgrKontonummern->Rows() < 2)
        return;
    const QString konto = m_fgrKontonummern->TextMatrix(std::max(1, m_fgrKontonummern->Row()), 0);
    std::vector<QStringList> zeilen;
    basLohn::MauszeigerSetzen(11);
    basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Dienstgeberabgabe::Monatsuebersicht(
            Dienstgeberabgabe::Lesen(db, gAbrechnungsjahr),
            Dienstgeberabgabe::BetriebeDesKontos(gGemeindeKontonummerUBahn, konto), gAbrechnungsjahr);
    });
    basScrolllisten::ZeilenSetzen(m_fgr, zeilen);
    m_uebersicht = zeilen;
    ErklaerungDrucken(true);
    basLohn::MauszeigerSetzen(0);
}

void frmDienstgeberabgabeerklaerung::ErklaerungDrucken(bool vorschau)
{
    if (m_fgrKontonummern->Rows() < 2)
        return;
    const QString konto = m_fgrKontonummern->TextMatrix(std::max(1, m_fgrKontonummern->Row()), 0);
    const auto e = DienstgeberabgabeDruck::AeltereErklaerung(konto, m_uebersicht, gAbrechnungsjahr);
    basFehler::Abgesichert(kSchritt, [&] { DienstgeberabgabeDruck::AeltereZeichnen(*m_dru, vorschau, e); });
}

qint64 frmDienstgeberabgabeerklaerung::steuernummer() const
{
    return qint64(vb::Val(m_fgrSteuernummer->TextMatrix(std::max(1, m_fgrSteuernummer->Row()), 0)));
}

void frmDienstgeberabgabeerklaerung::SteuernummerGewaehlt()
{
    if (m_fgrSteuernummer->Rows() < 2)
        return;
    const qint64 t = steuernummer();
    std::vector<QStringList> zeilen;
    basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        const QStringList schluessel = Dienstgeberabgabe::Gemeindeschluessel(db, gAbrechnungsjahr, t);
        const auto [von, bis] = Dienstgeberabgabe::Zeitraum(db, gAbrechnungsjahr, t);
        // A month its field does not take stays as typed, marked: nothing is written over it.
        if (Feldwert::Angenommen(m_txtVonMonat))
            m_txtVonMonat->setText(vb::Format(double(von), QStringLiteral("00")));
        if (Feldwert::Angenommen(m_txtBisMonat))
            m_txtBisMonat->setText(vb::Format(double(bis), QStringLiteral("00")));
        for (const auto& b : Dienstgeberabgabe::GelisteteBetriebe(schluessel, gGemeindePLZOrt, gGemeindeKontonummer,
                                                                 gGemeindeKontonummerUBahn))
            zeilen.push_back({b.gemeindeKonto, b.ubahnKonto, b.plz, QString::number(b.betrieb)});
    });
    basScrolllisten::ZeilenSetzen(m_fgrGemeinde, zeilen);
    // Without a listed firm the form would have no firm: nothing to show or print.
    m_cmdAnzeigen->setEnabled(!zeilen.empty());
    m_cmdDruckenNeu->setEnabled(!zeilen.empty());
    // The choice of a tax number shows its form only from fields that take their texts; else the
    // preview stays as it was and "Anzeigen" or "Drucken" names the field.
    if (!zeilen.empty() && eingabenAngenommen())
        Anzeigen();
}

bool frmDienstgeberabgabeerklaerung::eingabenAngenommen() const
{
    for (QWidget* f : {m_txtVonMonat, m_txtBisMonat, m_txtFirmenbuchnummer, m_txtGeburtsdatumDienstgeber, m_txtSendedatum})
        if (!Feldwert::Angenommen(f))
            return false;
    return true;
}

bool frmDienstgeberabgabeerklaerung::Anzeigen()
{
    // No levy is summed for a month the field did not take, and no form is shown, printed or stored
    // with a number or a date its field did not take (the print and its stored values follow this):
    // the field says why.
    if (!Feldwert::Pruefen({m_txtVonMonat, m_txtBisMonat, m_txtFirmenbuchnummer, m_txtGeburtsdatumDienstgeber, m_txtSendedatum}))
        return false;
    const std::optional<QString> vonText = Feldwert::Text(m_txtVonMonat);
    const std::optional<QString> bisText = Feldwert::Text(m_txtBisMonat);
    if (!vonText || !bisText)
        return false;
    const QString fehler = Dienstgeberabgabe::ZeitraumPruefen(*vonText, *bisText);
    if (!fehler.isEmpty()) {
        vb::MsgBox(fehler, vb::vbExclamation);
        m_txtVonMonat->setFocus();
        return false;
    }
    m_summeUBahn = 0;
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        m_summeUBahn = Dienstgeberabgabe::Abgabesumme(db, gAbrechnungsjahr, steuernummer(), int(vb::Val(*vonText)),
                                                     int(vb::Val(*bisText)));
    });
    if (gelesen && m_fgrGemeinde->Rows() > 1)
        ErklaerungNeuDrucken(true);
    return gelesen;
}

void frmDienstgeberabgabeerklaerung::ErklaerungNeuDrucken(bool vorschau)
{
    // Only fields that take their texts are drawn (the callers name one that does not).
    const std::optional<QString> von = Feldwert::Text(m_txtVonMonat);
    const std::optional<QString> bis = Feldwert::Text(m_txtBisMonat);
    const std::optional<QString> firmenbuchnummer = Feldwert::Text(m_txtFirmenbuchnummer);
    const std::optional<QString> geburtsdatum = Feldwert::Text(m_txtGeburtsdatumDienstgeber);
    const std::optional<QString> sendedatum = Feldwert::Text(m_txtSendedatum);
    if (m_fgrGemeinde->Rows() < 2 || !von || !bis || !firmenbuchnummer || !geburtsdatum || !sendedatum)
        return;
    std::vector<int> betriebe;
    for (int r = 1; r < m_fgrGemeinde->Rows(); ++r)
        betriebe.push_back(int(vb::Val(m_fgrGemeinde->TextMatrix(r, 3))));
    const int betrieb = int(vb::Val(m_fgrGemeinde->TextMatrix(std::max(1, m_fgrGemeinde->Row()), 3)));
    const auto e = DienstgeberabgabeDruck::NeuereErklaerung(
        betrieb, betriebe, m_summeUBahn, *firmenbuchnummer, *geburtsdatum,
        DienstgeberabgabeDruck::Zeitraumtext(*von, *bis, gAbrechnungsjahr), *sendedatum);
    basFehler::Abgesichert(kSchritt, [&] { DienstgeberabgabeDruck::NeuereZeichnen(*m_druNeu, vorschau, e); });
}

void frmDienstgeberabgabeerklaerung::NeuDrucken()
{
    if (m_fgrGemeinde->Rows() < 2 || !Anzeigen())
        return;
    const std::optional<QString> firmenbuchnummer = Feldwert::Text(m_txtFirmenbuchnummer);
    const std::optional<QString> geburtsdatum = Feldwert::Text(m_txtGeburtsdatumDienstgeber);
    if (!firmenbuchnummer || !geburtsdatum)
        return;
    ErklaerungNeuDrucken(false);
    m_druNeu->setFocus();
    // The two firm-wide values are kept after the print, whatever the printer answered.
    const bool gespeichert = basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        Dienstgeberabgabe::WerteSpeichern(db, *firmenbuchnummer, *geburtsdatum);
    });
    // Stored, they are the window's own again; a failed write leaves them to be asked about.
    if (gespeichert)
        EingabestandFesthalten();
}

void frmDienstgeberabgabeerklaerung::reiterGewechselt(int reiter)
{
    if (reiter == 0) {
        HinweisSetzen(1);
        ErklaerungDrucken(true);
    }
    else if (reiter == 1) {
        HinweisSetzen(2);
        // The page-wide previews are drawn anew at the width the shown page gives them.
        ErklaerungDrucken(true);
    } else if (reiter == 2 && m_fgrGemeinde->Rows() > 1 && eingabenAngenommen()) {
        // A field that does not take its text is drawn nowhere: the preview stays as it was.
        ErklaerungNeuDrucken(true);
    }
}
