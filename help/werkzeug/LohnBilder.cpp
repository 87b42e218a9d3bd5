// Writes the picture database of the help figures (LohnBilder.mdb) from this program's own windows,
// grabbed offscreen: for each row of the table (figure number, window, page) the window is loaded
// through the window list, its page chosen, grabbed and stored as "Temp.Bmp" in a zip archive in
// table HilfeLohnGrafik. A window that is not registered or cannot be loaded without a folder is
// left out; the help then answers that the figure was not found.
//   orv_lohnbilder <Abbildungen.tsv> <LohnBilder.mdb>
#include "app/Fensterliste.h"
#include "app/Formulare/Fensterverwaltung.h"
#include "app/Grundlagen/basStartWerte.h"
#include "platform/MsgBox.h"
#include "platform/ZipArchiv.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: orv_lohnbilder <Abbildungen.tsv> <LohnBilder.mdb>\n");
        return 2;
    }
    const QString tabelle = QString::fromLocal8Bit(argv[1]);
    const QString ziel = QString::fromLocal8Bit(argv[2]);
    QFile t(tabelle);
    if (!t.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Tabelle %s nicht lesbar\n", argv[1]);
        return 1;
    }
    // No window may wait for an answer here.
    vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf&) { return int(vb::vbOK); });
    gRtfKopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f1\\fnil\\fcharset0 MS Sans Serif;}}")
             + QStringLiteral("{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}")
             + QStringLiteral("\\viewkind4\\uc1\\pard\\cf1\\f0\\fs24 ");
    gRtfEnde = QStringLiteral("\\par \\lang1031\\fs16 \\par }");
    FensterRegistrieren();

    const QString neu = ziel + QStringLiteral(".neu");
    QFile::remove(neu);
    int geschrieben = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bilder"));
        db.setDatabaseName(neu);
        if (!db.open())
            return 1;
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE HilfeLohnGrafik (Nummer INTEGER PRIMARY KEY, Grafik BLOB)"));
        db.transaction();
        for (const QString& zeile : QString::fromUtf8(t.readAll()).split(u'\n')) {
            if (zeile.trimmed().isEmpty() || zeile.startsWith(u'#'))
                continue;
            const QStringList s = zeile.split(u'\t');
            if (s.size() < 3)
                continue;
            const int nummer = s[0].toInt();
            const QString fenster = s[1].trimmed();
            const int seite = s[2].toInt();
            QImage bild;
            try {
                QWidget* w = Fensterverwaltung::Laden(fenster);
                if (!w)
                    continue;
                if (seite >= 0)
                    if (auto* reiter = w->findChild<QTabWidget*>())
                        reiter->setCurrentIndex(seite);
                w->show();
                QCoreApplication::processEvents();
                bild = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
                Fensterverwaltung::Entladen(fenster);
            } catch (...) {
                Fensterverwaltung::Entladen(fenster);
                continue;
            }
            if (bild.isNull())
                continue;
            QByteArray bmp;
            QBuffer puffer(&bmp);
            puffer.open(QIODevice::WriteOnly);
            bild.save(&puffer, "BMP");
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO HilfeLohnGrafik (Nummer, Grafik) VALUES (?, ?)"));
            q.addBindValue(nummer);
            q.addBindValue(ZipArchiv::ArchivMitEinemMitglied(QStringLiteral("Temp.Bmp"), bmp));
            if (q.exec())
                ++geschrieben;
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bilder"));
    QFile::remove(ziel);
    if (!QFile::rename(neu, ziel))
        return 1;
    std::printf("%s: %d Abbildungen\n", qPrintable(QDir::toNativeSeparators(ziel)), geschrieben);
    return 0;
}
