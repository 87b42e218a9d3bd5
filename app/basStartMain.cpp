// The start routine: from the start of the program (or a switch of the working directory) to the
// main window.
#include "accounts/basLohnkonten.h"
#include "Steuerelemente/OrvTextBox.h"
#include "admin/Datenverarbeiter.h"
#include "admin/Ordnerverwaltung.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basFehler.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "app/Hauptmenue.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/Dateiablage.h"
#include "data/Datenbank.h"
#include "data/Datenbankrechte.h"
#include "data/InterneSicherung.h"
#include "data/basFirmenstammdaten.h"
#include "data/basSchutzwort.h"
#include "data/basStartAllgemeineDB.h"
#include "masterdata/Fenster/ZeitenUebersichten.h"
#include "masterdata/Firmendaten.h"
#include "masterdata/Firmenloeschung.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/StammdatenNeuOrganisieren.h"
#include "masterdata/StammdatenSchreiben.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "help/basHilfeLohn.h"
#include "socialinsurance/Meldungsversand.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Gebietsschema.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/Programmstart.h"
#include "platform/vb.h"
#include "print/basDrucker.h"
#include "monthend/Portalupload.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <memory>
#include <optional>

#include <sys/stat.h>


namespace {

const QString kAnwendung = QStringLiteral("Orv");

std::unique_ptr<QLockFile>& instanzsperre()
{
    static std::unique_ptr<QLockFile> s;
    return s;
}
QString& instanzsperrePfad()
{
    static QString p;
    return p;
}
QString& testDatumsformat()
{
    static QString f;
    return f;
}

void zuruecksetzen()
{
    testDatumsformat().clear();
}
const bool kRegistriert = (KontextRuecksetzerRegistrieren(&zuruecksetzen), true);

QString lesen(const QString& schluessel, const QString& vorgabe = QString())
{
    return Einstellungsspeicher::GetSetting(kAnwendung, gRegistryAbschnitt, schluessel, vorgabe);
}
void schreiben(const QString& schluessel, const QString& wert)
{
    Einstellungsspeicher::SaveSetting(kAnwendung, gRegistryAbschnitt, schluessel, wert);
}
QString ausLohn(const QString& schluessel)
{
    return Einstellungsspeicher::GetSetting(kAnwendung, QStringLiteral("Lohn"), schluessel);
}

// One field of a working-directory entry.
QString eintragsfeld(const QString& eintrag, int feld)
{
    return vb::Split(eintrag, QStringLiteral("#")).value(feld);
}

// A fatal end of the start: the message was shown.
struct Ende {};

void alteEinstellungenUebernehmen()
{
    if (ausLohn(QStringLiteral("Dateinamen")).isEmpty() || lesen(QStringLiteral("Dateinamen")).size() >= 20
        || vb::Val(ausLohn(QStringLiteral("Kennzeichen"))) != 0)
        return;
    for (const char* name : {"Dateinamen", "Verzeichnisse", "DivDaten", "Arbeitsverzeichnis0", "Arbeitsverzeichnis1",
                             "Arbeitsverzeichnis2", "Arbeitsverzeichnis3", "Arbeitsverzeichnis4", "Arbeitsverzeichnis5",
                             "Druckername", "ExterneDatensicherung"})
        schreiben(QString::fromUtf8(name), ausLohn(QString::fromUtf8(name)));
    schreiben(QStringLiteral("AktuellesArbeitsverzeichnis"),
              vb::CStr(vb::Val(ausLohn(QStringLiteral("AktuellesArbeitsverzeichnis")))));
    auto ganz = [](const char* name) { return QString::number(static_cast<long long>(vb::Val(ausLohn(QString::fromUtf8(name))))); };
    schreiben(QStringLiteral("VorgabenKrankenscheine"),
              ausLohn(QStringLiteral("DruckernameKrankenscheine")) + QStringLiteral("#") + ganz("RandLinksKrankenscheine")
                  + QStringLiteral("#") + ganz("RandObenKrankenscheine") + QStringLiteral("#")
                  + ganz("PapiergrößeKrankenscheine") + QStringLiteral("#") + ganz("PapierzufuhrKrankenscheine")
                  + QStringLiteral("#") + ganz("FormatKrankenscheine") + QStringLiteral("######"));
    gDruckername = ausLohn(QStringLiteral("Druckername"));
    for (int i = 0; i <= 5; ++i)
        Einstellungsspeicher::SaveSetting(kAnwendung, QStringLiteral("Lohn"), QStringLiteral("Arbeitsverzeichnis%1").arg(i),
                                          QStringLiteral("#########"));
    Einstellungsspeicher::SaveSetting(kAnwendung, QStringLiteral("Lohn"), QStringLiteral("AktuellesArbeitsverzeichnis"),
                                      QStringLiteral("0"));
    Einstellungsspeicher::SaveSetting(kAnwendung, QStringLiteral("Lohn"), QStringLiteral("Kennzeichen"), QStringLiteral("1"));
}

// Step 20: the working directory, in passes. Returns false when the program ends.
bool arbeitsverzeichnisWaehlen(QString& gruppe)
{
    bool zweiterVersuch = false;
    int i = gArbeitsverzeichnisIndex;
    for (;;) {
        basLohn::MauszeigerSetzen(11);
        const QString eintrag = gArbeitsverzeichnisse[static_cast<size_t>(i)];
        gArbeitsverzeichnis = eintragsfeld(eintrag, 1);
        if (gArbeitsverzeichnis.isEmpty() && i != 0) {
            i = 0;
            continue;
        }
        gOrdner = static_cast<int16_t>(vb::Val(eintragsfeld(eintrag, 2)));
        if (gOrdner == 0)
            gOrdner = 1;
        gBenutzer = static_cast<int16_t>(vb::Val(eintragsfeld(eintrag, 3)));
        if (gBenutzer == 0)
            gBenutzer = 1;
        gruppe = QStringLiteral("Zugriffsfehler Arbeitsverzeichnis");
        bool weiterMitAnlegen = true;
        if (!basHardwareinformationen::LaufwerkErreichbar(gArbeitsverzeichnis)) {
            basLohn::MauszeigerSetzen(0);
            if (zweiterVersuch) {
                vb::MsgBox(QStringLiteral("Kann auch auf Arbeitsverzeichnis ") + gArbeitsverzeichnis
                               + QStringLiteral(" nicht zugreifen. Beende den Aufruf von Orv-Lohn."),
                           vb::vbCritical);
                return false;
            }
            zweiterVersuch = true;
            if (i == 0) {
                if (gArbeitsverzeichnisse[1].size() > 10) {
                    vb::MsgBox(QStringLiteral("Das Arbeitsverzeichnis ") + gArbeitsverzeichnis
                                   + QStringLiteral(" ist nicht ansprechbar. Versuche den Einstieg in das Arbeitsverzeichnis ")
                                   + eintragsfeld(gArbeitsverzeichnisse[1], 1) + QStringLiteral("."),
                               vb::vbInformation);
                    i = 1;
                    weiterMitAnlegen = false;
                }
            } else {
                vb::MsgBox(QStringLiteral("Das Arbeitsverzeichnis ") + gArbeitsverzeichnis
                               + QStringLiteral(" ist nicht ansprechbar. Wechsle daher zum lokalen Arbeitsverzeichnis."),
                           vb::vbInformation);
                i = 0;
                weiterMitAnlegen = false;
            }
        }
        if (!weiterMitAnlegen)
            continue;
        // A directory that users outside the stations may change is not worked in: whoever may
        // write it could put a name there that steers the program. The next one is tried as for a
        // directory that cannot be reached.
        if (const QString abgelehnt = basHardwareinformationen::ArbeitsverzeichnisAblehnung(gArbeitsverzeichnis);
            !abgelehnt.isEmpty()) {
            basLohn::MauszeigerSetzen(0);
            const bool weiter = !zweiterVersuch && (i != 0 || gArbeitsverzeichnisse[1].size() > 10);
            if (!weiter) {
                vb::MsgBox(abgelehnt + QStringLiteral("\n\nBeende den Aufruf von Orv-Lohn."), vb::vbCritical);
                return false;
            }
            zweiterVersuch = true;
            const int naechster = i == 0 ? 1 : 0;
            vb::MsgBox(abgelehnt + (naechster == 1 ? QStringLiteral("\n\nVersuche den Einstieg in das Arbeitsverzeichnis ")
                                                         + eintragsfeld(gArbeitsverzeichnisse[1], 1) + QStringLiteral(".")
                                                   : QStringLiteral("\n\nWechsle daher zum lokalen Arbeitsverzeichnis.")),
                       vb::vbCritical);
            i = naechster;
            continue;
        }
        if (!basHardwareinformationen::VerzeichnisVorhanden(gArbeitsverzeichnis)) {
            if (!basStart::VerzeichnisAnlegen(gArbeitsverzeichnis, 0)) {
                vb::MsgBox(QStringLiteral("Kann das Arbeitsverzeichnis ") + gArbeitsverzeichnis + QStringLiteral(" nicht anlegen."),
                           vb::vbCritical);
                if (i == 0)
                    return false;
                i = 0;
                continue;
            }
            // The directory the program proposes is the user's only, whatever the umask and the
            // directory above: sharing it is the administrator's choice (set-group-id, group write).
            if (Pfade::MitTrennzeichen(gArbeitsverzeichnis) == Pfade::MitTrennzeichen(basStart::StandardArbeitsverzeichnis()))
                Ortsrechte::NurEigentuemer(Pfade::LokalerPfad(gArbeitsverzeichnis));
        }
        gArbeitsverzeichnisIndex = static_cast<int16_t>(i);
        // One spelling of the directory (no "//", no "/./"): the names the program builds from it
        // are the ones held, and reached through the handle.
        if (gArbeitsverzeichnis.startsWith(u'/') && !Pfade::IstNetzpfad(gArbeitsverzeichnis))
            gArbeitsverzeichnis = QDir::cleanPath(gArbeitsverzeichnis);
        gArbeitsverzeichnis = Pfade::MitTrennzeichen(gArbeitsverzeichnis);
        return true;
    }
}

void ordnerUndBenutzerLaden(Datenbank& db)
{
    struct Rueckschreiben {
        int id = 0;
        QString einstellungen;
    } zurueck;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Bezeichnung\", \"Benutzer\", \"Allgemeines\", \"Zuname\", \"Schutzwort\", "
                                     "\"Einstellungen\", \"Generalschluessel\" FROM \"OrdnerBenutzer\" WHERE \"ID\" < 201"));
        a.ausfuehren();
        while (a.naechste()) {
            const int n = a.wert(0).toInt();
            if (n < 0 || n > 200)
                continue;
            gOrdnerBezeichnung[n] = basSubAllg::NullAlsLeer(a.wert(1));
            gOrdnerZugriff[n] = basSubAllg::NullAlsLeer(a.wert(2));
            if (n == 1) {
                gOhneSchutzwort = static_cast<int16_t>(vb::Val(basSubAllg::NullAlsLeer(a.wert(3))));
                // Only a hash counts; anything else leaves the default word in force.
                const QString general = basSubAllg::NullAlsLeer(a.wert(7));
                gGeneralschluessel = basSchutzwort::IstSchutzwortHash(general) ? general : QString();
            }
            if (n < 101) {
                const QString zuname = basSubAllg::NullAlsLeer(a.wert(4));
                if (!zuname.isEmpty()) {
                    gBenutzerName[n] = zuname;
                    // Only the stored hash, which the login checks; never a password in clear. A
                    // value that is no hash admits nobody, unlike an empty one (no password).
                    const QString gespeichert = basSubAllg::NullAlsLeer(a.wert(5));
                    gBenutzerSchutzwort[n] = gespeichert.isEmpty() || basSchutzwort::IstSchutzwortHash(gespeichert)
                                                 ? gespeichert
                                                 : basSchutzwort::kKeinZugang;
                }
                QString einstellungen = basSubAllg::NullAlsLeer(a.wert(6));
                gBenutzerEinstellungen[n] = einstellungen;
                if (n == gBenutzer && vb::Val(einstellungen.mid(22, 3)) == 0) {
                    while (einstellungen.size() < 25)
                        einstellungen += QLatin1Char('0');
                    einstellungen.replace(22, 3, QStringLiteral("%1").arg(gOrdner, 3, 10, QLatin1Char('0')));
                    gBenutzerEinstellungen[n] = einstellungen;
                    zurueck = {n, einstellungen};
                }
            }
        }
    }
    if (zurueck.id != 0)
        db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Einstellungen\" = ? WHERE \"ID\" = ?"),
                      {zurueck.einstellungen, zurueck.id});
}

void meldungenPruefen(Datenbank& db)
{
    Abfrage a(db, QStringLiteral("SELECT \"Krankenkasse\", \"Gruppe\", \"DNName\" FROM \"Datenausgabe\""));
    a.ausfuehren();
    while (a.naechste())
        if (basSubAllg::NullAlsLeer(a.wert(2)).contains(QLatin1Char('#')) && a.wert(0).toInt() > 9 && a.wert(1).toInt() == 0) {
            gMeldungenOffen = -1;
            return;
        }
}

void festeTexte()
{
    gLohnkontoZusatztexte = {QStringLiteral("Nachzlg./Vergleichss."), QStringLiteral("Auslandstätigkeit"),
                             QStringLiteral("Auslandstätigkeit nach § 3"), QStringLiteral("§ 3 / 15"),
                             QStringLiteral("§ 3 übrige"), QStringLiteral("SZ Auslandstätigkeit"),
                             QStringLiteral("Familienbeihilfe"), QStringLiteral("Kinderabsetzbetrag")};
    gStundenarten = {QStringLiteral("Normalstunden"), QStringLiteral("Urlaubsentgelt"), QStringLiteral("Krankheit"),
                     QStringLiteral("Unfall"), QStringLiteral("Arzt/Behörden"), QStringLiteral("Schlechtw.Entsch."),
                     QStringLiteral("Diff. Schlechtwetter"), QStringLiteral("Zeitausgleich"), QStringLiteral("Teilentgelt")};
}

} // namespace

namespace basStart {

QString StartfehlerText(const QString& gruppe, int nummer, const QString& beschreibung)
{
    return QStringLiteral("Beim Starten von Orv-Lohn ist folgender Fehler aufgetreten:\n\n") + gruppe.toUpper()
           + QStringLiteral("\n\n(Fehler-Nr.: ") + QString::number(nummer) + QStringLiteral(" - ") + beschreibung
           + QStringLiteral(")\n\nBitte setzen Sie sich diesbezüglich mit dem Orv in Verbindung.");
}

QString Programmverzeichnis()
{
    if (!gProgrammverzeichnis.isEmpty())
        return gProgrammverzeichnis;
    return QCoreApplication::applicationDirPath();
}

QString StandardArbeitsverzeichnis()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/DatenLohn/");
}

void InstanzsperreSetzen(const QString& pfad)
{
    InstanzsperreFreigeben();
    instanzsperrePfad() = pfad;
}

OrvMeldung InstanzsperreMeldung(QLockFile::LockError fehler, const QString& pfad)
{
    if (fehler == QLockFile::LockFailedError)
        return OrvMeldung(QStringLiteral("Sie haben Orv-Lohn bereits gestartet!"), vb::vbExclamation + vb::vbOKOnly);
    const QFileInfo datei(pfad);
    const QString verzeichnis = QDir::toNativeSeparators(datei.absolutePath());
    const QString grund = fehler == QLockFile::PermissionError
                              ? QStringLiteral("Das Verzeichnis darf nicht beschrieben werden.")
                              : QStringLiteral("Das Verzeichnis fehlt, ist nicht erreichbar oder voll.");
    return OrvMeldung(QStringLiteral("Orv-Lohn kann nicht gestartet werden: Im Verzeichnis %1 kann die Datei „%2“, die "
                                     "einen zweiten Start verhindert, nicht angelegt werden. ")
                          .arg(verzeichnis, datei.fileName())
                          + grund,
                      vb::vbCritical + vb::vbOKOnly);
}

void InstanzsperreFreigeben()
{
    if (instanzsperre())
        instanzsperre()->unlock();
    instanzsperre().reset();
}

void KurzesDatumsformatSetzen(const QString& format)
{
    testDatumsformat() = format;
}

int16_t SupportverzeichnisVorhanden()
{
    try {
        return gVerzeichnisse[0].isEmpty() || !basHardwareinformationen::VerzeichnisVorhanden(gVerzeichnisse[0]) ? 0 : -1;
    } catch (...) {
        return 0;
    }
}

void SchichtenVerbinden()
{
    // The help texts name the statutory values of the payroll year in force.
    basHilfeLohn::WertequelleSetzen([] {
        basHilfeLohn::Jahreswerte w;
        w.jahr = gAbrechnungsjahr;
        w.geringfuegigkeitsgrenzeMonat = gGeringfuegigkeitsgrenzeMonat;
        w.geringfuegigkeitsgrenzeTag = gGeringfuegigkeitsgrenzeTag;
        w.hoechstbeitragsgrundlageTag = gHoechstbeitragsgrundlageTag;
        w.freigrenzeSonstigeBezuege = gFreigrenzeSonstigeBezuege;
        w.kirchenbeitragHoechstbetrag = basLohnsteuer::gKirchenbeitragHoechstbetrag;
        for (int i = 1; i <= 7; ++i)
            w.pendlerpauschale[i] = gPendlerpauschale[i];
        for (int i = 1; i <= 9; ++i)
            w.dzSatz[i] = gDZSatz[i];
        return w;
    });
    // The employee pick lists fill their grids with the windows' grid preparation.
    basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
    // The overviews of the times window.
    ZeitenUebersichten::Registrieren();
    basKrankenkassen::OrdnerAnlageVerbinden();
    // The age rules of the SV groups find an employee by number in the employee index: his stored
    // group and his packed data (birth date from the SV number, the sex in the settings). Without
    // it every look-up by number returned the group unchanged.
    basKrankenkassen::DNAngabenQuelleSetzen([](int n) {
        basKrankenkassen::DNAngaben a;
        if (n >= 0 && size_t(n) < gDNSVGruppe.size() && size_t(n) < gDNDaten.size()) {
            a.svGruppe = gDNSVGruppe[size_t(n)];
            a.daten = gDNDaten[size_t(n)];
        }
        return a;
    });
    // The payroll window's batch print of stored slips locks the main window's menus and toolbar
    // while it runs.
    GespeicherteAbrechnungen::DiensteRegistrieren(
        {[](bool an) {
             frmInhalt* f = frmInhalt::instanz();
             if (!f)
                 return;
             for (int i = 0; i <= 6; ++i)
                 if (QAction* a = f->Eintrag(QStringLiteral("mnuMain"), i))
                     a->setEnabled(an);
             if (auto* leiste = f->findChild<QToolBar*>())
                 leiste->setEnabled(an);
         }});
    // The prints read the main window's firm field: shown or not, and its number.
    // The field lies in the toolbar: its entry there says whether it is shown.
    basDrucker::BetriebsfeldQuelleSetzen([]() -> basDrucker::Betriebsfeld {
        frmInhalt* f = frmInhalt::instanz();
        if (!f || !f->txtBetrieb())
            return {};
        bool sichtbar = false;
        for (QToolBar* leiste : f->findChildren<QToolBar*>())
            for (QAction* a : leiste->actions())
                if (leiste->widgetForAction(a) == f->txtBetrieb())
                    sichtbar = a->isVisible();
        // A firm number the field refuses chooses no firm: the header names the folder alone, as
        // for an empty field.
        const std::optional<int> betrieb = f->txtBetrieb()->TextInt();
        if (!betrieb)
            return {sichtbar, 0};
        return {sichtbar, *betrieb};

    });
    // The reorganisation into a new folder opens the current folder anew afterwards.
    StammdatenNeuOrganisieren::DiensteRegistrieren({[] { basOrdnerOeffnen::OrdnerNeuOeffnenOderBeenden(); }});
    // The company save refreshes the main window.
    Firmendaten::DiensteRegistrieren({[] { basStart::HauptfensterAnpassen(); }});
    // The delete of a company opens the folder anew afterwards (company 1 current, the main window
    // refreshed).
    Firmenloeschung::DiensteRegistrieren({[] { basOrdnerOeffnen::OrdnerNeuOeffnenOderBeenden(); }});
    // The company data XML lists the folder's insurer accounts with the fund names of the year.
    XmlFragmente::KassenquelleSetzen([] {
        std::vector<XmlFragmente::Kassenkonto> r;
        const basKrankenkassen::KassenDesBetriebs k = basKrankenkassen::KrankenkassenDesBetriebs(0, gKrankenkassenliste);
        for (size_t i = 1; i < k.Kassen.size(); ++i) {
            const int nummer = k.Kassen[i];
            const QString name = nummer >= 0 && size_t(nummer) < gKrankenkassenName.size() ? gKrankenkassenName[size_t(nummer)]
                                                                                            : QString();
            r.push_back({nummer, name, k.Konten[i], k.MVLeitzahlen[i]});
        }
        return r;
    });
}

bool Main()
{
    SchichtenVerbinden();

    // 1.
    gOrdnerBezeichnung.fill(QString());
    gOrdnerZugriff.fill(QString());
    gBenutzerName.fill(QString());
    gBenutzerEinstellungen.fill(QString());
    gBenutzerSchutzwort.fill(QString());
    gLaufwerke.fill(QString());

    // 2. One instance per user: a lock file that the system frees when the process ends.
    if (!instanzsperre()) {
        QString pfad = instanzsperrePfad();
        if (pfad.isEmpty()) {
            const QString verzeichnis = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
            // The directories made here lie above the default working directory: made for the user
            // alone whatever the umask, so that the walk from the root finds nobody else who could
            // swap them.
            QString weg;
            for (const QString& teil : QDir::cleanPath(verzeichnis).split(u'/', Qt::SkipEmptyParts)) {
                weg += u'/' + teil;
                if (!QFileInfo::exists(weg))
                    ::mkdir(QFile::encodeName(weg).constData(), 0700);
            }
            pfad = verzeichnis + QStringLiteral("/OrvLohn.lock");
        }
        auto sperre = std::make_unique<QLockFile>(pfad);
        sperre->setStaleLockTime(0);
        if (!sperre->tryLock(0)) {
            const OrvMeldung meldung = InstanzsperreMeldung(sperre->error(), pfad);
            vb::MsgBox(meldung.text(), meldung.stil());
            return false;
        }
        instanzsperre() = std::move(sperre);
    }

    // 3. to 8.
    const QScreen* bildschirm = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen() : nullptr;
    gHoheAufloesung = bildschirm && bildschirm->geometry().width() > 900 ? -1 : 0;
    gEldaTestmodus = 0;
    const QStringList argumente = QCoreApplication::arguments().mid(1);
    if (!argumente.isEmpty() && vb::UCase(argumente.join(QLatin1Char(' '))).contains(QLatin1String("TESTELDA=1")))
        gEldaTestmodus = -1;
    gDatumMitAbrechnungsjahr = -1;
    gHoechstbetrag = 999999;
    gProgrammjahr = kHauptversion;
    if (gAbrechnungsjahr == 0)
        gAbrechnungsjahr = gProgrammjahr;
    basStart::RtfRahmenSetzen();
    gRegistryAbschnitt = RegistryAbschnittErmitteln();

    QString gruppe = QStringLiteral("Allgemeiner Fehler");
    try {
        // 9.
        gMaxDNNummer = 9899;
        gDezimalpunkt = 0;  // the program writes numbers the Austrian way, with ","
        basHardwareinformationen::ComputernameErmitteln();
        gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
        gBetriebsfarbe = QColor(224, 224, 224);
        const bool windowsAufC = basHardwareinformationen::WindowsVerzeichnis(0).startsWith(QLatin1Char('C'));

        // 10.
        gruppe = QStringLiteral("Zuweisungsfehler Drucker");
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            gSchriftarten = QFontDatabase::families();
            gAnzahlSchriftarten = static_cast<int16_t>(gSchriftarten.size());
        }
        // The program's own PDF device is always installed, so a machine without a system printer
        // still prints: into PDF files. Without a system printer, a stored name that names none of
        // the devices (a printer since removed) gives way to the default, the PDF device.
        gDruckername = lesen(QStringLiteral("Druckername"));
        if (gDruckername.isEmpty()
            || (druck::Druckgeraete::Systemdrucker().isEmpty() && !druck::Druckgeraete::Vorhanden(gDruckername)))
            gDruckername = druck::Druckgeraete::Standard();

        // 11. The program writes dates in its own Austrian format; a format set otherwise must still
        // give day and month with two digits and points.
        gruppe = QStringLiteral("Datumsfehler");
        const QString kurz = testDatumsformat().isEmpty() ? vb::DatumAlsText(QDate(2000, 1, 1))
                                                          : QDate(2000, 1, 1).toString(testDatumsformat());
        if (kurz != QLatin1String("01.01.2000") && kurz != QLatin1String("01.01.00")) {
            vb::MsgBox(QStringLiteral("Damit Sie mit Orv-Lohn arbeiten können stellen Sie bitte in der Windows-Systemsteuerung das "
                                      "kurze Datumsformat auf 'TT.MM.JJJJ' (Tag, Monat, Jahr)!\r\n\r\nDatumsformat ändern: Start -> "
                                      "Einstellungen -> Systemsteuerung -> Ländereinstellungen -> Register 'Datum' -> Feld "
                                      "'Kurzes Datumsformat'"),
                       vb::vbInformation);
            return false;
        }

        // 12. to 16.
        gruppe = QStringLiteral("Registrierungsfehler");
        // What a first start or an older installation lacks is written as one change set per
        // group of steps, so a settings file that cannot be written is reported under its group.
        std::optional<Einstellungsspeicher::Aenderungen> aenderungen(std::in_place);
        gDateinamen.fill(QString());
        gVerzeichnisse.fill(QString());
        gDivDaten.fill(QString());
        alteEinstellungenUebernehmen();
        const QString zwanzig(20, QLatin1Char('#'));
        const QString dateinamen = lesen(QStringLiteral("Dateinamen"));
        if (dateinamen.size() < 20) {
            schreiben(QStringLiteral("Dateinamen"), zwanzig);
            schreiben(QStringLiteral("Verzeichnisse"), zwanzig);
            schreiben(QStringLiteral("DivDaten"), zwanzig);
        } else {
            basHardwareinformationen::SlotsFuellen(gDateinamen, dateinamen);
        }
        const QString verzeichnisse = lesen(QStringLiteral("Verzeichnisse"));
        basHardwareinformationen::SlotsFuellen(gVerzeichnisse, verzeichnisse.size() < 20 ? zwanzig : verzeichnisse);
        const QString divDaten = lesen(QStringLiteral("DivDaten"));
        basHardwareinformationen::SlotsFuellen(gDivDaten, divDaten.size() < 32 ? QString(11, QLatin1Char('#'))
                                                                                     + QStringLiteral("1")
                                                                                     + QString(19, QLatin1Char('#'))
                                                                               : divDaten);
        gDruckPapierzufuhr = static_cast<int16_t>(vb::Val(gDivDaten[0]));
        gDruckPapiergroesse = static_cast<int16_t>(vb::Val(gDivDaten[1]));
        gOhneSenkrechteStriche = static_cast<int16_t>(vb::Val(gDivDaten[2]));

        aenderungen->Speichern();
        aenderungen.reset();

        // 17. to 19.
        gruppe = QStringLiteral("Fehler Arbeitsverzeichnis");
        aenderungen.emplace();
        for (int i = 0; i <= 5; ++i) {
            const QString name = QStringLiteral("Arbeitsverzeichnis%1").arg(i);
            gArbeitsverzeichnisse[i] = lesen(name);
            if (gArbeitsverzeichnisse[i].size() < 9) {
                gArbeitsverzeichnisse[i] = QStringLiteral("#########");
                schreiben(name, gArbeitsverzeichnisse[i]);
            }
        }
        if (gArbeitsverzeichnisse[0].size() < 15) {
            gArbeitsverzeichnisse[0] = (windowsAufC ? QStringLiteral("Lokal") : QStringLiteral("ArbVerz. 1"))
                                       + QStringLiteral("#") + StandardArbeitsverzeichnis() + QStringLiteral("#1#1#1#####");
            schreiben(QStringLiteral("Arbeitsverzeichnis0"), gArbeitsverzeichnisse[0]);
        }
        // An index outside the six entries falls back to the local entry instead of ending.
        const double index = vb::Val(lesen(QStringLiteral("AktuellesArbeitsverzeichnis"), QStringLiteral("0")));
        gArbeitsverzeichnisIndex = index >= 0 && index <= 5 ? static_cast<int16_t>(index) : int16_t(0);
        aenderungen->Speichern();
        aenderungen.reset();

        // 20. A start chooses its working directory anew: one an earlier start of this process held
        // (the station has signed off there) is let go before the choice looks at names by their paths.
        Ortsrechte::ArbeitsverzeichnisLoslassen();
        if (!arbeitsverzeichnisWaehlen(gruppe))
            return false;

        // The working directory is held from here on by one handle, walked from the root: every
        // name in it is reached through that handle, never by its path again.
        if (!Ortsrechte::ArbeitsverzeichnisHalten(Pfade::LokalerPfad(gArbeitsverzeichnis))) {
            const QString weg = Ortsrechte::WegAblehnung(Pfade::LokalerPfad(gArbeitsverzeichnis));
            vb::MsgBox((weg.isEmpty() ? QStringLiteral("Das Arbeitsverzeichnis ") + gArbeitsverzeichnis
                                            + QStringLiteral(" ist nicht ansprechbar.")
                                      : weg)
                           + QStringLiteral("\n\nBeende den Aufruf von Orv-Lohn."),
                       vb::vbCritical);
            return false;
        }

        // 21.
        gruppe = QStringLiteral("Fehler Unterverzeichnisse");
        basHardwareinformationen::UnterverzeichnisseAnlegen(gArbeitsverzeichnis);
        schreiben(QStringLiteral("AktuellesArbeitsverzeichnis"), QString::number(gArbeitsverzeichnisIndex));

        // 22.
        for (int i = 0; i <= 8; ++i) {
            if (!gVerzeichnisse[i].isEmpty() && basLohn::VerzeichnisnameZulaessig(gVerzeichnisse[i]) == 0)
                gVerzeichnisse[i].clear();
            if (!gDateinamen[i].isEmpty() && basLohn::KurzbezeichnungZulaessig(gDateinamen[i]) == 0)
                gDateinamen[i].clear();
        }

        // 23. The support directory lies in the user's data directory: the program's own is not
        // writable here.
        bool speichern = false;
        const QString programm = Programmverzeichnis();
        if (gVerzeichnisse[0] == Pfade::MitTrennzeichen(programm) || gVerzeichnisse[0].size() <= 2) {
            gVerzeichnisse[0] = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Support/");
            speichern = true;
        }
        if (!Pfade::EndetMitTrennzeichen(gVerzeichnisse[0]))
            gVerzeichnisse[0] = Pfade::MitTrennzeichen(gVerzeichnisse[0]);

        // 24.
        gruppe = QStringLiteral("Fehler Supportverzeichnis");
        gSupportverzeichnisDa = SupportverzeichnisVorhanden();
        if (gSupportverzeichnisDa == 0 && !Pfade::IstNetzpfad(gVerzeichnisse[0]))
            VerzeichnispfadAnlegen(gVerzeichnisse[0]);

        // 25. The updater runs only when one is configured; its arguments go as a list.
        if (SupportverzeichnisVorhanden() == -1) {
            const Programmstart::Befehl updater = Programmstart::BefehlAusEinstellung(
                kAnwendung, gRegistryAbschnitt, QStringLiteral("Aktualisierungsprogramm"), QString(),
                {gVerzeichnisse[0], programm, QStringLiteral("OrvLohn"), QStringLiteral("Orv-Lohn"),
                 QStringLiteral("Orv-Lohn"), QStringLiteral("S")});
            if (!updater.leer())
                Programmstart::Starten(updater, programm);
        }

        // 26.
        if (Stationsdateien::VersionsdateiPruefen(gArbeitsverzeichnis, {kHauptversion, kNebenversion})
            == Stationsdateien::Versionspruefung::DatenNeuer) {
            vb::MsgBox(QStringLiteral("Sie haben eine ältere Version der Orv-Lohn aktiviert, mit welcher die aktuellen Daten nicht "
                                      "bearbeitet werden können. Wenn Sie diese ältere Version der Orv-Lohn neben der neuen "
                                      "Version verwenden wollen, dann setzen Sie sich bitte mit dem Orv in Verbindung."),
                       vb::vbCritical);
            return false;
        }

        // 27., 28.
        gProgrammversion = QStringLiteral("%1.%2.%3").arg(kHauptversion, 4, 10, QLatin1Char('0')).arg(kNebenversion).arg(kRevision);
        const char* vorgaben[] = {"", "", "", "Kostenträger.txt", "LZ.txt", "Meldungen.txt", "Kosten.txt"};
        for (int i = 1; i <= 6; ++i)
            if (gVerzeichnisse[i].isEmpty()) {
                gVerzeichnisse[i] = gArbeitsverzeichnis;
                gDateinamen[i] = QString::fromUtf8(vorgaben[i]);
                speichern = true;
            }
        if (speichern)
            basHardwareinformationen::EinstellungenSpeichern();

        // 29.
        gruppe = QStringLiteral("Datenbankfehler Allg. Daten");
        gVerbindungAllgemeinDB = gArbeitsverzeichnis + QString::fromUtf8(kAllgemeineDBDatei);
        TemporaereDateienEntfernen(gVerbindungAllgemeinDB);
        // A restore cut off between its exchanges is finished or undone before any folder is read;
        // first this station learns of its own that another station settled meanwhile.
        for (const QString& meldung : InterneSicherung::AnderswoAbgeschlossene(gArbeitsverzeichnis))
            vb::MsgBox(meldung, vb::vbInformation + vb::vbOKOnly);
        for (const QString& meldung : InterneSicherung::UnterbrocheneAbschliessen(gArbeitsverzeichnis))
            vb::MsgBox(meldung, vb::vbInformation + vb::vbOKOnly);
        // Listed and cleaned through the handle the working directory is held by.
        InterneSicherung::ResteEntfernen(Ortsrechte::Durchgriff(gArbeitsverzeichnis));
        // The exchange file of a send run killed before its check, in the send window's directory.
        Dateiablage::ResteEntfernen(Meldungsversand::Vermerkpfad(), Meldungsversand::Ausgabeverzeichnisse());
        // An external backup takes its snapshot in the user's cache when no other place has room.
        if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation); !cache.isEmpty())
            InterneSicherung::ResteEntfernen(Pfade::MitTrennzeichen(cache));
        if (!Ortsrechte::Vorhanden(gVerbindungAllgemeinDB))
            AllgemeineDBAnlegen(gVerbindungAllgemeinDB);
        // A general database of an earlier version lies there readable by every user of the machine.
        DatenbankrechteEinschraenken(gVerbindungAllgemeinDB);
        if (!AllgemeineDBPruefen(gVerbindungAllgemeinDB))
            return false;

        // 30.
        gruppe = QStringLiteral("Allg. Fehler 2");
        festeTexte();

        // 31. to 34.
        gruppe = QStringLiteral("Fehler Ordner und Benutzer");
        {
            Datenbank db(gVerbindungAllgemeinDB);
            ordnerUndBenutzerLaden(db);
            gruppe = QStringLiteral("Lesefehler Datenverarbeiter");
            Datenverarbeiter::Laden(db);
            gruppe = QStringLiteral("Lesefehler Datenausgabe");
            meldungenPruefen(db);
        }
        basLohn::MauszeigerSetzen(0);
    } catch (const std::exception& f) {
        // The start reports in its own form, with the step group and the runtime's error number.
        basLohn::MauszeigerSetzen(0);
        int nummer = 5;
        if (const auto* l = dynamic_cast<const vb::Laufzeitfehler*>(&f))
            nummer = l->nummer();
        else if (dynamic_cast<const DatenbankFehler*>(&f))
            nummer = 3049;
        vb::MsgBox(StartfehlerText(gruppe, nummer, basFehler::Fehlertext(f)), vb::vbExclamation + vb::vbOKOnly);
        return false;
    }

    // At a change of working directory the routine runs again while the main window exists: it
    // stays the one main window. Its menus ask which windows exist, so the windows are registered
    // before it is built.
    if (!Fensterverwaltung::Hauptbereich()) {
        // The windows reach the tax portal's upload client through this registration (tests put
        // a stand-in in its place).
        Portalupload::DienstSetzen(std::make_shared<Portalupload::CurlClient>());
        FensterRegistrieren();
        frmInhalt::zeigen(true);
    }
    return true;
}

} // namespace basStart
