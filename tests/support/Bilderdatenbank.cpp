/*
 * Builds an SQLite file of help pictures for tests: it replaces an earlier file of that name,
 * opens a connection of its own, writes one row per picture and closes again. A picture without
 * raw data is drawn as a plain coloured BMP and zipped. The date is set last, because writing
 * would move it.
 */
#include "Bilderdatenbank.h"

#include "Namensfalle.h"

#include "platform/ZipArchiv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace orvtest {

QString BilderdatenbankAnlegen(const QString& verzeichnis, const std::vector<Testbild>& bilder, const QDateTime& datum)
{
    // The test lays the file out itself, by its name, as the one who installs it would.
    NamensfalleBeiseite selbst;
    QDir().mkpath(verzeichnis);
    const QString pfad = QDir(verzeichnis).filePath(QStringLiteral("LohnBilder.mdb"));
    QFile::remove(pfad);
    // A random connection name cannot displace a connection that another part of the process has
    // open.
    const QString name = QUuid::createUuid().toString();
    {
        // The block ends the life of the connection object and the query before removeDatabase,
        // which Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE HilfeLohnGrafik (Nummer INTEGER, Grafik BLOB)"));
        for (const Testbild& b : bilder) {
            QByteArray wert = b.rohdaten;
            if (wert.isEmpty()) {
                QImage bild(b.groesse, QImage::Format_RGB32);
                bild.fill(b.farbe);
                bild.setDotsPerMeterX(b.punkteProMeter);
                bild.setDotsPerMeterY(b.punkteProMeter);
                QByteArray bmp;
                QBuffer puffer(&bmp);
                puffer.open(QIODevice::WriteOnly);
                bild.save(&puffer, "BMP");
                wert = ZipArchiv::ArchivMitEinemMitglied(QStringLiteral("Temp.Bmp"), bmp);
            }
            q.prepare(QStringLiteral("INSERT INTO HilfeLohnGrafik (Nummer, Grafik) VALUES (?, ?)"));
            q.addBindValue(b.nummer);
            q.addBindValue(wert);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (datum.isValid()) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(datum, QFileDevice::FileModificationTime);
    }
    return pfad;
}

} // namespace orvtest
