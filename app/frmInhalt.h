#pragma once
// The program's main window: the frame in which every other window opens as a child window. It
// carries the menu bar and the toolbar built from the tables of app/Hauptmenue.h, the two display
// fields of the current firm and period on the toolbar, and a background picture that shows the
// context of the work (year or trial copy, database file, firm, user, free disk space). Its first
// activation opens the current folder and asks for the login; closing it ends the program.
#include "app/Hauptmenue.h"

#include <QColor>
#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class OrvTextBox;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// ---- The background picture as data

// One line of text of the background picture: its top-left corner in twips, the Arial size in
// points and its colour.
struct Hintergrundzeile {
    QString text;
    int x = 0;
    int y = 0;
    int groesse = 0;
    QColor farbe;
};

// The lines of the background picture for a drawing surface of `breite` x `hoehe` twips, from
// the current context (year or trial copy, working directory, database file, firm, user, free
// space). `textHoeheX` is the height of the text "X" in the small font in twips; it places the
// right-hand block. No lines at all when `hoehe` is at most 5000 twips.
// The block starts 5800 twips left of the right edge. Paths here are longer than the block was made
// for: given `textBreite` (the width in twips of a text in a font size), the block moves further
// left when its widest line would run past the right edge.
using Textbreite = std::function<int(const QString& text, int groesse)>;
std::vector<Hintergrundzeile> Hintergrundtexte(int breite, int hoehe, int textHoeheX, const Textbreite& textBreite = {});
// The width in twips of a text in Arial of the given size, as the drawing measures it.
int TextBreiteTwips(const QString& text, int groesse);
// The height in twips of the text "X" in Arial of the given size, as the drawing measures it.
int TextHoeheTwips(int groesse);
// Where the stored picture lies on a surface of `breite` x `hoehe` twips: centred, its HIMETRIC
// size scaled by 0.6 in the high-resolution layout and 0.5 otherwise, as twips.
QRect BildRechteck(int breite, int hoehe);
// The stored picture of the background and its size in HIMETRIC units (0.01 mm).
const QPixmap& GespeichertesBild();
QSize GespeichertesBildHimetric();
// Composes the background: a surface of `breite` x `hoehe` twips in the window colour, the picture
// in its middle and the texts of Hintergrundtexte.
QPixmap HintergrundZeichnen(int breite, int hoehe);

// ---- The size the main window starts with

// Where and how large the main window opens on a screen whose available area is `verfuegbar`:
// at the size and place of its last close (`gespeichert`, maximised when it was), moved and cut
// into the available area; without a stored place (or one off the screen) maximised when the area
// is small (below 1280 x 960), else at four fifths of the area (at least 1024 x 720), centred.
struct Startgeometrie {
    QRect rechteck;
    bool maximiert = false;
    bool operator==(const Startgeometrie&) const = default;
};
Startgeometrie StartgeometrieBestimmen(const QRect& verfuegbar, const QString& gespeichert);
// The stored form of a place: "x,y,width,height,maximised (0/1)".
QString StartgeometrieText(const QRect& rechteck, bool maximiert);

// ---- The window

class frmInhalt : public QMainWindow {
    Q_OBJECT
public:
    explicit frmInhalt(QWidget* eltern = nullptr);
    ~frmInhalt() override;

    // Shows the one main window (creating it on the first call) and returns it. With
    // `startgroesse` (the program's start) it opens at the place of its last close or at the size
    // the screen allows (StartgeometrieBestimmen), and keeps its place at the close.
    static frmInhalt* zeigen(bool startgroesse = false);
    // The main window if it exists.
    static frmInhalt* instanz();
    // Unregisters the station and deletes the main window (end of the program, tests).
    static void schliessen();

    // Composes the background picture anew and shows it behind the child windows.
    void Hintergrundbild();
    // The message that too many windows are open.
    void ZuVieleFormen();
    // True when an entry of the menu "&Laufend" must be refused for lack of disk space.
    bool FestplattePruefen();
    // Frees this station's record in the station file.
    void StationAbmelden();
    // True while the main window closes or once it goes (the program ends). Its close asks every
    // child window as the window's own close box does; one that stays keeps the program open.
    bool Endet() const { return m_endet; }
    // Closes the main window and ends the program whatever its child windows answer (nobody is
    // there to answer them: the end right after a start measurement).
    void OhneFragenSchliessen();

    // What the first activation does (also after the lock while nobody is logged in): opens the
    // folder, reminds of waiting notifications and asks for the login. False when the program has to
    // end (the message was shown).
    bool ersteAktivierung();
    bool ordnerGeoeffnet() const { return m_ordnerGeoeffnet; }
    // Shown, and its first activation has let the user in or opened the login.
    bool eingabebereit() const;

    // Applies a state of caption, period display and menu entries. An entry whose window cannot be
    // opened yet stays disabled whatever the state says.
    void ZustandAnwenden(const Hauptmenue::Zustand& zustand);
    // What the folder opening refreshes: the two display fields, caption and menus, the background.
    void NachOrdnerOeffnen();

    // The menu entry (array and index; menu heads "mnuMain") or the toolbar place ("tlb").
    QAction* Eintrag(const QString& feld, int index) const;
    QMdiArea* Bereich() const { return m_bereich; }
    // The display fields of the firm number and the period (the month, year and firm dialog writes
    // them too).
    OrvTextBox* txtBetrieb() const { return m_txtBetrieb; }
    OrvTextBox* txtMonat() const { return m_txtMonat; }
    // The status line's text naming the file the PDF device wrote last ("" before the first).
    QString PdfDateiText() const;
    // The height in twips that the drawing surface keeps from its first drawing (0 before).
    int BildHoehe() const { return m_bildHoehe; }

protected:
    void changeEvent(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void menuesAufbauen();
    void werkzeugleisteAufbauen();
    QAction* anmelden(QAction* aktion, const QString& feld, int index, const QString& fenster);
    void wirksamSetzen(QAction* aktion);
    void aktivierungPruefen();
    void ohneAnmeldungWeiter();
    // Closes every child window as its own close box does; false when one stays.
    bool alleFensterSchliessen();

    QMdiArea* m_bereich = nullptr;
    QToolBar* m_tlb = nullptr;
    QLabel* m_lblPdfDatei = nullptr;  // the status line's file of the last PDF print
    bool m_platzMerken = false;       // opened at the start: keeps its place at the close
    void platzSpeichern();
    OrvTextBox* m_txtBetrieb = nullptr;
    OrvTextBox* m_txtMonat = nullptr;
    QAction* m_txtBetriebAktion = nullptr;
    QMap<QString, QAction*> m_aktionen;  // "mnuLaufend(4)", "tlb(6)" -> action
    int m_bildHoehe = 0;
    bool m_ordnerGeoeffnet = false;
    bool m_aktivierungLaeuft = false;
    bool m_aktivierungGeplant = false;
    bool m_ersteAktivierungGelaufen = false;
    bool m_anEigenesFensterAbgegeben = false;
    bool m_endet = false;
    bool m_ohneFragen = false;
};
