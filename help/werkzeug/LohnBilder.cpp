// Writes the picture database of the help figures (LohnBilder.mdb) from this program's own windows,
// grabbed offscreen on the sample folder of 2010 in a temporary working directory, so that every
// window that needs a folder loads as it does for a user. Each window is opened once (in each of its
// open modes with a topic of its own) and on each page of its tab control whose F1 topic differs;
// help/Abbildungsquellen decides from these views and the table which view each figure shows. A
// figure that no window shows is left out and named on the standard error; the help then says that
// the figure is missing. The pictures are stored as "Temp.Bmp" in a zip archive in table
// HilfeLohnGrafik.
//   orv_lohnbilder <Abbildungen.tsv> <LohnBilder.mdb>
#include "app/Fensterliste.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Hilfebilder.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/basDatenbanken.h"
#include "data/basStartAllgemeineDB.h"
#include "help/Abbildungsquellen.h"
#include "payroll/basKrankenkassen.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"
#include "platform/ZipArchiv.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <tuple>

namespace {

// The sample folder 1 of 2010 in `verzeichnis`, a station and a user with every right, and the
// main window after its first activation: the context every window loads in.
bool OrdnerEinrichten(const QString& verzeichnis)
{
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 1;
    gBetrieb = 1;
    gVerbindungAllgemeinDB = QDir(verzeichnis).filePath(QString::fromUtf8(basStart::kAllgemeineDBDatei));
    gVerbindungOrdnerDB = QDir(verzeichnis).filePath(basDatenbanken::OrdnerDBDateiname(1, 2010));
    gArbeitsverzeichnis = QDir(verzeichnis).path() + QLatin1Char('/');
    basStart::AllgemeineDBAnlegen(gVerbindungAllgemeinDB);
    basDatenbanken::OrdnerDBErstellen(gVerbindungOrdnerDB);
    basKrankenkassen::SVWerteLaden();
    basHardwareinformationen::UnterverzeichnisseAnlegen(verzeichnis);
    gComputername = QStringLiteral("STATION1");
    gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
    gProgrammjahr = 2010;
    gHoheAufloesung = -1;
    gBenutzer = 1;
    gBenutzerName[1] = QStringLiteral("Administrator");
    gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
    gArbeitsverzeichnisse.fill(QStringLiteral("#########"));
    gArbeitsverzeichnisse[0] = QStringLiteral("Lokal#") + verzeichnis + QStringLiteral("#1#1#1#####");
    gFestplatteGemessen = 0;
    frmInhalt* f = frmInhalt::zeigen();
    return f && f->ersteAktivierung();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: orv_lohnbilder <Abbildungen.tsv> <LohnBilder.mdb>\n");
        return 2;
    }
    const QString tabelle = QString::fromLocal8Bit(argv[1]);
    const QString ziel = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QFile t(tabelle);
    if (!t.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Tabelle %s nicht lesbar\n", argv[1]);
        return 1;
    }
    // No window may wait for an answer here.
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf&) { return int(vb::vbOK); });
    basStart::RtfRahmenSetzen();

    // The layers' registrations, as the program's start makes them (the new folder's SV groups,
    // the windows' pick lists and services).
    basStart::SchichtenVerbinden();
    // The figures show the working directory as a user's "DatenLohn" on a drive of its own, and
    // nothing of the machine that builds them: no generated name, no other folders beside it. The
    // plain name is taken only when nobody has it (a second writer running at the same time falls
    // back to a generated one), and only what was made here is removed.
    const QString wurzel = QDir(QDir::tempPath()).filePath(QStringLiteral("Orv-Lohn"));
    std::optional<QTemporaryDir> erzeugt;
    QString basis;
    if (QDir().mkdir(wurzel)) {
        basis = wurzel;
    } else {
        erzeugt.emplace();
        if (erzeugt->isValid())
            basis = erzeugt->path();
    }
    struct Aufraeumen {
        QString pfad;
        ~Aufraeumen()
        {
            if (!pfad.isEmpty())
                QDir(pfad).removeRecursively();
        }
    } aufraeumen{basis == wurzel ? wurzel : QString()};
    const QString daten = basis.isEmpty() ? QString() : QDir(basis).filePath(QStringLiteral("DatenLohn"));
    if (!daten.isEmpty() && QDir().mkpath(daten))
        Pfade::LaufwerkstabelleSetzen({{QLatin1Char('C'), basis, Pfade::Laufwerksart::Festplatte}});
    bool eingerichtet = false;
    try {
        eingerichtet = !daten.isEmpty() && OrdnerEinrichten(daten);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    if (!eingerichtet)
        std::fprintf(stderr, "Der Musterordner konnte nicht eingerichtet werden; Fenster, die einen Ordner brauchen, fehlen.\n");
    FensterRegistrieren();

    const Abbildungsquellen::Plan plan =
        Abbildungsquellen::Planen(Abbildungsquellen::TabelleLesen(QString::fromUtf8(t.readAll())), Hilfebilder::AnsichtenSammeln());

    const QString neu = ziel + QStringLiteral(".neu");
    QFile::remove(neu);
    int geschrieben = 0;
    QStringList fehlend;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bilder"));
        db.setDatabaseName(neu);
        if (!db.open())
            return 1;
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE HilfeLohnGrafik (Nummer INTEGER PRIMARY KEY, Grafik BLOB)"));
        db.transaction();
        // One grab per window and page, stored for each of its figures.
        std::map<std::tuple<QString, int, int16_t>, QByteArray> archive;
        for (const auto& [nummer, z] : plan.quellen) {
            const auto schluessel = std::make_tuple(z.fenster, z.seite, z.modus);
            auto it = archive.find(schluessel);
            if (it == archive.end()) {
                QByteArray archiv;
                const QImage bild = Hilfebilder::Abgreifen(z);
                if (!bild.isNull()) {
                    QByteArray bmp;
                    QBuffer puffer(&bmp);
                    puffer.open(QIODevice::WriteOnly);
                    bild.save(&puffer, "BMP");
                    archiv = ZipArchiv::ArchivMitEinemMitglied(QStringLiteral("Temp.Bmp"), bmp);
                }
                it = archive.emplace(schluessel, archiv).first;
            }
            if (it->second.isEmpty()) {
                fehlend << QString::number(nummer) + QStringLiteral(" (") + z.fenster + u')';
                continue;
            }
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO HilfeLohnGrafik (Nummer, Grafik) VALUES (?, ?)"));
            q.addBindValue(nummer);
            q.addBindValue(it->second);
            if (q.exec())
                ++geschrieben;
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bilder"));
    frmInhalt::schliessen();
    for (int n : plan.ohneFenster)
        fehlend << QString::number(n) + QStringLiteral(" (kein Fenster)");
    if (!fehlend.isEmpty())
        std::fprintf(stderr, "Ohne Bild: %s\n", qPrintable(fehlend.join(QStringLiteral(", "))));
    QFile::remove(ziel);
    if (!QFile::rename(neu, ziel))
        return 1;
    std::printf("%s: %d Abbildungen\n", qPrintable(QDir::toNativeSeparators(ziel)), geschrieben);
    return 0;
}
