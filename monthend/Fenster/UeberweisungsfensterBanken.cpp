// The bank-transfer window's bank lines: the firm's three accounts on "Vorgaben" with the line
// editor and "Vormerken", the choice of the paying account on the first tab, and the bank
// directory that hands its identifier to the line being edited.
#include "monthend/Fenster/frmUeberweisung.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/Firmenbanken.h"
#include "monthend/Bankenverzeichnis.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

constexpr double kKopfbandTwips = 225;  // a mouse release above this lies on the header row

void zeileFuellen(vb::FlexGrid* g, int zeile, const QStringList& teile, int spalten)
{
    for (int k = 0; k < spalten && k < g->Cols(); ++k)
        g->setTextMatrix(zeile, k, teile.value(k));
}

} // namespace

void frmUeberweisung::bankenVerbinden()
{
    connect(m_fgrBankAuswaehlen, &vb::FlexGrid::Click, this, [this] {
        if (m_fgrBankAuswaehlen->Row() > 0)
            BankWaehlen(m_fgrBankAuswaehlen->Row());
    });
    connect(m_fgrVorgeseheneBanken, &vb::FlexGrid::DblClick, this, [this] {
        const int r = m_fgrVorgeseheneBanken->Row();
        if (r < 1 || (m_fgrVorgeseheneBanken->underMouse() && m_fgrVorgeseheneBanken->MouseRow() < 1))
            return;
        m_txtZeile->setText(QString::number(r));
        m_bankfelder[0]->setFocus();
    });
    connect(m_txtZeile, &OrvTextBox::Change, this, &frmUeberweisung::zeileGeaendert);
    connect(m_bankfelder[1], &OrvTextBox::Validate, this, [this](bool& abbrechen) {
        if (!Firmenbanken::BLZUnrichtig(m_bankfelder[1]->txtText()))
            return;
        vb::MsgBox(QString::fromUtf8(Firmenbanken::kBLZUnrichtig), vb::vbCritical);
        m_bankfelder[1]->setText(QString());
        abbrechen = true;
    });
    connect(m_cmdVormerken, &QPushButton::clicked, this, &frmUeberweisung::vormerken);
    connect(m_fgrBanken, &vb::FlexGrid::MouseUp, this, [this](int knopf, int, double x, double y) {
        if (y < kKopfbandTwips)
            basScrolllisten::SpalteSortieren(m_fgrBanken, x, 0, knopf);
    });
    connect(m_fgrBanken, &vb::FlexGrid::DblClick, this, &frmUeberweisung::bankkennungUebernehmen);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) { fokusGewechselt(neu); });
}

void frmUeberweisung::bankzeilenLaden()
{
    DiversesFelder = Firmenbanken::DiversesFelder(basSubAllg::BetriebIndex());
    Dateizaehler = int(vb::Val(DiversesFelder[2]));
    Dateitag = int(vb::Val(DiversesFelder[3]));
    for (vb::FlexGrid* g : {m_fgrVorgeseheneBanken, m_fgrBankAuswaehlen}) {
        basScrolllisten::ListeVorbereiten(g, -1);
        for (int z = 0; z < 3; ++z)
            g->AddItem(Firmenbanken::Zeilenteile(DiversesFelder[4 + z]).join(u'\t'));
        basScrolllisten::ListeAbschliessen(g, 1);
    }
}

void frmUeberweisung::BankWaehlen(int zeile)
{
    QStringList teile;
    if (zeile > 0 && zeile < m_fgrVorgeseheneBanken->Rows())
        for (int k = 0; k < 5; ++k)
            teile << m_fgrVorgeseheneBanken->TextMatrix(zeile, k);
    m_gewaehlteBank = Firmenbanken::Bank::AusTeilen(teile);
    DurchfuehrenFreigeben();
    m_lblWelcheBank->setText(Firmenbanken::Bezeichnung(m_gewaehlteBank));
}

void frmUeberweisung::zeileGeaendert()
{
    // A row number the field does not take fills nothing: the bank fields stay as they were.
    const std::optional<qint64> zeile = Feldwert::Ganzzahl(m_txtZeile);
    if (!zeile || m_zeileZurueck)
        return;
    const int n = int(*zeile);
    // Another line (or none) replaces the line typed and not noted only after the question; kept,
    // the number goes back to the line the fields show.
    if (!EingabeGehenLassen(n == 0 ? QStringLiteral("die Zeile leeren") : QStringLiteral("die Zeile %1 bearbeiten").arg(n))) {
        m_zeileZurueck = true;
        m_txtZeile->setText(m_bankzeile == 0 ? QString() : QString::number(m_bankzeile));
        m_zeileZurueck = false;
        return;
    }
    // A bank field that does not take its text keeps it as typed: the program writes nothing over it.
    for (size_t k = 0; k < m_bankfelder.size(); ++k)
        if (Feldwert::Angenommen(m_bankfelder[k]))
            m_bankfelder[k]->setText(n > 0 && n < m_fgrVorgeseheneBanken->Rows() ? m_fgrVorgeseheneBanken->TextMatrix(n, int(k))
                                                                              : QString());
    for (OrvTextBox* f : m_bankfelder)
        f->setEnabled(n != 0);
    // The line as stored is the fields' own now.
    m_bankzeile = n;
    EingabestandFesthalten();
}

QString frmUeberweisung::EingabeBeschreibung() const
{
    return QStringLiteral("Die Bankzeile %1 ist noch nicht vorgemerkt.").arg(m_bankzeile);
}

QString frmUeberweisung::SchliessenBeschreibung() const
{
    return QStringLiteral("die Überweisung von Löhnen und Gehältern schließen");
}

void frmUeberweisung::vormerken()
{
    // No bank line is stored from a number a field did not take: the field says why.
    if (!Feldwert::Pruefen(m_txtZeile))
        return;
    for (OrvTextBox* f : m_bankfelder)
        if (!Feldwert::Pruefen(f))
            return;
    const std::optional<qint64> zeile = Feldwert::Ganzzahl(m_txtZeile);
    if (!zeile)
        return;
    const int n = int(*zeile);
    if (n < 1 || n > 3)
        return;
    QStringList teile;
    for (OrvTextBox* f : m_bankfelder)
        teile << f->txtText();
    QString gespeichert;
    // The grids and the firm's settings change only after the store went through.
    if (!basFehler::Abgesichert(QString::fromUtf8(Ueberweisungsvorgaben::kTitel), [&] {
            gespeichert = Firmenbanken::ZeileSpeichern(basSubAllg::BetriebIndex(), n, teile);
        }))
        return;
    zeileFuellen(m_fgrVorgeseheneBanken, n, teile, 5);
    DiversesFelder = Firmenbanken::DiversesFelder(gespeichert, QString(), 0, QString());
    zeileFuellen(m_fgrBankAuswaehlen, n, teile, 4);
    BankWaehlen(0);
    // Noted: the line typed is stored, and the fields empty without a question.
    EingabestandFesthalten();
    m_txtZeile->setText(QString());
    m_txtZeile->setFocus();
}

void frmUeberweisung::bankenverzeichnisFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrBanken, -1);
    std::vector<vb::FlexGrid::NeueZeile> zeilen;
    for (const QString& z : Bankenverzeichnis::Zeilentexte())
        zeilen.push_back({z, {}});
    m_fgrBanken->ZeilenAnfuegen(zeilen);
    m_fgrBanken->setCol(0);
    m_fgrBanken->setColSel(m_fgrBanken->Cols() - 1);
    basScrolllisten::ListeAbschliessen(m_fgrBanken, 1);
}

void frmUeberweisung::bankkennungUebernehmen()
{
    const int r = m_fgrBanken->Row();
    if (r < 1 || (m_fgrBanken->underMouse() && m_fgrBanken->MouseRow() < 1))
        return;
    m_bankfelder[3]->setText(m_fgrBanken->TextMatrix(r, Bankenverzeichnis::kSpalteKennung));
    m_fraBankkennungen->setVisible(false);
    m_bankfelder[4]->setFocus();
}

void frmUeberweisung::fokusGewechselt(QWidget* neu)
{
    if (!m_geladen || !neu || !isAncestorOf(neu))
        return;
    const bool zeigen = m_bankfelder[3] == neu || m_bankfelder[3]->isAncestorOf(neu) || m_fgrBanken == neu
                        || m_fgrBanken->isAncestorOf(neu);
    m_fraBankkennungen->setVisible(zeigen);
    if (zeigen)
        m_fraBankkennungen->raise();
}

QString frmUeberweisung::GetBankenFuerXML() const
{
    std::array<QStringList, 3> zeilen;
    for (int r = 1; r < m_fgrVorgeseheneBanken->Rows() && r <= 3; ++r)
        for (int k = 0; k < 5; ++k)
            zeilen[size_t(r - 1)] << m_fgrVorgeseheneBanken->TextMatrix(r, k);
    return Firmenbanken::BankenFuerXml(zeilen);
}
