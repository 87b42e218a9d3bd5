/*
 * Opens registered windows one after another to list the views a help figure can show, and opens
 * one of them again to take its picture. AnsichtenSammeln runs FensterAnsichten per window and
 * open mode; Abgreifen later takes a Quelle from that list and repeats the same steps up to the
 * grab. Both pass the mode through the global gOeffnungsmodus, set it back to 0 and close the
 * window through Schliessen, even after an exception.
 */
#include "app/Hilfebilder.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/OrvFormular.h"
#include "Grundlagen/basKontext.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>

namespace Hilfebilder {

using Abbildungsquellen::Ansicht;
using Abbildungsquellen::Quelle;

namespace {

// The windows that show another topic in another open mode than 0.
const std::pair<const char*, int16_t> kWeitereModi[] = {{"frmGemeinde", 1}, {"frmDZLohnbest", 1}};

OrvFormular* formularVon(QWidget* w)
{
    auto* f = qobject_cast<OrvFormular*>(w);
    // The window may be the form itself or a frame around it; a null window gives null.
    if (!f && w)
        f = w->findChild<OrvFormular*>();
    return f;
}

void Schliessen(const QString& name, const QPointer<QWidget>& w)
{
    try {
        // Without its closing questions: hidden first, so that the focus leaves its fields while
        // they still exist, then deleted with its frame.
        if (QPointer<QMdiSubWindow> unter = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr) {
            unter->hide();
            QCoreApplication::processEvents();
            delete unter.data();
        }
        Fensterverwaltung::Entladen(name);
    } catch (...) {
    }
    QCoreApplication::processEvents();
}

// The views of a window in an open mode: as it opens, and each page of its tab control on which F1
// shows another topic.
void FensterAnsichten(const QString& name, int16_t modus, std::vector<Ansicht>& ansichten)
{
    QPointer<QWidget> w;
    try {
        gOeffnungsmodus = modus;
        w = Fensterverwaltung::Zeigen(name);
        QCoreApplication::processEvents();
        QPointer<OrvFormular> f = formularVon(w);
        if (f && f->HatHilfethema()) {
            const auto thema = [&f] { return Abbildungsquellen::Thema{f->HilfeKapitel(), f->HilfeAbschnitt(), f->HilfeThema()}; };
            const Abbildungsquellen::Thema anfang = thema();
            // Page -1 stands for the window as it opens; Abgreifen then leaves the tab control
            // alone.
            ansichten.push_back({Quelle{name, -1, modus}, anfang});
            QPointer<QTabWidget> reiter = f->findChild<QTabWidget*>();
            for (int i = 0; reiter && i < reiter->count(); ++i) {
                reiter->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // Handling events can destroy the window or move the tab control to another page;
                // the topic read then would not belong to page i.
                if (!f || !reiter || reiter->currentIndex() != i)
                    continue;
                const Abbildungsquellen::Thema t = thema();
                // Pages are compared with the opening topic, not with each other: topics A, B, B
                // on pages 0 to 2, opened with A, give the views -1, 1 and 2.
                if (t.kapitel != anfang.kapitel || t.abschnitt != anfang.abschnitt || t.thema != anfang.thema)
                    ansichten.push_back({Quelle{name, i, modus}, t});
            }
        }
    } catch (...) {
    }
    gOeffnungsmodus = 0;
    Schliessen(name, w);
}

} // namespace

std::vector<Ansicht> AnsichtenSammeln()
{
    std::vector<Ansicht> ansichten;
    for (const QString& name : Fensterverwaltung::Namen()) {
        FensterAnsichten(name, 0, ansichten);
        for (const auto& [fenster, modus] : kWeitereModi)
            if (name == QLatin1String(fenster))
                FensterAnsichten(name, modus, ansichten);
    }
    return ansichten;
}

QImage Abgreifen(const Quelle& z)
{
    QImage bild;
    QPointer<QWidget> w;
    try {
        gOeffnungsmodus = z.modus;
        w = Fensterverwaltung::Zeigen(z.fenster);
        if (w) {
            QWidget* basis = formularVon(w) ? formularVon(w) : w.data();
            // The page is chosen before the events run, so that it is laid out and painted for the
            // grab.
            if (z.seite >= 0)
                if (auto* reiter = basis->findChild<QTabWidget*>())
                    reiter->setCurrentIndex(z.seite);
            QCoreApplication::processEvents();
            // The pointer is tested again because the events may have closed the window; the image
            // then stays null.
            if (w)
                bild = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
    } catch (...) {
        bild = QImage();
    }
    gOeffnungsmodus = 0;
    Schliessen(z.fenster, w);
    return bild;
}

} // namespace Hilfebilder
