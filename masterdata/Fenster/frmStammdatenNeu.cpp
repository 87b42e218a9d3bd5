#include "masterdata/Fenster/frmStammdatenNeu.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <algorithm>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The number an action reads from a number field; nothing while the field does not take its text,
// and then the field is named and the action does not start: a number beyond the field's limit in
// the window's own words for that limit (`grenze`, "… kann höchstens 5000 sein."), any other text
// the field does not take (a letter) by the field.
std::optional<int> nummerLesen(OrvTextBox* feld, std::optional<QString> (*grenze)(int))
{
    // A number the field takes is asked as an action asks it: where the clerk has not left the
    // field (a button pressed that takes no focus), the window's limit runs first, as leaving would,
    // and a number it refuses is named.
    if (Feldwert::Angenommen(feld)) {
        if (!Feldwert::Pruefen(feld))
            return std::nullopt;
        return int(Feldwert::Geprueft(Feldwert::Ganzzahl(feld), feld));
    }
    // The refused digits are looked at only to name the limit they pass.
    const QString t = feld->Text1()->angezeigterText().trimmed();
    const bool ziffern = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (const std::optional<QString> fehler = ziffern && grenze ? grenze(t.toInt()) : std::nullopt) {
        vb::MsgBox(*fehler, vb::vbCritical);
        Feldwert::Zeigen(feld);
    } else {
        Feldwert::Pruefen(feld);
    }
    return std::nullopt;
}

QString U(const char* s) { return QString::fromUtf8(s); }
int Zahl(const QString& t) { return int(vb::Val(t)); }

const char* const kSchritt = "Stammdaten neu organisieren";

} // namespace

frmStammdatenNeu::frmStammdatenNeu(QWidget* eltern) : OrvFormular(eltern)
{
    Formularaufbau a(this, QStringLiteral("frmStammdatenNeu"), QStringLiteral("Stammdaten neu organisieren"));
    m_tabNeu = a.Reiter(QStringLiteral("tabNeu"));

    a.Seite(QStringLiteral("Wichtige Hinweise"))->setObjectName(QStringLiteral("fraHinweise"));
    a.Bezeichnung(QStringLiteral("Label1"),
                  U("Dienstnehmernummern werden auch als Referenznummern in diversen Meldungen (Lohnzettel, Kranken- "
                    "kassenmeldungen) angeführt. Stellen Sie daher vor dem Ändern fest, ob alle Meldungen gesendet wurden. "
                    "Orv-Lohn muss die archivierten Meldungen löschen."))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("Label2"),
                  U("Da die Lohnverrechnungsdaten für Prüfer und für spätere Auswertungen erhalten bleiben müssen, kann das "
                    "Neuorganisieren der Stammdaten nur in einem neuen Ordner erfolgen. Orv-Lohn beläßt daher den bisher "
                    "verwendeten Ordner und stellt eine Kopie her, in welcher die Änderungen durchgeführt werden können."))
        ->setWordWrap(true);
    a.Bezeichnung(QStringLiteral("lblInfo"),
                  U("Führen Sie das Neuorganisieren von Stammdaten nur MIT JAHRESBEGINN durch. Übernommen werden nur "
                    "Dienstnehmer OHNE AUSTRITTSDATUM (Ausnahme: aufrechtes Dienstverhältnis, z.B. Karenz oder Präsenzdienst. "
                    "Sollen ausgeschiedene Dienstnehmer übernommen werden (weil deren Wiedereintritt demnächst erwartet wird), "
                    "dann entfernen Sie zuvor das Austrittsdatum und ergänzen es nach der Übernahme wieder. Beachten Sie bitte, "
                    "dass nur die Dienstnehmer-Stammdaten und eventuell eingegebene Zeiten übernommen werden. Die Lohnkonten "
                    "werden im neuen Ordner vollständig gelöscht. Sollten Sie noch Daten von einem alten Jahr benötigen, so "
                    "müssten Sie in den ursprünglichen Ordner zurückkehren!"))
        ->setWordWrap(true);
    m_chkOK = a.Kontrollkaestchen(
        QStringLiteral("chkOK"),
        U("Ich habe die Hinweise vollständig gelesen und verstanden und allfällige Unklarheiten durch Anfrage im Orv beseitigt."),
        {.hinweis = U("Orv-Lohn ermöglicht [das Entfernen von ausgeschiedenen Dienstnehmern aus einer Datenbank.] Bei dem "
                      "Neuaufbau der Stammdaten können Dienstnehmernummern neu vergeben werden. <Beachten Sie unbedingt obige "
                      "wichtige Hinweise!<")});

    a.Seite(QStringLiteral("Stammdaten neu organisieren"))->setObjectName(QStringLiteral("fraNeu"));
    // The field types are the key filter's: a folder number to 200, a year, start numbers to 5000
    // and employee numbers to 9899.
    m_txtOrdner = a.Feld(QStringLiteral("txtOrdner"), QStringLiteral("Ordner-Nummer"), vbEingabeNurZiffern, 3,
                         {.aktiviert = false, .wert = QString::number(gOrdner), .tag = QStringLiteral("Ordner")});
    m_txtOrdnerNeu = a.Feld(QStringLiteral("txtOrdnerNeu"), QStringLiteral("Neue Ordner-Nummer"), vbEingabeNurZiffern, 3,
                            {.hinweis = U("[Der bestehende Ordner muss für spätere Auswertungen (zum Beispiel bei Prüfungen) "
                                          "unverändert erhalten bleiben.] Deshalb muss eine Kopie des Ordners (neuer Ordner) "
                                          "hergestellt werden, in welcher ausgeschiedene Dienstnehmer und ältere Daten entfernt "
                                          "werden können."),
                             .tag = QStringLiteral("Ordner")});
    m_cmdWeiter = a.Knopf(QStringLiteral("cmdWeiter"), QStringLiteral("Weiter"), {.aktiviert = false});
    m_txtJahr = a.Feld(QStringLiteral("txtJahr"), U("Abrechnungsjahr ab dem die neue Datenbank bedient wird"), vbEingabeNurZiffern, 4,
                       {.wert = QString::number(gProgrammjahr),
                        .hinweis = U("Geben Sie bitte das Jahr ein, ab dem die Daten neu übernommen werden sollen!"),
                        .tag = QStringLiteral("Jahr")});
    m_optEigenerBeginn = a.Optionsfeld(QStringLiteral("optAngestellteArbeiterEigenerBeginn"),
                                       QStringLiteral("Angestellte / Arbeiter eigener Beginn"), {.aktiviert = false});
    m_optFortlaufend = a.Optionsfeld(QStringLiteral("optDNFortlaufend"), QStringLiteral("Dienstnehmer fortlaufend sortieren"),
                                     {.aktiviert = false, .wert = true});
    const QString beginnHinweis = U("Hier können Sie selbst eingeben, ab welcher Dienstnehmer-Nummer die Angestellten bzw. die "
                                    "Arbeiter im neuen Ordner geführt werden sollen. Klicken Sie anschließend auf "
                                    "\"Dienstnehmer sortieren\"");
    m_txtAngestellte = a.Feld(QStringLiteral("txtAngestellte"), QStringLiteral("Angestellte ab DN-Nr."), vbEingabeNurZiffern, 4,
                              {.aktiviert = false, .hinweis = beginnHinweis, .tag = QStringLiteral("Z5000")});
    m_txtArbeiter = a.Feld(QStringLiteral("txtArbeiter"), QStringLiteral("Arbeiter ab DN-Nr."), vbEingabeNurZiffern, 4,
                           {.aktiviert = false, .hinweis = beginnHinweis, .tag = QStringLiteral("Z5000")});
    m_cmdSortieren = a.Knopf(QStringLiteral("cmdDienstnehmerSortieren"), QStringLiteral("Dienstnehmer sortieren"), {.aktiviert = false});
    a.Bezeichnung(U("lblVorschläge"), U("DN-Nummern-Vorschläge:"));
    m_fgrDN = a.Gitter(QStringLiteral("fgrDN"),
                       {{QStringLiteral("DN-Nr.:"), 900}, {QStringLiteral("Dienstnehmer"), 3600}, {QStringLiteral("neue DN-Nummer:"), 1500}, {QString(), 0}},
                       {.hinweis = U("Sie können in der Scrollliste einen Dienstnehmer doppelklicken und diesem eine andere (neue) "
                                     "Nummer vergeben.")});
    m_txtNeueDNNr = a.Feld(QStringLiteral("txtNeueDNNr"), QStringLiteral("neue DN-Nummer"), vbEingabeNurZiffern, 4,
                           {.sichtbar = false, .tag = QStringLiteral("Z9899")});
    m_cmdDurchfuehren = a.Knopf(U("cmdDurchführen"), QStringLiteral("Datenbank erstellen"),
                                {.aktiviert = false,
                                 .hinweis = U("Orv-Lohn löscht nun Daten und ändert die Dienstnehmernummern. Das kann je nach "
                                              "Anzahl der Dienstnehmer 5 bis 60 Sekunden dauern. Wenn Ihnen das Ergebnis nicht "
                                              "gefällt, können Sie den Ordner löschen und den Vorgang wiederholen.")});
    a.Ende();
    a.Hilfebox();
    a.Fertig();

    m_tabNeu->setTabEnabled(1, false);
    m_tabNeu->setCurrentIndex(0);
    setEscapeSchliesst(true);

    for (OrvTextBox* feld : {m_txtOrdnerNeu, m_txtJahr, m_txtAngestellte, m_txtArbeiter, m_txtNeueDNNr})
        basNET::FilterEinhaengen(feld);
    // A number above its field's limit (pasted, where the key filter sees no keys) keeps the focus,
    // and the help pane names the limit.
    const auto grenze = [](OrvTextBox* feld, std::optional<QString> (*fehler)(int)) {
        connect(feld, &OrvTextBox::Validate, feld, [feld, fehler](bool& abbrechen) {
            const std::optional<qint64> n = Feldwert::Ganzzahl(feld);
            if (const auto grund = n ? fehler(int(*n)) : std::nullopt) {
                abbrechen = true;
                feld->VerweigerungBegruenden(*grund);
            }
        });
    };
    grenze(m_txtOrdnerNeu, &StammdatenNeuOrganisieren::OrdnernummerFehler);
    grenze(m_txtAngestellte, &StammdatenNeuOrganisieren::BeginnFehler);
    grenze(m_txtArbeiter, &StammdatenNeuOrganisieren::BeginnFehler);
    grenze(m_txtNeueDNNr, &StammdatenNeuOrganisieren::DNNummerFehler);

    connect(m_chkOK, &QCheckBox::clicked, this, [this] { hinweiseGelesen(); });
    // "Weiter" opens only for a folder number the field takes.
    connect(m_txtOrdnerNeu, &OrvTextBox::Change, this, [this] {
        const std::optional<qint64> n = Feldwert::Ganzzahl(m_txtOrdnerNeu);
        m_cmdWeiter->setEnabled(n && StammdatenNeuOrganisieren::WeiterMoeglich(int(*n)));
    });
    connect(m_cmdWeiter, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(U(kSchritt), [this] { weiter(); }); });
    // Numbering on empties and greys the beginnings: not one the clerk typed and its field refuses.
    connect(m_optEigenerBeginn, &QRadioButton::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_optEigenerBeginn, {m_txtAngestellte, m_txtArbeiter}))
            beginneFreigeben(true);
    });
    connect(m_optFortlaufend, &QRadioButton::clicked, this, [this] {
        if (Feldwert::KlickPruefen(m_optFortlaufend, {m_txtAngestellte, m_txtArbeiter}))
            beginneFreigeben(false);
    });
    connect(m_cmdSortieren, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(U(kSchritt), [this] { sortieren(); }); });
    connect(m_fgrDN, &QTableWidget::cellClicked, this, [this](int r, int) { editorLaden(r - m_fgrDN->TabellenZeile(0)); });
    // A number another row has (or none) is refused by the editor's own check: the text stands as
    // typed with the reason, the box comes once for it, and an action that reads the editor where
    // the clerk has not left it asks it too. Leaving with a number it took writes it into the row.
    Fensterpruefung::Verbinden(
        m_txtNeueDNNr,
        [this] {
            const std::optional<QString> text = Feldwert::Text(m_txtNeueDNNr);
            if (m_editorZeile <= 0 || !m_txtNeueDNNr->isVisible() || !text)
                return QString();
            const size_t index = size_t(m_editorZeile - m_fgrDN->FixedRows());
            const std::optional<QString> fehler = StammdatenNeuOrganisieren::NummerPruefen(Zeilen(), index, *text, m_editorVorher);
            return fehler ? *fehler : QString();
        },
        vb::vbCritical);
    connect(m_txtNeueDNNr, &OrvTextBox::LostFocus, this, [this] { editorUebernehmen(); });
    connect(m_cmdDurchfuehren, &QPushButton::clicked, this, [this] { basFehler::Abgesichert(U(kSchritt), [this] { durchfuehren(); }); });
}

frmStammdatenNeu::~frmStammdatenNeu() = default;

void frmStammdatenNeu::hinweiseGelesen()
{
    m_tabNeu->setTabEnabled(1, true);
    m_tabNeu->setCurrentIndex(1);
    HinweisZeigen(QString());
    if (m_txtOrdnerNeu->isEnabled())
        m_txtOrdnerNeu->setFocus();
}

void frmStammdatenNeu::beginneFreigeben(bool an)
{
    m_txtAngestellte->setEnabled(an);
    m_txtArbeiter->setEnabled(an);
    if (!an) {
        m_txtAngestellte->setText(QString());
        m_txtArbeiter->setText(QString());
    }
}

void frmStammdatenNeu::weiter()
{
    using namespace StammdatenNeuOrganisieren;
    const std::optional<int> ordner = nummerLesen(m_txtOrdnerNeu, &OrdnernummerFehler);
    if (!ordner)
        return;
    const int neu = *ordner;
    switch (ZielordnerPruefen(neu)) {
    case Zielordner::Ungueltig:
        // Only a number the button was not enabled for gets here; it is named, not ignored.
        if (const auto fehler = OrdnernummerFehler(neu))
            vb::MsgBox(*fehler, vb::vbCritical);
        m_txtOrdnerNeu->setFocus();
        return;
    case Zielordner::Belegt:
        vb::MsgBox(QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den Ordner %1 zu verlassen!").arg(neu), vb::vbCritical);
        return;
    case Zielordner::Vorhanden:
        // The folder is replaced only when the new one is complete.
        if (vb::MsgBox(VorhandenFrage(neu), vb::vbYesNo | vb::vbInformation | vb::vbDefaultButton2) != vb::vbYes) {
            m_txtOrdnerNeu->setText(QString());
            m_txtOrdnerNeu->setFocus();
            return;
        }
        break;
    case Zielordner::Frei:
        break;
    }
    m_optEigenerBeginn->setEnabled(true);
    m_optFortlaufend->setEnabled(true);
    m_cmdSortieren->setEnabled(true);
    m_txtOrdnerNeu->setEnabled(false);
    m_cmdWeiter->setEnabled(false);
    sortieren();
}

void frmStammdatenNeu::sortieren()
{
    using namespace StammdatenNeuOrganisieren;
    std::optional<int> angestellteAb = nummerLesen(m_txtAngestellte, &BeginnFehler);
    if (!angestellteAb)
        return;
    std::optional<int> arbeiterAb = nummerLesen(m_txtArbeiter, &BeginnFehler);
    if (!arbeiterAb)
        return;
    std::vector<Dienstnehmer> dn;
    try {
        Datenbank db(gVerbindungOrdnerDB);
        dn = DienstnehmerLesen(db);
    } catch (const OrvFehler& f) {
        if (f.text() != kKeineLohnkonten)
            throw;
        vb::MsgBox(f.text(), f.stil());
        close();
        return;
    }
    const int angestellte = *angestellteAb, arbeiter = *arbeiterAb;
    if (m_optEigenerBeginn->isChecked() && BeginneZuNah(angestellte, arbeiter)) {
        m_txtArbeiter->setFocus();
        return;
    }
    m_cmdWeiter->setEnabled(false);
    m_txtNeueDNNr->setVisible(false);
    m_editorZeile = 0;
    m_fgrDN->setRows(1);
    const Vorschlag v = Vorschlaege(dn, m_optEigenerBeginn->isChecked(), angestellte, arbeiter);
    if (v.fehler) {
        vb::MsgBox(*v.fehler, vb::vbCritical);
        return;
    }
    std::vector<vb::FlexGrid::NeueZeile> zeilen;
    for (const Zeile& z : v.zeilen)
        zeilen.push_back({z.alt + u'\t' + z.name + u'\t' + z.neu + u'\t', QVariant()});
    m_fgrDN->ZeilenAnfuegen(zeilen);
    m_txtOrdner->setEnabled(false);
    m_txtOrdnerNeu->setEnabled(false);
    m_cmdDurchfuehren->setEnabled(true);
}

std::vector<StammdatenNeuOrganisieren::Zeile> frmStammdatenNeu::Zeilen() const
{
    std::vector<StammdatenNeuOrganisieren::Zeile> z;
    for (int r = m_fgrDN->FixedRows(); r < m_fgrDN->Rows(); ++r)
        z.push_back({m_fgrDN->TextMatrix(r, 0), m_fgrDN->TextMatrix(r, 1), m_fgrDN->TextMatrix(r, 2)});
    return z;
}

void frmStammdatenNeu::editorLaden(int zeile)
{
    if (m_txtNeueDNNr->isVisible() && !editorUebernehmen())
        return;
    // Headings and the blank row hold no employee: the next row is taken.
    while (zeile < m_fgrDN->Rows() && m_fgrDN->TextMatrix(zeile, 0).isEmpty())
        ++zeile;
    if (zeile < m_fgrDN->FixedRows() || zeile >= m_fgrDN->Rows())
        return;
    m_editorZeile = zeile;
    m_editorVorher = Zahl(m_fgrDN->TextMatrix(zeile, 2));
    m_txtNeueDNNr->setText(m_fgrDN->TextMatrix(zeile, 2));
    m_txtNeueDNNr->setVisible(true);
    m_txtNeueDNNr->setFocus();
}

bool frmStammdatenNeu::editorUebernehmen()
{
    if (m_editorZeile <= 0 || !m_txtNeueDNNr->isVisible())
        return true;
    // A number its field does not take goes into no row: the field is named and keeps it.
    const std::optional<int> nummer = nummerLesen(m_txtNeueDNNr, &StammdatenNeuOrganisieren::DNNummerFehler);
    if (!nummer)
        return false;
    // The editor's own check (a number another row has) ran with the field's: the number is taken.
    m_fgrDN->setTextMatrix(m_editorZeile, 2, *Feldwert::Text(m_txtNeueDNNr));
    m_editorVorher = *nummer;
    return true;
}

void frmStammdatenNeu::durchfuehren()
{
    using namespace StammdatenNeuOrganisieren;
    if (!editorUebernehmen())
        return;
    const std::optional<int> ordner = nummerLesen(m_txtOrdnerNeu, &OrdnernummerFehler);
    // The proposals follow the beginnings: one its field refuses (typed after the sort) is named
    // rather than numbering by the one before.
    if (!ordner || !Feldwert::Pruefen({m_txtJahr, m_txtOrdner, m_txtAngestellte, m_txtArbeiter}))
        return;
    m_cmdDurchfuehren->setEnabled(false);
    const auto p = AuftragPruefen(Zeilen(), *ordner, *Feldwert::Text(m_txtJahr), gProgrammjahr);
    if (p.fehler) {
        vb::MsgBox(*p.fehler, vb::vbCritical);
        m_cmdDurchfuehren->setEnabled(true);
        return;
    }
    bool fertig = false;
    // Copying and changing the folder takes a while: the hourglass until it is done or failed.
    basLohn::MauszeigerSetzen(11);
    basFehler::Abgesichert(U(kSchritt), [&] {
        OrdnerErstellen(*p.auftrag);
        fertig = true;
    });
    basLohn::MauszeigerSetzen(0);
    if (!fertig) {
        m_cmdDurchfuehren->setEnabled(true);
        return;
    }
    vb::MsgBox(FertigMeldung(p.auftrag->neuerOrdner), vb::vbExclamation);
    close();
}
