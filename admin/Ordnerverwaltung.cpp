#include "admin/Ordnerverwaltung.h"

#include "admin/Anmeldung.h"
#include "admin/OrdnerBenutzer.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace Ordnerverwaltung {

namespace {

bool beschrieben(int n)
{
    return n >= 1 && n <= 200 && !gOrdnerBezeichnung[size_t(n)].isEmpty();
}

// The files of a directory whose names match `muster` (in capitals), as absolute paths under the
// name the program spells the directory by. Listed through the held handle: a directory of the
// working directory is reached without a link.
QStringList passende(const QString& verzeichnis, const QRegularExpression& muster)
{
    QStringList pfade;
    const QString durch = QFile::decodeName(Ortsrechte::Verzeichnispfad(verzeichnis));
    const QDir d(durch);
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Hidden))
        if (muster.match(vb::UCase(fi.fileName())).hasMatch())
            pfade << Pfade::MitTrennzeichen(verzeichnis) + fi.fileName();
    return pfade;
}

// The program's directories of the working directory that hold a folder's files.
QStringList unterverzeichnisse()
{
    return {gArbeitsverzeichnis + QStringLiteral("IntSicherung"), gArbeitsverzeichnis + QStringLiteral("Kopien")};
}

} // namespace

std::vector<Ordnerzeile> Ordnerliste(const QString& filter)
{
    const QString f = vb::UCase(filter);
    std::vector<Ordnerzeile> zeilen;
    for (int16_t n = 1; n <= 200; ++n) {
        const QString& b = gOrdnerBezeichnung[size_t(n)];
        if (f.isEmpty() || (!b.isEmpty() && vb::UCase(b).startsWith(f)))
            zeilen.push_back({n, b});
    }
    return zeilen;
}

QString Nummerntext(int nummer)
{
    return QStringLiteral("%1").arg(nummer, 2, 10, QLatin1Char('0'));
}

Neuanlage NeuerOrdnerPruefen(int16_t nummer)
{
    if (beschrieben(nummer))
        return Neuanlage::Vorhanden;
    const QRegularExpression muster(QStringLiteral("^LOHN%1\\.MDB$").arg(nummer));
    if (!passende(gArbeitsverzeichnis, muster).isEmpty())
        return Neuanlage::OhneFrage;
    return Neuanlage::Fragen;
}

QString NeuerOrdnerFrage()
{
    return QStringLiteral("Wollen Sie einen neuen Ordner einrichten? Festplatten-Speicherbedarf für das Einrichten: ca. 0,6 MB)");
}

bool BezeichnungSpeichern(int16_t nummer, const QString& text, const QString& alt)
{
    if (nummer < 1 || nummer > 200 || text.trimmed().isEmpty() || text == alt)
        return false;
    OrdnerBenutzer::OrdnerBenutzerSchreiben(nummer, text, OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kUnveraendert,
                                            OrdnerBenutzer::kUnveraendert, OrdnerBenutzer::kAllgemeinesUnveraendert);
    gOrdnerBezeichnung[size_t(nummer)] = text;
    return true;
}

QString BezeichnungOhneIhrenOrdner(int gezeigt, int genannt)
{
    return QStringLiteral("Die Bezeichnung gehört zum Ordner %1, das Feld 'Ordner Nr.' nennt aber den Ordner %2. "
                          "Sie wird nicht gespeichert: bitte bestätigen Sie zuerst die Ordnernummer mit der Tabulatortaste.")
        .arg(gezeigt)
        .arg(genannt);
}

std::vector<Loeschzeile> LoeschlisteFuellen()
{
    std::vector<Loeschzeile> zeilen;
    // Listed through the handle the working directory is held by.
    const QFileInfo verzeichnis(Ortsrechte::Durchgriff(gArbeitsverzeichnis));
    // A directory that cannot be read (a share that does not answer) says nothing about the folders.
    if (!verzeichnis.isDir() || !verzeichnis.isReadable())
        return zeilen;

    // Both naming forms count: "LohnE7.mdb" and the 2001 database "Lohn7.mdb", in any case.
    static const QRegularExpression muster(QStringLiteral("^LOHNE?(\\d{1,3})\\.MDB$"));
    std::map<int16_t, QDateTime> gefunden;
    for (const QFileInfo& fi : QDir(Ortsrechte::Durchgriff(gArbeitsverzeichnis)).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = muster.match(vb::UCase(fi.fileName()));
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        if (n < 1 || n > 200)
            continue;
        QDateTime& zeit = gefunden[int16_t(n)];
        if (!zeit.isValid() || fi.lastModified() > zeit)
            zeit = fi.lastModified();
    }
    for (const auto& [n, zeit] : gefunden)
        zeilen.push_back({n, beschrieben(n) ? gOrdnerBezeichnung[size_t(n)] : QStringLiteral("---"),
                          zeit.toString(QStringLiteral("dd.MM.yyyy"))});

    bool verwaist = false;
    for (int16_t n = 1; n <= 200; ++n)
        if (n != gOrdner && beschrieben(n) && !gefunden.count(n))
            verwaist = true;
    if (!verwaist)
        return zeilen;
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Transaktion t(db);
        for (int16_t n = 1; n <= 200; ++n)
            if (n != gOrdner && !gefunden.count(n))
                db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Bezeichnung\" = ? WHERE \"ID\" = ?"),
                              {QLatin1String(""), n});
        t.bestaetigen();
    }
    for (int16_t n = 1; n <= 200; ++n)
        if (n != gOrdner && !gefunden.count(n))
            gOrdnerBezeichnung[size_t(n)].clear();
    return zeilen;
}

QStringList OrdnerDateien(int16_t nummer)
{
    const QString n = QString::number(nummer);
    const QString nnn = QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0'));
    QStringList dateien;
    // Databases with the journal files SQLite may leave beside them (a left-over journal would be
    // applied to a later database of the same name), and record files.
    const QRegularExpression ordnerdateien(
        QStringLiteral("^LOHNE?%1\\.(MDB(-JOURNAL|-WAL|-SHM)?|DAT)$").arg(n));
    dateien << passende(gArbeitsverzeichnis, ordnerdateien);
    const QStringList unter = unterverzeichnisse();
    dateien << passende(unter[0], QRegularExpression(QStringLiteral("^E?%1[ABC]\\.SIC$").arg(nnn)));
    dateien << passende(unter[1], ordnerdateien);
    // The fee record files of every accounting year, not only the current one, so that a later
    // folder of the same number starts without old fees.
    dateien << passende(gArbeitsverzeichnis, QRegularExpression(QStringLiteral("^GEB(\\d{4}_)?%1\\.DAT$").arg(n)));
    return dateien;
}

QString MitanwenderText()
{
    return QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den vorliegenden Ordner zu verlassen!");
}

void OrdnerLoeschen(const Administratorfreigabe&, int16_t nummer)
{
    if (nummer < 1 || nummer > 200)
        throw OrvFehler(QStringLiteral("Ordner %1 gibt es nicht.").arg(nummer));
    // A link at a directory of the working directory (or one of another owner's) refuses the
    // deletion before anything is read or a row or a file goes: through it the deletion would
    // remove files elsewhere.
    for (const QString& verzeichnis : unterverzeichnisse())
        if (const QString nein = Ortsrechte::UnterverzeichnisAblehnung(verzeichnis); !nein.isEmpty())
            throw OrvMeldung(nein, vb::vbExclamation);
    if (basSubAllg::AndereStationenImOrdner(nummer) > 0)
        throw OrvMeldung(MitanwenderText(), vb::vbExclamation);

    // The rows first, in one transaction: when they cannot be written, no file is gone yet.
    const QString zugriff = OrdnerBenutzer::StandardZugriff();
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("UPDATE \"OrdnerBenutzer\" SET \"Bezeichnung\" = ?, \"Benutzer\" = ?, \"Diverses\" = ? "
                                     "WHERE \"ID\" = ?"),
                      {QLatin1String(""), zugriff, QStringLiteral("0000"), nummer});
        db.ausfuehren(QStringLiteral("DELETE FROM \"Datenausgabe\" WHERE \"Ordner\" = ?"), {nummer});
        t.bestaetigen();
    }
    gOrdnerBezeichnung[size_t(nummer)].clear();
    gOrdnerZugriff[size_t(nummer)] = zugriff;

    // A file another program holds stays; the next one follows.
    for (const QString& datei : OrdnerDateien(nummer))
        QFile::remove(Ortsrechte::Durchgriff(datei));
}

} // namespace Ordnerverwaltung
