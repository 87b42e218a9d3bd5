// The tab "&Korrektur": the fund account and month, the input line with its code classification
// and arithmetic, the two grids of lines, and the queuing of the correction after its receipt.
// Any change of the lines, the month or the fund account after a receipt disables the queue
// button until the next receipt, so the paper always matches what is queued.
#include "socialinsurance/Fenster/frmBeitragsnachweis.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/Verweigerungsmelder.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterpruefung.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "socialinsurance/Beitragsnachweissaetze.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Datenausgabe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace Beitragskorrektur;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// An amount where the handler asked the field first (an empty field is 0; a text it refused, a key
// cut off or an amount above its limit, is never read).
double wert(const OrvTextBox* f) { return Feldwert::Geprueft(Feldwert::Betrag(f), f); }

QString betrag(double x) { return basLohn::BetragFormatieren(basLohn::Runden(x)); }

const char* const kKorrekturVerwerfen = "Die eingetragenen Zeilen der Korrektur sind weder vorgemerkt noch auf einem gedruckten "
                                        "Beleg. Wollen Sie sie verwerfen und die Beitragsnachweisung schließen?";
const char* const kZeileVerwerfen = "Die eingegebene Zeile der Korrektur ist noch nicht in die Liste eingetragen. Wollen Sie sie "
                                    "verwerfen und die Beitragsnachweisung schließen?";

} // namespace

void frmBeitragsnachweis::korrekturAufbauen(Formularaufbau& a)
{
    using O = Formularaufbau::Optionen;
    a.Gruppe(QStringLiteral("fraKorrektur"), QString());
    m_fgrKrankenkasseKorrektur =
        a.Gitter(QStringLiteral("fgrKrankenkasseKorrektur"), {{U("Krankenkasse"), 1800}, {U("Kto.Nr."), 1300}, {QString(), 0}});
    m_txtMonat = a.Feld(QStringLiteral("txtMonat"), U("Monat"), vbEingabeNurZiffern, 2, O{.tag = QStringLiteral("Monat")});
    m_txtJahr = a.Feld(QStringLiteral("txtJahr"), U("Jahr"), vbEingabeNurZiffern, 4,
                       O{.aktiviert = false, .tag = QStringLiteral("Jahr")});
    m_txtSVGruppe = a.Feld(QStringLiteral("txtSVGruppe"), U("&SV-Gruppe *)"), vbEingabeNormal, 4, O{.tag = QStringLiteral("G")});
    m_txtLaufend = a.Feld(QStringLiteral("txtLaufend"), U("lfd.Abrechn."), vbEingabeNormal, 10,
                          O{.aktiviert = false, .tag = QStringLiteral("B8+")});
    m_txtSZ = a.Feld(QStringLiteral("txtSZ"), U("SZ"), vbEingabeNormal, 10, O{.aktiviert = false, .tag = QStringLiteral("B8+")});
    m_txtSumme = a.Feld(QStringLiteral("txtSumme"), U("Summe lfd.+SZ"), vbEingabeNormal, 10, O{.aktiviert = false});
    m_txtProzent = a.Feld(QStringLiteral("txtProzent"), U("%-Satz"), vbEingabeNormal, 5, O{.aktiviert = false});
    m_txtZahlbetrag = a.Feld(QStringLiteral("txtZahlbetrag"), U("Zahlbetrag"), vbEingabeNormal, 10, O{.aktiviert = false});
    m_cmdEintragen = a.Knopf(QStringLiteral("cmdEintragen"), U("&In Liste eintragen"), O{.aktiviert = false});
    a.Bezeichnung(QStringLiteral("lblSelten"), U("Seltene SV-Gruppen:"));
    a.Bezeichnung(QStringLiteral("lblSeltenText"),
                  U("N35= Malus Arbeiter, N45= Malus Angest., N98= Mitarbeitervorsorgebeitrag, N89=Service-Entgelt (ecard), "
                    "N97= MV-Zusatzbeitrag"));
    a.Bezeichnung(QStringLiteral("lblNebenbeitraegeGesondert"), U("(Nebenbeiträge müssen gesondert eingegeben werden!)"));
    a.Bezeichnung(QStringLiteral("lblNebenbeitraegeKuerzel"), U("*) bzw. Nebenbeiträge: KU, LK, WF, IE, SW, NB"));
    a.Bezeichnung(QStringLiteral("lblErfassteGruppen"), U("Erfasste Beitragsgruppen: "));
    m_fgrKorrektur = a.Gitter(QStringLiteral("fgrKorrektur"),
                              {{U("SV-Gruppe"), 900}, {U("lfd. Abrechn."), 1200}, {U("Sonderzahl."), 1200},
                               {U("Summe lfd.+SZ"), 1200}, {U("%"), 600}, {U("Zahlbeträge"), 1200}, {QString(), 0}},
                              O{.streckt = true});
    a.Bezeichnung(QStringLiteral("lblErfassteNebenbeitraege"), U("Erfasste Nebenbeiträge: "));
    m_fgrNebenbeitraege = a.Gitter(QStringLiteral("fgrNebenbeiträge"), {{U("SV-Gruppe"), 900}, {U("Bemessung"), 1200},
                                                                        {U("%"), 600}, {U("Zahlbetrag"), 1200}, {QString(), 0}});
    a.Bezeichnung(QStringLiteral("lblLoeschen"), U("Löschen von Zeilen durch Doppelklicken auf die jeweilige Zeile möglich."));
    m_txtAnzahlArbeiterMalus = a.Feld(QStringLiteral("txtAnzahlArbeiterMalus"), U("Anzahl Arbeiter Malus"), vbEingabeNurZiffern, 2,
                                      O{.aktiviert = false, .tag = QStringLiteral("Monat")});
    m_txtAnzahlAngestellteMalus = a.Feld(QStringLiteral("txtAnzahlAngestellteMalus"), U("Anzahl Angestellte Malus"),
                                         vbEingabeNurZiffern, 2, O{.aktiviert = false, .tag = QStringLiteral("Monat")});
    m_cmdBelegDrucken = a.Knopf(QStringLiteral("cmdBelegDrucken"), U("&Beleg drucken"), O{.aktiviert = false});
    m_cmdKorrektur = a.Knopf(QStringLiteral("cmdKorrektur"), U("&Meldung vormerken"), O{.aktiviert = false});
    a.Ende();
}

void frmBeitragsnachweis::korrekturVerbinden()
{
    for (OrvTextBox* f : {m_txtMonat, m_txtJahr, m_txtSVGruppe, m_txtLaufend, m_txtSZ, m_txtZahlbetrag, m_txtProzent,
                          m_txtAnzahlArbeiterMalus, m_txtAnzahlAngestellteMalus})
        basNET::FilterEinhaengen(f);
    for (OrvTextBox* f : {m_txtSVGruppe, m_txtLaufend, m_txtSZ, m_txtZahlbetrag, m_txtMonat})
        connect(f, &OrvTextBox::GotFocus, this, [f] { basEingabe::FeldMarkieren(f->Text1()); });
    for (OrvTextBox* f : {m_txtLaufend, m_txtSZ, m_txtZahlbetrag})
        connect(f, &OrvTextBox::LostFocus, this, [f] { basEingabe::BetragsfeldFormatieren(f->Text1()); });
    connect(m_txtSVGruppe, &OrvTextBox::Change, this, &frmBeitragsnachweis::svGruppeGeaendert);
    // A code the page does not know, or one more once the list is full, stands refused as typed:
    // leaving the field and every action that reads it name it.
    Fensterpruefung::Verbinden(
        m_txtSVGruppe,
        [this] {
            const std::optional<QString> code = Feldwert::Text(m_txtSVGruppe);
            return code ? CodeGrund(*code, gAbrechnungsjahr, m_fgrKorrektur->Rows() - 1) : QString();
        },
        vb::vbCritical);
    connect(m_txtSVGruppe, &OrvTextBox::LostFocus, this, [this] {
        // the focus has moved when the event arrives; the check looks at where it went
        QTimer::singleShot(0, this, [this] { svGruppeVerlassen(); });
    });
    connect(m_txtLaufend, &OrvTextBox::Change, this, &frmBeitragsnachweis::korrekturBerechnen);
    connect(m_txtSZ, &OrvTextBox::Change, this, &frmBeitragsnachweis::korrekturBerechnen);
    connect(m_txtZahlbetrag, &OrvTextBox::Change, this, &frmBeitragsnachweis::zahlbetragGeaendert);
    // A refused key changes no text: the figures computed from what stood before it ("1,95" of
    // "1,952.39") go, and come back when the field takes its text.
    connect(Verweigerungsmelder::Von(m_txtLaufend), &Verweigerungsmelder::Geaendert, this, &frmBeitragsnachweis::korrekturBerechnen);
    connect(Verweigerungsmelder::Von(m_txtSZ), &Verweigerungsmelder::Geaendert, this, &frmBeitragsnachweis::korrekturBerechnen);
    connect(Verweigerungsmelder::Von(m_txtZahlbetrag), &Verweigerungsmelder::Geaendert, this, &frmBeitragsnachweis::zahlbetragGeaendert);
    connect(m_cmdEintragen, &QPushButton::clicked, this, &frmBeitragsnachweis::eintragen);
    connect(m_fgrKorrektur, &vb::FlexGrid::DblClick, this, &frmBeitragsnachweis::korrekturzeileLoeschen);
    connect(m_fgrNebenbeitraege, &vb::FlexGrid::DblClick, this, &frmBeitragsnachweis::nebenbeitragLoeschen);
    connect(m_fgrKrankenkasseKorrektur, &vb::FlexGrid::Click, this, &frmBeitragsnachweis::korrekturKasseGewaehlt);
    connect(m_txtMonat, &OrvTextBox::Change, this, [this] { belegGueltigMachen(false); });
    for (OrvTextBox* f : {m_txtAnzahlArbeiterMalus, m_txtAnzahlAngestellteMalus})
        connect(f, &OrvTextBox::Change, this, [this] { belegGueltigMachen(false); });
    connect(m_cmdBelegDrucken, &QPushButton::clicked, this, [this] { belegDrucken(); });
    connect(m_cmdKorrektur, &QPushButton::clicked, this,
            [this] { basFehler::Abgesichert(windowTitle(), [this] { korrekturVormerken(); }); });
}

void frmBeitragsnachweis::belegGueltigMachen(bool gueltig)
{
    m_belegGedruckt = gueltig;
    m_cmdKorrektur->setEnabled(gueltig);
}

void frmBeitragsnachweis::korrekturReiterVorbereiten()
{
    // While lines stand, the month and the insurer they belong to are closed over them: coming back
    // to the page (after another page's insurer was chosen, or after a question that brought it to
    // the front) leaves them, and a receipt printed for them, as they were.
    if (!m_zeilen.korrektur.empty() || !m_zeilen.neben.empty()) {
        m_txtSVGruppe->setFocus();
        return;
    }
    basScrolllisten::ListeVorbereiten(m_fgrKrankenkasseKorrektur, 0);
    for (int r = 1; r < m_fgrKrankenkassen->Rows(); ++r)
        m_fgrKrankenkasseKorrektur->AddItem(m_fgrKrankenkassen->TextMatrix(r, 0) + QLatin1Char('\t')
                                            + m_fgrKrankenkassen->TextMatrix(r, 1));
    const int zeile = std::max(1, m_fgrKrankenkassen->Row());
    basScrolllisten::ListeAbschliessen(m_fgrKrankenkasseKorrektur, m_fgrKrankenkasseKorrektur->Rows() > 1 ? zeile : 0);
    if (m_fgrKrankenkasseKorrektur->Rows() > zeile)
        m_fgrKrankenkasseKorrektur->setRow(zeile);
    // A month or year its field does not take stays as typed, marked, when the page comes to the
    // front again (after the message that named it, too): the program writes nothing over it.
    if (Feldwert::Angenommen(m_txtMonat))
        m_txtMonat->setText(QString::number(m_bnMonat));
    if (Feldwert::Angenommen(m_txtJahr))
        m_txtJahr->setText(QString::number(gAbrechnungsjahr));
    if (m_fgrKrankenkassen->Rows() > zeile)
        m_cmdKorrektur->setText(VormerkenBeschriftung(m_fgrKrankenkassen->TextMatrix(zeile, 0),
                                                      m_fgrKrankenkassen->TextMatrix(zeile, 1)));
    belegGueltigMachen(false);
    if (m_txtMonat->isEnabled())
        m_txtMonat->setFocus();
    else
        m_txtSVGruppe->setFocus();
}

void frmBeitragsnachweis::svGruppeGeaendert()
{
    // The figures computed as the amounts are typed follow the code as typed, noted here: they read
    // no code whose check has not run yet.
    m_code = m_txtSVGruppe->Text().toUpper();
    m_einordnung = Einordnen(m_code, gAbrechnungsjahr);
    const Einordnung& e = m_einordnung;
    m_txtProzent->setText(e.satzText);
    if (e.malusArbeiter)
        m_txtAnzahlArbeiterMalus->setEnabled(true);
    if (e.malusAngestellte)
        m_txtAnzahlAngestellteMalus->setEnabled(true);
    m_txtLaufend->setCaption(e.laufendBeschriftung);
    // A code that closes an amount greys no text its field refuses: the clerk can still reach and
    // mend it, and "In Liste eintragen" names it.
    m_txtZahlbetrag->setEnabled(e.zahlbetragOffen || !Feldwert::Angenommen(m_txtZahlbetrag));
    m_txtLaufend->setEnabled(e.laufendOffen || !Feldwert::Angenommen(m_txtLaufend));
    m_txtSZ->setEnabled(e.szOffen || !Feldwert::Angenommen(m_txtSZ));
}

void frmBeitragsnachweis::svGruppeVerlassen()
{
    // An empty code left for another control of the page than the month, the counts, the amounts
    // (open there only for a text they refuse, to be mended), the lists and the prints: the line is
    // begun elsewhere without its code. A code typed is judged by the field's window check.
    if (m_tab->currentIndex() != kKorrektur || !isVisible())
        return;
    QWidget* f = QApplication::focusWidget();
    auto in = [f](QWidget* w) { return w && f && (f == w || w->isAncestorOf(f)); };
    // the focus gone to another window, or to none: nothing is judged there
    if (!in(this))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtSVGruppe, m_txtMonat, m_txtAnzahlArbeiterMalus, m_txtAnzahlAngestellteMalus,
                                                      m_txtLaufend, m_txtSZ, m_txtZahlbetrag, m_fgrKorrektur, m_fgrNebenbeitraege,
                                                      m_fgrKrankenkasseKorrektur, m_cmdBelegDrucken, m_cmdKorrektur})
        if (in(w))
            return;
    const std::optional<QString> code = Feldwert::Text(m_txtSVGruppe);
    if (!code || !code->isEmpty())
        return;
    vb::MsgBox(U(kUnzutreffend), vb::vbCritical);
    m_txtSVGruppe->setFocus();
}

void frmBeitragsnachweis::korrekturBerechnen()
{
    const QString t = m_code;
    if (!Feldwert::Angenommen(m_txtLaufend) || !Feldwert::Angenommen(m_txtSZ)) {
        // No sum of a text the field refused: the derived figures stay empty until it is mended.
        m_txtSumme->setText(QString());
        if (!RechnetAusZahlbetrag(t) && Feldwert::Angenommen(m_txtZahlbetrag))
            m_txtZahlbetrag->setText(QString());
        return;
    }
    const Rechnung r = KorrekturBerechnen(t, wert(m_txtLaufend), wert(m_txtSZ), m_einordnung.satz);
    if (!r.geaendert)
        return;
    m_txtSumme->setText(betrag(r.summe));
    m_txtZahlbetrag->setText(r.zahlbetrag != 0 ? betrag(r.zahlbetrag) : QString());
    if (r.freigabeGesetzt)
        m_cmdEintragen->setEnabled(r.freigabe);
}

void frmBeitragsnachweis::zahlbetragGeaendert()
{
    const QString t = m_code;
    // The amount computed from the payment is not written over a text its field refuses.
    const bool laufendSchreiben = RechnetAusZahlbetrag(t) && Feldwert::Angenommen(m_txtLaufend);
    if (!Feldwert::Angenommen(m_txtZahlbetrag)) {
        if (laufendSchreiben) {
            m_txtLaufend->setText(QString());
            m_txtSumme->setText(QString());
        }
        return;
    }
    const double z = wert(m_txtZahlbetrag);
    if (laufendSchreiben) {
        const double l = LaufendAusZahlbetrag(z, m_einordnung.satz);
        m_txtLaufend->setText(l != 0 ? betrag(l) : QString());
        m_txtSumme->setText(l != 0 ? betrag(l) : QString());
    }
    m_cmdEintragen->setEnabled(z != 0);
}

Zeilen frmBeitragsnachweis::korrekturZeilen() const
{
    return m_zeilen;
}

void frmBeitragsnachweis::gitterFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrKorrektur, 0);
    for (const auto& g : m_zeilen.korrektur)
        m_fgrKorrektur->AddItem(g.code + QLatin1Char('\t') + betrag(g.lfd) + QLatin1Char('\t') + betrag(g.sz) + QLatin1Char('\t')
                                + betrag(g.summe) + QLatin1Char('\t') + betrag(g.satz) + QLatin1Char('\t') + betrag(g.betrag));
    basScrolllisten::ListeAbschliessen(m_fgrKorrektur, m_zeilen.korrektur.empty() ? 0 : 1);
    basScrolllisten::ListeVorbereiten(m_fgrNebenbeitraege, 0);
    for (const auto& n : m_zeilen.neben)
        m_fgrNebenbeitraege->AddItem(n.code + QLatin1Char('\t') + betrag(n.bemessung) + QLatin1Char('\t') + betrag(n.satz)
                                     + QLatin1Char('\t') + betrag(n.betrag));
    basScrolllisten::ListeAbschliessen(m_fgrNebenbeitraege, m_zeilen.neben.empty() ? 0 : 1);
}

void frmBeitragsnachweis::eintragen()
{
    // A line only of what the fields took, the month and year it belongs to first (the line closes the month
    // and the counts it does not need): else the field says why and nothing is entered.
    if (!Feldwert::Pruefen({m_txtMonat, m_txtJahr, m_txtSVGruppe, m_txtLaufend, m_txtSZ, m_txtZahlbetrag, m_txtAnzahlArbeiterMalus,
                            m_txtAnzahlAngestellteMalus}))
        return;
    const QString t = m_txtSVGruppe->Text().toUpper();
    const double l = wert(m_txtLaufend), s = wert(m_txtSZ), u = wert(m_txtSumme), p = m_einordnung.satz,
                 z = wert(m_txtZahlbetrag);
    if (!IstNebenbeitrag(t) && RueckfrageNoetig(t, l)) {
        if (vb::MsgBox(U(kRueckverrechnung), vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2) != vb::vbYes) {
            (RechnetAusZahlbetrag(t) ? m_txtZahlbetrag : m_txtLaufend)->setFocus();
            return;
        }
    }
    Eintragen(m_zeilen, m_txtSVGruppe->Text(), l, s, u, p, z);
    // the grid shows what the line holds: the rate as computed, rounded to two decimals
    gitterFuellen();
    belegGueltigMachen(false);
    korrekturzeileZuruecksetzen();
    if (m_zeilen.korrektur.size() == size_t(kHoechstzeilen)) {
        vb::MsgBox(U(kHoechstzahl), vb::vbCritical);
        m_cmdBelegDrucken->setFocus();
    } else {
        m_txtSVGruppe->setFocus();
    }
}

void frmBeitragsnachweis::korrekturzeileZuruecksetzen()
{
    m_bereit = false;
    bool n35 = false, n45 = false;
    for (const auto& g : m_zeilen.korrektur) {
        n35 = n35 || g.code.toUpper() == QLatin1String("N35");
        n45 = n45 || g.code.toUpper() == QLatin1String("N45");
    }
    for (OrvTextBox* f : {m_txtSVGruppe, m_txtLaufend, m_txtSZ, m_txtSumme, m_txtProzent, m_txtZahlbetrag})
        f->setText(QString());
    const bool offen = m_zeilen.korrektur.empty();
    // A field that does not take its text is never closed over it nor emptied: the clerk can still
    // reach and mend it, and whatever reads it names it.
    m_txtMonat->setEnabled(offen || !Feldwert::Angenommen(m_txtMonat));
    m_fgrKrankenkasseKorrektur->setEnabled(offen);
    m_cmdEintragen->setEnabled(false);
    for (auto [feld, offenBleibt] : {std::pair{m_txtAnzahlArbeiterMalus, n35}, std::pair{m_txtAnzahlAngestellteMalus, n45}}) {
        const bool angenommen = Feldwert::Angenommen(feld);
        feld->setEnabled(offenBleibt || !angenommen);
        if (!offenBleibt && angenommen)
            feld->setText(QString());
    }
    m_cmdBelegDrucken->setEnabled(!m_zeilen.korrektur.empty() || !m_zeilen.neben.empty());
    m_bereit = true;
}

bool frmBeitragsnachweis::zeileInArbeitPruefen()
{
    // The reset after a deletion empties the line being typed: not over a text its field refuses.
    return Feldwert::Pruefen({m_txtSVGruppe, m_txtLaufend, m_txtSZ, m_txtZahlbetrag});
}

void frmBeitragsnachweis::korrekturzeileLoeschen()
{
    if (!zeileInArbeitPruefen())
        return;
    const int zeile = m_fgrKorrektur->Row();
    if (m_zeilen.korrektur.size() <= 1)
        m_zeilen.korrektur.clear();
    else if (zeile >= 1 && size_t(zeile) <= m_zeilen.korrektur.size())
        m_zeilen.korrektur.erase(m_zeilen.korrektur.begin() + (zeile - 1));
    gitterFuellen();
    belegGueltigMachen(false);
    korrekturzeileZuruecksetzen();
}

void frmBeitragsnachweis::nebenbeitragLoeschen()
{
    const int zeile = m_fgrNebenbeitraege->Row();
    const bool zuruecksetzen = m_zeilen.neben.size() <= 1;
    if (zuruecksetzen && !zeileInArbeitPruefen())
        return;
    if (zuruecksetzen)
        m_zeilen.neben.clear();
    else if (zeile >= 1 && size_t(zeile) <= m_zeilen.neben.size())
        m_zeilen.neben.erase(m_zeilen.neben.begin() + (zeile - 1));
    gitterFuellen();
    belegGueltigMachen(false);
    if (zuruecksetzen)
        korrekturzeileZuruecksetzen();
}

bool frmBeitragsnachweis::eingabezeileGetippt() const
{
    // The line being typed: its code and amounts, a text one of them refuses included (the rate and
    // the sum are the page's own figures). Only whether they stand empty is asked, as they show,
    // since a code typed may not have been judged yet.
    for (const OrvTextBox* f : {m_txtSVGruppe, m_txtLaufend, m_txtSZ, m_txtZahlbetrag})
        if (!Feldwert::Angenommen(f) || !f->Text1()->angezeigterText().trimmed().isEmpty())
            return true;
    return false;
}

bool frmBeitragsnachweis::korrekturVerwerfen()
{
    // The lines entered live in the window alone until they are noted or on a printed receipt, and
    // the line being typed until it is entered: the close would drop them without a word. "Nein"
    // keeps every line and text, the page in front with a text it refuses named (else at the line
    // typed, else at the lines).
    const bool zeilen = !m_belegGedruckt && (!m_zeilen.korrektur.empty() || !m_zeilen.neben.empty());
    const bool zeile = eingabezeileGetippt();
    if (!zeilen && !zeile)
        return true;
    QWidget* zeigen = Feldwert::ErstesVerweigertes(m_tab->widget(kKorrektur));
    if (!zeigen)
        zeigen = zeile ? static_cast<QWidget*>(m_txtSVGruppe) : m_zeilen.korrektur.empty() ? m_fgrNebenbeitraege : m_fgrKorrektur;
    // Lines entered are named first: the line being typed stands on the page beside them.
    return Feldwert::VerwerfenFragen(U(zeilen ? kKorrekturVerwerfen : kZeileVerwerfen), zeigen, windowTitle());
}

void frmBeitragsnachweis::closeEvent(QCloseEvent* e)
{
    // The close box, Escape or F4, the program's end and another payroll month ask alike.
    if (!korrekturVerwerfen()) {
        e->ignore();
        return;
    }
    OrvFormular::closeEvent(e);
}

void frmBeitragsnachweis::korrekturKasseGewaehlt()
{
    const int r = m_fgrKrankenkasseKorrektur->Row();
    if (r < 1)
        return;
    m_cmdKorrektur->setText(VormerkenBeschriftung(m_fgrKrankenkasseKorrektur->TextMatrix(r, 0),
                                                  m_fgrKrankenkasseKorrektur->TextMatrix(r, 1), 10));
    belegGueltigMachen(false);
}

void frmBeitragsnachweis::korrekturVormerken()
{
    // Nothing is noted for a month, year or count a field did not take, nor past a line being typed
    // that a field refuses: the field says why.
    if (!Feldwert::Pruefen({m_txtMonat, m_txtJahr, m_txtAnzahlArbeiterMalus, m_txtAnzahlAngestellteMalus, m_txtSVGruppe, m_txtLaufend,
                            m_txtSZ, m_txtZahlbetrag}))
        return;
    Datenausgabe::KopiePruefen();
    const int monat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtMonat), m_txtMonat));
    if (monat < 1 || monat > 12) {
        vb::MsgBox(U(kMonatFehlt), vb::vbCritical);
        m_txtMonat->setEnabled(true);
        m_txtMonat->setFocus();
        return;
    }
    const int r = m_fgrKrankenkasseKorrektur->Row();
    if (r < 1 || r >= m_fgrKrankenkassen->Rows())
        return;
    m_txtSVGruppe->setEnabled(false);
    const Beitragsnachweisvormerkung::Konto konto{gOrdner, monat, gAbrechnungsjahr, m_fgrKrankenkassen->RowData(r).toInt(),
                                                   m_fgrKrankenkassen->TextMatrix(r, 1)};
    if (Beitragsnachweisvormerkung::KorrekturWartet(konto)
        && vb::MsgBox(U(Beitragsnachweisvormerkung::kKorrekturErsetzenFrage), vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2)
               != vb::vbYes) {
        m_txtSVGruppe->setEnabled(true);
        return;
    }
    Beitragsnachweissaetze::Inhalt inhalt;
    inhalt.gruppen = m_zeilen.korrektur;
    inhalt.neben = m_zeilen.neben;
    inhalt.malusArbeiter = double(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlArbeiterMalus), m_txtAnzahlArbeiterMalus));
    inhalt.malusAngestellte = double(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtAnzahlAngestellteMalus), m_txtAnzahlAngestellteMalus));
    const QString satz = Beitragsnachweissaetze::Satz(Beitragsnachweisvormerkung::Kopf(konto), inhalt);
    QString meldung;
    const bool ok = basFehler::Abgesichert(windowTitle(), [&] {
        meldung = Beitragsnachweisvormerkung::KorrekturVormerken(konto, satz).meldung;
    });
    if (!ok) {
        m_txtSVGruppe->setEnabled(true);
        return;
    }
    vb::MsgBox(meldung, vb::vbInformation);
    close();
}
