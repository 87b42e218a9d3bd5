// F1 in every registered window, pressed as a user presses it right after the window opened: the
// help pane shows the window's own topic, which exists in the help texts. The table below names the
// topic of each window (and of each open mode of a window that has several); a window with a help
// pane and no line here fails, so a new window brings its line. A topic is named by its key and its
// title, because titles repeat ("Allgemeines" opens chapters 2, 3 and 5).
#include "Hauptfenstertest.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/OrvFormular.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/frmInhalt.h"
#include "help/basHilfeLohn.h"
#include "platform/Rtf.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <set>

namespace {

struct EigenesThema {
    const char* fenster;
    int16_t modus;  // gOeffnungsmodus at the opening
    int kapitel;    // -1: F1 does nothing in this window (the store has no topic of it); -2: F1 closes it
    int abschnitt, thema;
    const char* titel;
};

// clang-format off
const EigenesThema kThemen[] = {
    // F1 in the help browser closes it: the browser is the help.
    {"frmProgrammbeschreibung", 0, -2, 0, 0, ""},
    {"frmTelefon", 0, 8, 1, 3, "Technische Hilfe"},
    // The internet window answers with the topic of the internet pages in both modes (the FTP
    // server's page with the uploads).
    {"frmAuswahlInternet", 1, 8, 1, 2, "Informationen im Internet"},
    {"frmAuswahlInternet", 2, 8, 1, 2, "Informationen im Internet"},
    {"frmNotizen", 0, 8, 0, 3, "Notizen zur Lohnverrechnung"},
    {"frmNettoBrutto", 0, 8, 0, 4, "Netto- / Bruttoberechnung"},
    // The times window opens on "Erfassen": its topics follow the page.
    {"frmZeiten", 0, 5, 0, 1, "Erfassen von Zeiten und Lohnarten"},
    {"frmKostenRechnen", 0, 7, 0, 7, "Kostenübersicht und - Vorschau"},
    {"frmBGNundLohnzettel", 0, 7, 1, 0, "BGN, Lohnzettel und Mitteilungen nach § 109 EStG"},
    {"frmJahressummen", 0, 7, 1, 1, "Jahressummen"},
    {"frmLohnkontendruck", 0, 7, 1, 2, "Lohnkonten drucken/Daten ausgeben"},
    {"frmLohnzettel", 0, 6, 0, 4, "Lohnzettel für Folgedienstgeber"},
    {"frmStammdatenNeu", 0, 7, 1, 5, "Stammdaten neu organisieren"},
    {"frmOrdner", 0, 1, 0, 0, "An- und Abmelden, Bedienung gestatten"},
    {"frmDatenverarbeiter", 0, 1, 5, 0, "Datenverarbeiter"},
    {"frmDatenSichern", 0, 1, 4, 0, "Daten extern sichern"},
    {"frmMonatJahrBetrieb", 0, 4, 0, 0, "Abrechnungsmonat und -jahr"},
    {"frmLohnkonto", 0, 6, 0, 1, "Lohnkonten"},
    {"frmDZLohnbest", 0, 6, 0, 2, "Dienstzettel"},
    {"frmDZLohnbest", 1, 6, 0, 3, "Lohnbestätigungen"},
    {"frmOriginalKopie", 0, 2, 3, 0, "Kopie der Lohnverrechnung herstellen"},
    // The directory chooser swallows F1.
    {"frmVerzeichnis", 0, -1, 0, 0, ""},
    {"frmBuchungsbeleg", 0, 7, 0, 6, "Löhne und Gehälter buchen"},
    {"frmZahlbetraege", 0, 7, 0, 6, "Löhne und Gehälter buchen"},
    {"frmBruttoNettolisten", 0, 7, 0, 5, "Brutto- und Nettolisten"},
    {"frmGemeinde", 0, 7, 0, 2, "Kommunalsteuer, UBahn-Abgabe"},
    {"frmGemeinde", 1, 7, 1, 3, "Kommunalsteuererklärungen"},
    {"frmKommunalsteuererklaerungenSammeln", 0, 7, 1, 6, "Kommunalsteuererklärungen sammeln für FON"},
    {"frmFinanzamt", 0, 7, 0, 1, "Lohnabhängige Steuern"},
    {"frmBemessungenFinanzamt", 0, 8, 0, 1, "Bemessungen Finanzämter"},
    {"frmBemessungenKrK", 0, 8, 0, 0, "Bemessungen Krankenkasse"},
    {"frmBemessungenGemeinde", 0, 8, 0, 2, "Bemessungen Gemeinden"},
    {"frmGewerkschaftBRU", 0, 7, 0, 4, "Gewerkschaftsbeiträge, BRU und Zukunftssicherung"},
    {"frmDienstgeberabgabeerklaerung", 0, 7, 1, 4, "Dienstgeberabgabeerklärungen"},
    {"frmUeberweisung", 0, 7, 0, 0, "Überweisungen"},
    {"frmFirmenstammdaten", 0, 2, 1, 0, "Name und Anschrift, DVR-Nummer"},
    {"frmDatenExportierenOrvPexa", 0, 6, 0, 7, "Dienstnehmerlisten"},
    {"frmListen", 0, 6, 0, 7, "Dienstnehmerlisten"},
    {"frmArbeitsstaetten", 0, 2, 4, 0, "Arbeitsstätten"},
    {"frmArbeitsstaetteBearbeiten", 0, 2, 4, 0, "Arbeitsstätten"},
    {"frmStammdaten", 0, 3, 0, 1, "Dienstnehmernummern"},  // opens in the employee number
    {"frmLohnarten", 0, 2, 2, 0, "Allgemeines"},
    {"frmKrankenkasse", 0, 6, 0, 0, "Krankenkassenmeldungen"},
    {"frmBeitragsnachweis", 0, 7, 0, 3, "Beitragsnachweisungen"},
    {"frmAvisoMeldungen", 0, 6, 0, 8, "Mindestangaben-Anmeldungen"},
    {"frmAvisomeldungenBearbeiten", 0, 6, 0, 8, "Mindestangaben-Anmeldungen"},
    // The sick-note register answers with the topic of the uploads, the neighbour in its menu; the
    // store holds no topic of the register.
    {"frmKrankenscheine", 0, 8, 0, 5, "Uploads / Downloads"},
    // The store holds no topic of the unemployment-insurance evaluation: F1 does nothing there.
    {"frmALVAuswertung", 0, -1, 0, 0, ""},
    {"frmArbeitsUndEntgeltbestaetigung", 0, 6, 0, 6, "Arbeits- und Entgeltbestätigungen"},
    {"frmArbeitsbescheinigungen", 0, 6, 0, 5, "Arbeitsbescheinigungen"},
    {"frmAbrechnung", 0, 4, 0, 1, "Dienstnehmer aufrufen"},
    {"frmAbrechnung_Bis_06_2008", 0, 4, 0, 1, "Dienstnehmer aufrufen"},
};
// clang-format on

OrvFormular* formularVon(QWidget* w)
{
    auto* f = qobject_cast<OrvFormular*>(w);
    if (!f && w)
        f = w->findChild<OrvFormular*>();
    return f;
}

// The help pane's text as the reader sees it (blanks at the ends and empty lines aside).
QString sichtbar(const QString& text)
{
    QStringList zeilen;
    for (const QString& z : text.split(u'\n'))
        if (!z.trimmed().isEmpty())
            zeilen << z.trimmed();
    return zeilen.join(u'\n');
}

// Gone without its closing questions (sample data would ask): hidden first, so that the focus
// leaves its fields while they still exist, then deleted with its frame.
void schliessen(const QPointer<QWidget>& w)
{
    QPointer<QMdiSubWindow> unter = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    if (!unter)
        return;
    unter->hide();
    QApplication::processEvents();
    delete unter.data();
}

class FensterHilfeTest : public orvtest::HauptfensterTest {
protected:
    void SetUp() override
    {
        orvtest::HauptfensterTest::SetUp();
        // The rich-text frame of the help texts, as the start sets it.
        basStart::RtfRahmenSetzen();
    }

    // Opens the window in its mode, presses F1 in it and checks what the help pane shows; the
    // window is gone again afterwards (without its closing questions: sample data would ask).
    void pruefen(const EigenesThema& e, QStringList& fehler)
    {
        const QString name = QString::fromUtf8(e.fenster);
        const QString wer = name + (e.modus ? QStringLiteral(" (Modus %1)").arg(e.modus) : QString());
        gOeffnungsmodus = e.modus;
        QPointer<QWidget> w = Fensterverwaltung::Zeigen(name);
        QApplication::processEvents();
        QPointer<OrvFormular> f = formularVon(w);
        QPointer<QTextEdit> box = f ? f->Hilfebox() : nullptr;
        if (!box) {
            fehler << wer + QStringLiteral(": öffnet ohne Hilfefeld");
        } else if (e.kapitel == -2) {
            QTest::keyClick(f, Qt::Key_F1);
            QApplication::processEvents();
            if (Fensterverwaltung::Geladen(name))
                fehler << wer + QStringLiteral(": F1 schließt das Fenster nicht");
        } else if (e.kapitel == -1) {
            const QString vorher = box->toPlainText();
            QTest::keyClick(f, Qt::Key_F1);
            if (!box || box->toPlainText() != vorher)
                fehler << wer + QStringLiteral(": F1 zeigt \"") + (box ? sichtbar(box->toPlainText()).section(u'\n', 0, 0) : QString())
                              + QStringLiteral("\", das Fenster hat kein Thema");
        } else {
            const auto k = uint8_t(e.kapitel), a = uint8_t(e.abschnitt), t = uint8_t(e.thema);
            const QString titel = basHilfeLohn::Rohtext(k, a, t).section(u'$', 0, 0);
            QString erwartet;
            basHilfeLohn::HilfetextHolen(k, a, t, erwartet);
            QTest::keyClick(f, Qt::Key_F1);
            const QString gezeigt = box ? sichtbar(box->toPlainText()) : QString();
            if (titel != QString::fromUtf8(e.titel))
                fehler << wer + QStringLiteral(": das Thema %1/%2/%3 heißt \"").arg(e.kapitel).arg(e.abschnitt).arg(e.thema)
                              + titel + QStringLiteral("\" statt \"") + QString::fromUtf8(e.titel) + u'"';
            else if (!f || gezeigt != sichtbar(rtf::TextAusRtf(erwartet)))
                fehler << wer + QStringLiteral(": F1 zeigt \"") + gezeigt.section(u'\n', 0, 0)
                              + QStringLiteral("\" (%1/%2/%3) statt \"%4\" (%5/%6/%7)")
                                    .arg(f ? f->HilfeKapitel() : -1)
                                    .arg(f ? f->HilfeAbschnitt() : -1)
                                    .arg(f ? f->HilfeThema() : -1)
                                    .arg(titel)
                                    .arg(e.kapitel)
                                    .arg(e.abschnitt)
                                    .arg(e.thema);
        }
        schliessen(w);
        Fensterverwaltung::Entladen(name);
        QApplication::processEvents();
        gOeffnungsmodus = 0;
        m_meldungen->leeren();
    }
};

TEST_F(FensterHilfeTest, F1ZeigtInJedemFensterSeinEigenesThema)
{
    hauptfensterOeffnen();
    QStringList fehler;
    std::set<QString> eingetragen;
    for (const EigenesThema& e : kThemen) {
        eingetragen.insert(QString::fromUtf8(e.fenster));
        ASSERT_TRUE(Fensterverwaltung::Vorhanden(QString::fromUtf8(e.fenster))) << e.fenster;
        pruefen(e, fehler);
    }
    // Every registered window with a help pane has its line.
    for (const QString& name : Fensterverwaltung::Namen()) {
        if (eingetragen.count(name))
            continue;
        QPointer<QWidget> w = Fensterverwaltung::Zeigen(name);
        QApplication::processEvents();
        if (OrvFormular* f = formularVon(w); f && f->Hilfebox())
            fehler << name + QStringLiteral(": kein eigenes Thema eingetragen (zeigt %1/%2/%3)")
                                 .arg(f->HilfeKapitel())
                                 .arg(f->HilfeAbschnitt())
                                 .arg(f->HilfeThema());
        schliessen(w);
        Fensterverwaltung::Entladen(name);
        QApplication::processEvents();
        m_meldungen->leeren();
    }
    m_meldungen->leeren();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("\n")).toStdString();
}

} // namespace
