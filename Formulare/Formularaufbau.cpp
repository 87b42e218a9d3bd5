#include "Formulare/Formularaufbau.h"

#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/Umlautraum.h"
#include "Formulare/Feldwert.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/basLohnFormular.h"
#include "platform/FlexGrid.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace {

using vb::FlexGrid;

int px(double twips) { return FlexGrid::PixelAusTwips(twips); }

// Rows of a block, columns of a row and the window's edge: 6 pixels at 15 twips to a pixel.
constexpr int kAbstandTwips = 90;
constexpr int kRandTwips = 120;
// Where a typed field's own caption begins inside the field.
constexpr int kFeldBeschriftungTwips = 45;

void tagSetzen(QWidget* w, const QString& tag)
{
    if (auto* grid = qobject_cast<FlexGrid*>(w))
        grid->setTag(tag);
    else
        w->setProperty("Tag", tag);
}

// A layout string "display items#high-resolution placement#standard placement" places the control
// in twips when one of its placements is given (the window set-up reads them the same way).
bool platziert(const QString& tag)
{
    const QStringList teile = tag.split(u'#');
    return teile.size() >= 3 && (teile[1].size() > 2 || teile[2].size() > 2);
}

// A list (grid or scroll list) whose layout string has a high-resolution place but no standard one.
bool nurHochaufloesend(const QWidget* w, const QString& tag)
{
    const QStringList teile = tag.split(u'#');
    return (qobject_cast<const FlexGrid*>(w) || qobject_cast<const OrvScrollListe*>(w)) && teile.value(2).size() <= 2;
}

// The designed place: the standard placement "height<width<top<left<" (a grid's column widths
// follow after "+"); the size only with a height above 0.
void entwurfsplatz(QWidget* w, const QString& tag)
{
    QString platz = tag.split(u'#').value(2);
    if (const qsizetype plus = platz.indexOf(u'+'); plus >= 0)
        platz.truncate(plus);
    const QStringList werte = platz.split(u'<');
    const auto zahl = [&werte](int i) { return int(vb::CInt(vb::Val(werte.value(i)))); };
    if (zahl(0) > 0)
        w->resize(px(zahl(1)), px(zahl(0)));
    w->move(px(zahl(3)), px(zahl(2)));
}

// A caption label shows and hides with its control.
class BeschriftungFolgt : public QObject {
public:
    BeschriftungFolgt(QWidget* steuerelement, QLabel* beschriftung) : QObject(beschriftung), m_beschriftung(beschriftung)
    {
        steuerelement->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent)
            m_beschriftung->show();
        else if (e->type() == QEvent::HideToParent)
            m_beschriftung->hide();
        return false;
    }

private:
    QLabel* m_beschriftung;
};

// The scrolling area that holds a window's rows: it asks for the room its rows want (a plain
// scroll area asks for a fixed part of the screen), and lets the window become smaller than its
// rows, which then scroll, so that every window fits into the main window's area.
class Inhaltsrolle : public QScrollArea {
public:
    explicit Inhaltsrolle(QWidget* eltern, const QString& name = QStringLiteral("rolInhalt")) : QScrollArea(eltern)
    {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The rows' fields take the focus, never the area between them.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    }
};

// Any field that gets the focus, by Tab or by the program (a check that puts the focus into the
// field at fault, a page change), is scrolled into view in every scrolling area around it: the
// window's rows and a scrolling page alike.
void fokusImBlickHalten()
{
    static bool verbunden = false;
    if (verbunden || !qApp)
        return;
    verbunden = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* jetzt) {
        if (!jetzt)
            return;
        for (QWidget* w = jetzt->parentWidget(); w; w = w->parentWidget()) {
            auto* rolle = qobject_cast<QScrollArea*>(w);
            if (rolle && rolle->widget() && rolle->widget()->isAncestorOf(jetzt))
                rolle->ensureWidgetVisible(jetzt, 8, 8);
            if (w->isWindow())
                break;
        }
    });
}

// Keeps the bottom margin of the window's layout at the help pane's reserve, whatever size the
// window set-up, the main window's area or the user gives the window.
class HilfeboxAbstand : public QObject {
public:
    HilfeboxAbstand(QWidget* fenster, QLayout* layout) : QObject(fenster), m_fenster(fenster), m_layout(layout)
    {
        fenster->installEventFilter(this);
        anpassen();
    }
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (objekt == m_fenster && e->type() == QEvent::Resize)
            anpassen();
        return false;
    }
    void anpassen()
    {
        QMargins rand = m_layout->contentsMargins();
        const int reserve = OrvFormular::HilfeboxReserve(m_fenster);
        if (rand.bottom() != reserve) {
            rand.setBottom(reserve);
            m_layout->setContentsMargins(rand);
        }
    }

private:
    QWidget* m_fenster;
    QLayout* m_layout;
};

} // namespace

QString Arrayname(const QString& name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

// A block of rows: the window, a group or a tab page in a grid of column pairs (caption, control);
// or an open tab control, whose pages are the next blocks.
struct Formularaufbau::Block {
    explicit Block(QWidget* f) : flaeche(f) {}
    QWidget* flaeche = nullptr;
    QTabWidget* reiter = nullptr;  // the block of an open tab control
    bool seitenRollen = false;     // its pages scroll
    bool seite = false;            // a page of a tab control
    int zeileImEltern = -1;        // the block's row in the enclosing block (-1: placed)
    QGridLayout* raster = nullptr;
    int zeile = 0;
    int zeilen = 0;
    int spalte = 0;  // the caption column of the current column pair
    QHBoxLayout* knoepfe = nullptr;
    bool gestreckt = false;  // a row takes the extra height
    // Whether a column pair holds a list, a text pane or a group with one. Such a block stretches
    // no column: each starts from the width it asks for and the growing controls share the rest.
    // Stretched columns would start from their least width and cut a list's right columns while
    // the fields beside it have room to spare.
    std::set<int> breit;
    int spalteImEltern = 0;  // the block's column pair in the enclosing block
    // The captions of each column pair: fields (OrvTextBox) and caption labels.
    std::vector<std::pair<int, QWidget*>> beschriftet;
};

Formularaufbau::Formularaufbau(QWidget* fenster, const QString& name, const QString& titel, const QString& tag)
    : m_fenster(fenster)
{
    fenster->setObjectName(name);
    fenster->setWindowTitle(titel);
    if (!tag.isEmpty())
        fenster->setProperty("Tag", tag);
    m_bloecke.emplace_back(fenster);
    fokusImBlickHalten();
}

QGridLayout* Formularaufbau::Raster(const QWidget* fenster)
{
    const auto* rolle = fenster ? fenster->findChild<QScrollArea*>(QStringLiteral("rolInhalt"), Qt::FindDirectChildrenOnly) : nullptr;
    if (rolle && rolle->widget())
        return qobject_cast<QGridLayout*>(rolle->widget()->layout());
    return fenster ? qobject_cast<QGridLayout*>(fenster->layout()) : nullptr;
}

QSize Formularaufbau::Mindestgroesse(const QWidget* fenster)
{
    const QSize klein = fenster->minimumSizeHint().expandedTo(fenster->minimumSize());
    const auto* rolle = fenster->findChild<QScrollArea*>(QStringLiteral("rolInhalt"), Qt::FindDirectChildrenOnly);
    if (!rolle || !rolle->widget() || !fenster->layout())
        return klein;
    // The window's other rows and margins, and the rows of the scrolling area at their smallest.
    const QSize zeilen = rolle->widget()->minimumSizeHint();
    const QMargins rand = fenster->layout()->contentsMargins();
    const int hoehe = klein.height() - rolle->minimumSizeHint().height() + zeilen.height();
    const int breite = std::max(klein.width(), zeilen.width() + rand.left() + rand.right());
    return QSize(breite, std::max(klein.height(), hoehe));
}

Formularaufbau::~Formularaufbau() = default;

Formularaufbau::Block& Formularaufbau::block()
{
    return m_bloecke.back();
}

QGridLayout* Formularaufbau::raster(Block& b)
{
    if (!b.raster) {
        if (b.flaeche == m_fenster) {
            // The window's rows lie in a scrolling area above the help pane's reserve.
            auto* aussen = new QVBoxLayout(m_fenster);
            aussen->setContentsMargins(0, 0, 0, OrvFormular::HilfeboxReserve(m_fenster));
            aussen->setSpacing(px(kAbstandTwips));
            auto* rolle = new Inhaltsrolle(m_fenster);
            auto* inhalt = new QWidget;
            inhalt->setObjectName(QStringLiteral("fraInhalt"));
            rolle->setWidget(inhalt);
            aussen->addWidget(rolle);
            b.flaeche = inhalt;
            b.raster = new QGridLayout(inhalt);
            b.raster->setContentsMargins(px(kRandTwips), px(kRandTwips), px(kRandTwips), 0);
        } else {
            b.raster = new QGridLayout(b.flaeche);
        }
        b.raster->setHorizontalSpacing(px(kAbstandTwips));
        b.raster->setVerticalSpacing(px(kAbstandTwips));
    }
    return b.raster;
}

Formularaufbau::Block& Formularaufbau::zeilenblock()
{
    if (block().reiter)
        throw std::logic_error("Formularaufbau: the rows of a tab control belong on a page (Seite)");
    return block();
}

template <typename T>
T* Formularaufbau::anlegen(const QString& name)
{
    auto* w = new T(zeilenblock().flaeche);
    w->setObjectName(name);
    return w;
}

void Formularaufbau::zeile(QWidget* w, const QString& beschriftung, const Optionen& o, bool streckt)
{
    if (!o.tag.isEmpty())
        tagSetzen(w, o.tag);
    if (o.wert.isValid()) {
        if (auto* feld = qobject_cast<OrvTextBox*>(w))
            feld->setText(o.wert.toString());
        else if (auto* knopf = qobject_cast<QAbstractButton*>(w); knopf && knopf->isCheckable())
            knopf->setChecked(o.wert.toBool());
        else if (auto* auswahl = qobject_cast<QComboBox*>(w))
            auswahl->setCurrentIndex(o.wert.toInt());
        else if (auto* text = qobject_cast<QLabel*>(w))
            text->setText(o.wert.toString());
    }
    if (!o.aktiviert)
        w->setEnabled(false);
    if (!o.sichtbar)
        w->setVisible(false);
    if (!o.hinweis.isEmpty())
        if (auto* formular = qobject_cast<OrvFormular*>(m_fenster))
            formular->FeldHinweisSetzen(w, o.hinweis);

    Block& b = block();
    // A list whose layout string gives only the high-resolution place lies in its block's layout:
    // without a standard place it would lie at the block's corner beside the rows (the buttons
    // over its values, its rows cut); the list routines still read its column widths there.
    if (platziert(o.tag) && !nurHochaufloesend(w, o.tag)) {
        entwurfsplatz(w, o.tag);
        return;
    }
    QGridLayout* r = raster(b);
    if (qobject_cast<QPushButton*>(w)) {
        // Consecutive buttons: one row, at the right.
        if (!b.knoepfe) {
            b.knoepfe = new QHBoxLayout;
            b.knoepfe->addStretch();
            r->addLayout(b.knoepfe, b.zeile++, b.spalte, 1, 2);
        }
        b.knoepfe->addWidget(w);
    } else {
        b.knoepfe = nullptr;
        if (auto* feld = qobject_cast<OrvTextBox*>(w)) {
            r->addWidget(w, b.zeile, b.spalte, 1, 2);
            b.beschriftet.emplace_back(b.spalte, feld);
        } else if (beschriftung.isEmpty()) {
            r->addWidget(w, b.zeile, b.spalte, 1, 2);
        } else {
            auto* text = new QLabel(beschriftung, b.flaeche);
            text->setIndent(px(kFeldBeschriftungTwips));  // as far in as the caption of a field
            text->setBuddy(w);
            new BeschriftungFolgt(w, text);
            if (!o.sichtbar)
                text->hide();
            r->addWidget(text, b.zeile, b.spalte);
            r->addWidget(w, b.zeile, b.spalte + 1);
            b.beschriftet.emplace_back(b.spalte, text);
        }
        if (streckt) {
            r->setRowStretch(b.zeile, 1);
            b.gestreckt = true;
            b.breit.insert(b.spalte);
        }
        ++b.zeile;
    }
    b.zeilen = std::max(b.zeilen, b.zeile);
}

OrvTextBox* Formularaufbau::Feld(const QString& name, const QString& beschriftung, int format, int laenge,
                                 const Optionen& o)
{
    auto* feld = anlegen<OrvTextBox>(name);
    feld->setCaption(beschriftung);
    feld->setEingabeFormat(format);
    if (laenge > 0)
        feld->setMaxLength(laenge);
    zeile(feld, beschriftung, o);
    return feld;
}

QComboBox* Formularaufbau::Auswahl(const QString& name, const QString& beschriftung, const QStringList& eintraege,
                                   const Optionen& o)
{
    auto* auswahl = anlegen<QComboBox>(name);
    auswahl->addItems(eintraege);
    zeile(auswahl, beschriftung, o);
    return auswahl;
}

QCheckBox* Formularaufbau::Kontrollkaestchen(const QString& name, const QString& beschriftung, const Optionen& o)
{
    auto* kaestchen = anlegen<QCheckBox>(name);
    kaestchen->setText(beschriftung);
    zeile(kaestchen, QString(), o);
    return kaestchen;
}

QRadioButton* Formularaufbau::Optionsfeld(const QString& name, const QString& beschriftung, const Optionen& o)
{
    auto* option = anlegen<QRadioButton>(name);
    option->setText(beschriftung);
    Feldwert::OptionMerken(option);
    zeile(option, QString(), o);
    return option;
}

QLabel* Formularaufbau::Bezeichnung(const QString& name, const QString& text, const Optionen& o)
{
    auto* bezeichnung = anlegen<QLabel>(name);
    bezeichnung->setText(text);
    zeile(bezeichnung, QString(), o);
    return bezeichnung;
}

namespace {
// A column is at least as wide as its head: widths given in twips were measured on another font,
// and a head cut to "ZE" or "Eintr" leaves the user guessing what the column holds. A hidden
// column (width 0) stays hidden.
// The width is stored widened (ColWidth gives it back so), the grid's own measure of its head.
double kopfbreite(const FlexGrid* grid, int spalte, const Formularaufbau::Spalte& s)
{
    if (s.breite <= 0 || s.titel.isEmpty())
        return s.breite;
    return std::max(double(s.breite), FlexGrid::TwipsAusPixel(grid->Kopfbreite(spalte)));
}
} // namespace

vb::FlexGrid* Formularaufbau::Gitter(const QString& name, const std::vector<Spalte>& spalten, const Optionen& o)
{
    auto* grid = anlegen<FlexGrid>(name);
    grid->setCols(int(spalten.size()));
    for (int c = 0; c < int(spalten.size()); ++c) {
        if (!spalten[size_t(c)].titel.isEmpty())
            grid->setTextMatrix(0, c, spalten[size_t(c)].titel);
        if (spalten[size_t(c)].breite >= 0)
            grid->setColWidth(c, kopfbreite(grid, c, spalten[size_t(c)]));
    }
    zeile(grid, QString(), o, true);
    return grid;
}

OrvScrollListe* Formularaufbau::Scrollliste(const QString& name, const std::vector<Spalte>& spalten, const Optionen& o)
{
    auto* liste = anlegen<OrvScrollListe>(name);
    liste->setCols(int(spalten.size()));
    for (int c = 0; c < int(spalten.size()); ++c) {
        liste->setAktuelleSpalte(c);
        liste->setCaption(spalten[size_t(c)].titel);
        if (spalten[size_t(c)].breite >= 0)
            liste->setSpaltenbreite(spalten[size_t(c)].breite);
    }
    liste->setAktuelleSpalte(0);
    zeile(liste, QString(), o, true);
    return liste;
}

QPushButton* Formularaufbau::Knopf(const QString& name, const QString& beschriftung, const Optionen& o)
{
    auto* knopf = anlegen<QPushButton>(name);
    knopf->setText(beschriftung);
    zeile(knopf, QString(), o);
    return knopf;
}

void Formularaufbau::einfuegen(QWidget* w, const QString& name, const QString& beschriftung, const Optionen& o)
{
    // A widget that joins a window from outside goes to the end of its tab order, with all its
    // parts: a control the window made before its rows takes the place of its row this way.
    if (w->window() == m_fenster)
        w->setParent(nullptr);
    w->setParent(zeilenblock().flaeche);
    w->setObjectName(name);
    // A text pane (a note, a letter) takes the extra height as a grid does.
    zeile(w, beschriftung, o, o.streckt || qobject_cast<QTextEdit*>(w) != nullptr);
}

QGroupBox* Formularaufbau::Gruppe(const QString& name, const QString& beschriftung, const Optionen& o)
{
    auto* gruppe = anlegen<QGroupBox>(name);
    gruppe->setTitle(beschriftung);
    zeile(gruppe, QString(), o);
    Block neu(gruppe);
    neu.zeileImEltern = platziert(o.tag) ? -1 : block().zeile - 1;
    neu.spalteImEltern = block().spalte;
    m_bloecke.push_back(neu);
    raster(block());
    return gruppe;
}

QTabWidget* Formularaufbau::Reiter(const QString& name, const Optionen& o, bool seitenRollen)
{
    auto* reiter = anlegen<QTabWidget>(name);
    zeile(reiter, QString(), o, true);
    Block neu(reiter);
    neu.reiter = reiter;
    neu.seitenRollen = seitenRollen;
    m_bloecke.push_back(neu);
    return reiter;
}

QWidget* Formularaufbau::Seite(const QString& beschriftung)
{
    if (block().seite) {
        blockAbschliessen(block());
        m_bloecke.pop_back();
    }
    QTabWidget* reiter = block().reiter;
    if (!reiter)
        throw std::logic_error("Formularaufbau: a page (Seite) belongs to an open tab control (Reiter)");
    QWidget* seite = nullptr;
    if (block().seitenRollen) {
        // The page asks for the room its rows want (its lists' columns whole), as the window's rows do.
        auto* rolle = new Inhaltsrolle(reiter, QStringLiteral("rolSeite"));
        seite = new QWidget;
        rolle->setWidget(seite);
        reiter->addTab(rolle, beschriftung);
    } else {
        seite = new QWidget(reiter);
        reiter->addTab(seite, beschriftung);
    }
    Block neu(seite);
    neu.seite = true;
    m_bloecke.push_back(neu);
    raster(block());
    return seite;
}

void Formularaufbau::Ende()
{
    if (m_bloecke.size() > 1 && block().seite) {
        blockAbschliessen(block());
        m_bloecke.pop_back();
    }
    if (m_bloecke.size() <= 1)
        return;
    const Block b = block();
    blockAbschliessen(block());
    m_bloecke.pop_back();
    // A group that holds a grid takes the extra height of its own block.
    if (b.gestreckt && b.zeileImEltern >= 0 && block().raster) {
        block().raster->setRowStretch(b.zeileImEltern, 1);
        block().gestreckt = true;
        block().breit.insert(b.spalteImEltern);
    }
}

void Formularaufbau::NaechsteSpalte()
{
    block().spalte += 2;
    block().zeile = 0;
    block().knoepfe = nullptr;
}

void Formularaufbau::blockAbschliessen(Block& b)
{
    if (!b.raster)
        return;
    // The text boxes of the fields of a column pair start where the controls of its other rows do.
    const int abstand = b.raster->horizontalSpacing();
    std::map<int, int> links;
    const auto feldMitBeschriftung = [](QWidget* w) {
        auto* feld = qobject_cast<OrvTextBox*>(w);
        return feld && !feld->Caption().trimmed().isEmpty() ? feld : nullptr;
    };
    for (const auto& [spalte, w] : b.beschriftet) {
        int breite = w->sizeHint().width() + abstand;
        if (qobject_cast<OrvTextBox*>(w)) {
            OrvTextBox* feld = feldMitBeschriftung(w);
            if (!feld)
                continue;
            breite = feld->Label1()->sizeHint().width() + QFontMetrics(feld->font()).horizontalAdvance(QStringLiteral("   "));
        }
        links[spalte] = std::max(links[spalte], breite);
    }
    for (const auto& [spalte, w] : b.beschriftet)
        if (OrvTextBox* feld = feldMitBeschriftung(w))
            feld->setTextfeldLeft(QString::number(links[spalte] * FlexGrid::TwipsProPixel));
    for (const auto& [spalte, breite] : links)
        b.raster->setColumnMinimumWidth(spalte, breite - abstand);
    if (b.breit.empty())
        for (int spalte = 1; spalte <= b.spalte + 1; spalte += 2)
            b.raster->setColumnStretch(spalte, 1);
    // Without a grid the rows keep to the top.
    if (!b.gestreckt)
        b.raster->setRowStretch(b.zeilen, 1);
}

QTextEdit* Formularaufbau::Hilfebox()
{
    return OrvFormular::HilfeboxAnlegen(m_fenster);
}

void Formularaufbau::Fertig()
{
    while (m_bloecke.size() > 1)
        Ende();
    Block& fenster = block();
    blockAbschliessen(fenster);

    // Every caption keeps the dots of its capital umlauts (a typed field's caption sees to its own).
    for (QLabel* beschriftung : m_fenster->findChildren<QLabel*>())
        if (!qobject_cast<OrvTextBox*>(beschriftung->parentWidget()) && beschriftung->pixmap().isNull())
            UmlautRaumGeben(beschriftung);
    QLayout* aussen = fenster.raster ? m_fenster->layout() : nullptr;
    if (aussen) {
        // Controls placed before the first row lie over the scrolling area, not under it.
        if (auto* rolle = m_fenster->findChild<QScrollArea*>(QStringLiteral("rolInhalt"), Qt::FindDirectChildrenOnly))
            rolle->lower();
        // The window's own buttons at the end of its rows stay in view below the scrolling area.
        auto* unten = qobject_cast<QVBoxLayout*>(aussen);
        if (fenster.knoepfe && fenster.spalte == 0 && fenster.zeile == fenster.zeilen && unten) {
            fenster.raster->removeItem(fenster.knoepfe);
            fenster.knoepfe->setParent(nullptr);
            fenster.knoepfe->setContentsMargins(px(kRandTwips), 0, px(kRandTwips), 0);
            unten->addLayout(fenster.knoepfe);
            fenster.knoepfe = nullptr;
        }
    }
    // A window laid out by Qt takes the size its rows ask for, unless its layout string gives one.
    if (aussen) {
        fenster.raster->activate();
        aussen->activate();
        m_fenster->resize(m_fenster->sizeHint().expandedTo(m_fenster->minimumSize()));
    }
    if (auto* formular = qobject_cast<OrvFormular*>(m_fenster))
        formular->Einrichten();
    else
        basLohn::FormularEinrichten(m_fenster);
    if (aussen)
        new HilfeboxAbstand(m_fenster, aussen);
}

void Formularaufbau::ZweiteSpalteFuerSich(QWidget* block)
{
    auto* raster = qobject_cast<QGridLayout*>(block->layout());
    if (!raster)
        return;
    struct Platz {
        QLayoutItem* element;
        int zeile, spalte, zeilen, spalten;
    };
    std::vector<Platz> rechts;
    for (int i = raster->count() - 1; i >= 0; --i) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        if (spalte >= 2)
            rechts.push_back({raster->takeAt(i), zeile, spalte - 2, zeilen, spalten});
    }
    if (rechts.empty())
        return;
    auto* eigene = new QGridLayout;
    eigene->setContentsMargins(0, 0, 0, 0);
    eigene->setHorizontalSpacing(raster->horizontalSpacing());
    eigene->setVerticalSpacing(raster->verticalSpacing());
    eigene->setColumnMinimumWidth(0, raster->columnMinimumWidth(2));
    raster->setColumnMinimumWidth(2, 0);
    bool listeRechts = false;
    int ende = 0;
    for (auto it = rechts.rbegin(); it != rechts.rend(); ++it) {
        eigene->addItem(it->element, it->zeile, it->spalte, it->zeilen, it->spalten);
        ende = std::max(ende, it->zeile + it->zeilen);
        if (qobject_cast<vb::FlexGrid*>(it->element->widget())) {
            eigene->setRowStretch(it->zeile, 1);  // the list takes the column's spare height
            listeRechts = true;
        }
    }
    if (!listeRechts)
        eigene->setRowStretch(ende, 1);  // the rows keep to the top
    // The first column's rows: a list among them keeps its stretch; otherwise they keep to the top
    // and the column beside them takes the height.
    int zeilen = 0;
    bool listeLinks = false;
    for (int i = 0; i < raster->count(); ++i) {
        int zeile = 0, spalte = 0, hoehe = 0, breite = 0;
        raster->getItemPosition(i, &zeile, &spalte, &hoehe, &breite);
        zeilen = std::max(zeilen, zeile + hoehe);
        listeLinks = listeLinks || qobject_cast<vb::FlexGrid*>(raster->itemAt(i)->widget());
    }
    if (!listeLinks) {
        for (int r = 0; r < raster->rowCount(); ++r)
            raster->setRowStretch(r, 0);
        raster->setRowStretch(zeilen, 1);
    }
    raster->addLayout(eigene, 0, 2, -1, 2);
}

void Formularaufbau::SpaltenNachKopfUndZellen(vb::FlexGrid* liste)
{
    // The blanks that pad a head in the format string set a width for another font; the head
    // itself is the text.
    for (int r = 0; r < std::min(liste->FixedRows(), liste->Rows()); ++r)
        for (int c = 0; c < liste->Cols(); ++c)
            if (const QString kopf = liste->TextMatrix(r, c); kopf != kopf.trimmed())
                liste->setTextMatrix(r, c, kopf.trimmed());
    for (int c = 0; c < liste->Cols(); ++c)
        if (liste->ColWidth(c) > 0)
            liste->setColWidth(c, FlexGrid::TwipsProPixel);
}

void Formularaufbau::StrecktAllein(QWidget* steuerelement)
{
    auto* raster = steuerelement->parentWidget() ? qobject_cast<QGridLayout*>(steuerelement->parentWidget()->layout()) : nullptr;
    const int i = raster ? raster->indexOf(steuerelement) : -1;
    if (i < 0)
        return;
    int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
    raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
    for (int c = 0; c < raster->columnCount(); ++c)
        raster->setColumnStretch(c, c >= spalte && c < spalte + spalten ? 1 : 0);
}
