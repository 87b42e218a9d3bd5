// Every window that shows a record named by a key field (`Satzfenster`: the employee by "DN-Nr.",
// the pay type by "Nr.", the folder by "Ordner Nr.") and loads it from that field alone is held to
// the record it loaded. The walk
// loads record 12 through the key field as the clerk does, changes the field's text to "2" (another
// stored record) by each way a clerk can: typing over it, the field menu's "Einfügen" of a "2"
// copied, "Ausschneiden" and "Löschen" of the "1" of "12", and "Rückgängig" after a "2" typed over
// it; and once past the window, by the line's own paste, as a field whose menu or filter let a
// text through would: the window's question never sees it, so every action meets a window that
// still shows record 12 while its field names 2. Then it presses each of the window's buttons but
// its exits, on whichever page it stands (the page chosen by its tab, as the clerk chooses it),
// and takes each of the window's steps that store or delete through fields and choices rather
// than one button (a times line typed and answered "J"), every question answered Yes (a
// deletion's included) and every other dialog closed.
// Afterwards:
// - the window did not relabel its record: the key it loaded is still 12, or none (it gave the
//   record up), or 2 with every field, label and page tab by which the two records' views differ
//   as record 2 loaded by the field shows it;
// - what stands stored of record 2 is unchanged (for a folder also: the program does not work in
//   it), unless the window loaded it on the way: no action stored, deleted or changed to the
//   number typed.
#include "ModalerKasten.h"
#include "Rundgang.h"

#include "../masterdata/ZeitenTestdienstnehmer.h"
#include "Feldmenue.h"
#include "Formulare/Satzfenster.h"
#include "Testdienstnehmer.h"
#include "admin/Ordnerverwaltung.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "masterdata/Lohnartenkatalog.h"
#include "platform/FlexGrid.h"

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <map>

namespace {

using namespace rundgang;

// What a window's key names: an employee, a pay type of the firm's own, or a folder of the working
// directory.
enum class Satzart { Dienstnehmer, Lohnart, Ordner };

// The windows walked, what their key names, and what stands stored of the record with key `?`
// there (statements apart by ";", every "?" the key; a folder's in the general database, beside
// whether the program works in it).
const struct {
    const char* fenster;
    Satzart art;
    const char* gespeichert;
} kSatzfenster[] = {
    {"frmStammdaten", Satzart::Dienstnehmer, "SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\""},
    // The month's lines, and the entitlements and their options kept with the master data.
    {"frmZeiten", Satzart::Dienstnehmer,
     "SELECT * FROM \"Zeiten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\";"
     "SELECT \"Ansprüche\", \"Einstellungen\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"},
    {"frmAbrechnung", Satzart::Dienstnehmer,
     "SELECT * FROM \"Abrechnungen\" WHERE \"DNNummer\" = ? ORDER BY \"ID\";"
     "SELECT * FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\""},
    // The relatives ("#2" and the number) and the notes issued (the number at place 8).
    {"frmKrankenscheine", Satzart::Dienstnehmer,
     "SELECT * FROM \"Krankenscheine\" WHERE substr(\"Diverses\", 1, 6) = '#2' || printf('%04d', ?) "
     "OR (substr(\"Diverses\", 1, 2) = '#1' AND substr(\"Diverses\", 8, 4) = printf('%04d', ?)) ORDER BY \"ID\""},
    {"frmLohnarten", Satzart::Lohnart, "SELECT * FROM \"Lohnarten\" WHERE \"LohnartID\" = ?"},
    {"frmOrdner", Satzart::Ordner, "SELECT \"Bezeichnung\" FROM \"OrdnerBenutzer\" WHERE \"ID\" = ?"},
};

// The pay type of the times lines the walk stores beforehand.
constexpr int kZeitenLohnart = 60;

const QString kGeladen = QStringLiteral("12");
const QString kAnderer = QStringLiteral("2");

// The ways the key field's text becomes "2" from the "12" loaded: the clerk's, and one past the
// window (`Vorbei`).
enum class Weg { Tippen, Einfuegen, Ausschneiden, Loeschen, Rueckgaengig, Vorbei };
const Weg kWege[] = {Weg::Tippen, Weg::Einfuegen, Weg::Ausschneiden, Weg::Loeschen, Weg::Rueckgaengig, Weg::Vorbei};

const char* wegname(Weg w)
{
    switch (w) {
    case Weg::Tippen: return "getippt";
    case Weg::Einfuegen: return "Einfügen";
    case Weg::Ausschneiden: return "Ausschneiden";
    case Weg::Loeschen: return "Löschen";
    case Weg::Rueckgaengig: return "Rückgängig";
    case Weg::Vorbei: return "am Fenster vorbei";
    }
    return "";
}

class SatzRundgangTest : public Rundgangbasis, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Rundgangbasis::SetUp();
        // Every question Yes, a deletion's too: an action that deletes or stores goes through, so
        // that what it did is seen.
        vb::MsgBoxResponderSetzen(orvtest::WieModal([this](const vb::MsgBoxAufruf& a) {
            m_texte << a.text;
            switch (a.buttons()) {
            case vb::vbYesNo:
            case vb::vbYesNoCancel: return int(vb::vbYes);
            case vb::vbOKCancel: return int(vb::vbOK);
            case vb::vbRetryCancel: return int(vb::vbCancel);
            case vb::vbAbortRetryIgnore: return int(vb::vbAbort);
            default: return int(vb::vbOK);
            }
        }));
        // A dialog an action opens (a file, a print's choice) is closed unanswered.
        m_waechter = new QTimer;
        m_waechter->setInterval(20);
        QObject::connect(m_waechter, &QTimer::timeout, m_waechter, [] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m->objectName() == QLatin1String(orvtest::kModalerKasten))
                return;
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        });
        m_waechter->start();
    }
    void TearDown() override
    {
        delete m_waechter;
        Rundgangbasis::TearDown();
    }

    // Records 12 and 2 stored, whichever of them is missing, as the program's writers store them:
    // employees made from the first sample, employed in firm 1 since before the payroll year (every
    // month's list finds them), with a workplace for the employee window, and for the times window
    // a line of the payroll month each as its capture stores it (so that its deletes have lines to
    // take); pay types of the firm's own, written by the catalogue; folders described and opened
    // once as the program opens a folder (which makes its database), the program back in folder 1.
    static void saetzeAnlegen(Satzart art, const QString& fenster)
    {
        if (art == Satzart::Ordner) {
            ordnerAnlegen();
            return;
        }
        Datenbank db(gVerbindungOrdnerDB);
        if (art == Satzart::Lohnart) {
            for (const auto& [nummer, name] : {std::pair{12, QStringLiteral("Zwölfer Zulage")}, std::pair{2, QStringLiteral("Zweier Zulage")}})
                if (gLohnartBezeichnung[size_t(nummer)].isEmpty()) {
                    ASSERT_TRUE(Lohnartenkatalog::LohnartSpeichern(
                        nummer, {name, 2, QStringLiteral("Std"), {QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"),
                                                                  QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("N")}},
                        false));
                }
            return;
        }
        if (!db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Arbeitsstaetten\"")).toInt())
            db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                          {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = true;
        u.eintritt = QDate(gAbrechnungsjahr - 1, 1, 1);
        bool neu = false;
        for (const auto& [nummer, name] : {std::pair{12, QStringLiteral("Zwölf")}, std::pair{2, QStringLiteral("Zwei")}}) {
            if (db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {nummer}).toInt())
                continue;
            std::optional<StammdatenZeile> z = orvtest::Zeitendienstnehmer(db, nummer, name);
            ASSERT_TRUE(z.has_value());
            orvtest::MitBeschaeftigungEinfuegen(db, *z, u);
            neu = true;
        }
        // The windows' lists read the employees as the folder's start read them.
        if (neu)
            basStammdaten::StammdatenEinlesen(db);
        if (fenster != QLatin1String("frmZeiten"))
            return;
        const int beschaeftigung = StammdatenListen::UnterbrechungenZusammensetzen(u).beschaeftigungNummer;
        for (const int nummer : {12, 2})
            if (!db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Zeiten\" WHERE \"DNNummer\" = ?"), {nummer}).toInt())
                orvtest::EintagesZeitSpeichern(db, nummer, beschaeftigung, kZeitenLohnart, gAbrechnungsjahr, gAbrechnungsmonat, 3, 8,
                                               u.eintritt);
    }

    static void ordnerAnlegen()
    {
        // The folder the program works in has its description, as every folder the program made
        // has (a current folder without one counts as deleted in the window, whose close moves
        // the program to the lowest folder described).
        if (gOrdnerBezeichnung[1].isEmpty()) {
            ASSERT_TRUE(Ordnerverwaltung::BezeichnungSpeichern(1, QStringLiteral("Erster Ordner"), QString()));
        }
        for (const auto& [nummer, name] : {std::pair{12, QStringLiteral("Zwölfer Ordner")}, std::pair{2, QStringLiteral("Zweier Ordner")}}) {
            if (!gOrdnerBezeichnung[size_t(nummer)].isEmpty()
                && orvtest::Besteht(gArbeitsverzeichnis + gDateipraefix + QString::number(nummer) + QStringLiteral(".mdb")))
                continue;
            if (gOrdnerBezeichnung[size_t(nummer)].isEmpty()) {
                ASSERT_TRUE(Ordnerverwaltung::BezeichnungSpeichern(int16_t(nummer), name, QString()));
            }
            gOrdner = int16_t(nummer);
            ASSERT_TRUE(basOrdnerOeffnen::OrdnerNeuOeffnenOderBeenden());
            // The new folder's firm window, which its opening shows.
            aufraeumen();
        }
        if (gOrdner != 1) {
            gOrdner = 1;
            ASSERT_TRUE(basOrdnerOeffnen::OrdnerNeuOeffnenOderBeenden());
        }
    }

    // What stands stored of the record `schluessel` in the window's tables.
    static QString gespeichert(Satzart art, const QString& sql, const QString& schluessel)
    {
        Datenbank db(art == Satzart::Ordner ? gVerbindungAllgemeinDB : gVerbindungOrdnerDB);
        QStringList zeilen;
        for (const QString& anweisung : sql.split(u';', Qt::SkipEmptyParts)) {
            Abfrage q(db, anweisung);
            for (qsizetype i = 0; i < anweisung.count(u'?'); ++i)
                q.bind(schluessel.toInt());
            q.ausfuehren();
            while (q.naechste()) {
                QStringList werte;
                for (int i = 0; i < q.q().record().count(); ++i)
                    werte << q.wert(i).toString();
                zeilen << werte.join(u'|');
            }
        }
        if (art == Satzart::Ordner && QString::number(gOrdner) == schluessel)
            zeilen << QStringLiteral("der Ordner, in dem das Programm arbeitet");
        return zeilen.join(u'\n');
    }

    // The window opened anew, and the record `schluessel` loaded through its key field as the clerk
    // loads it (typed, Tab).
    QWidget* oeffnenUndLaden(const QString& name, const QString& schluessel, Satzfenster** satz, OrvTextBox** feld)
    {
        // The folder window as "Ordner, Drucker, Daten rückholen" opens it, not as the login.
        if (name == QLatin1String("frmOrdner"))
            gOeffnungsmodus = 1;
        QWidget* w = oeffnen(name);
        if (!w)
            return nullptr;
        QApplication::setActiveWindow(w->window());
        if (name == QStringLiteral("frmStammdaten"))
            arbeitsstaetteWaehlen(w);
        lange();
        *satz = dynamic_cast<Satzfenster*>(w);
        if (!*satz || (*satz)->Schluesselfelder().isEmpty())
            return nullptr;
        *feld = qobject_cast<OrvTextBox*>((*satz)->Schluesselfelder().front());
        if (!*feld)
            return nullptr;
        satzLaden(w, *satz, schluessel);
        lange();
        return w;
    }

    // The key field's text made "2" by the way; false where the way does not get there.
    static bool schluesselAendern(QWidget* w, OrvTextBox* feld, Weg weg)
    {
        QLineEdit* e = feld->Text1();
        if (weg == Weg::Vorbei) {
            // The line's own paste, which no filter of the field or the window sees.
            QApplication::clipboard()->setText(kAnderer);
            e->selectAll();
            e->paste();
            lange();
            return e->text() == kAnderer;
        }
        // The clerk reaches the field first: its page in front (a window may ask before it changes
        // the page), then a click into it.
        seitenNachVorn(w, feld, false);
        e->setFocus(Qt::MouseFocusReason);
        lange();
        switch (weg) {
        case Weg::Tippen:
            e->selectAll();
            QTest::keyClicks(e, kAnderer);
            break;
        case Weg::Einfuegen:
            QApplication::clipboard()->setText(kAnderer);
            e->selectAll();
            orvtest::FeldmenueWaehlen(e, QString::fromUtf8("Einfügen"));
            break;
        case Weg::Ausschneiden:
            e->setSelection(0, 1);
            orvtest::FeldmenueWaehlen(e, QStringLiteral("Ausschneiden"));
            break;
        case Weg::Loeschen:
            e->setSelection(0, 1);
            orvtest::FeldmenueWaehlen(e, QString::fromUtf8("Löschen"));
            break;
        case Weg::Rueckgaengig:
            // "2" typed over the number, then a "5" after it, which the menu's undo takes back.
            e->selectAll();
            QTest::keyClicks(e, kAnderer);
            lange();
            e->end(false);
            QTest::keyClicks(e, QStringLiteral("5"));
            lange();
            orvtest::FeldmenueWaehlen(e, QString::fromUtf8("Rückgängig"));
            break;
        case Weg::Vorbei: break;
        }
        lange();
        return e->text() == kAnderer;
    }

    // What the window shows of its record, by name: the texts of its fields but its key fields,
    // of its labels and of its page tabs (a page may carry the record's name).
    static std::map<QString, QString> ansicht(QWidget* w, Satzfenster* satz)
    {
        std::map<QString, QString> texte;
        const QList<QWidget*> schluessel = satz->Schluesselfelder();
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>())
            if (!schluessel.contains(f) && !f->objectName().isEmpty())
                texte[f->objectName()] = f->Text1()->text();
        for (QLabel* l : w->findChildren<QLabel*>())
            if (!l->objectName().isEmpty())
                texte[l->objectName()] = l->text();
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                texte[t->objectName() + u'#' + QString::number(i)] = t->tabText(i);
        return texte;
    }

    // The window's buttons but its exits (and a field's own button), by name: those the clerk can
    // press with the record loaded the walk looks for, each in a window of its own.
    static QStringList knopfnamen(QWidget* w)
    {
        QStringList namen;
        for (QPushButton* k : w->findChildren<QPushButton*>())
            if (!k->objectName().isEmpty() && !namen.contains(k->objectName()) && !istAusgang(k)
                && !qobject_cast<OrvTextBox*>(k->parentWidget()))
                namen << k->objectName();
        return namen;
    }

    // The button pressed where it stands: its page chosen by its tab first, which may take the
    // record a number typed names (`geladen` looks at it then).
    static void druecken(QWidget* w, const QString& name, const std::function<void()>& geladen)
    {
        QPointer<QPushButton> k = w->findChild<QPushButton*>(name);
        if (!k)
            return;
        seitenWaehlen(w, k);
        geladen();
        if (k && sichtbarUndFrei(k)) {
            k->click();
            lange(6);
        }
    }

    // What the clerk sets up before a window's buttons work, after the record is loaded: the
    // sick-note window's first note ticked (its buttons wait for a note chosen).
    static void vorbereiten(QWidget* w, const QString& fenster)
    {
        if (fenster == QLatin1String("frmKrankenscheine"))
            anklicken(w, QStringLiteral("chkK0"));
    }

    // A box or option clicked where it stands.
    static void anklicken(QWidget* w, const QString& name)
    {
        QPointer<QAbstractButton> k = w->findChild<QAbstractButton*>(name);
        if (!k)
            return;
        seitenWaehlen(w, k);
        if (k && sichtbarUndFrei(k)) {
            k->click();
            lange();
        }
    }

    // The key pressed where the focus is, after the field's text replaced by `text`.
    static void eingeben(const QString& text, Qt::Key taste)
    {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return;
        if (auto* e = qobject_cast<QLineEdit*>(f))
            e->selectAll();
        QTest::keyClicks(f, text);
        warten();
        if (QWidget* g = QApplication::focusWidget())
            QTest::keyClick(g, taste);
        lange();
    }

    // A line of the times window typed as the clerk types it (a click into "von Tag", the days, the
    // first pay type the list offers, a quantity) and stored by "J" and Enter. The click is the
    // window's step that takes the employee a number typed names (`geladen` looks at it).
    static void zeitenzeileSpeichern(QWidget* w, const std::function<void()>& geladen)
    {
        QPointer<OrvTextBox> von = w->findChild<OrvTextBox*>(QStringLiteral("txtVonTag"));
        if (!von)
            return;
        seitenWaehlen(w, von);
        if (!von || !sichtbarUndFrei(von->Text1()))
            return;
        QTest::mouseClick(von->Text1(), Qt::LeftButton);
        lange();
        geladen();
        if (QApplication::focusWidget() != von->Text1())
            return;
        eingeben(QStringLiteral("4"), Qt::Key_Tab);
        eingeben(QStringLiteral("4"), Qt::Key_Tab);
        auto* liste = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnarten"));
        eingeben(liste && liste->Rows() > 1 ? liste->TextMatrix(1, 0) : QString::number(kZeitenLohnart), Qt::Key_Return);
        eingeben(QStringLiteral("2"), Qt::Key_Tab);
        if (auto* kostentraeger = w->findChild<OrvTextBox*>(QString::fromUtf8("txtKostenträger"));
            kostentraeger && QApplication::focusWidget() == kostentraeger->Text1())
            QTest::keyClick(kostentraeger->Text1(), Qt::Key_Tab);
        lange();
        eingeben(QStringLiteral("J"), Qt::Key_Return);
    }

    // The steps of a window that store or delete its record through fields and choices rather
    // than one button, each taken as an action of its own; a step that loads the record a number
    // typed names, as a step of its own before it stores, calls the function it is given then.
    using Schritt = std::function<void(QWidget*, const std::function<void()>&)>;
    static std::vector<std::pair<QString, Schritt>> schritte(const QString& fenster)
    {
        if (fenster == QLatin1String("frmZeiten"))
            return {{QStringLiteral("Zeile mit J gespeichert"), zeitenzeileSpeichern},
                    {QString::fromUtf8("alle Aufzeichnungen gelöscht"), [](QWidget* w, const std::function<void()>& geladen) {
                         geladen();
                         anklicken(w, QString::fromUtf8("optAlleAufzeichnungenLöschen"));
                         druecken(w, QString::fromUtf8("cmdOKLöschen"), [] {});
                     }}};
        return {};
    }

    QTimer* m_waechter = nullptr;
};

TEST_P(SatzRundgangTest, JedeAktionNimmtDenGeladenenSatz)
{
    const auto& fenster = kSatzfenster[GetParam()];
    const QString name = QString::fromUtf8(fenster.fenster);
    const QString sql = QString::fromUtf8(fenster.gespeichert);
    hauptfensterOeffnen();
    // The employees' lists run up to the highest number the program allows, as its start sets it.
    gMaxDNNummer = 9899;
    saetzeAnlegen(fenster.art, name);
    const auto eigeneSchritte = schritte(name);

    // Record 2 as the window shows it loaded through its field.
    Satzfenster* satz = nullptr;
    OrvTextBox* feld = nullptr;
    QPointer<QWidget> w = oeffnenUndLaden(name, kAnderer, &satz, &feld);
    ASSERT_TRUE(w && satz) << name.toStdString() << " is no record window";
    ASSERT_EQ(satz->GeladenerSchluessel(), kAnderer) << name.toStdString() << " did not load record 2 through its field";
    const std::map<QString, QString> ansichtAnderer = ansicht(w, satz);
    aufraeumen();
    w = oeffnenUndLaden(name, kGeladen, &satz, &feld);
    ASSERT_TRUE(w);
    ASSERT_EQ(satz->GeladenerSchluessel(), kGeladen);
    // The fields by which the two records' views differ: a window that names record 2 shows his
    // texts there.
    QStringList kennzeichnend;
    for (const auto& [feldname, text] : ansicht(w, satz))
        if (const auto it = ansichtAnderer.find(feldname); it != ansichtAnderer.end() && it->second != text)
            kennzeichnend << feldname;
    const QStringList kandidaten = knopfnamen(w);
    aufraeumen();
    // The buttons the clerk can press with record 12 loaded and prepared, on whichever page, each
    // looked for in a window of its own (a page left may take the preparation with it).
    QStringList knoepfe;
    for (const QString& kandidat : kandidaten) {
        saetzeAnlegen(fenster.art, name);
        w = oeffnenUndLaden(name, kGeladen, &satz, &feld);
        if (!w)
            continue;
        vorbereiten(w, name);
        if (QPointer<QPushButton> k = w->findChild<QPushButton*>(kandidat)) {
            seitenWaehlen(w, k);
            if (k && sichtbarUndFrei(k))
                knoepfe << kandidat;
        }
        aufraeumen();
    }
    QStringList schrittnamen;
    for (const auto& [schritt, tun] : eigeneSchritte)
        schrittnamen << schritt;

    QStringList fehler, nichtErreicht;
    int gegangen = 0;
    for (Weg weg : kWege) {
        // "" stands for no action: the change of the key field alone.
        for (const QString& knopf : QStringList{QString()} + knoepfe + schrittnamen) {
            saetzeAnlegen(fenster.art, name);
            w = oeffnenUndLaden(name, kGeladen, &satz, &feld);
            if (!w || satz->GeladenerSchluessel() != kGeladen) {
                fehler << name + QStringLiteral(": record 12 not loaded through the field");
                aufraeumen();
                continue;
            }
            vorbereiten(w, name);
            const QString wer = name + QStringLiteral(" / ") + QString::fromUtf8(wegname(weg))
                                + (knopf.isEmpty() ? QString() : QStringLiteral(" / ") + knopf);
            const QString vorher = gespeichert(fenster.art, sql, kAnderer);
            if (!schluesselAendern(w, feld, weg)) {
                if (knopf.isEmpty())
                    nichtErreicht << wer + QStringLiteral(" (\"") + feld->Text1()->text() + QStringLiteral("\")");
                aufraeumen();
                break;
            }
            ++gegangen;
            const auto umbenannt = [&](const QString& wann) {
                if (!w)
                    return;
                const QString k = satz->GeladenerSchluessel();
                if (k == kAnderer) {
                    const auto jetzt = ansicht(w, satz);
                    QStringList anders;
                    for (const QString& feldname : kennzeichnend)
                        if (const auto it = jetzt.find(feldname); it != jetzt.end() && it->second != ansichtAnderer.at(feldname))
                            anders << feldname + QStringLiteral(" \"") + it->second + QStringLiteral("\" statt \"") + ansichtAnderer.at(feldname) + u'"';
                    if (!anders.isEmpty())
                        fehler << wer + QStringLiteral(": ") + wann
                                      + QStringLiteral(" heißt der geladene Satz 2, das Fenster zeigt aber nicht den Satz 2 (")
                                      + anders.join(QStringLiteral(", ")) + u')';
                } else if (!k.isEmpty() && k != kGeladen) {
                    fehler << wer + QStringLiteral(": ") + wann + QStringLiteral(" heißt der geladene Satz ") + k;
                }
            };
            umbenannt(QStringLiteral("nach der Änderung"));
            bool andererGeladen = satz->GeladenerSchluessel() == kAnderer;
            // A step of the window on the way to the action (a page chosen, a field entered) may
            // take record 2 as the clerk asked: then the action meets record 2, loaded.
            const auto geladen = [&] {
                umbenannt(QStringLiteral("vor der Aktion"));
                andererGeladen = andererGeladen || (w && satz->GeladenerSchluessel() == kAnderer);
            };
            m_texte.clear();
            if (const int i = int(schrittnamen.indexOf(knopf)); !knopf.isEmpty() && i >= 0)
                eigeneSchritte[size_t(i)].second(w, geladen);
            else if (!knopf.isEmpty())
                druecken(w, knopf, geladen);
            if (const QString nachher = gespeichert(fenster.art, sql, kAnderer); !andererGeladen && nachher != vorher)
                fehler << wer + QStringLiteral(": unter der getippten Nummer 2 ")
                              + (nachher.isEmpty() ? QStringLiteral("gelöscht") : QStringLiteral("gespeichert")) + QStringLiteral(" (vorher: ")
                              + vorher + QStringLiteral("; nachher: ") + nachher + u')'
                              + (m_texte.isEmpty() ? QString() : QStringLiteral(" (") + m_texte.join(u'|') + u')');
            // An action on record 2 loaded may change what the window shows of him.
            if (!andererGeladen)
                umbenannt(QStringLiteral("nach der Aktion"));
            aufraeumen();
        }
    }
    std::cout << "[ RUNDGANG ] " << name.toStdString() << ": " << gegangen << " Wege mit Aktionen ("
              << (knoepfe + schrittnamen).join(u' ').toStdString() << ")\n";
    // A way the window's key field does not let change the text to "2" (it starts anew, or takes no
    // such key) has nothing to check: printed, not failed. At least one way must get there.
    if (!nichtErreicht.isEmpty())
        std::cout << "  Wege ohne \"2\" im Feld: " << nichtErreicht.join(QStringLiteral("; ")).toStdString() << "\n";
    EXPECT_GT(gegangen, 0) << name.toStdString() << ": no way changed the key field";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " Befunde\n" << fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Saetze, SatzRundgangTest, testing::Range(0, int(std::size(kSatzfenster))),
                         [](const testing::TestParamInfo<int>& i) { return std::string(kSatzfenster[i.param].fenster); });

} // namespace
