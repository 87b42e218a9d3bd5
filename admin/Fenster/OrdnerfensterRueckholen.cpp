// The folder window's page "&Daten rückholen": the internal stands A, B and C of the open folder
// with the option that keeps stand C, and an archive of the external backup found in any
// directory and restored into a chosen folder. The checks and the file work are
// admin/Ruecksicherung; a restore that got under way closes the window, whose closing opens the
// folder database again.
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"

#include "admin/Fenster/frmOrdner.h"
#include "admin/Ruecksicherung.h"
#include "Formulare/Formularaufbau.h"
#include "Formulare/Verzeichnisliste.h"
#include "Formulare/basEingabe.h"
#include "Formulare/basNET.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/RuecksicherungsSperre.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <algorithm>
#include <optional>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

enum Sicherungsseite : int { kInformationen = 0, kIntern = 1, kExtern = 2 };
constexpr int kExternesArchiv = 4;

QLabel* notiz(Formularaufbau& a, const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return a.Steuerelement(l, name);
}

} // namespace

void frmOrdner::rueckholenAufbauen(Formularaufbau& a)
{
    a.Seite(QStringLiteral("aus interner Datensicherung"));
    a.Gruppe(QStringLiteral("fraInterneDatensicherung"), QStringLiteral("Interne Datensicherung: "));
    auto* chkStandAundB = a.Kontrollkaestchen(QStringLiteral("chkStandAundB"),
                                              U("Stände A und B (wechselweise), zuletzt gesichert:"), {.wert = true});
    // Stands A and B are always kept: the box stays ticked whatever is clicked.
    connect(chkStandAundB, &QCheckBox::clicked, chkStandAundB, [chkStandAundB] { chkStandAundB->setChecked(true); });
    m_lblGesichertAm[0] = a.Bezeichnung(QStringLiteral("lblGesichertAmStandA"), QString());
    m_lblGesichertAm[1] = a.Bezeichnung(QStringLiteral("lblGesichertAmStandB"), QString());
    m_chkStandC = a.Kontrollkaestchen(QStringLiteral("chkStandC"), QStringLiteral("Stand C (nach Monatswechsel), zuletzt gesichert:"));
    m_lblGesichertAm[2] = a.Bezeichnung(QStringLiteral("lblGesichertAmStandC"), QString());
    m_cmdWiederherstellen[0] = a.Knopf(QStringLiteral("cmdWiederherstellenA"), QStringLiteral("Wiederherstellen A"), {.aktiviert = false});
    m_cmdWiederherstellen[1] = a.Knopf(QStringLiteral("cmdWiederherstellenB"), QStringLiteral("Wiederherstellen B"), {.aktiviert = false});
    m_cmdWiederherstellen[2] = a.Knopf(QStringLiteral("cmdWiederherstellenC"), QStringLiteral("Wiederherstellen C"), {.aktiviert = false});
    a.Ende();

    a.Seite(QStringLiteral("aus externer Datensicherung"));
    a.Gruppe(U("fraRücksichern"), U("Rückholen der Lohnverrechnung aus folgendem Verzeichnis: "));
    m_verzeichnisseRueckholen = a.Steuerelement(new Verzeichnisliste, QStringLiteral("Verzeichnisliste"));
    m_fgrSicherungen = a.Gitter(QStringLiteral("fgr"), {{QStringLiteral("Vorgefundene Datensicherungen:"), 5200}, {QString(), 0}});
    m_txtOrdnerRueckholen = a.Feld(U("txtOrdnerRückholen"), U("Rückholen in Ordner Nr."), vbEingabeNormal, 3,
                                   {.tag = QStringLiteral("Z200")});
    m_cmdWiederherstellenExtern = a.Knopf(QStringLiteral("cmdWiederherstellenExtern"),
                                          QStringLiteral("Externe Datensicherung &wiederherstellen"), {.aktiviert = false});
    for (const char* text : {"Wichtige Hinweise:", "1. Externe Datensicherungen nur im Ausnahmefall rückholen.",
                             "2. Vor dem Rückholen sichert Orv-Lohn den Letztstand unter", "Stand A der internen Datensicherung.",
                             "3. Entspricht der wiederhergestellte Stand nicht Ihren Erwartun-",
                             "gen, dann aktivieren Sie wieder den Letztstand (Stand A).", "Vorgangsweise:",
                             "Zutreffende Zeile unter \"vorgefundene Datensicherungen\" doppelklicken und wiederherstellen "
                             "verlangen."})
        notiz(a, QString(), U(text));
    a.Ende();
}

void frmOrdner::rueckholenVerbinden()
{
    connect(m_tabDatensicherung, &QTabWidget::currentChanged, this, &frmOrdner::sicherungsreiterGewaehlt);
    connect(m_chkStandC, &QCheckBox::clicked, this, &frmOrdner::standCGeklickt);
    for (int i = 0; i < 3; ++i)
        connect(m_cmdWiederherstellen[size_t(i)], &QPushButton::clicked, this, [this, i] { DatensicherungWiederherstellen(i); });
    connect(m_cmdWiederherstellenExtern, &QPushButton::clicked, this, [this] { DatensicherungWiederherstellen(kExternesArchiv); });
    connect(m_verzeichnisseRueckholen, &Verzeichnisliste::LaufwerkGewechselt, this, &frmOrdner::laufwerkGewechselt);
    connect(m_verzeichnisseRueckholen, &Verzeichnisliste::VerzeichnisGewechselt, this, [this] { DatensicherungenAuflisten(); });
    connect(m_fgrSicherungen, &vb::FlexGrid::DblClick, this, &frmOrdner::sicherungGewaehlt);
    basNET::FilterEinhaengen(m_txtOrdnerRueckholen);
    connect(m_txtOrdnerRueckholen, &OrvTextBox::GotFocus, this, [this] { basEingabe::FeldMarkieren(m_txtOrdnerRueckholen->Text1()); });
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkStandC, findChild<QCheckBox*>(QStringLiteral("chkStandAundB"))})
        FeldHinweisSetzen(w, Hinweis(3));
}

void frmOrdner::StaendeAnzeigen()
{
    m_chkStandC->setChecked(gSicherungStandC != 0);
    const auto staende = Ruecksicherung::InterneStaende(gArbeitsverzeichnis, gOrdner, gAbrechnungsjahr);
    for (size_t i = 0; i < 3; ++i) {
        m_lblGesichertAm[i]->setText(staende[i].vorhanden ? Ruecksicherung::Standzeit(staende[i].zeit) : QString());
        m_cmdWiederherstellen[i]->setEnabled(staende[i].vorhanden);
    }
    // The lists start on the working directory.
    m_verzeichnisseRueckholen->LaufwerkeFuellen();
    if (const auto l = Pfade::LaufwerkDesPfads(Pfade::LokalerPfad(gArbeitsverzeichnis)))
        m_verzeichnisseRueckholen->LaufwerkZeigen(l->buchstabe);
    m_verzeichnisseRueckholen->VerzeichnisZeigen(gArbeitsverzeichnis);
}

void frmOrdner::sicherungsreiterGewaehlt(int seite)
{
    if (!seitenwechselErlaubt(m_tabDatensicherung, seite) || !m_tabOrdner->isVisible())
        return;
    if (seite == kIntern) {
        HinweisZeigen(28);
    } else if (seite == kExtern) {
        DatensicherungenAuflisten();
        HinweisZeigen(33);
        // The directory of the last external backup, when it lies on a fixed drive C to Z and exists.
        // The letter is compared in capitals; the path keeps its case, which this file system heeds.
        const QString gemerkt = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                                                 QStringLiteral("ExterneDatensicherung"));
        if (gemerkt.isEmpty())
            return;
        // A path of this system counts on the drive that holds it.
        const auto l = gemerkt.startsWith(QLatin1Char('/')) ? Pfade::LaufwerkDesPfads(gemerkt)
                                                            : Pfade::LaufwerkZuBuchstabe(gemerkt.at(0).toUpper());
        const QChar b = l ? l->buchstabe : QChar();
        if (b < QLatin1Char('C') || b > QLatin1Char('Z') || l->art == Pfade::Laufwerksart::Wechsel
            || !basHardwareinformationen::VerzeichnisVorhanden(gemerkt))
            return;
        m_verzeichnisseRueckholen->LaufwerkZeigen(b);
        m_verzeichnisseRueckholen->VerzeichnisZeigen(gemerkt);
        DatensicherungenAuflisten();
    }
}

void frmOrdner::laufwerkGewechselt(QChar buchstabe)
{
    if (m_verzeichnisseRueckholen->LaufwerkWechseln(buchstabe))
        DatensicherungenAuflisten();
}

void frmOrdner::DatensicherungenAuflisten()
{
    vb::FlexGrid* g = m_fgrSicherungen;
    g->setTextMatrix(0, 0, QStringLiteral("Vorgefundene Datensicherungen:"));
    g->setRows(1);
    g->setColWidth(1, 0);
    const QString verzeichnis = m_verzeichnisseRueckholen->Verzeichnis();
    for (const QString& name : Ruecksicherung::Archive(verzeichnis))
        g->AddItem(name);
    if (g->Rows() > 1) {
        g->setRow(1);
        g->setHighLight(vb::FlexGrid::flexHighlightAlways);
    } else {
        g->setHighLight(vb::FlexGrid::flexHighlightNever);
    }
}

void frmOrdner::sicherungGewaehlt()
{
    vb::FlexGrid* g = m_fgrSicherungen;
    if (g->Rows() < 2 || g->Row() < 1)
        return;
    mUmbenennenOrdner = 0;
    const QString name = g->TextMatrix(g->Row(), 0);
    if (name.size() < 8)
        return;
    const int archivOrdner = Ruecksicherung::ArchivOrdner(name);
    // A folder number its field refuses is no folder to compare or to name: the field says why.
    if (!Feldwert::Pruefen(m_txtNummerOrdner))
        return;
    const QString nummer = m_txtNummerOrdner->txtText();
    if (archivOrdner != static_cast<int>(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtNummerOrdner), m_txtNummerOrdner))
        && vb::MsgBox(QStringLiteral("Der Sicherungsstand enthält die Datenbank aus Ordner ") + QString::number(archivOrdner)
                          + QStringLiteral("! Wollen Sie trotzdem") + QStringLiteral(" fortsetzen und die Datenbank Lohn") + nummer
                          + QStringLiteral(" überschreiben?"),
                      vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton2)
               != vb::vbYes)
        return;
    const QString ohneEndung = name.left(name.size() - 4);
    m_cmdWiederherstellenExtern->setText(QStringLiteral("'") + ohneEndung + QStringLiteral("' wiederherstellen"));
    const QString pfad = m_verzeichnisseRueckholen->Verzeichnis() + name;
    mGewaehlteSicherung = Ortsrechte::Vorhanden(pfad) ? pfad : QString();
    m_cmdWiederherstellenExtern->setEnabled(true);
}

void frmOrdner::DatensicherungWiederherstellen(int stand)
{
    // The external backup goes only into the folder its number field took; else the field says why.
    if (stand == kExternesArchiv && !Feldwert::Pruefen(m_txtOrdnerRueckholen))
        return;
    if (!Ruecksicherung::DarfRueckholen(gBenutzer)) {
        vb::MsgBox(Ruecksicherung::kKeinRecht, vb::vbExclamation);
        return;
    }
    const QString kMitanwender = QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den vorliegenden Ordner zu verlassen!");
    if (m_dienste.angemeldeteImOrdner && m_dienste.angemeldeteImOrdner() >= 2) {
        vb::MsgBox(kMitanwender, vb::vbCritical);
        return;
    }
    const bool extern_ = stand == kExternesArchiv;
    std::optional<Ordnersperre> sperre;  // the external restore's, held until the restore is over
    const QChar buchstabe = QChar(u'A' + (extern_ ? 0 : stand));
    Ruecksicherung::Auftrag auftrag;
    auftrag.arbeitsverzeichnis = Pfade::MitTrennzeichen(Pfade::LokalerPfad(gArbeitsverzeichnis));
    auftrag.jahr = gAbrechnungsjahr;
    if (!extern_) {
        if (vb::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie den Stand  ") + buchstabe
                           + QStringLiteral(" der internen Sicherung wiederherstellen wollen?"),
                       vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton2)
            != vb::vbYes)
            return;
        auftrag.archiv = auftrag.arbeitsverzeichnis + InterneSicherung::Archivname(gOrdner, buchstabe, gAbrechnungsjahr);
        auftrag.archivOrdner = gOrdner;
    } else {
        const int16_t ziel = static_cast<int16_t>(
            std::clamp<qint64>(Feldwert::Geprueft(Feldwert::Ganzzahl(m_txtOrdnerRueckholen), m_txtOrdnerRueckholen), 0, 32767));

        // An archive that vanished since it was listed is looked for again; a missing one is told.
        if (mGewaehlteSicherung.isEmpty() || !QFileInfo::exists(mGewaehlteSicherung)) {
            vb::MsgBox(Ruecksicherung::Fehlermeldung(Ruecksicherung::Ergebnis::KeinArchiv, mGewaehlteSicherung, ziel),
                       vb::vbCritical, QStringLiteral("Orv-Lohn"));
            return;
        }
        auftrag.archiv = mGewaehlteSicherung;
        auftrag.archivOrdner = static_cast<int16_t>(Ruecksicherung::ArchivOrdner(QFileInfo(mGewaehlteSicherung).fileName()));
        auftrag.zielOrdner = ziel;
        auftrag.standASchreiben = true;
        // The folder actually written must be free of other stations, not only the open one.
        const int16_t geschrieben = Ruecksicherung::WiederhergestellterOrdner(auftrag);
        if (geschrieben != gOrdner && m_dienste.andereStationenImOrdner && m_dienste.andereStationenImOrdner(geschrieben) > 0) {
            vb::MsgBox(kMitanwender, vb::vbCritical);
            return;
        }
        m_cmdWiederherstellenExtern->setEnabled(false);
        // A refused lock shows its message; nothing is restored.
        // Taken also where a record of a cut-off restore names the folder: restoring again is the
        // clerk's way to make it whole.
        if (!basFehler::Abgesichert(windowTitle(), [&] { sperre.emplace(basSubAllg::RuecksicherungsSperre()); }))
            return;
    }
    mUmbenennenOrdner = 0;
    if (auftrag.zielOrdner != 0) {
        mUmbenennenOrdner = static_cast<uint8_t>(auftrag.zielOrdner);
        mOrdner = auftrag.zielOrdner;
    }
    basLohn::MauszeigerSetzen(11);
    Ruecksicherung::Ergebnis ergebnis = Ruecksicherung::Ergebnis::Schreibfehler;
    basFehler::Abgesichert(windowTitle(), [&] { ergebnis = Ruecksicherung::Wiederherstellen(auftrag); });
    basLohn::MauszeigerSetzen(0);
    // What the settling of an earlier cut-off restore of the folder did, and a stand A left out.
    for (const QString& hinweis : auftrag.hinweise)
        vb::MsgBox(hinweis, vb::vbInformation + vb::vbOKOnly);
    mRueckholFehler = ergebnis != Ruecksicherung::Ergebnis::Fertig;
    if (extern_) {
        // The fee file belongs to no archive; a restored open folder starts without the old one.
        if (!mRueckholFehler && Ruecksicherung::WiederhergestellterOrdner(auftrag) == gOrdner && !gGebuehrenDatei.isEmpty())
            QFile::remove(Ortsrechte::Durchgriff(gArbeitsverzeichnis + gGebuehrenDatei));
        sperre.reset();
    }
    if (mRueckholFehler) {
        // Nothing of the folder changed; the folder it was on stays the one applied.
        mOrdner = gOrdner;
        vb::MsgBox(Ruecksicherung::Fehlermeldung(ergebnis, auftrag.archiv, auftrag.archivOrdner, auftrag.nichtErsetzt), vb::vbCritical,
                   QStringLiteral("Orv-Lohn"));
    } else {
        QString meldung;
        if (!extern_)
            meldung = QStringLiteral("Stand ") + buchstabe + QStringLiteral(" der internen Datensicherung wiederhergestellt!");
        else if (Ruecksicherung::WiederhergestellterOrdner(auftrag) == gOrdner)
            meldung = QStringLiteral("Externe Datensicherung ") + QDir::toNativeSeparators(auftrag.archiv)
                      + QStringLiteral(" wiederhergestellt!");
        else
            meldung = U("Datenbank wunschgemäß übernommen");
        vb::MsgBox(meldung, vb::vbInformation);
        basHardwareinformationen::LaufwerkeErmitteln(1);
        if (m_dienste.hintergrundbild)
            m_dienste.hintergrundbild();
    }
    mRueckgesichert = 1;
    close();
}

void frmOrdner::standCGeklickt()
{
    if (!mBereit)
        return;
    // Nothing is stored while a number the window refuses stands: it is named, the box goes back.
    if (!Feldwert::KlickPruefen(m_chkStandC, Feldwert::FelderIn(this)))
        return;
    if (!Ruecksicherung::DarfRueckholen(gBenutzer)) {
        m_chkStandC->setChecked(gSicherungStandC != 0);
        vb::MsgBox(Ruecksicherung::kKeinRecht, vb::vbExclamation);
        return;
    }
    basFehler::Abgesichert(windowTitle(), [&] {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::StandCSpeichern(db, m_chkStandC->isChecked());
    });
}
