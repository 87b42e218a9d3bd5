#include "app/frmInhalt.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/HauptmenueNamen.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Schriftzuordnung.h"
#include "platform/vb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kTwips = vb::FlexGrid::TwipsProPixel;
const QColor kFensterfarbe(0xE0, 0xE0, 0xE0);  // &H00E0E0E0
const QColor kLila(0x80, 0x00, 0x80);          // &H800080

// The stored picture: 100 x 50 mm.
constexpr int kBildBreiteHimetric = 10000;
constexpr int kBildHoeheHimetric = 5000;

frmInhalt*& einziges()
{
    static frmInhalt* f = nullptr;
    return f;
}

int px(double twips)
{
    return vb::FlexGrid::PixelAusTwips(twips);
}

QString schluessel(const QString& feld, int index)
{
    return feld + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QFont arial(int groesse)
{
    QFont f(druck::SchriftFamilie(QStringLiteral("Arial")));
    f.setStyleHint(QFont::SansSerif);
    // Points at the layout's 15 twips per pixel: 20 twips to the point.
    f.setPixelSize(std::max(1, int(std::lround(groesse * 20.0 / kTwips))));
    return f;
}

// The displays on the toolbar: caption and value within the layout's field widths, in the 8-point
// font the layout was made for.
QFont anzeigeSchrift()
{
    return arial(8);
}

// Disabled, as a display only, in the grey of the system's disabled text, which stays legible.
void alsAnzeige(QWidget* feld)
{
    QPalette farben = feld->palette();
    for (QPalette::ColorRole rolle : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        farben.setColor(QPalette::Disabled, rolle, QColor(109, 109, 109));
    feld->setPalette(farben);
    feld->setFont(anzeigeSchrift());
    feld->setEnabled(false);
}

// The small pictures of the toolbar places, drawn here.
QIcon symbol(int platz)
{
    QPixmap bild(24, 24);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen rand(QColor(40, 40, 40), 1.2);
    p.setPen(rand);
    switch (platz) {
    case Hauptmenue::Werkzeugleiste::Anmelden: {  // login: a key
        p.setBrush(QColor(230, 180, 40));
        p.drawEllipse(QRectF(2.5, 7.5, 9, 9));
        p.drawRect(QRectF(11, 10.5, 11, 3));
        p.drawRect(QRectF(17, 13.5, 2, 3));
        p.drawRect(QRectF(20, 13.5, 2, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(5, 10, 4, 4));
        break;
    }
    case Hauptmenue::Werkzeugleiste::DatenSichern: {  // backup: a disk
        p.setBrush(QColor(60, 90, 170));
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 3.5, 9, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    }
    case Hauptmenue::Werkzeugleiste::Firmenstammdaten: {  // firm data: a building
        p.setBrush(QColor(190, 120, 80));
        p.drawRect(QRectF(4.5, 6.5, 15, 15));
        p.setBrush(QColor(220, 235, 255));
        for (int r = 0; r < 3; ++r)
            for (int s = 0; s < 3; ++s)
                p.drawRect(QRectF(6.5 + s * 4.5, 8.5 + r * 4, 2.5, 2.5));
        p.setBrush(QColor(120, 70, 40));
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(12, 2), QPointF(21, 7)}));
        break;
    }
    case Hauptmenue::Werkzeugleiste::Dienstnehmerstammdaten: {  // employees: a person on a card
        p.setBrush(QColor(250, 245, 220));
        p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 2, 2);
        p.setBrush(QColor(70, 110, 180));
        p.drawEllipse(QRectF(5.5, 7, 6, 6));
        QPainterPath koerper;
        koerper.moveTo(4.5, 18.5);
        koerper.cubicTo(4.5, 12.5, 12.5, 12.5, 12.5, 18.5);
        koerper.closeSubpath();
        p.drawPath(koerper);
        p.drawLine(QPointF(14, 9), QPointF(19.5, 9));
        p.drawLine(QPointF(14, 12.5), QPointF(19.5, 12.5));
        p.drawLine(QPointF(14, 16), QPointF(18, 16));
        break;
    }
    case Hauptmenue::Werkzeugleiste::Abrechnen: {  // payroll: a slip with the euro sign
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 2.5, 15, 19));
        p.setPen(QPen(QColor(0, 120, 0), 1.6));
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(4.5, 2.5, 15, 19), Qt::AlignCenter, QString(QChar(0x20AC)));
        break;
    }
    case Hauptmenue::Werkzeugleiste::Krankenkasse: {  // notifications to the health insurer: a letter with an arrow
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 6.5, 15, 11));
        p.drawLine(QPointF(1.5, 6.5), QPointF(9, 12.5));
        p.drawLine(QPointF(16.5, 6.5), QPointF(9, 12.5));
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawLine(QPointF(15, 19), QPointF(22, 19));
        p.drawLine(QPointF(19, 16), QPointF(22, 19));
        p.drawLine(QPointF(19, 22), QPointF(22, 19));
        break;
    }
    case Hauptmenue::Werkzeugleiste::Programmbeschreibung: {  // program description: a question mark
        p.setBrush(QColor(40, 100, 190));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default:
        break;
    }
    p.end();
    return QIcon(bild);
}

} // namespace

// ---- The background picture

int TextHoeheTwips(int groesse)
{
    return QFontMetrics(arial(groesse)).height() * kTwips;
}

int TextBreiteTwips(const QString& text, int groesse)
{
    return QFontMetrics(arial(groesse)).horizontalAdvance(text) * kTwips;
}

QSize GespeichertesBildHimetric()
{
    return {kBildBreiteHimetric, kBildHoeheHimetric};
}

const QPixmap& GespeichertesBild()
{
    // The program's name in a framed box, drawn once in twice the size it is shown at most.
    static const QPixmap bild = [] {
        QPixmap b(800, 400);
        b.fill(Qt::transparent);
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(QPen(QColor(150, 150, 160), 6));
        p.setBrush(QColor(0xEC, 0xEC, 0xEC));
        p.drawRoundedRect(QRectF(8, 8, 784, 384), 30, 30);
        p.setPen(QPen(QColor(185, 185, 195), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(26, 26, 748, 348), 20, 20);
        QFont f(druck::SchriftFamilie(QStringLiteral("Arial")));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(150);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(120, 120, 135));
        p.drawText(QRectF(0, 40, 800, 230), Qt::AlignCenter, QStringLiteral("Orv-Lohn"));
        f.setPixelSize(40);
        f.setBold(false);
        p.setFont(f);
        p.setPen(QColor(140, 140, 150));
        p.drawText(QRectF(0, 250, 800, 80), Qt::AlignCenter, QStringLiteral("Lohnverrechnung"));
        p.end();
        return b;
    }();
    return bild;
}

QRect BildRechteck(int breite, int hoehe)
{
    const double faktor = gHoheAufloesung == -1 ? 0.6 : 0.5;
    const int b = int(std::lround(kBildBreiteHimetric * faktor));
    const int h = int(std::lround(kBildHoeheHimetric * faktor));
    return QRect(breite / 2 - b / 2, hoehe / 2 - h / 2, b, h);
}

std::vector<Hintergrundzeile> Hintergrundtexte(int breite, int hoehe, int textHoeheX, const Textbreite& textBreite)
{
    std::vector<Hintergrundzeile> zeilen;
    if (hoehe <= 5000)
        return zeilen;
    const int firma = gBetrieb == 0 ? 21 : gBetrieb;
    const auto name = [](const auto& tabelle, int index) {
        return index >= 0 && index < int(tabelle.size()) ? tabelle[size_t(index)] : QString();
    };

    zeilen.push_back({gInKopie ? QStringLiteral("Kopie der Lohnverrechnung!")
                               : QStringLiteral("Jahr: ") + QString::number(gAbrechnungsjahr),
                      300, 440, 18, kLila});

    const int x0 = breite - 5800;
    const int y0 = 3 * textHoeheX;
    // Only a folder database that is open is named: after a refused start or opening the name
    // would point at a file nobody works in, or at none.
    const bool offen = !gDateipraefix.isEmpty() && gOrdner > 0 && !basOrdnerOeffnen::OrdnerGesperrt();
    zeilen.push_back({QStringLiteral("Datenbank:  ")
                          + (offen ? basLohnverrechnungLesen::OrdnerVerzeichnis() + gDateipraefix + QString::number(gOrdner)
                                         + QStringLiteral(".mdb")
                                   : QStringLiteral("nicht geöffnet")),
                      x0, y0, 9, kLila});
    zeilen.push_back({QStringLiteral("Name:            ") + name(gFirmenname, firma), x0, y0 + 200, 9, kLila});
    zeilen.push_back({QStringLiteral("Benutzer:      ") + QString::number(gBenutzer) + QStringLiteral(", ")
                          + name(gBenutzerName, gBenutzer),
                      x0, y0 + 500, 9, kLila});
    if (!gLaufwerke[1].isEmpty())
        zeilen.push_back({QStringLiteral("Freier Festplattenspeicher: ") + QString::number(gFestplatteFreiMB) + QStringLiteral(" MB"),
                          x0, y0 + 700, 9, kLila});
    if (textBreite) {
        constexpr int kRand = 150;
        int breitest = 0;
        for (size_t i = 1; i < zeilen.size(); ++i)
            breitest = std::max(breitest, textBreite(zeilen[i].text, zeilen[i].groesse));
        const int links = std::max(0, std::min(x0, breite - breitest - kRand));
        for (size_t i = 1; i < zeilen.size(); ++i)
            zeilen[i].x = links;
    }
    return zeilen;
}

QPixmap HintergrundZeichnen(int breite, int hoehe)
{
    QPixmap flaeche(std::max(1, px(breite)), std::max(1, px(hoehe)));
    flaeche.fill(kFensterfarbe);
    QPainter p(&flaeche);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect bild = BildRechteck(breite, hoehe);
    p.drawPixmap(QRect(px(bild.x()), px(bild.y()), px(bild.width()), px(bild.height())), GespeichertesBild());
    for (const Hintergrundzeile& z : Hintergrundtexte(breite, hoehe, TextHoeheTwips(9), &TextBreiteTwips)) {
        p.setFont(arial(z.groesse));
        p.setPen(z.farbe);
        p.drawText(QRect(px(z.x), px(z.y), 4000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, z.text);
    }
    p.end();
    return flaeche;
}

// ---- The size the main window starts with

Startgeometrie StartgeometrieBestimmen(const QRect& verfuegbar, const QString& gespeichert)
{
    const QStringList teile = gespeichert.split(u',');
    if (teile.size() == 5) {
        bool ok[5] = {};
        int wert[5] = {};
        for (int i = 0; i < 5; ++i)
            wert[i] = teile[i].trimmed().toInt(&ok[i]);
        const QRect r(wert[0], wert[1], wert[2], wert[3]);
        if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && r.width() > 0 && r.height() > 0
            && r.intersects(verfuegbar)) {
            // Cut to the area, then moved inside it.
            QRect innen(r.topLeft(), r.size().boundedTo(verfuegbar.size()));
            innen.moveLeft(std::clamp(innen.left(), verfuegbar.left(), verfuegbar.right() - innen.width() + 1));
            innen.moveTop(std::clamp(innen.top(), verfuegbar.top(), verfuegbar.bottom() - innen.height() + 1));
            return {innen, wert[4] != 0};
        }
    }
    if (verfuegbar.width() < 1280 || verfuegbar.height() < 960)
        return {verfuegbar, true};
    QRect r(0, 0, std::max(1024, verfuegbar.width() * 4 / 5), std::max(720, verfuegbar.height() * 4 / 5));
    r.moveCenter(verfuegbar.center());
    return {r, false};
}

QString StartgeometrieText(const QRect& rechteck, bool maximiert)
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(rechteck.x())
        .arg(rechteck.y())
        .arg(rechteck.width())
        .arg(rechteck.height())
        .arg(maximiert ? 1 : 0);
}

namespace {
const QString kEinstellungAnwendung = QStringLiteral("Orv");
const QString kEinstellungHauptfenster = QStringLiteral("Hauptfenster");
} // namespace

// ---- The window

namespace {

// The menu's keys win over a text box's own editing keys: Ctrl+Z is "&Zeiten, Lohnarten und
// Ansprüche", not the field's undo, Ctrl+U "Löhne und Gehälter &überweisen", not the line's
// deletion. A text box claims such a key before the shortcuts are tried (ShortcutOverride); for a
// key that is an enabled entry of the main window's menus the claim is withdrawn, so the entry runs.
// The rich-text panes keep their formatting keys (their own filter claims them, and they are no
// one-line fields or notes).
class Menuetasten : public QObject {
public:
    explicit Menuetasten(frmInhalt* haupt) : QObject(haupt), m_haupt(haupt) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride)
            return false;
        auto* feld = qobject_cast<QWidget*>(objekt);
        if (!feld || !(qobject_cast<QLineEdit*>(feld) || qobject_cast<QPlainTextEdit*>(feld)) || feld->window() != m_haupt)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !(k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35))
            return false;
        const QKeySequence taste(k->keyCombination());
        for (QAction* a : m_haupt->findChildren<QAction*>())
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == taste) {
                e->ignore();
                return true;
            }
        return false;
    }

private:
    frmInhalt* m_haupt;
};

} // namespace

frmInhalt::frmInhalt(QWidget* eltern) : QMainWindow(eltern)
{
    new Menuetasten(this);
    setObjectName(QStringLiteral("frmInhalt"));
    setWindowTitle(QStringLiteral("Orv-Lohn"));
    resize(1024, 720);
    // The menu bar and the toolbar cannot be hidden.
    setContextMenuPolicy(Qt::NoContextMenu);

    m_bereich = new QMdiArea(this);
    m_bereich->setObjectName(QStringLiteral("mdiBereich"));
    m_bereich->setBackground(kFensterfarbe);
    m_bereich->viewport()->installEventFilter(this);
    setCentralWidget(m_bereich);
    Fensterverwaltung::HauptbereichSetzen(m_bereich);

    menuesAufbauen();
    werkzeugleisteAufbauen();

    // The status line names the file the PDF device wrote last, for as long as the next print.
    m_lblPdfDatei = new QLabel(this);
    m_lblPdfDatei->setObjectName(QStringLiteral("lblPdfDatei"));
    m_lblPdfDatei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->setObjectName(QStringLiteral("staStatus"));
    statusBar()->addWidget(m_lblPdfDatei, 1);
    OrvDrucker::PdfGeschriebenMelden([this](const QString& datei) {
        m_lblPdfDatei->setText(datei.isEmpty() ? QString()
                                               : QStringLiteral("PDF-Datei geschrieben: ") + QDir::toNativeSeparators(datei));
    });

    // Alt+F4 ends the program as the entry "Orv-&Lohn beenden     Alt/F4" does, also where no
    // window manager turns the key into a close request (the entry names the key in its caption,
    // so the key is not shown a second time beside it).
    auto* altF4 = new QAction(this);
    altF4->setObjectName(QStringLiteral("tasteAltF4"));
    altF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    altF4->setShortcutContext(Qt::WindowShortcut);
    addAction(altF4);
    connect(altF4, &QAction::triggered, this, [] { Hauptmenue::MenueGewaehlt(Hauptmenue::kAblage, Hauptmenue::Ablage::Beenden); });

    Hauptmenue::SpeicherWarnungZuruecksetzen();
    Hauptmenue::HakenSetzen({[this](const Hauptmenue::Zustand& z) { ZustandAnwenden(z); }, [this] { Hintergrundbild(); },
                             [this] { close(); }});
    basOrdnerOeffnen::HauptfensterAktualisierenSetzen([this] { NachOrdnerOeffnen(); });
    basOrdnerOeffnen::FirmenfensterZeigenSetzen([] {
        if (Fensterverwaltung::Vorhanden(QStringLiteral("frmFirmenstammdaten")))
            Fensterverwaltung::Zeigen(QStringLiteral("frmFirmenstammdaten"));
    });
    basOrdnerOeffnen::AnpassungsanzeigeSetzen([]() -> basDatenbanken::Anpassungsfortschritt {
        // No cancel: a cut-off upgrade goes on at the next opening, but the folder cannot be used
        // before it is complete. A modal progress window handles the events itself at each value.
        auto anzeige = std::make_shared<QProgressDialog>(QString::fromUtf8(basOrdnerOeffnen::kAnpassungText), QString(), 0, 0);
        anzeige->setObjectName(QStringLiteral("prgAnpassung"));
        anzeige->setWindowTitle(QStringLiteral("Orv-Lohn"));
        anzeige->setWindowModality(Qt::ApplicationModal);
        anzeige->setCancelButton(nullptr);
        anzeige->setAutoClose(false);
        anzeige->setAutoReset(false);
        anzeige->setMinimumDuration(0);
        anzeige->setMinimumWidth(360);
        anzeige->show();
        anzeige->setValue(0);
        return [anzeige](qint64 erledigt, qint64 gesamt) {
            // Counted in thousandths: the rows of a step can pass the range of the bar.
            anzeige->setMaximum(gesamt > 0 ? 1000 : 0);
            anzeige->setValue(gesamt > 0 ? static_cast<int>(erledigt * 1000 / gesamt) : 0);
        };
    });
}

frmInhalt::~frmInhalt()
{
    m_endet = true;
    OrvDrucker::PdfGeschriebenMelden({});
    Hauptmenue::HakenSetzen({});
    basOrdnerOeffnen::HauptfensterAktualisierenSetzen({});
    basOrdnerOeffnen::FirmenfensterZeigenSetzen({});
    basOrdnerOeffnen::AnpassungsanzeigeSetzen({});
    Fensterverwaltung::AlleEntladen();
    if (Fensterverwaltung::Hauptbereich() == m_bereich)
        Fensterverwaltung::HauptbereichSetzen(nullptr);
    if (einziges() == this)
        einziges() = nullptr;
}

frmInhalt* frmInhalt::zeigen(bool startgroesse)
{
    const bool neu = !einziges();
    if (neu)
        einziges() = new frmInhalt;
    frmInhalt* f = einziges();
    if (neu && startgroesse) {
        f->m_platzMerken = true;
        QString gespeichert;
        try {
            gespeichert = Einstellungsspeicher::GetSetting(kEinstellungAnwendung, gRegistryAbschnitt, kEinstellungHauptfenster);
        } catch (const std::exception&) {
            // An unreadable setting: the size the screen allows.
        }
        QScreen* bildschirm = f->screen() ? f->screen() : QGuiApplication::primaryScreen();
        if (bildschirm) {
            const Startgeometrie g = StartgeometrieBestimmen(bildschirm->availableGeometry(), gespeichert);
            f->setGeometry(g.rechteck);
            if (g.maximiert) {
                f->showMaximized();
                f->activateWindow();
                return f;
            }
        }
    }
    f->show();
    f->activateWindow();
    return f;
}

QString frmInhalt::PdfDateiText() const
{
    return m_lblPdfDatei ? m_lblPdfDatei->text() : QString();
}

void frmInhalt::platzSpeichern()
{
    if (!m_platzMerken)
        return;
    // The place is a convenience: a setting that cannot be written is no reason to keep the
    // program from ending.
    try {
        Einstellungsspeicher::SaveSetting(kEinstellungAnwendung, gRegistryAbschnitt, kEinstellungHauptfenster,
                                          StartgeometrieText(normalGeometry(), isMaximized()));
    } catch (const std::exception&) {
    }
}

frmInhalt* frmInhalt::instanz()
{
    return einziges();
}

void frmInhalt::schliessen()
{
    if (!einziges())
        return;
    basStart::StationAbmelden();
    delete einziges();
}

QAction* frmInhalt::anmelden(QAction* aktion, const QString& feld, int index, const QString& fenster)
{
    aktion->setObjectName(schluessel(feld, index));
    aktion->setProperty("fenster", fenster);
    aktion->setProperty("gewuenscht", true);
    if (feld == Hauptmenue::kTlb)
        aktion->setProperty("platz", index);
    m_aktionen.insert(schluessel(feld, index), aktion);
    wirksamSetzen(aktion);
    return aktion;
}

void frmInhalt::wirksamSetzen(QAction* aktion)
{
    // An entry that opens one of several windows ("a|b") is usable as soon as one of them exists.
    const QString fenster = aktion->property("fenster").toString();
    bool vorhanden = fenster.isEmpty();
    for (const QString& name : fenster.split(u'|', Qt::SkipEmptyParts))
        vorhanden = vorhanden || Fensterverwaltung::Vorhanden(name);
    // A toolbar place is usable only where its menu entry is: it looks as it reacts.
    const QVariant platz = aktion->property("platz");
    const bool erreichbar = !platz.isValid() || Hauptmenue::SchaltflaecheErreichbar(platz.toInt());
    aktion->setEnabled(aktion->property("gewuenscht").toBool() && vorhanden && erreichbar);
}

void frmInhalt::menuesAufbauen()
{
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("mnuLeiste"));
    QMap<int, QMenu*> koepfe;
    QMenu* arbeitsverzeichnisse = nullptr;
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege()) {
        if (e.feld == Hauptmenue::kMain) {
            QMenu* menue = leiste->addMenu(e.beschriftung);
            menue->setObjectName(QStringLiteral("mnuMenue%1").arg(e.index));
            koepfe.insert(e.index, menue);
            anmelden(menue->menuAction(), e.feld, e.index, e.fenster)->setVisible(e.sichtbar);
            continue;
        }
        QMenu* menue = e.feld == Hauptmenue::kArbeitsverzeichnis ? arbeitsverzeichnisse
                                                                          : koepfe.value(Hauptmenue::KopfIndex(e.feld));
        if (!menue)
            continue;
        if (e.trennerDavor)
            menue->addSeparator();
        QAction* aktion = nullptr;
        if (e.feld == Hauptmenue::kAblage && e.index == Hauptmenue::Ablage::Arbeitsverzeichnis) {
            arbeitsverzeichnisse = menue->addMenu(e.beschriftung);
            arbeitsverzeichnisse->setObjectName(QStringLiteral("mnuArbeitsverzeichnisMenue"));
            aktion = arbeitsverzeichnisse->menuAction();
        } else {
            aktion = menue->addAction(e.beschriftung);
            if (!e.kurztaste.isEmpty())
                aktion->setShortcut(QKeySequence(e.kurztaste));
            const QString feld = e.feld;
            const int index = e.index;
            connect(aktion, &QAction::triggered, this, [feld, index] { Hauptmenue::MenueGewaehlt(feld, index); });
        }
        anmelden(aktion, e.feld, e.index, e.fenster)->setVisible(e.sichtbar);
    }
}

void frmInhalt::werkzeugleisteAufbauen()
{
    m_tlb = addToolBar(QStringLiteral("tlb"));
    m_tlb->setObjectName(QStringLiteral("tlb"));
    m_tlb->setMovable(false);
    m_tlb->setFloatable(false);
    m_tlb->setIconSize(QSize(24, 24));
    m_tlb->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const Hauptmenue::Schaltflaeche& s : Hauptmenue::Schaltflaechen()) {
        QAction* aktion = nullptr;
        if (s.trenner) {
            aktion = m_tlb->addSeparator();
        } else {
            aktion = m_tlb->addAction(symbol(s.platz), s.tooltip);
            aktion->setToolTip(s.tooltip);
            const int platz = s.platz;
            connect(aktion, &QAction::triggered, this, [platz] { Hauptmenue::SchaltflaecheGeklickt(platz); });
        }
        anmelden(aktion, Hauptmenue::kTlb, s.platz, s.fenster);
    }

    // The two display fields.
    m_tlb->addSeparator();
    m_txtBetrieb = new OrvTextBox(m_tlb);
    m_txtBetrieb->setObjectName(QStringLiteral("txtBetrieb"));
    m_txtBetrieb->setCaption(QStringLiteral("Betrieb"));
    m_txtBetrieb->setFixedSize(px(990), px(285));
    alsAnzeige(m_txtBetrieb);
    m_txtBetriebAktion = m_tlb->addWidget(m_txtBetrieb);
    auto* abstand = new QWidget(m_tlb);
    abstand->setFixedWidth(px(6255 - 5175 - 990));
    m_tlb->addWidget(abstand);
    m_txtMonat = new OrvTextBox(m_tlb);
    m_txtMonat->setObjectName(QStringLiteral("txtMonat"));
    m_txtMonat->setCaption(QStringLiteral("Abrechnungsmonat"));
    m_txtMonat->setFixedSize(px(2325), px(285));
    alsAnzeige(m_txtMonat);
    m_tlb->addWidget(m_txtMonat);
}

QAction* frmInhalt::Eintrag(const QString& feld, int index) const
{
    return m_aktionen.value(schluessel(feld, index), nullptr);
}

void frmInhalt::ZustandAnwenden(const Hauptmenue::Zustand& zustand)
{
    if (zustand.titel)
        setWindowTitle(*zustand.titel);
    if (zustand.monat)
        m_txtMonat->setText(*zustand.monat);
    if (zustand.betriebSichtbar)
        m_txtBetriebAktion->setVisible(*zustand.betriebSichtbar);
    for (const auto& [schl, z] : zustand.eintraege) {
        QAction* aktion = Eintrag(schl.first, schl.second);
        if (!aktion)
            continue;
        if (z.aktiviert)
            aktion->setProperty("gewuenscht", *z.aktiviert);
        if (z.sichtbar)
            aktion->setVisible(*z.sichtbar);
        if (z.beschriftung)
            aktion->setText(*z.beschriftung);
    }
    // A window that no layer has registered yet cannot be opened: its entries stay disabled.
    for (QAction* aktion : std::as_const(m_aktionen))
        wirksamSetzen(aktion);
}

void frmInhalt::NachOrdnerOeffnen()
{
    m_txtMonat->setText(QStringLiteral("%1/%2").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0')).arg(gAbrechnungsjahr));
    m_txtBetrieb->setText(QString::number(gBetrieb));
    basStart::HauptfensterAnpassen();
    Hintergrundbild();
}

void frmInhalt::Hintergrundbild()
{
    if (isVisible() && !isMinimized()) {
        const QSize innen = m_bereich->viewport()->size();
        if (m_bildHoehe == 0)
            m_bildHoehe = std::min(innen.height() * kTwips, 32767);
        const QPixmap bild = HintergrundZeichnen(innen.width() * kTwips, m_bildHoehe);
        // The area shows the picture from its top-left corner; beyond it the window colour, so
        // that the brush does not repeat the picture.
        QPixmap flaeche(std::max(bild.width(), innen.width()), std::max(bild.height(), innen.height()));
        flaeche.fill(kFensterfarbe);
        QPainter p(&flaeche);
        p.drawPixmap(0, 0, bild);
        p.end();
        m_bereich->setBackground(QBrush(flaeche));
    }
    // Switching the menu twice makes the menu bar repaint.
    if (QAction* sonstiges = Eintrag(Hauptmenue::kMain, 5)) {
        sonstiges->setEnabled(!sonstiges->isEnabled());
        sonstiges->setEnabled(!sonstiges->isEnabled());
    }
}

void frmInhalt::ZuVieleFormen()
{
    Hauptmenue::ZuVieleFormen();
}

bool frmInhalt::FestplattePruefen()
{
    return Hauptmenue::FestplattePruefen();
}

void frmInhalt::StationAbmelden()
{
    basStart::StationAbmelden();
}

bool frmInhalt::ersteAktivierung()
{
    if (gAngemeldet != 0 || m_aktivierungLaeuft)
        return true;
    m_aktivierungLaeuft = true;
    const bool nachSperre = m_ersteAktivierungGelaufen;
    m_ersteAktivierungGelaufen = true;
    bool ok = true;
    try {
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        m_ordnerGeoeffnet = true;
    } catch (const basOrdnerOeffnen::OrdnerUnbrauchbar& f) {
        // A folder this program cannot use (its upgrade failed, a newer program's): the program
        // stays up so that a stand or a backup can bring a usable one back; the menus offer only that.
        basFehler::FehlerMelden(f);
    } catch (const std::exception& f) {
        basFehler::FehlerMelden(f);
        ok = false;
    }
    if (ok) {
        if (gMeldungenOffen == -1 && m_ordnerGeoeffnet) {
            gMeldungenOffen = 0;
            vb::MsgBox(QStringLiteral("Zur Erinnerung: Sie haben eine oder mehrere Krankenkassenmeldungen erstellen lassen und nicht "
                                      "weitergeleitet.")
                           + QStringLiteral(" Um welche Meldungen es sich handelt, erfahren Sie über 'Krankenkassenmeldungen'."),
                       vb::vbInformation);
        }
        // An installation without passwords goes on with the last user of the working directory;
        // otherwise the login (the folder window in open mode 0). A program built without the login
        // window lets the user in at the start; a lock of the operation then stays until the end.
        const bool ohneAnmeldefenster = !Fensterverwaltung::Vorhanden(QStringLiteral("frmOrdner"));
        if (gOhneSchutzwort != 0 || (ohneAnmeldefenster && !nachSperre)) {
            ohneAnmeldungWeiter();
        } else if (!ohneAnmeldefenster) {
            gOeffnungsmodus = 0;
            Fensterverwaltung::Zeigen(QStringLiteral("frmOrdner"));
        }
    }
    m_aktivierungLaeuft = false;
    return ok;
}

bool frmInhalt::eingabebereit() const
{
    return isVisible() && m_ersteAktivierungGelaufen
           && (gAngemeldet != 0 || Fensterverwaltung::Geladen(QStringLiteral("frmOrdner")));
}

void frmInhalt::ohneAnmeldungWeiter()
{
    gAngemeldet = 1;
    // As after a login: what a lock of the operation switched off comes back, then the rights.
    Hauptmenue::Zustand frei = Hauptmenue::BedienungGesperrtZustand();
    for (auto& [schl, z] : frei.eintraege)
        z.aktiviert = true;
    ZustandAnwenden(frei);
    basStart::HauptfensterAnpassen();
}

void frmInhalt::aktivierungPruefen()
{
    if (gAngemeldet != 0 || m_aktivierungLaeuft || m_aktivierungGeplant)
        return;
    // The login is already open.
    if (Fensterverwaltung::Geladen(QStringLiteral("frmOrdner")))
        return;
    // Locked, and no login window that could lift the lock: nothing to do on activation.
    if (m_ersteAktivierungGelaufen && gOhneSchutzwort == 0 && !Fensterverwaltung::Vorhanden(QStringLiteral("frmOrdner")))
        return;
    m_aktivierungGeplant = true;
    // After the event: a message box of the opening must not run inside the activation.
    QTimer::singleShot(0, this, [this] {
        m_aktivierungGeplant = false;
        if (!ersteAktivierung())
            QCoreApplication::exit(1);
    });
}

void frmInhalt::changeEvent(QEvent* ereignis)
{
    QMainWindow::changeEvent(ereignis);
    // Shown again after it was minimised: the redraw that a resize brings (the area keeps its size,
    // so no resize reaches it).
    if (ereignis->type() == QEvent::WindowStateChange) {
        const auto* zustand = static_cast<QWindowStateChangeEvent*>(ereignis);
        if ((zustand->oldState() & Qt::WindowMinimized) && !isMinimized())
            Hintergrundbild();
        return;
    }
    if (ereignis->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // A message box or dialog of the program took over; its return is no new activation.
        m_anEigenesFensterAbgegeben = QApplication::activeWindow() != nullptr;
        return;
    }
    const bool zurueck = m_anEigenesFensterAbgegeben;
    m_anEigenesFensterAbgegeben = false;
    if (m_ersteAktivierungGelaufen && zurueck)
        return;
    aktivierungPruefen();
}

bool frmInhalt::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_bereich->viewport() && ereignis->type() == QEvent::Resize)
        Hintergrundbild();
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool frmInhalt::alleFensterSchliessen()
{
    for (const QString& name : Fensterverwaltung::Namen()) {
        if (!Fensterverwaltung::Geladen(name))
            continue;
        Fensterverwaltung::Entladen(name);
        QWidget* w = Fensterverwaltung::Geladen(name);
        if (!w)
            continue;
        // It stays (its question answered "Nein"): the clerk sees the window with its edit.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* u = qobject_cast<QMdiSubWindow*>(p); u && u->mdiArea()) {
                u->mdiArea()->setActiveSubWindow(u);
                break;
            }
        return false;
    }
    return true;
}

void frmInhalt::closeEvent(QCloseEvent* ereignis)
{
    // Each child window is asked as its own close box asks it: one that stays (its question
    // answered "Nein", its check refused) keeps the program open with its edit.
    m_endet = true;
    if (!m_ohneFragen && !alleFensterSchliessen()) {
        m_endet = false;
        ereignis->ignore();
        return;
    }
    // Pending messages first.
    platzSpeichern();
    QCoreApplication::processEvents();
    basStart::StationAbmelden();
    Fensterverwaltung::AlleEntladen();
    ereignis->accept();
    QCoreApplication::quit();
}

void frmInhalt::OhneFragenSchliessen()
{
    m_ohneFragen = true;
    close();
}
