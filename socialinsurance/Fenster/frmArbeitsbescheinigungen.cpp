#include "socialinsurance/Fenster/frmArbeitsbescheinigungen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "platform/Zellverweigerung.h"
#include "print/Drucker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>

namespace {

QString U(const char* t) { return QString::fromUtf8(t); }

const QString kDitto = QStringLiteral("       \"      ");

OrvTextBox* streifenfeld(QWidget* eltern, const QString& name, const char* typ, int laenge, int breite)
{
    auto* f = new OrvTextBox(eltern);
    f->setObjectName(name);
    f->setCaption(QString());
    f->setMaxLength(laenge);
    f->setProperty("Tag", U(typ));
    f->setFixedWidth(breite);
    return f;
}

} // namespace

const QString frmArbeitsbescheinigungen::kHinweise[9] = {
    QString(),
    U("Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens aufrufbar."),
    QString(),
    U("Wurde Urlaubsentschädigung bezahlt? Wenn ja, aktivieren Sie die erste Abfrage und geben die Anzahl der Tage ein. "
      "Wenn nein, dann aktivieren Sie die Abfrage mit dem zutreffenden Grund."),
    U("Ergänzen Sie zutreffendenfalls die beiden Datumsangaben."),
    U("Müssen Sie eine Arbeitsbescheinung mit Entgeltangabe ausstellen, so stellen Sie die Spalte \"Ja/Nein\" auf J. "
      "Nachdem Sie alles fertig \"ausgefüllt\" haben, klicken Sie auf Register \"Arbeitsbescheinigung\"."),
    U("Orv-Lohn hat aufgrund der Stammdaten und der getätigten Eingaben unter Register \"Entgelt/Sonstiges\" obige "
      "Arbeitsbescheinigung gebildet. Möchten Sie noch etwas ändern bzw. ergänzen, so kehren Sie einfach zu diesem "
      "Register zurück, ansonsten wählen Sie \"Drucken\"."),
    U("Der Austrittsgrund wird bei der Abmeldung eingegeben und vorgemerkt. Wurde die Abmeldung nicht mit Orv-Lohn "
      "durchgeführt, kann der Austrittsgrund jetzt ergänzt werden."),
    U("Wurde Kündigungsentschädigung bezahlt? Wenn ja, aktivieren Sie die erste Abfrage und geben Sie das entsprechende "
      "Datum ein. Wenn nein, dann aktivieren Sie die Abfrage mit dem zutreffenden Grund."),
};

frmArbeitsbescheinigungen::frmArbeitsbescheinigungen(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, kName, kTitel, QStringLiteral("7400<10700<#8200<11300<#"));
    m_tabAB = a.Reiter(QStringLiteral("tabAB"), {}, true);

    a.Seite(QStringLiteral("Dienst&nehmer"));
    a.Gruppe(QStringLiteral("fraDienstnehmer"), QString());
    a.Gruppe(QStringLiteral("fraZuname"), QStringLiteral("Zuname / DN-Nr.: "));
    m_txtZuname = a.Feld(QStringLiteral("txtZuname"), QString(), vbEingabeNormal, 30, {.tag = QStringLiteral("G")});
    a.Ende();
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"), {{QStringLiteral("DN-Nr.:"), 800},
                                                 {QStringLiteral("Dienstnehmer"), 4000},
                                                 {QStringLiteral("Besch.Nr.: "), 1400},
                                                 {QStringLiteral("Betrieb:"), 900},
                                                 {}});
    a.Ende();

    a.Seite(QStringLiteral("&Entgelt / Sonstiges"));
    a.Gruppe(QStringLiteral("fraEntgelt"), QString());
    m_txtAustrittsgrund = a.Feld(QStringLiteral("txtAustrittsgrund"), QStringLiteral("Austrittsgrund:"), vbEingabeNormal, 60);
    m_txtEndeEntgeltanspruch = a.Feld(QStringLiteral("txtEndeEntgeltanspruch"), QStringLiteral("Ende Entgeltanspruch:"),
                                      vbEingabeNormal, 10, {.tag = QStringLiteral("Datum")});
    m_txtBezuegeBezahltBis = a.Feld(U("txtBezügeBezahltBis"), U("Bezüge wurden ausbezahlt bis:"), vbEingabeNormal, 10,
                                    {.tag = QStringLiteral("Datum")});
    a.Gruppe(QStringLiteral("fraTeilzeit"), U("Teilzeitbeschäftigung:"));
    m_txtTeilzeitVon = a.Feld(QStringLiteral("txtTeilzeitVon"), QStringLiteral("von:"), vbEingabeNormal, 10, {.tag = QStringLiteral("Datum")});
    m_txtTeilzeitBis = a.Feld(QStringLiteral("txtTeilzeitBis"), QStringLiteral("bis:"), vbEingabeNormal, 10,
                              {.aktiviert = false, .tag = QStringLiteral("Datum")});
    a.Ende();
    a.Gruppe(QStringLiteral("fraUrlaubsersatzleistung"), QStringLiteral("Urlaubs-Ersatzleistung: "));
    const char* ueNamen[6] = {"", "optUEWurdeBezahlt", "optUEWurdeNichtBezahlt", "optUEAnspruchStrittig", "optUEKonsumiert",
                              "optUEInsolvent"};
    const QString ueTexte[6] = {QString(), QStringLiteral("wurde bezahlt für Anzahl Tage:"),
                                QStringLiteral("wurde nicht bezahlt, weil kein Anspruch besteht"),
                                kDitto + QStringLiteral("weil der Anspruch strittig ist"),
                                kDitto + QStringLiteral("weil in Zeit konsumiert"),
                                kDitto + QStringLiteral("weil Dienstgeber insolvent ist")};
    auto* ueGruppe = new QButtonGroup(this);
    for (int i = 1; i <= 5; ++i) {
        m_optUE[size_t(i)] = a.Optionsfeld(U(ueNamen[i]), ueTexte[i]);
        ueGruppe->addButton(m_optUE[size_t(i)], i);
        if (i == 1) {
            m_txtUAAnzahlTage = a.Feld(QStringLiteral("txtUAAnzahlTage"), QString(), vbEingabeNormal, 2,
                                       {.aktiviert = false, .tag = QStringLiteral("Z")});
            Feldwert::NameSetzen(m_txtUAAnzahlTage, QStringLiteral("Urlaubs-Ersatzleistung Anzahl Tage"));
        }
    }
    a.Ende();
    a.Gruppe(U("fraKündigungsentschädigung"), U("Kündigungsentschädigung"));
    const char* kueNamen[4] = {"optKÜNichtBezahlt", "optKÜBezahltVonBis", "optKÜAnspruchStrittig", "optKÜDGInsolvent"};
    const QString kueTexte[4] = {QStringLiteral("wurde nicht bezahlt"), QStringLiteral("wurde bezahlt von"),
                                 QStringLiteral("wurde nicht bezahlt, weil Anspruch strittig ist"),
                                 kDitto + QStringLiteral("weil Dienstgeber insolvent ist")};
    auto* kueGruppe = new QButtonGroup(this);
    for (int i = 0; i <= 3; ++i) {
        m_optKue[size_t(i)] = a.Optionsfeld(U(kueNamen[i]), kueTexte[i]);
        kueGruppe->addButton(m_optKue[size_t(i)], i);
        if (i == 1) {
            m_txtKueVon = a.Feld(U("txtKüVon"), QString(), vbEingabeNormal, 10, {.aktiviert = false, .tag = QStringLiteral("Datum")});
            Feldwert::NameSetzen(m_txtKueVon, U("Kündigungsentschädigung bezahlt von"));
            m_txtKueBis = a.Feld(U("txtKüBis"), QStringLiteral("bis:"), vbEingabeNormal, 10, {.aktiviert = false, .tag = QStringLiteral("Datum")});
        }
    }
    a.Ende();
    for (const auto& [name, text] :
         {std::pair{"lblHinweisEntgelt", "*) Falls der Arbeitsmarktservice die Angabe des Entgelts wünscht, bitte bei zutreffenden "
                                         "Monaten (maximal 8!) unter Ja/Nein ein J eingeben."},
          std::pair{"lblNormalfall", "Im Normalfall ist das Entgelt NICHT anzugeben!"},
          std::pair{"lblMutterschaft", "Wird die Arbeitsbescheinigung aus Anlass der Mutterschaft ausgestellt, müssen Sie einige "
                                       "wenige Spalten am Ausdruck ergänzen!"}}) {
        QLabel* l = a.Bezeichnung(U(name), U(text));
        l->setWordWrap(true);
    }
    m_fgrBezuege = a.Gitter(U("fgrBezüge"), {{QStringLiteral("Monat/Jahr"), 1700},
                                             {QStringLiteral("Brutto inkl. SZ"), 1600},
                                             {QStringLiteral("Ja/Nein *)"), 1100},
                                             {QStringLiteral("Unterbrechungen"), 2800},
                                             {}},
                            {.streckt = true});
    a.Ende();

    a.Seite(QStringLiteral("&Arbeitsbescheinigung"));
    m_dru = a.Steuerelement(new Drucker, QStringLiteral("dru"), QString(), {.streckt = true});
    m_cmdDrucken = a.Knopf(QStringLiteral("cmdDrucken"), QStringLiteral("&Drucken"));
    a.Ende();  // tabAB
    a.Hilfebox();
    a.Fertig();
    setWindowTitle(kTitel);
    setEnterAlsTab(true);
    setHochAlsUmschaltTab(true);
    setEscapeSchliesst(false);  // the window's own Esc rule

    m_fgrBezuege->setFormatString(U("<Monat/Jahr         |>Brutto inkl. SZ  |^Ja/Nein *) |<Unterbrechungen             |"));
    m_fgrDN->setFocusPolicy(Qt::NoFocus);

    // The edit strip over the current row of the pay grid.
    m_pic = new QWidget(m_fgrBezuege->viewport());
    m_pic->setObjectName(QStringLiteral("pic"));
    auto* reihe = new QHBoxLayout(m_pic);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    m_txtBezug = streifenfeld(m_pic, QStringLiteral("txtBezug"), "B", 10, vb::FlexGrid::PixelAusTwips(1600));
    m_txtBezug->setAlignment(2);
    m_txtJaNein = streifenfeld(m_pic, QStringLiteral("txtJaNein"), "Nur:JN", 1, vb::FlexGrid::PixelAusTwips(1100));
    m_txtJaNein->setAlignment(1);
    m_txtUnterbrechungen = streifenfeld(m_pic, QStringLiteral("txtUnterbrechungen"), "G", 23, vb::FlexGrid::PixelAusTwips(2800));
    m_txtSteuerung = streifenfeld(m_pic, QStringLiteral("txtSteuerung"), "", 0, 1);
    for (OrvTextBox* f : {m_txtBezug, m_txtJaNein, m_txtUnterbrechungen, m_txtSteuerung})
        reihe->addWidget(f);
    m_pic->hide();
    streifenBenennen(0);

    // Field types through the key filter; dates checked as the field's window check, without a box
    // of its own (an action names the field).
    for (OrvTextBox* f : findChildren<OrvTextBox*>()) {
        if (f == m_txtSteuerung)
            continue;
        basNET::FilterEinhaengen(f);
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
        if (f->property("Tag").toString() == QLatin1String("Datum"))
            Fensterpruefung::Datumsfeld(f, false);
    }
    connect(m_txtBezuegeBezahltBis, &OrvTextBox::LostFocus, this, [this] {
        const std::optional<QString> text = Feldwert::Text(m_txtBezuegeBezahltBis);
        if (!text)
            return;
        const int jahr = basLohn::JahrAusDatumstext(*text);
        if (jahr != 0 && jahr < gAbrechnungsjahr - 1)
            m_txtBezuegeBezahltBis->setText(QString());
    });
    for (OrvTextBox* f : {m_txtBezuegeBezahltBis, m_txtEndeEntgeltanspruch, m_txtAustrittsgrund, m_txtTeilzeitVon,
                          m_txtUAAnzahlTage, m_txtKueVon})
        connect(f, &OrvTextBox::GotFocus, this, &frmArbeitsbescheinigungen::streifenVerbergen);
    connect(m_txtAustrittsgrund, &OrvTextBox::GotFocus, this, [this] { hinweisSetzen(7); });
    connect(m_txtTeilzeitVon, &OrvTextBox::GotFocus, this, [this] { hinweisSetzen(4); });
    connect(m_txtTeilzeitBis, &OrvTextBox::GotFocus, this, [this] { hinweisSetzen(4); });
    connect(m_txtTeilzeitVon, &OrvTextBox::Change, this, [this] { vonDatumGeaendert(m_txtTeilzeitVon, m_txtTeilzeitBis); });
    connect(m_txtKueVon, &OrvTextBox::Change, this, [this] { vonDatumGeaendert(m_txtKueVon, m_txtKueBis); });
    for (OrvTextBox* von : {m_txtTeilzeitVon, m_txtKueVon}) {
        OrvTextBox* bis = von == m_txtTeilzeitVon ? m_txtTeilzeitBis : m_txtKueBis;
        connect(von, &OrvTextBox::LostFocus, this, [von, bis] {
            if (Feldwert::Text(von) == QString() && Feldwert::Angenommen(bis))
                bis->setText(QString());
        });
    }
    for (int i = 1; i <= 5; ++i) {
        // Another statement empties and greys the days, another notice the dates: not a text the
        // clerk typed and its field refuses.
        connect(m_optUE[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            if (Feldwert::KlickPruefen(m_optUE[size_t(i)], {m_txtUAAnzahlTage}))
                urlaubWaehlen(i);
        });
        m_optUE[size_t(i)]->installEventFilter(this);
    }
    for (int i = 0; i <= 3; ++i)
        connect(m_optKue[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            if (Feldwert::KlickPruefen(m_optKue[size_t(i)], {m_txtKueVon, m_txtKueBis}))
                kuendigungWaehlen(i);
        });

    // The search starts another employee. Coming from another page, the focus arrives here before
    // the page change's own check, which decides whether the certificate may be put away.
    connect(m_txtZuname, &OrvTextBox::GotFocus, this, [this] {
        if (m_seite == 0)
            zuruecksetzen();
    });
    connect(m_txtZuname, &OrvTextBox::Change, this, [this] {
        if (m_bereit == 1)
            listeFuellen();
    });
    connect(m_fgrDN, &vb::FlexGrid::DblClick, this, &frmArbeitsbescheinigungen::DienstnehmerLaden);
    connect(m_fgrBezuege, &vb::FlexGrid::Click, this, [this] { bezugszeileBearbeiten(0); });
    connect(m_fgrBezuege->verticalScrollBar(), &QAbstractSlider::valueChanged, this, &frmArbeitsbescheinigungen::streifenVerbergen);
    // The row takes the amount as it is typed; while the field does not take its text, the row
    // shows the text as typed, marked, and a text confirmed by leaving the field is written when
    // it is left.
    const auto bezugSchreiben = [this] {
        const int r = m_fgrBezuege->Row();
        if (!m_pic->isVisible() || r < 1)
            return;
        bezugszelleSetzen(r);
    };
    connect(m_txtBezug, &OrvTextBox::Change, this, bezugSchreiben);
    connect(m_txtBezug, &OrvTextBox::LostFocus, this, [this, bezugSchreiben] {
        basEingabe::BetragsfeldFormatieren(m_txtBezug->Text1());
        bezugSchreiben();
    });
    connect(m_txtJaNein, &OrvTextBox::Change, this, [this] {
        if (m_pic->isVisible() && m_fgrBezuege->Row() >= 1)
            m_fgrBezuege->setTextMatrix(m_fgrBezuege->Row(), 2, m_txtJaNein->txtText());
    });
    connect(m_txtUnterbrechungen, &OrvTextBox::Change, this, [this] {
        if (m_pic->isVisible() && m_fgrBezuege->Row() >= 1)
            m_fgrBezuege->setTextMatrix(m_fgrBezuege->Row(), 3, m_txtUnterbrechungen->txtText());
    });
    connect(m_txtSteuerung, &OrvTextBox::GotFocus, this, [this] { bezugszeileBearbeiten(1); });
    connect(m_tabAB, &QTabWidget::currentChanged, this, &frmArbeitsbescheinigungen::reiterGewechselt);
    connect(m_cmdDrucken, &QPushButton::clicked, this, &frmArbeitsbescheinigungen::drucken);

    // The certificate's pages hold what the clerk gives for it: its steps are the load, the emptying
    // for the next employee and the print; every way out asks before it drops what was typed since.
    EingabeVerfolgen({m_tabAB->widget(1), m_tabAB->widget(2)});

    // Form_Load
    m_tabAB->setCurrentIndex(0);
    m_bereit = 1;
    m_txtZuname->setFocus();
    zuruecksetzen();
}

QString frmArbeitsbescheinigungen::EingabeBeschreibung() const
{
    return QStringLiteral("Die Angaben zur Arbeitsbescheinigung des Dienstnehmers %1 sind noch nicht gedruckt.")
        .arg(basStammdaten::DNNummerUndName(m_daten.dnNummer));
}

void frmArbeitsbescheinigungen::hinweisSetzen(int nummer)
{
    if (nummer >= 1 && nummer <= 8)
        HinweisZeigen(kHinweise[nummer]);
}

void frmArbeitsbescheinigungen::listeFuellen()
{
    QString text = m_txtZuname->txtText();
    basStammdaten::DNListeBeschaeftigungenFuellen(text, m_fgrDN, 0, uint8_t(gAbrechnungsmonat), gAbrechnungsjahr, false, false);
}

void frmArbeitsbescheinigungen::zuruecksetzen()
{
    const Feldfalle::GanzerSatz leeren("the certificate emptied for the next employee");
    streifenVerbergen();
    m_streifenZeile = -1;
    basScrolllisten::ListeVorbereiten(m_fgrBezuege, -1);
    m_verweigerteBezuege.clear();
    for (int m = 1; m <= 12; ++m)
        m_fgrBezuege->AddItem(vb::Format(QDate(gAbrechnungsjahr, m, 1), QStringLiteral("mmmm")) + u' '
                              + QString::number(gAbrechnungsjahr) + QStringLiteral("\t\t\t\t"));
    basScrolllisten::ListeAbschliessen(m_fgrBezuege, 1);
    const int bereit = m_bereit;
    m_bereit = 0;
    m_txtZuname->setText(QString());
    m_bereit = bereit;
    listeFuellen();
    setWindowTitle(kTitel);
    m_txtUAAnzahlTage->setText(QString());
    m_optUE[2]->setChecked(true);
    urlaubWaehlen(2);
    m_optKue[0]->setChecked(true);
    kuendigungWaehlen(0);
    // The part-time dates belong to the employee they were typed for.
    m_txtTeilzeitVon->setText(QString());
    m_txtTeilzeitBis->setText(QString());
    m_tabAB->setTabEnabled(1, false);
    m_tabAB->setTabEnabled(2, false);
    hinweisSetzen(1);
    basEingabe::FeldMarkieren(m_txtZuname->Text1());
    EingabestandFesthalten();
}

void frmArbeitsbescheinigungen::DienstnehmerLaden()
{
    m_bereit = 0;
    m_daten = {};
    const int zeile = m_fgrDN->Row();
    const int dn = (m_fgrDN->Rows() > 1 && zeile >= 1) ? m_fgrDN->RowData(zeile).toInt() : 0;
    if (dn <= 0) {
        m_bereit = 1;
        m_txtZuname->setFocus();
        return;
    }
    const int besch = int(vb::Val(m_fgrDN->TextMatrix(zeile, 2)));
    m_txtZuname->setText(basStammdaten::ZunameVorname(dn));
    setWindowTitle(kTitel + u' ' + basStammdaten::DNNummerUndName(dn));
    repaint();
    basLohn::MauszeigerSetzen(11);
    const bool ok = basFehler::Abgesichert(kTitel, [&] { m_daten = Arbeitsbescheinigung::Laden(dn, besch); });
    basLohn::MauszeigerSetzen(0);
    if (!ok) {
        m_bereit = 1;
        return;
    }
    m_txtAustrittsgrund->setText(m_daten.austrittsgrund);
    m_txtTeilzeitVon->setText(QString());
    m_txtTeilzeitBis->setText(QString());
    basScrolllisten::ListeVorbereiten(m_fgrBezuege, -1);
    m_verweigerteBezuege.clear();
    for (const auto& z : m_daten.bezuege)
        m_fgrBezuege->AddItem(z.monat + u'\t' + z.betrag + u'\t' + z.jaNein + u'\t' + z.unterbrechungen + u'\t');
    basScrolllisten::ListeAbschliessen(m_fgrBezuege, 1);
    const QString bis = m_daten.entgeltBis.isValid() ? basLohn::DatumFormatieren(m_daten.entgeltBis) : QString();
    m_txtBezuegeBezahltBis->setText(bis);
    m_txtEndeEntgeltanspruch->setText(bis);
    m_bereit = 1;
    m_tabAB->setTabEnabled(1, true);
    m_tabAB->setTabEnabled(2, true);
    EingabestandFesthalten();
    m_tabAB->setCurrentIndex(1);
}

void frmArbeitsbescheinigungen::reiterGewechselt(int index)
{
    if (m_seiteZurueck)
        return;
    if (index == 0 && m_seite != 0) {
        // The employee page starts another employee and empties the certificate: not while one of
        // its fields or amounts does not take what the clerk typed. The box names it, and its page
        // comes back to the front with the focus in it.
        const QScopedValueRollback<bool> zurueck(m_seiteZurueck, true);
        if (!eingabenPruefen()) {
            m_seite = m_tabAB->currentIndex();
            return;
        }
        // What the clerk typed for the certificate goes only on his answer; kept, its page comes
        // back to the front.
        if (!EingabeGehenLassen(QStringLiteral("einen anderen Dienstnehmer wählen"))) {
            m_tabAB->setCurrentIndex(m_seite);
            return;
        }
    }
    m_seite = index;
    streifenVerbergen();
    if (index == 0) {
        m_txtZuname->setFocus();
        zuruecksetzen();
    } else if (index == 1) {
        hinweisSetzen(5);
        m_txtBezuegeBezahltBis->setFocus();
    } else if (index == 2) {
        ArbeitsbescheinigungDrucken(true);
        if (m_tabAB->currentIndex() == 2)
            hinweisSetzen(6);
    }
}

void frmArbeitsbescheinigungen::streifenBenennen(int zeile)
{
    // The strip's fields stand for the cells of the row it lies over: a box names the column and,
    // once the strip stands on one, the row.
    for (auto [feld, spalte] : {std::pair{m_txtBezug, 1}, std::pair{m_txtJaNein, 2}, std::pair{m_txtUnterbrechungen, 3}}) {
        // The head without the mark of its footnote ("Ja/Nein *)").
        const QString kopf = m_fgrBezuege->TextMatrix(0, spalte).remove(QStringLiteral("*)")).trimmed();
        Feldwert::NameSetzen(feld, zeile > 0 ? QStringLiteral("%1 in Zeile %2").arg(kopf).arg(zeile) : kopf);
    }
}

void frmArbeitsbescheinigungen::streifenVerbergen()
{
    if (m_pic)
        m_pic->hide();
}

void frmArbeitsbescheinigungen::bezugszeileBearbeiten(int richtung)
{
    int r = m_fgrBezuege->Row();
    if (r < 1)
        return;
    if (richtung == 1 && r < m_fgrBezuege->Rows() - 1)
        ++r;
    else if (richtung == 2 && r > 1)
        --r;
    m_fgrBezuege->setRow(r);
    streifenBenennen(r);
    const QString bezug = Zellverweigerung::Angezeigt(*m_fgrBezuege, r, 1);
    // The strip brought back onto the row it holds (after a box named its amount, also from the
    // preview, which hid it): the amount it refuses stands there as the clerk typed it, and nothing
    // is written over it.
    const bool stehtSchon = richtung == 0 && r == m_streifenZeile && !Feldwert::Grund(m_txtBezug).isEmpty();
    m_streifenZeile = r;
    const int bereit = m_bereit;
    m_pic->hide();  // the changes below are not the user's
    // An amount the strip did not take comes back as typed, so that the field judges it again.
    if (!stehtSchon) {
        m_txtBezug->setText(bezug);
        if (m_verweigerteBezuege.count(r)) {
            m_txtBezug->Text1()->clear();
            m_txtBezug->Text1()->setText(bezug);
        }
    }
    m_txtJaNein->setText(m_fgrBezuege->TextMatrix(r, 2));
    m_txtUnterbrechungen->setText(m_fgrBezuege->TextMatrix(r, 3));
    m_bereit = bereit;
    // Row r of the grid is the table's row r - 1 below the header.
    m_pic->move(m_fgrBezuege->columnViewportPosition(1), m_fgrBezuege->rowViewportPosition(r - 1));
    m_pic->show();
    m_pic->raise();
    m_txtBezug->setFocus();
    // A refused amount is not selected: keys typed on go behind it, never over it.
    if (Feldwert::Angenommen(m_txtBezug)) {
        basEingabe::FeldMarkieren(m_txtBezug->Text1());
    } else {
        m_txtBezug->Text1()->deselect();
        m_txtBezug->Text1()->end(false);
    }
}

void frmArbeitsbescheinigungen::bezugszelleSetzen(int zeile)
{
    const QString grund = Feldwert::Grund(m_txtBezug);
    if (grund.isEmpty()) {
        const double betrag = Feldwert::Geprueft(Feldwert::Betrag(m_txtBezug), m_txtBezug);
        m_fgrBezuege->setTextMatrix(zeile, 1, basLohn::BetragFormatierenDouble(betrag));
    } else {
        m_fgrBezuege->setTextMatrix(zeile, 1, m_txtBezug->Text1()->angezeigterText());
        Zellverweigerung::Setzen(*m_fgrBezuege, zeile, 1, grund);
    }
    bezugszelleMarkieren(zeile, grund);
}

void frmArbeitsbescheinigungen::bezugszelleMarkieren(int zeile, const QString& grund)
{
    if (grund.isEmpty())
        m_verweigerteBezuege.erase(zeile);
    else
        m_verweigerteBezuege[zeile] = grund;
    if (zeile < m_fgrBezuege->FixedRows() || zeile >= m_fgrBezuege->Rows())
        return;
    // The grid's row `zeile` is the table's row below the head row.
    QTableWidgetItem* zelle = m_fgrBezuege->item(zeile - (m_fgrBezuege->FixedRows() >= 1 ? 1 : 0), 1);
    if (!zelle)
        return;  // an empty cell holds nothing to mark

    zelle->setBackground(grund.isEmpty() ? QBrush() : QBrush(OrvTextBox::Markenfarbe()));
    zelle->setToolTip(grund);
}

bool frmArbeitsbescheinigungen::eingabenPruefen()
{
    // Every field, the days and dates of a statement not chosen too (the certificate does not read
    // them then): a text its field refuses stands there only as the clerk typed it, and the option
    // that would grey it asks it first, so nothing is printed past it.
    for (QWidget* f : std::initializer_list<QWidget*>{m_txtAustrittsgrund, m_txtEndeEntgeltanspruch, m_txtBezuegeBezahltBis,
                                                      m_txtTeilzeitVon, m_txtTeilzeitBis, m_txtUAAnzahlTage, m_txtKueVon, m_txtKueBis})
        if (!Feldwert::Pruefen(f))
            return false;
    if (m_verweigerteBezuege.empty())
        return true;
    const auto& [zeile, grund] = *m_verweigerteBezuege.begin();
    vb::MsgBox(QStringLiteral("Die Zelle 'Brutto inkl. SZ' in Zeile %1 (%2) nimmt \"%3\" nicht an: %4")
                   .arg(zeile)
                   .arg(m_fgrBezuege->TextMatrix(zeile, 0).trimmed(), Zellverweigerung::Angezeigt(*m_fgrBezuege, zeile, 1).trimmed(), grund),

               vb::vbOKOnly | vb::vbExclamation);
    // The strip comes back on the cell, the text as typed at its end.
    m_tabAB->setCurrentIndex(1);
    m_fgrBezuege->setRow(zeile);
    bezugszeileBearbeiten(0);
    return false;
}

void frmArbeitsbescheinigungen::urlaubWaehlen(int art)
{
    m_urlaubArt = art;
    m_txtUAAnzahlTage->setEnabled(art == 1);
    // A number the field refuses stays as typed (the certificate does not read it while another
    // statement is chosen).
    if (art != 1 && Feldwert::Angenommen(m_txtUAAnzahlTage))
        m_txtUAAnzahlTage->setText(QString());
}

void frmArbeitsbescheinigungen::kuendigungWaehlen(int art)
{
    m_kuendigungArt = art;
    const bool an = art == 1;
    m_txtKueVon->setEnabled(an);
    if (!an) {
        // A date its field refuses stays as typed (not read while the dates do not apply).
        for (OrvTextBox* f : {m_txtKueVon, m_txtKueBis})
            if (Feldwert::Angenommen(f))
                f->setText(QString());
        m_txtKueBis->setEnabled(false);
    } else {
        hinweisSetzen(8);
        vonDatumGeaendert(m_txtKueVon, m_txtKueBis);
    }
}

void frmArbeitsbescheinigungen::vonDatumGeaendert(OrvTextBox* von, OrvTextBox* bis)
{
    // While the from-date is refused, the to-date stays as it is.
    const std::optional<QString> text = Feldwert::Text(von);
    if (!text)
        return;
    const int jahr = basLohn::JahrAusDatumstext(*text);
    bis->setEnabled(von->isEnabled() && jahr >= gAbrechnungsjahr - 1);
}

ArbeitsbescheinigungDruck::Eingaben frmArbeitsbescheinigungen::Eingaben() const
{
    ArbeitsbescheinigungDruck::Eingaben e;
    e.daten = m_daten;
    e.urlaubsersatzleistungArt = m_urlaubArt;
    e.kuendigungsentschaedigungArt = m_kuendigungArt;
    // Only what the fields take (the actions check them first); the days and dates of a statement
    // not chosen are none.
    const auto text = [](const OrvTextBox* f) { return Feldwert::Geprueft(Feldwert::Text(f), f); };

    e.anzahlTage = m_urlaubArt == 1 ? text(m_txtUAAnzahlTage) : QString();
    e.kueVon = m_kuendigungArt == 1 ? text(m_txtKueVon) : QString();
    e.kueBis = m_kuendigungArt == 1 ? text(m_txtKueBis) : QString();
    e.endeEntgeltanspruch = text(m_txtEndeEntgeltanspruch);
    e.bezuegeBezahltBis = text(m_txtBezuegeBezahltBis);
    e.austrittsgrund = text(m_txtAustrittsgrund);
    e.teilzeitVon = text(m_txtTeilzeitVon);
    e.teilzeitBis = text(m_txtTeilzeitBis);
    for (int r = 1; r < m_fgrBezuege->Rows(); ++r)
        e.bezuege.push_back({m_fgrBezuege->TextMatrix(r, 0), m_fgrBezuege->TextMatrix(r, 1), m_fgrBezuege->TextMatrix(r, 2),
                             m_fgrBezuege->TextMatrix(r, 3)});
    return e;
}

bool frmArbeitsbescheinigungen::ArbeitsbescheinigungDrucken(bool vorschau)
{
    // No certificate shows a date, a number of days or an amount its field or cell did not take:
    // the field or the cell says why, and nothing is drawn or printed.
    if (!eingabenPruefen())
        return false;
    ArbeitsbescheinigungDruck::Eingaben e = Eingaben();
    ArbeitsbescheinigungDruck::Pruefung p = ArbeitsbescheinigungDruck::Pruefung::Ok;
    bool gedruckt = false;
    basFehler::Abgesichert(kTitel, [&] { gedruckt = ArbeitsbescheinigungDruck::Drucken(*m_dru, e, vorschau, p); });
    if (p == ArbeitsbescheinigungDruck::Pruefung::TageFehlen || p == ArbeitsbescheinigungDruck::Pruefung::KuendigungsdatenFehlen) {
        const bool tage = p == ArbeitsbescheinigungDruck::Pruefung::TageFehlen;
        vb::MsgBox(tage ? ArbeitsbescheinigungDruck::kTageFehlen : ArbeitsbescheinigungDruck::kKuendigungsdatenFehlen,
                   vb::vbCritical);
        m_tabAB->setCurrentIndex(1);
        (tage ? m_txtUAAnzahlTage : m_txtKueVon)->setFocus();
        return false;
    }
    // The sentence of the uninsured stays for the next prints of this load.
    m_daten.alvText = e.daten.alvText;
    return gedruckt;
}

int frmArbeitsbescheinigungen::Exemplare(const QString& einstellungen)
{
    const int n = int(vb::Val(einstellungen.mid(62, 1)));
    return n > 0 ? n : 1;
}

void frmArbeitsbescheinigungen::drucken()
{
    const int n = Exemplare(gFirmenEinstellungen[size_t(basSubAllg::BetriebIndex())]);
    for (int i = 1; i <= n; ++i) {
        m_dru->setDruckTitel(kTitel + u' ' + basStammdaten::DNNummerUndName(m_daten.dnNummer) + QStringLiteral(" Exemplar ")
                             + QString::number(i));
        if (!ArbeitsbescheinigungDrucken(false))
            return;
    }
    // Printed: what the clerk gave is on paper, the employee page empties it without a question.
    EingabestandFesthalten();
    m_tabAB->setCurrentIndex(0);
}

bool frmArbeitsbescheinigungen::eventFilter(QObject* objekt, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        for (int i = 1; i <= 5; ++i)
            if (objekt == m_optUE[size_t(i)])
                hinweisSetzen(3);
    }
    if (e->type() == QEvent::KeyPress && isAncestorOf(qobject_cast<QWidget*>(objekt))
        && tasteBehandeln(objekt, static_cast<QKeyEvent*>(e)))
        return true;
    return OrvFormular::eventFilter(objekt, e);
}

bool frmArbeitsbescheinigungen::tasteBehandeln(QObject* objekt, QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int taste = e->key();
    auto* w = qobject_cast<QWidget*>(objekt);
    if (taste == Qt::Key_F4) {
        close();
        return true;
    }
    if (m_bereit == 0)
        return true;
    const bool imSuchfeld = w && (w == m_txtZuname || m_txtZuname->isAncestorOf(w));
    if (imSuchfeld) {
        int code = taste == Qt::Key_Up         ? vb::vbKeyUp
                 : taste == Qt::Key_Down       ? vb::vbKeyDown
                 : taste == Qt::Key_PageUp     ? vb::vbKeyPageUp
                 : taste == Qt::Key_PageDown   ? vb::vbKeyPageDown
                                               : 0;
        if (code != 0) {
            basScrolllisten::TastenNavigation(m_fgrDN, code);
            return true;
        }
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            DienstnehmerLaden();
            return true;
        }
    }
    if (w && (w == m_txtBezug || m_txtBezug->isAncestorOf(w)) && (taste == Qt::Key_Up || taste == Qt::Key_Down)) {
        bezugszeileBearbeiten(taste == Qt::Key_Up ? 2 : 1);
        return true;
    }
    if (taste == Qt::Key_Escape && !(e->modifiers() & Qt::ShiftModifier)) {
        if (imSuchfeld || !w) {
            close();
        } else {
            // Kept on its page where a field of the certificate refuses (the page change names it).
            m_tabAB->setCurrentIndex(0);
            if (m_tabAB->currentIndex() == 0)
                m_txtZuname->setFocus();
        }
        return true;
    }
    return false;
}
