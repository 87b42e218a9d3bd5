#include "lists/Fenster/frmListen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "lists/DienstnehmerlistenDruck.h"
#include "lists/Ecardliste.h"
#include "lists/Kostenstellenliste.h"
#include "masterdata/clsArbeitsstaette.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "print/Drucker.h"

#include <QCheckBox>
#include <QFont>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr double kKopfbandTwips = 225;
const QString kSortTag =
    QStringLiteral("<Sort0/Z<Sort1/B<<Sort2/Z<Sort3/B<Sort5/D<Sort6/D<Sort7/S<Sort8/B<Sort11/B<Sort25/Z<");

QString U(const char* s) { return QString::fromUtf8(s); }

struct Gruppenkaestchen {
    const char* name;
    const char* beschriftung;
};
const std::array<Gruppenkaestchen, Stammdatenausgabe::kGruppenAnzahl> kGruppen{{
    {"chkAnschrift", "&Anschrift und Staatsangeh."},
    {"chkVersicherungsnummer", "Vers.Nr."},
    {"chkBeschäftigungsart", "Beschäftigungsart, Betrieb"},
    {"chkEinAus", "Eintritts- und Austrittsdatum"},
    {"chkBezugNeuerBezug", "Bezug, neuer Bezug"},
    {"chkKrankenkasse", "Krankenkasse, Pflichten"},
    {"chkBeschäftigt", "Daten aus \"Beschäftigt:\""},
    {"chkSteuern", "Pflichten"},
    {"chkFreibeträge", "Freibeträge"},
    {"chkÜberstunden", "Überst./Mehrarbeit"},
    {"chkKostenstellen", "Kostenstellen"},
    {"chkZahlung", "Zahlung des Bezuges"},
    {"chkSachbezug", "Sachbezüge"},
    {"chkAltersteilzeit", "Altersteilzeit"},
    {"chkEinbehalte", "Einbehalte"},
    {"chkLohnarten", "Lohnarten"},
    {"chkSZ", "Vorbezüge / Basis SZ-Berechnung"},
    {"chkNotizen", "Telefon u. E-Mail"},
    {"chkLehrzeit", "Lehrzeit, aktuelle SV-Gruppe"},
}};

// The labels that head the groups by the register of the employee window their columns come from;
// they tell "Krankenkasse, Pflichten" (SV) from "Pflichten" (Steuern).
struct Gruppenbezeichnung {
    int gruppe;  // the first group under the label
    const char* name;
    const char* text;
};
const std::array<Gruppenbezeichnung, 8> kGruppenbezeichnungen{{
    {Stammdatenausgabe::Anschrift, "lblRegisterStammdaten", "Register der Dienstnehmerstammdaten:"},
    {Stammdatenausgabe::Krankenkasse, "lblRegisterSV", "SV:"},
    {Stammdatenausgabe::Steuern, "lblRegisterSteuern", "Steuern:"},
    {Stammdatenausgabe::Ueberstunden, "lblRegisterDiverses", "Diverses:"},
    {Stammdatenausgabe::Einbehalte, "lblRegisterEinbehalteLohnarten", "Einbeh./Lohnarten:"},
    {Stammdatenausgabe::SZ, "lblRegisterSZ", "SZ:"},
    {Stammdatenausgabe::Notizen, "lblRegisterNotizen", "Notizen:"},
    {Stammdatenausgabe::Lehrzeit, "lblRegisterLehrling", "Lehrling:"},
}};

QString ListenFormat()
{
    QString f = QStringLiteral("<DN-Nr. |<Zu- und Vorname");
    for (const auto& s : Dienstnehmerlisten::Katalog())
        f += u'|' + QString(s.rechts ? u'>' : u'<') + U(s.kopf);
    return f + QStringLiteral("||");
}

} // namespace

frmListen::frmListen(QWidget* eltern) : OrvFormular(eltern), m_arbeitsstaetten(new std::map<int, clsArbeitsstaette>)
{
    using O = Formularaufbau::Optionen;
    using S = Formularaufbau::Spalte;
    Formularaufbau a(this, QStringLiteral("frmListen"), QStringLiteral("Dienstnehmerlisten"));
    m_tabListen = a.Reiter(QStringLiteral("tabListen"), {}, true);  // the data-output page is the tallest: it scrolls alone

    a.Seite(QStringLiteral("Variante &A"));
    // The list over the whole width; below it the column boxes, the filter and the print.
    m_fraVarianten = a.Gruppe(QStringLiteral("fraVarianten"), QString());
    m_fgr = a.Gitter(QStringLiteral("fgr"), {S{}, S{}});
    m_fgr->setFormatString(ListenFormat());
    m_fgr->setTag(kSortTag);
    m_fgr->setColWidth(0, 700);
    m_fgr->setColWidth(1, 2400);
    m_fgr->setMinimumSize(420, 160);
    // The columns' stored widths are those of the list's small grid font; in the window's larger
    // font a date or an amount would not fit its default width.
    QFont klein = m_fgr->font();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    m_fgr->setFont(klein);
    a.Gruppe(QStringLiteral("fraAuswahl"), QString());
    a.Gruppe(QStringLiteral("fraZeige"), QStringLiteral("Zeige: "));
    for (int i = 0; i < Dienstnehmerlisten::kSpalten; ++i) {
        if (i > 0 && i % 5 == 0)
            a.NaechsteSpalte();
        const auto& s = Dienstnehmerlisten::Katalog()[size_t(i)];
        m_chkSpalten[size_t(i)] = a.Kontrollkaestchen(U(s.kaestchen), U(s.beschriftung));
    }
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraDNGruppe"), QStringLiteral("Dienstnehmer: "));
    m_optAlleDN = a.Optionsfeld(QStringLiteral("optAlleDN"), QStringLiteral("alle D&N"), O{.wert = true});
    m_optNurAngestellte = a.Optionsfeld(QStringLiteral("optNurAngestellte"), QStringLiteral("nur An&gest."));
    m_optNurArbeiter = a.Optionsfeld(QStringLiteral("optNurArbeiter"), QStringLiteral("nur A&rb."));
    m_optFreieDN = a.Optionsfeld(QStringLiteral("optFreieDN"), QStringLiteral("Freie-DN"));
    m_chkAusgeschieden = a.Kontrollkaestchen(QStringLiteral("chkAusgeschieden"), QStringLiteral("a&usgesch. DN mit zeigen"),
                                             O{.wert = true});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Ende();
    a.Ende();
    a.Seite(QStringLiteral("Variante &B"));
    a.Seite(QStringLiteral("Variante &C"));

    a.Seite(QStringLiteral("Datenausgabe"));
    // The choices at the left, the explanation of the fields beside them over their whole height.
    a.Gruppe(QStringLiteral("fraDatenausgabe"), QStringLiteral("Dienstnehmerstammdaten ausgeben:"));
    a.Gruppe(QStringLiteral("fraAusgabeWahl"), QString());
    QLabel* hinweise = a.Bezeichnung(
        QStringLiteral("lblHinweise"),
        U("Orv-Lohn gibt die Stammdaten jener unter Register A-C ausgewählten Dienst- nehmer aus. Der Umfang der "
          "Datenausgabe kann nachfolgend eingeschränkt werden. DN-Nummer, Zu- und Vorname werden immer ausgegeben."));
    hinweise->setWordWrap(true);
    a.Gruppe(QStringLiteral("fraGruppen"), QString());
    for (int g = 0; g < Stammdatenausgabe::kGruppenAnzahl; ++g) {
        // The registers "Diverses:" to "Lehrling:" in the second column.
        if (g == Stammdatenausgabe::Ueberstunden)
            a.NaechsteSpalte();
        for (const Gruppenbezeichnung& b : kGruppenbezeichnungen)
            if (b.gruppe == g)
                // The first column is the shorter: its long first label may take two lines rather
                // than widen the page beyond a small screen.
                a.Bezeichnung(U(b.name), U(b.text))->setWordWrap(true);
        m_chkGruppen[size_t(g)] = a.Kontrollkaestchen(U(kGruppen[size_t(g)].name), U(kGruppen[size_t(g)].beschriftung));
        if (g == Stammdatenausgabe::EinAus) {
            m_optOhneWiedereintritte = a.Optionsfeld(QStringLiteral("optOhneWiedereintritte"),
                                                     QStringLiteral("ohne Wiedereintritte"), O{.aktiviert = false});
            m_optMitWiedereintritten =
                a.Optionsfeld(QStringLiteral("optMitWiedereintritten"), QStringLiteral("mit, *)"), O{.aktiviert = false});
        }
    }
    a.Ende();
    QLabel* fussnote = a.Bezeichnung(QStringLiteral("lblMitAnzahl"),
                                     QStringLiteral("*) mit Anzahl Beschäftigungstage, jedoch ohne Bezug und Register SV - Lehrling"));
    fussnote->setWordWrap(true);
    a.Ende();
    a.NaechsteSpalte();
    a.Gruppe(QStringLiteral("fraAusgabeZiel"), QString());
    m_fgrFelder = a.Gitter(QStringLiteral("fgrFelder"), {S{}, S{}});
    m_fgrFelder->setFormatString(QStringLiteral("<Feld|<Erläuterung"));
    m_fgrFelder->setColWidth(0, 2800);
    m_fgrFelder->setColWidth(1, 2600);
    m_fgrFelder->setMinimumSize(300, 160);
    m_txtVerzeichnis = a.Feld(QStringLiteral("txtVerzeichnis"), QStringLiteral("Verzeichnis"), vbEingabeNormal, 100);
    m_txtVerzeichnis->setMaximumWidth(420);  // a long path scrolls in the field, the window stays in the screen
    m_txtDateiname = a.Feld(QStringLiteral("txtDateiname"), QStringLiteral("Dateiname"), vbEingabeNormal, 35,
                            O{.tag = QStringLiteral("Dateiname")});
    m_cmdLaufwerkVerzeichnis = a.Knopf(QStringLiteral("cmdLaufwerkVerzeichnis"), U("&Verzeichnis ändern"));
    m_cmdDatenausgeben = a.Knopf(QStringLiteral("cmdDatenausgeben"), QStringLiteral("&Daten ausgeben"));
    a.Ende();
    a.Ende();

    a.Seite(QStringLiteral("NachKostenstellen"));
    a.Gruppe(QStringLiteral("fraNachKostenstellen"), QString());
    m_fgrNachKostenstellen = a.Gitter(QStringLiteral("fgrNachKostenstellen"), {S{}, S{}});
    m_fgrNachKostenstellen->setFormatString(QStringLiteral("<Kostenstelle                   |>DN-Nr.|<Name                         |>Prozent  |"));
    m_fgrNachKostenstellen->setMinimumSize(420, 200);
    m_cmdNachKostenstellenDrucken = a.Knopf(QStringLiteral("cmdNachKostenstellenDrucken"), QStringLiteral("&Drucken"));
    a.Ende();

    a.Seite(QStringLiteral("ecard"));
    a.Gruppe(QStringLiteral("fraEcard"), QString());
    m_fgrEcard = a.Gitter(QStringLiteral("fgrEcard"), {S{}, S{}});
    m_fgrEcard->setFormatString(
        U("<DN-Nr. |<Zu- und Vorname             |<Angehöriger                           |<Vers.-Nummer  | Gebühr J/N  | Monat |||"));
    m_fgrEcard->setMinimumSize(420, 200);
    m_optNachNamenSortieren = a.Optionsfeld(QStringLiteral("optNachNamenSortieren"), QStringLiteral("nach Namen sortieren"));
    m_optNachDNNrSortieren =
        a.Optionsfeld(QStringLiteral("optNachDNNrSortieren"), QStringLiteral("nach DN-Nr. sortieren"), O{.wert = true});
    m_cmdEcardListeDrucken = a.Knopf(QStringLiteral("cmdEcardListeDrucken"), QStringLiteral("&Drucken"));
    a.Ende();
    a.Ende();
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), O{.sichtbar = false});
    a.Hilfebox();
    a.Fertig();
    setEnterAlsTab(true);

    for (int i = 0; i < Dienstnehmerlisten::kSpalten; ++i)
        connect(m_chkSpalten[size_t(i)], &QCheckBox::clicked, this, [this, i](bool an) { SpalteZeigen(i, an); });
    for (QRadioButton* o : {m_optAlleDN, m_optNurAngestellte, m_optNurArbeiter, m_optFreieDN})
        connect(o, &QRadioButton::clicked, this, &frmListen::ListeFuellen);
    connect(m_chkAusgeschieden, &QCheckBox::clicked, this, &frmListen::ListeFuellen);
    connect(m_fgr, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        if (y < kKopfbandTwips)
            basScrolllisten::SpalteSortieren(m_fgr, x, 0, knopf);
    });
    connect(m_tabListen, &QTabWidget::currentChanged, this, &frmListen::reiterGewechselt);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmListen::drucken);
    connect(m_cmdDatenausgeben, &QPushButton::clicked, this, &frmListen::datenAusgeben);
    connect(m_cmdLaufwerkVerzeichnis, &QPushButton::clicked, this, &frmListen::verzeichnisAendern);
    connect(m_chkGruppen[Stammdatenausgabe::EinAus], &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            m_optOhneWiedereintritte->setChecked(true);
        else {
            m_optOhneWiedereintritte->setAutoExclusive(false);
            m_optMitWiedereintritten->setAutoExclusive(false);
            m_optOhneWiedereintritte->setChecked(false);
            m_optMitWiedereintritten->setChecked(false);
            m_optOhneWiedereintritte->setAutoExclusive(true);
            m_optMitWiedereintritten->setAutoExclusive(true);
        }
        gruppenFreigeben();
    });
    connect(m_optOhneWiedereintritte, &QRadioButton::clicked, this, &frmListen::gruppenFreigeben);
    connect(m_optMitWiedereintritten, &QRadioButton::clicked, this, &frmListen::gruppenFreigeben);
    for (OrvTextBox* f : {m_txtVerzeichnis, m_txtDateiname})
        connect(f, &OrvTextBox::Change, this, [this] {
            if (m_geladen)
                m_verzeichnisGeaendert = true;
        });
    basNET::FilterEinhaengen(m_txtDateiname);
    connect(m_txtDateiname, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(m_txtDateiname->Text1()); });
    connect(m_cmdNachKostenstellenDrucken, &QPushButton::clicked, this, [this] {
        std::vector<QStringList> z;
        for (int r = 1; r < m_fgrNachKostenstellen->Rows(); ++r) {
            QStringList zeile;
            for (int c = 0; c < 4; ++c)
                zeile << m_fgrNachKostenstellen->TextMatrix(r, c);
            z.push_back(zeile);
        }
        basFehler::Abgesichert(QStringLiteral("Drucken"),
                               [&] { DienstnehmerlistenDruck::ListeDrucken(*m_dru, DienstnehmerlistenDruck::Liste::Kostenstellen, z); });
    });
    connect(m_cmdEcardListeDrucken, &QPushButton::clicked, this, [this] {
        std::vector<QStringList> z;
        for (int r = 1; r < m_fgrEcard->Rows(); ++r) {
            QStringList zeile;
            for (int c = 0; c < 6; ++c)
                zeile << m_fgrEcard->TextMatrix(r, c);
            z.push_back(zeile);
        }
        basFehler::Abgesichert(QStringLiteral("Drucken"),
                               [&] { DienstnehmerlistenDruck::ListeDrucken(*m_dru, DienstnehmerlistenDruck::Liste::Ecard, z); });
    });
    auto ecardSortieren = [this](int spalte) {
        if (m_fgrEcard->Rows() < 2)
            return;
        m_fgrEcard->setCol(spalte);
        m_fgrEcard->setSort(1);
        m_fgrEcard->setTopRow(1);
    };
    connect(m_optNachNamenSortieren, &QRadioButton::clicked, this, [ecardSortieren] { ecardSortieren(6); });
    connect(m_optNachDNNrSortieren, &QRadioButton::clicked, this, [ecardSortieren] { ecardSortieren(7); });

    laden();
}

frmListen::~frmListen() { delete m_arbeitsstaetten; }

void frmListen::laden()
{
    gVerzeichnisAufrufer = 8;
    basFehler::Abgesichert(QStringLiteral("Dienstnehmerlisten"), [&] {
        for (const clsArbeitsstaette& a : ArbeitsstaettenLesen())
            m_arbeitsstaetten->emplace(a.ID(), a);
        m_scan = Dienstnehmerlisten::Einlesen(gBetrieb, gAbrechnungsjahr, gAbrechnungsmonat, *m_arbeitsstaetten);
        m_breiten = Dienstnehmerlisten::Laden(Dienstnehmerlisten::Dateipfad(), gBenutzer);
    });
    m_variante = 1;
    m_tabListen->setCurrentIndex(0);
    ListeFuellen();
    basScrolllisten::ListeVorbereiten(m_fgrFelder, -1);
    for (const QString& z : Stammdatenausgabe::Felderliste())
        m_fgrFelder->AddItem(z);
    basScrolllisten::ListeAbschliessen(m_fgrFelder, 1);

    const QStringList einstellungen = gKrankenkassenSpalte[2].split(u'#');
    if (!einstellungen.value(2).isEmpty()) {
        m_txtVerzeichnis->setText(einstellungen.value(2));
        m_txtDateiname->setText(einstellungen.value(3));
    } else {
        m_txtVerzeichnis->setText(gArbeitsverzeichnis);
        m_txtDateiname->setText(QStringLiteral("Stammdaten.txt"));
    }
    const bool kostenstellen =
        gBetrieb != 0 && size_t(gBetrieb) < gFirmenEinstellungen.size() && gFirmenEinstellungen[size_t(gBetrieb)].mid(1, 1) == u"1";
    m_tabListen->setTabVisible(4, kostenstellen);
    m_tabListen->setTabVisible(5, gAbrechnungsjahr > 2004);
    gruppenFreigeben();
    HinweisSetzen(1);
    m_geladen = true;
}

Dienstnehmerlisten::Filter frmListen::filter() const
{
    Dienstnehmerlisten::Filter f;
    f.art = m_optNurArbeiter->isChecked()      ? Dienstnehmerlisten::Art::Arbeiter
            : m_optNurAngestellte->isChecked() ? Dienstnehmerlisten::Art::Angestellte
            : m_optFreieDN->isChecked()        ? Dienstnehmerlisten::Art::Freie
                                               : Dienstnehmerlisten::Art::Alle;
    f.ausgeschiedeneZeigen = m_chkAusgeschieden->isChecked();
    f.betrieb = gBetrieb;
    f.jahr = gAbrechnungsjahr;
    f.monat = gAbrechnungsmonat;
    return f;
}

void frmListen::ListeFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgr, -1);
    const Dienstnehmerlisten::Filter f = filter();
    for (int dn = 1; dn <= gMaxDNNummer && size_t(dn) < m_scan.ausgeschieden.size(); ++dn)
        if (Dienstnehmerlisten::Gelistet(Dienstnehmerlisten::AusIndex(dn, m_scan.ausgeschieden[size_t(dn)]), f))
            m_fgr->AddItem(Dienstnehmerlisten::Zeile(dn, m_scan));
    const auto& breiten = m_breiten.breiten[size_t(m_variante - 1)];
    for (int i = 0; i < Dienstnehmerlisten::kSpalten; ++i) {
        const int b = breiten[size_t(i)];
        m_chkSpalten[size_t(i)]->setChecked(b >= 1);
        m_fgr->setColWidth(i + 2, b >= 1 ? b : 0);
    }
    m_fgr->setColWidth(Dienstnehmerlisten::kSpalten + 2, 0);
    basScrolllisten::ListeAbschliessen(m_fgr, 1);
}

void frmListen::SpalteZeigen(int i, bool zeigen)
{
    auto& slot = m_breiten.breiten[size_t(m_variante - 1)][size_t(i)];
    if (zeigen) {
        if (slot == 0)
            slot = Dienstnehmerlisten::Katalog()[size_t(i)].breite;
        m_fgr->setColWidth(i + 2, slot);
    } else {
        m_fgr->setColWidth(i + 2, 0);
    }
}

void frmListen::SpaltenbreitenMerken()
{
    auto& breiten = m_breiten.breiten[size_t(m_variante - 1)];
    for (int i = 0; i < Dienstnehmerlisten::kSpalten; ++i)
        breiten[size_t(i)] = int16_t(m_fgr->ColWidth(i + 2));
    breitenSpeichern();
}

void frmListen::breitenSpeichern()
{
    basFehler::Abgesichert(QStringLiteral("Spaltenbreiten speichern"), [&] {
        Dienstnehmerlisten::Speichern(Dienstnehmerlisten::Dateipfad(), gBenutzer, m_variante - 1,
                                      m_breiten.breiten[size_t(m_variante - 1)]);
    });
}

void frmListen::reiterGewechselt(int reiter)
{
    if (!m_geladen)
        return;
    if (reiter <= 2) {
        if (QWidget* seite = m_tabListen->widget(reiter); seite && m_fraVarianten->parentWidget() != seite) {
            if (!seite->layout())
                new QVBoxLayout(seite);
            seite->layout()->addWidget(m_fraVarianten);
        }
        m_fraVarianten->show();
        SpaltenbreitenMerken();
        m_variante = reiter + 1;
        ListeFuellen();
        HinweisSetzen(1);
    } else if (reiter == 3) {
        HinweisSetzen(2);
    } else if (reiter == 4) {
        HinweisSetzen(3);
        kostenstellenFuellen();
    } else if (reiter == 5) {
        HinweisSetzen(4);
        ecardFuellen();
    }
}

QString frmListen::Hinweis(int modus)
{
    switch (modus) {
    case 1:
        return U("Sie können sich drei Varianten (A, B, C) von Dienstnehmerlisten zusammenstellen, indem Sie jene Spalten, "
                 "die aufscheinen sollen, anklicken. Sie können die Listen wahlweise für alle DN, nur für die Arbeiter bzw. "
                 "nur für die Angestellten erhalten.   <Sortieren>  durch Anklicken einiger Überschriftsspalten (z.B. Name, "
                 "Ort) möglich! [Linke Maustaste: aufsteigend, rechte Maustaste: absteigend]");
    case 2:
        return U("[Dienstnehmer-Stammdaten kann Orv-Lohn in eine Textdatei ausgeben], die zum Beispiel unter einer "
                 "Tabellenkalkulation ausgewertet werden kann. Welche Dienstnehmer ausgegeben werden, bestimmen Sie über "
                 "Varianten A - C.  Da die Stammdaten sehr umfangreich sind, sollten Sie nur die zur Auswertung benötigten "
                 "ausgeben.");
    case 4:
        return U("Sie erhalten hier eine Liste aller Dienstnehmer samt Angehörigen, damit Sie feststellen können, ob in den "
                 "Stammdaten eine [e-card-Gebühr] eingetragen wurde oder nicht.");
    default:
        return QString();
    }
}

void frmListen::HinweisSetzen(int modus) { HinweisZeigen(Hinweis(modus)); }

std::vector<int> frmListen::Auswahl() const
{
    std::vector<int> n;
    for (int r = 1; r < m_fgr->Rows(); ++r)
        n.push_back(int(vb::Val(m_fgr->TextMatrix(r, 0))));
    return n;
}

Stammdatenausgabe::Auswahl frmListen::AusgabeAuswahl() const
{
    Stammdatenausgabe::Auswahl a;
    for (int g = 0; g < Stammdatenausgabe::kGruppenAnzahl; ++g)
        a.gruppen[size_t(g)] = m_chkGruppen[size_t(g)]->isChecked();
    a.mitWiedereintritten = a.gruppen[Stammdatenausgabe::EinAus] && m_optMitWiedereintritten->isChecked();
    return a;
}

void frmListen::gruppenFreigeben()
{
    const bool einAus = m_chkGruppen[Stammdatenausgabe::EinAus]->isChecked();
    const auto f = Stammdatenausgabe::GruppenFreigeben(einAus, m_optMitWiedereintritten->isChecked());
    m_optOhneWiedereintritte->setEnabled(f.optionenAktiv);
    m_optMitWiedereintritten->setEnabled(f.optionenAktiv);
    for (int g = 0; g < Stammdatenausgabe::kGruppenAnzahl; ++g) {
        if (!Stammdatenausgabe::Abhaengig(Stammdatenausgabe::Gruppe(g)))
            continue;
        m_chkGruppen[size_t(g)]->setEnabled(f.abhaengigeAktiv);
        if (f.abhaengigeLeeren)
            m_chkGruppen[size_t(g)]->setChecked(false);
    }
}

void frmListen::drucken()
{
    std::array<bool, DienstnehmerlistenDruck::kGridSpalten> sichtbar{};
    for (int a = 0; a < DienstnehmerlistenDruck::kGridSpalten; ++a)
        sichtbar[size_t(a)] = m_fgr->ColWidth(a) != 0;
    basLohn::MauszeigerSetzen(11);
    const auto layout = DienstnehmerlistenDruck::Anordnen(sichtbar);
    if (!layout) {
        basLohn::MauszeigerSetzen(0);
        vb::MsgBox(DienstnehmerlistenDruck::kZuBreit, vb::vbCritical);
        return;
    }
    DienstnehmerlistenDruck::Listenangaben a;
    const int art = m_optNurAngestellte->isChecked() ? 1 : m_optNurArbeiter->isChecked() ? 2 : 0;
    a.titel = DienstnehmerlistenDruck::Titel(art, gFirmenname[size_t(gBetrieb == 0 ? 21 : gBetrieb)], vb::Heute());
    a.anzahl = m_fgr->Rows() - 1;
    a.ohneSenkrechteStriche = gOhneSenkrechteStriche != 0;
    for (int r = 1; r < m_fgr->Rows(); ++r) {
        QStringList z;
        for (int c = 0; c < DienstnehmerlistenDruck::kGridSpalten; ++c)
            z << m_fgr->TextMatrix(r, c);
        a.zeilen.push_back(z);
    }
    basFehler::Abgesichert(QStringLiteral("Drucken"), [&] { DienstnehmerlistenDruck::Drucken(*m_dru, *layout, a); });
    basLohn::MauszeigerSetzen(0);
}

void frmListen::datenAusgeben()
{
    int16_t status = 0;
    QString ziel;
    uint8_t diskette = 0;
    const QString dateiname = m_txtDateiname->txtText();
    basHardwareinformationen::AusgabeVorbereiten(m_txtVerzeichnis->Text1(), dateiname, status, ziel, diskette);
    if (status != 0) {
        if (status == 71)
            m_cmdLaufwerkVerzeichnis->setFocus();
        return;
    }
    m_cmdDatenausgeben->setEnabled(false);
    basLohn::MauszeigerSetzen(11);
    bool ok = false;
    basFehler::Abgesichert(QStringLiteral("Daten ausgeben"), [&] {
        try {
            Stammdatenausgabe::Ausgeben(ziel, Auswahl(), AusgabeAuswahl());
            ok = true;
        } catch (const vb::Laufzeitfehler& f) {
            basLohn::MauszeigerSetzen(0);
            basHardwareinformationen::DateifehlerMelden(int16_t(f.nummer()));
        }
    });
    if (ok && diskette) {
        const QFileInfo info(ziel);
        ok = basHardwareinformationen::AufDisketteKopieren(ziel, m_txtVerzeichnis->txtText() + dateiname, int32_t(info.size()));
    }
    basLohn::MauszeigerSetzen(0);
    if (ok)
        vb::MsgBox(QStringLiteral("Daten wunschgemäß ausgegeben"), vb::vbExclamation);
    // enabled again after every run, so a failure does not lock the button until the window is reopened
    m_cmdDatenausgeben->setEnabled(true);
}

void frmListen::verzeichnisAendern()
{
    if (!Fensterverwaltung::Vorhanden(QStringLiteral("frmVerzeichnis")))
        return;
    m_cmdLaufwerkVerzeichnis->setEnabled(false);
    HinweisZeigen(QStringLiteral("Überprüfe aktuelles Verzeichnis ") + m_txtVerzeichnis->txtText());
    gVerzeichnisAuswahl = m_txtVerzeichnis->txtText();
    gVerzeichnisAufrufer = 8;
    setEnabled(false);
    HinweisZeigen(QString());
    Fensterverwaltung::Zeigen(QStringLiteral("frmVerzeichnis"));
}

void frmListen::kostenstellenFuellen()
{
    basFehler::Abgesichert(QStringLiteral("Kostenstellen"), [&] {
        const auto zeilen = Kostenstellenliste::Fuellen(filter(), [this](int n) { return int(m_scan.ausgeschieden[size_t(n)]); });
        if (!zeilen)
            return;
        basScrolllisten::ListeVorbereiten(m_fgrNachKostenstellen, -1);
        for (const QStringList& z : *zeilen)
            m_fgrNachKostenstellen->AddItem(z.join(u'\t'));
        basScrolllisten::ListeAbschliessen(m_fgrNachKostenstellen, 1);
    });
}

void frmListen::ecardFuellen()
{
    basFehler::Abgesichert(QStringLiteral("Ecard"), [&] {
        const auto zeilen = Ecardliste::Fuellen(filter(), [this](int n) { return int(m_scan.ausgeschieden[size_t(n)]); });
        basScrolllisten::ListeVorbereiten(m_fgrEcard, -1);
        m_fgrEcard->setColWidth(6, 0);
        m_fgrEcard->setColWidth(7, 0);
        for (const QStringList& z : zeilen)
            m_fgrEcard->AddItem(z.join(u'\t'));
        basScrolllisten::ListeAbschliessen(m_fgrEcard, 1);
    });
}

bool frmListen::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F4) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            if (m_tabListen->currentIndex() >= 3 || m_chkSpalten[0]->hasFocus())
                close();
            else
                m_chkSpalten[0]->setFocus();
            return true;
        }
    }
    return OrvFormular::eventFilter(objekt, e);
}

void frmListen::closeEvent(QCloseEvent* e)
{
    if (m_verzeichnisGeaendert) {
        QStringList felder = gKrankenkassenSpalte[2].split(u'#');
        while (felder.size() < 21)
            felder << QString();
        felder[2] = m_txtVerzeichnis->txtText();
        felder[3] = m_txtDateiname->txtText();
        gKrankenkassenSpalte[2] = basLohn::FelderVerbinden(felder, 20, QStringLiteral("#"));
        basFehler::Abgesichert(QStringLiteral("Einstellungen speichern"), [] { basFirmenstammdaten::FirmenwertSpeichern(2); });
        m_verzeichnisGeaendert = false;
    }
    SpaltenbreitenMerken();
    OrvFormular::closeEvent(e);
}
