// The bank-transfer window's payee lists: reading them, the in-grid editor of the transfer list
// (amount, purpose), the marks and their sum, and the marking of the paid rows.
#include "monthend/Fenster/frmUeberweisung.h"

#include "Steuerelemente/Eingabezeile.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basLohnFormular.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "monthend/Ueberweisungsvorgaben.h"
#include "monthend/Zahlungsvermerke.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "platform/Zellverweigerung.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

using Zahlungsempfaenger::Liste;

namespace {

constexpr double kEditorLinksTwips = 5600;
const QString kSchritt = QString::fromUtf8(Ueberweisungsvorgaben::kTitel);

// Calls `f` when the clerk brings the focus to `w`. The focus coming back with the window's
// activation (after a message box) or after a menu is no entry: the field stays as the clerk left
// it, so that the key typed after a box that named it lands at the end of its text.
class Fokushaken : public QObject {
public:
    Fokushaken(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                m_f();
        } else if (e->type() == QEvent::FocusOut) {
            m_verlassen ? m_verlassen() : void();
        }
        return false;
    }
    std::function<void()> m_verlassen;

private:
    std::function<void()> m_f;
};

} // namespace

void frmUeberweisung::listenVerbinden()
{
    // The editor lies over the transfer grid at the current row; its three fields follow the grid
    // in the tab order (amount, purpose, and a field whose focus moves the editor to the next row).
    m_pic = new QWidget(m_fgrUeberw->parentWidget());
    m_pic->setObjectName(QStringLiteral("pic"));
    auto* zeile = new QHBoxLayout(m_pic);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    m_txtZahlbetrag = new Eingabezeile(m_pic);
    m_txtZahlbetrag->setObjectName(QStringLiteral("txtZahlbetrag"));
    m_txtZahlbetrag->setAlignment(Qt::AlignRight);
    // An amount typed by the amount rule: a letter is refused with its reason, not read as 0 or as
    // the digits before it, since the grid's amount goes into the payment file.
    m_txtZahlbetrag->setProperty("Tag", QStringLiteral("B8+"));
    basNET::FilterEinhaengen(m_txtZahlbetrag);
    m_txtVerwendungszweck2 = new Eingabezeile(m_pic);
    m_txtVerwendungszweck2->setObjectName(QStringLiteral("txtVerwendungszweck2"));
    m_txtVerwendungszweck2->setProperty("Tag", QStringLiteral("Datenausgabe2"));
    m_txtVerwendungszweck2->setMaxLength(25);
    basNET::FilterEinhaengen(m_txtVerwendungszweck2);
    m_txtSteuerung = new QLineEdit(m_pic);
    m_txtSteuerung->setObjectName(QStringLiteral("txtSteuerung"));
    m_txtSteuerung->setFixedWidth(2);
    zeile->addWidget(m_txtZahlbetrag);
    zeile->addWidget(m_txtVerwendungszweck2);
    zeile->addWidget(m_txtSteuerung);
    m_pic->hide();
    editorBenennen();
    for (QWidget* w : {static_cast<QWidget*>(m_txtZahlbetrag), static_cast<QWidget*>(m_txtVerwendungszweck2),
                       static_cast<QWidget*>(m_txtSteuerung)})
        w->installEventFilter(this);
    QWidget::setTabOrder(m_fgrUeberw, m_txtZahlbetrag);
    QWidget::setTabOrder(m_txtZahlbetrag, m_txtVerwendungszweck2);
    QWidget::setTabOrder(m_txtVerwendungszweck2, m_txtSteuerung);

    auto* betrag = new Fokushaken(m_txtZahlbetrag, [this] { m_txtZahlbetrag->selectAll(); });
    betrag->m_verlassen = [this] {
        // A text the field does not take does not keep the focus: the click or key goes where the
        // clerk sent it, the row keeps the text as typed, marked (zahlbetragGeaendert), and the
        // help pane says why. Every output refuses while it stands.
        if (m_fensterBereit && m_pic->isVisible() && !Feldwert::Angenommen(m_txtZahlbetrag)) {
            if (!OrvTextBox::ZeileAnFenster(m_txtZahlbetrag, nullptr, Feldwert::Grund(m_txtZahlbetrag)))
                QApplication::beep();
            return;
        }
        basEingabe::BetragsfeldFormatieren(m_txtZahlbetrag);
    };
    new Fokushaken(m_txtVerwendungszweck2, [this] { m_txtVerwendungszweck2->selectAll(); });
    new Fokushaken(m_txtSteuerung, [this] {
        if (!m_editorWirdBewegt) EditorPositionieren(1);
    });

    connect(m_txtZahlbetrag, &QLineEdit::textChanged, this, &frmUeberweisung::zahlbetragGeaendert);
    connect(m_txtVerwendungszweck2, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_fensterBereit && m_fgrUeberw->Row() == m_editorZeile && m_editorZeile > 0)
            m_fgrUeberw->setTextMatrix(m_editorZeile, 4, t);
    });
    connect(m_fgrUeberw, &vb::FlexGrid::Click, this, &frmUeberweisung::editorZeigen);
    connect(m_fgrUeberw, &vb::FlexGrid::DblClick, this, &frmUeberweisung::markierungUmschalten);
    connect(m_fgrUeberw, &vb::FlexGrid::Scroll, this, [this] {
        if (!m_editorWirdBewegt) m_pic->hide();
    });
    connect(m_optJa, &QRadioButton::clicked, this, &frmUeberweisung::alleMarkieren);
    connect(m_optNein, &QRadioButton::clicked, this, &frmUeberweisung::alleMarkieren);
    connect(m_cmdAlsBezahltVermerken1, &QPushButton::clicked, this, [this] { AlsBezahltVermerken(Liste::Bar); });
    connect(m_cmdAlsBezahltVermerken0, &QPushButton::clicked, this, [this] { AlsBezahltVermerken(Liste::Ueberweisung); });
}

void frmUeberweisung::ZahlungsempfaengerLesen(Liste liste)
{
    // No list is read for a month the field did not take (the button, Alt+L): the field says why.
    const std::optional<qint64> monatsfeld = Feldwert::Pruefen(m_txtMonat) ? Feldwert::Ganzzahl(m_txtMonat) : std::nullopt;
    if (!monatsfeld)
        return;
    basLohn::MauszeigerSetzen(11);
    m_pic->hide();
    vb::FlexGrid* g = liste == Liste::Bar ? m_fgrBar : m_fgrUeberw;
    const int monat = int(*monatsfeld);
    Zahlungsempfaenger::Optionen o;
    o.nurSZ = m_chkNurSZ->isChecked();
    o.nurLaufend = m_chkAbrechnungen->isChecked();
    o.alleDN = m_chkAlleDN->isChecked();
    o.akonto = m_chkAkonto->isChecked();
    o.wiederholen = m_chkWiederholen->isChecked();
    o.gruppe = m_optArbeiter->isChecked()      ? Zahlungsempfaenger::Gruppe::Arbeiter
               : m_optAngestellte->isChecked() ? Zahlungsempfaenger::Gruppe::Angestellte
                                               : Zahlungsempfaenger::Gruppe::Alle;
    Zahlungsempfaenger::Ergebnis erg;
    const bool gelesen = basFehler::Abgesichert(kSchritt, [&] {
        Datenbank db(gVerbindungOrdnerDB);
        erg = Zahlungsempfaenger::Lesen(db, liste, monat, o, Zahlungsempfaenger::Rahmen::Aktuell(), m_offen);
    });
    if (!gelesen) {
        basLohn::MauszeigerSetzen(0);
        return;
    }
    m_gelesenerMonat[size_t(liste)] = monat;

    if (liste == Liste::Ueberweisung)
        m_verweigert.clear();  // the rows are read anew
    basScrolllisten::ListeVorbereiten(g, -1);
    for (const auto& e : erg.zeilen) {
        g->AddItem(Zahlungsempfaenger::Zeilentext(e));
        g->setRowData(g->Rows() - 1, e.dn);
    }
    const int n = g->Rows() - 1;
    if (n > 0) {
        if (liste == Liste::Bar || m_optAlphabetisch->isChecked()) {
            g->setRow(1);
            g->setCol(1);
            g->setSort(vb::FlexGrid::flexSortGenericAscending);
        }
        if (liste == Liste::Bar) {
            g->AddItem(Zahlungsempfaenger::Summenzeile(erg.summe));
        } else {
            m_optAlphabetisch->setEnabled(true);
            m_optSortierenNachDNNr->setEnabled(true);
        }
    } else if (liste == Liste::Ueberweisung) {
        m_optAlphabetisch->setEnabled(false);
        m_optSortierenNachDNNr->setEnabled(false);
    }
    if (liste == Liste::Bar && n > 0)
        m_cmdAlsBezahltVermerken1->setEnabled(true);
    basScrolllisten::ListeAbschliessen(g, 1);
    if (liste == Liste::Ueberweisung) {
        m_lblSumme->setText(basLohn::BetragFormatieren(erg.summe));
        m_cmdErstellen->setEnabled(Zahlungsempfaenger::NachLesenFreigeben(erg.summe, m_gewaehlteBank));
    }
    basLohn::MauszeigerSetzen(0);
}

void frmUeberweisung::UeberweisungssummeBerechnen()
{
    // A row that does not take its amount counts nothing.
    std::vector<Zahlungsempfaenger::Markierung> zeilen;
    for (int r = 1; r < m_fgrUeberw->Rows(); ++r)
        if (!m_verweigert.contains(m_fgrUeberw->RowData(r).toInt()))
            zeilen.push_back({m_fgrUeberw->TextMatrix(r, 3), m_fgrUeberw->TextMatrix(r, 5)});
    m_lblSumme->setText(basLohn::BetragFormatieren(Zahlungsempfaenger::MarkierteSumme(zeilen)));
}

void frmUeberweisung::alleMarkieren()
{
    const QString mark = Zahlungsempfaenger::AlleMark(m_optJa->isChecked());
    for (int r = 1; r < m_fgrUeberw->Rows(); ++r)
        m_fgrUeberw->setTextMatrix(r, 5, mark);
    UeberweisungssummeBerechnen();
    DurchfuehrenFreigeben();
}

void frmUeberweisung::markierungUmschalten()
{
    vb::FlexGrid* g = m_fgrUeberw;
    if (g->Rows() < 2 || (g->underMouse() && g->MouseRow() < 1) || g->Row() < 1 || g->RowData(g->Row()).toInt() < 1)
        return;
    g->setTextMatrix(g->Row(), 5, Zahlungsempfaenger::Umgeschaltet(g->TextMatrix(g->Row(), 5)));
    UeberweisungssummeBerechnen();
    DurchfuehrenFreigeben();
}

void frmUeberweisung::editorBenennen()
{
    // The editor's fields stand for the cells of the row it lies over: a box names the column and,
    // once the editor stands on one, the row.
    for (auto [feld, spalte] : {std::pair{m_txtZahlbetrag, 3}, std::pair{m_txtVerwendungszweck2, 4}}) {
        QString kopf = m_fgrUeberw->TextMatrix(0, spalte).trimmed();
        if (kopf.isEmpty())
            kopf = spalte == 3 ? QStringLiteral("Zahlbetrag") : QStringLiteral("Text");
        Feldwert::NameSetzen(feld, m_editorZeile > 0 ? QStringLiteral("%1 in Zeile %2").arg(kopf).arg(m_editorZeile) : kopf);
    }
}

void frmUeberweisung::editorZeigen()
{
    if (m_fgrUeberw->Rows() < 2 || m_fgrUeberw->Row() < 1)
        return;
    // The row the editor already stands on: its amount as the clerk left it, a refused one too,
    // which a reload would write over as a text the program set (taken, unmarked).
    if (m_pic->isVisible() && m_editorZeile == m_fgrUeberw->Row()) {
        m_txtZahlbetrag->setFocus();
        return;
    }
    m_pic->show();
    m_pic->raise();
    EditorPositionieren(0);
}

void frmUeberweisung::EditorPositionieren(int richtung)
{
    vb::FlexGrid* g = m_fgrUeberw;
    if (g->Rows() < 2)
        return;
    m_editorWirdBewegt = true;
    if (richtung == 1) {
        if (g->Row() < g->Rows() - 1) g->setRow(g->Row() + 1);
    } else if (richtung != 0) {
        if (g->Row() > 1) g->setRow(g->Row() - 1);
    }
    if (!g->RowIsVisible(g->Row()))
        g->setTopRow(g->Row());
    const QPoint oben = g->mapTo(m_pic->parentWidget(), QPoint(0, 0));
    const int hoehe = vb::FlexGrid::PixelAusTwips(g->RowHeight(g->Row()));
    const int links = vb::FlexGrid::PixelAusTwips(kEditorLinksTwips);
    const int breite = vb::FlexGrid::PixelAusTwips(g->ColWidth(3) + g->ColWidth(4)) + 2;
    m_pic->setGeometry(oben.x() + links, oben.y() + g->ZellUrsprung().y() + vb::FlexGrid::PixelAusTwips(g->CellTop()) , breite,
                       std::max(hoehe, m_txtZahlbetrag->sizeHint().height()));
    m_pic->show();
    m_pic->raise();
    m_fensterBereit = false;
    m_txtZahlbetrag->clear();  // a refused key held for the row before is forgotten
    m_txtZahlbetrag->setText(Zellverweigerung::Angezeigt(*g, g->Row(), 3));  // a refused amount comes back as typed
    m_txtVerwendungszweck2->setText(g->TextMatrix(g->Row(), 4));
    m_editorZeile = g->Row();
    editorBenennen();
    m_fensterBereit = true;
    m_txtZahlbetrag->selectAll();
    m_txtZahlbetrag->setFocus();
    // The help pane follows the row: a row that did not take its amount brings its reason along, a
    // row that took it puts the window's hint back in place of the reason of the row left.
    if (const auto it = m_verweigert.find(g->RowData(g->Row()).toInt()); it != m_verweigert.end())
        OrvTextBox::ZeileAnFenster(m_txtZahlbetrag, nullptr, it->second);
    else
        verweigerungAusDemHinweis();
    m_editorWirdBewegt = false;
}

void frmUeberweisung::zahlbetragGeaendert()
{
    // A text the field does not take (a refused key, an amount above the limit, a half-typed
    // amount) is no amount: the row keeps it as typed, marked, with its reason, so that nothing
    // reads it and no payee is left out without a word; a text it takes is the row's amount.
    if (m_fensterBereit && m_editorZeile > 0 && m_fgrUeberw->Row() == m_editorZeile) {
        const int dn = m_fgrUeberw->RowData(m_editorZeile).toInt();
        const QString grund = Feldwert::Grund(m_txtZahlbetrag);
        if (grund.isEmpty()) {
            m_verweigert.erase(dn);
            verweigerungAusDemHinweis();
            const std::optional<double> betrag = Feldwert::Betrag(m_txtZahlbetrag);
            m_fgrUeberw->setTextMatrix(m_editorZeile, 3, betrag ? basLohn::BetragFormatieren(*betrag) : QString());
        } else {
            m_verweigert[dn] = grund;
            m_fgrUeberw->setTextMatrix(m_editorZeile, 3, m_txtZahlbetrag->angezeigterText());
            Zellverweigerung::Setzen(*m_fgrUeberw, m_editorZeile, 3, grund);
        }
        zeileMarkieren(m_editorZeile);
    }
    UeberweisungssummeBerechnen();
}

void frmUeberweisung::verweigerungAusDemHinweis()
{
    if (basLohn::VerweigerungAngezeigt(this))
        HinweisZeigen(0);
}

void frmUeberweisung::zeileMarkieren(int zeile)
{
    vb::FlexGrid* g = m_fgrUeberw;
    if (zeile < 1 || zeile >= g->Rows())
        return;
    // The grid colours its current cell: the row and column the editor follows are put back.
    const int row = g->Row(), col = g->Col();
    const bool bewegt = m_editorWirdBewegt;
    m_editorWirdBewegt = true;
    g->setRow(zeile);
    g->setCol(3);
    g->setCellBackColor(m_verweigert.contains(g->RowData(zeile).toInt()) ? QColor(255, 192, 192) : QColor());
    g->setRow(row);
    g->setCol(col);
    m_editorWirdBewegt = bewegt;
}

std::vector<Zahlungsempfaenger::Pruefzeile> frmUeberweisung::pruefzeilen() const
{
    std::vector<Zahlungsempfaenger::Pruefzeile> r;
    for (int i = 1; i < m_fgrUeberw->Rows(); ++i) {
        const auto it = m_verweigert.find(m_fgrUeberw->RowData(i).toInt());
        // The check names a refused amount as typed.
        r.push_back({m_fgrUeberw->TextMatrix(i, 0) + u' ' + m_fgrUeberw->TextMatrix(i, 1), Zellverweigerung::Angezeigt(*m_fgrUeberw, i, 3),

                     m_fgrUeberw->TextMatrix(i, 5), it == m_verweigert.end() ? QString() : it->second});
    }
    return r;
}

bool frmUeberweisung::zeilenPruefen(bool datei)
{
    const std::vector<Zahlungsempfaenger::Pruefzeile> zeilen = pruefzeilen();
    const QString meldung = Zahlungsempfaenger::VerweigerteBetraege(zeilen);
    if (!meldung.isEmpty()) {
        vb::MsgBox(meldung, vb::vbExclamation, kSchritt);
        // The first such row in the editor, its text in the amount.
        for (size_t i = 0; i < zeilen.size(); ++i) {
            if (zeilen[i].grund.isEmpty())
                continue;
            m_tab->setCurrentIndex(0);
            // The editor on that row already holds the text as typed: it is shown, not written anew.
            if (m_editorZeile != int(i) + 1 || m_pic->isHidden()) {
                m_fgrUeberw->setRow(int(i) + 1);
                EditorPositionieren(0);
            }
            m_txtZahlbetrag->setFocus();
            m_txtZahlbetrag->deselect();
            m_txtZahlbetrag->end(false);
            break;
        }
        return false;
    }
    if (datei) {
        const QStringList ohne = Zahlungsempfaenger::OhneBetrag(zeilen);
        if (!ohne.isEmpty()
            && vb::MsgBox(Zahlungsempfaenger::OhneBetragFrage(ohne), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kSchritt)
                   != vb::vbYes)
            return false;
    }
    return true;
}

bool frmUeberweisung::monatPruefen(Liste liste)
{
    if (!Feldwert::Pruefen(m_txtMonat))
        return false;
    const int gelesen = m_gelesenerMonat[size_t(liste)];
    const int monat = int(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtMonat), m_txtMonat));
    if (monat == gelesen)
        return true;
    vb::MsgBox(Zahlungsempfaenger::AndererMonatText(gelesen, monat), vb::vbExclamation, kSchritt);
    m_tab->setCurrentIndex(0);
    m_txtMonat->setFocus();
    return false;
}

void frmUeberweisung::AlsBezahltVermerken(Liste liste)
{
    // The marks are stored for the month the field names and the list was read for: a month the
    // field refuses, or one the list was not read for, stores nothing.
    if (!monatPruefen(liste))
        return;
    // The slips' marking records what the slips printed last showed.
    if (liste == Liste::Ueberweisung && !druckGilt(Druck::Zahlscheine))
        return;
    // The marking closes the window: a bank line typed and not noted is asked about before.
    if (!EingabeGehenLassen(SchliessenBeschreibung()))
        return;
    vb::FlexGrid* g = liste == Liste::Bar ? m_fgrBar : m_fgrUeberw;
    std::vector<Zahlungsvermerke::Zeile> zeilen;
    for (int r = 1; r < g->Rows(); ++r)
        zeilen.push_back({g->RowData(r).toInt(), g->TextMatrix(r, 3), liste == Liste::Bar ? QString() : g->TextMatrix(r, 5)});
    const auto posten = Zahlungsvermerke::Bezahlte(zeilen, liste);
    Zahlungsvermerke::Ergebnis erg;
    const bool ok = basFehler::Abgesichert(kSchritt, [&] {
        erg = Zahlungsvermerke::Vermerken(gAbrechnungsjahr, m_gelesenerMonat[size_t(liste)], posten, m_offen);
    });
    if (!ok)
        return;
    if (erg.uebersprungen > 0)
        vb::MsgBox(Zahlungsvermerke::HinweisUebersprungen(erg.uebersprungen), vb::vbInformation);
    close();
}
