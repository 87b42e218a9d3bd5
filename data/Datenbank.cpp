#include "data/Datenbank.h"

#include "data/Anweisungsbeobachter.h"
#include "data/Dateisperre.h"
#include "data/Datenbankrechte.h"
#include "data/DatenbankAbbild.h"
#include "data/Datenbankjournal.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QThread>
#include <QUrl>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<quint64> gVerbindungsZaehler{0};
std::atomic<quint64> gAnweisungsZaehler{0};
Anweisungsbeobachter gAnweisungsbeobachter;
Anweisungsbeobachter gVorbereitungsbeobachter;

QString neuerVerbindungsname()
{
    return QStringLiteral("orv-db-%1-%2")
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()))
        .arg(++gVerbindungsZaehler);
}

sqlite3* sqliteHandle(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

void kollationRegistrieren(QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        throw DatenbankFehler(QStringLiteral("Die Datenbankverbindung hat keinen SQLite-Zugang."));
    // The same registration as the extension orv_deutsch makes (data/erweiterung/orv_deutsch.cpp).
    void* kontext = KollationDeutschAnlegen();
    const int rc = sqlite3_create_collation_v2(h, kKollationDeutsch, SQLITE_UTF16_ALIGNED, kontext,
                                               &KollationDeutschVergleichen, &KollationDeutschFreigeben);
    if (rc != SQLITE_OK) {
        KollationDeutschFreigeben(kontext);
        throw DatenbankFehler(QStringLiteral("Die Sortierfolge konnte nicht angemeldet werden: %1")
                                  .arg(QString::fromUtf8(sqlite3_errstr(rc))));
    }
}

// LIKE: "%" and "_" as wildcards, letter case ignored for every letter
// (umlauts included, as the collation does), an optional escape character.
bool likeTrifft(QStringView muster, QStringView text, QChar escape)
{
    qsizetype m = 0, t = 0, sternM = -1, sternT = 0;
    while (t < text.size()) {
        if (m < muster.size()) {
            QChar c = muster[m];
            if (c == u'%' && c != escape) {
                sternM = ++m;
                sternT = t;
                continue;
            }
            bool literal = false;
            if (!escape.isNull() && c == escape && m + 1 < muster.size()) {
                c = muster[m + 1];
                literal = true;
            }
            if ((!literal && c == u'_') || c == text[t]) {
                m += literal ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (sternM < 0)
            return false;
        m = sternM;
        t = ++sternT;
    }
    while (m < muster.size() && muster[m] == u'%' && muster[m] != escape)
        ++m;
    return m == muster.size();
}

void likeFunktion(sqlite3_context* kontext, int anzahl, sqlite3_value** werte)
{
    if (sqlite3_value_type(werte[0]) == SQLITE_NULL || sqlite3_value_type(werte[1]) == SQLITE_NULL) {
        sqlite3_result_null(kontext);
        return;
    }
    auto text16 = [](sqlite3_value* v) {
        const void* p = sqlite3_value_text16(v);
        return QString(static_cast<const QChar*>(p), sqlite3_value_bytes16(v) / 2);
    };
    QChar escape;
    if (anzahl == 3 && sqlite3_value_type(werte[2]) != SQLITE_NULL) {
        const QString e = text16(werte[2]);
        if (e.size() != 1) {
            sqlite3_result_error(kontext, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    const QString muster = vb::UCase(text16(werte[0]));
    const QString text = vb::UCase(text16(werte[1]));
    sqlite3_result_int(kontext, likeTrifft(muster, text, escape.isNull() ? QChar() : vb::UCase(QString(escape))[0]) ? 1 : 0);
}

void likeRegistrieren(QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    for (int n : {2, 3})
        if (sqlite3_create_function(h, "like", n, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &likeFunktion, nullptr, nullptr) != SQLITE_OK)
            throw DatenbankFehler(QStringLiteral("LIKE kann nicht angemeldet werden."));
}

// The error of a statement or an opening as the user reads it: the file and the cause, from SQLite's
// extended result code (and, for a failed write of the device, the system's error number); never
// the SQL text.
DatenbankFehler fehlerAus(const QSqlError& e, const QString& pfad, sqlite3* h)
{
    // Empty for an error of Qt's own (a parameter count, for example): no cause of the file.
    int code = e.nativeErrorCode().toInt();
    // Qt reports the primary code; the connection knows the extended one (which rule was broken).
    if (h && code != 0 && (sqlite3_extended_errcode(h) & 0xff) == (code & 0xff))
        code = sqlite3_extended_errcode(h);
    const int systemfehler = h ? sqlite3_system_errno(h) : 0;
    using U = Datenbankursache;
    auto fehler = [&](const QString& text, U ursache) { return DatenbankFehler(text.arg(pfad), ursache); };
    const auto voll = [&] {
        if (systemfehler == EFBIG)
            return fehler(QStringLiteral("Die Datenbank %1 kann nicht geschrieben werden: Die Datei hat die größte "
                                         "erlaubte Größe erreicht."),
                          U::DatentraegerVoll);
        return fehler(QStringLiteral("Die Datenbank %1 kann nicht geschrieben werden: Auf dem Datenträger ist kein Platz "
                                     "mehr frei."),
                      U::DatentraegerVoll);
    };
    const auto schreibgeschuetzt = [&] {
        return fehler(QStringLiteral("Die Datenbank %1 ist schreibgeschützt: Die Datei oder ihr Verzeichnis darf nicht "
                                     "beschrieben werden."),
                      U::Schreibgeschuetzt);
    };
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fehler(QStringLiteral("Die Datenbank %1 wird im Moment von einem anderen Gerät (Benutzer) verwendet. "
                                     "Bitte versuchen Sie es in einem Moment nochmals."),
                      U::Belegt);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DatenbankFehler(BeschaedigtText(pfad), U::Beschaedigt);
    case SQLITE_READONLY:
        return schreibgeschuetzt();
    case SQLITE_FULL:
        return voll();
    case SQLITE_IOERR:
        if (systemfehler == ENOSPC || systemfehler == EDQUOT || systemfehler == EFBIG)
            return voll();
        if (systemfehler == EROFS)
            return schreibgeschuetzt();
        return fehler(QStringLiteral("Beim Lesen oder Schreiben der Datenbank %1 ist ein Fehler des Datenträgers "
                                     "aufgetreten."),
                      U::NichtZugaenglich);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        // A name SQLite was refused (a link, a pipe, a stranger's file) is named.
        if (const QString fremd = AbgelehnteDatei(); !fremd.isEmpty()) {
            if (fremd.endsWith(QLatin1String("-journal")) || fremd.endsWith(QLatin1String("-wal"))
                || fremd.endsWith(QLatin1String("-shm")))
                return DatenbankFehler(FremdesJournalText(pfad, fremd), U::NichtZugaenglich);
            return DatenbankFehler(FremdeDatenbankText(pfad), U::NichtZugaenglich);
        }
        return fehler(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: Die Datei oder ihr Verzeichnis ist "
                                     "nicht erreichbar oder der Zugriff ist nicht erlaubt."),
                      U::NichtZugaenglich);
    case SQLITE_CONSTRAINT:
        switch (code) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return fehler(QStringLiteral("Die Datenbank %1 lehnt die Änderung ab: Ein Datensatz mit demselben "
                                         "Schlüssel ist schon gespeichert."),
                          U::Sonstige);
        case SQLITE_CONSTRAINT_NOTNULL:
            return fehler(QStringLiteral("Die Datenbank %1 lehnt die Änderung ab: Ein Feld, das einen Wert haben "
                                         "muss, ist leer."),
                          U::Sonstige);
        case SQLITE_CONSTRAINT_CHECK:
            return fehler(QStringLiteral("Die Datenbank %1 lehnt die Änderung ab: Ein Wert ist zu lang oder liegt "
                                         "außerhalb des erlaubten Bereichs."),
                          U::Sonstige);
        default:
            return fehler(QStringLiteral("Die Datenbank %1 lehnt die Änderung ab: Sie verletzt eine Regel der "
                                         "Datenbank."),
                          U::Sonstige);
        }
    default:
        break;
    }
    // A statement that names a table or column the file lacks: a file of another version or a fault
    // of the program. The name helps whoever looks into it; SQLite's own wording stays out.
    QString meldung = e.databaseText().trimmed();
    static const QRegularExpression fehlt(QStringLiteral("^no such (table|column): (\\S+)"));
    if (const auto m = fehlt.match(meldung); m.hasMatch()) {
        const QString was = m.captured(1) == QLatin1String("table") ? QStringLiteral("Die Tabelle")
                                                                     : QStringLiteral("Die Spalte");
        return DatenbankFehler(QStringLiteral("Die Datenbank %1 hat nicht den erwarteten Aufbau: %2 %3 fehlt.")
                                   .arg(pfad, was, m.captured(2)),
                               U::Sonstige);
    }
    if (code != 0)
        return DatenbankFehler(QStringLiteral("Die Datenbank %1 kann die Anweisung nicht ausführen (Fehlernummer %2).")
                                   .arg(pfad)
                                   .arg(code),
                               U::Sonstige);
    return DatenbankFehler(QStringLiteral("Die Datenbank %1 kann die Anweisung nicht ausführen.").arg(pfad), U::Sonstige);
}

} // namespace

quint64 AusgefuehrteAnweisungen() { return gAnweisungsZaehler.load(std::memory_order_relaxed); }

void AnweisungsbeobachterSetzen(Anweisungsbeobachter beobachter) { gAnweisungsbeobachter = std::move(beobachter); }

void VorbereitungsbeobachterSetzen(Anweisungsbeobachter beobachter) { gVorbereitungsbeobachter = std::move(beobachter); }

void JournalPruefen(const QString& pfad, const QString& gemeldet)
{
    DatenbankrechteVorbereiten();
    const QByteArray datei = Ortsrechte::Griffpfad(pfad);
    const Ortsrechte::Ort ort = Ortsrechte::FuerDatei(pfad);
    for (const char* endung : {"-journal", "-wal"}) {
        const QByteArray journal = datei + endung;
        struct stat st {};
        if (::lstat(journal.constData(), &st) != 0)
            continue;  // none (or gone this moment): nothing SQLite would read
        // Whoever the program trusts in the directory may leave a journal: this user, and where the
        // stations share the directory, a station (Ortsrechte::Vertraut). SQLite's own opening
        // checks the same again at every read (Datenbankrechte).
        if (Ortsrechte::Vertraut(st, ort))
            continue;
        throw DatenbankFehler(FremdesJournalText(gemeldet.isEmpty() ? pfad : gemeldet, Ortsrechte::Klarname(QFile::decodeName(journal))),
                              Datenbankursache::NichtZugaenglich);
    }
}

QString FremdeDatenbankText(const QString& datenbank)
{
    return QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: Sie ist keine gewöhnliche Datei des "
                          "Arbeitsverzeichnisses (ein Verweis, eine Geräte- oder Pipe-Datei oder die Datei "
                          "eines fremden Benutzers). Bitte lassen Sie sie von Ihrem Systembetreuer prüfen und "
                          "entfernen.")
        .arg(datenbank);
}

QString FremdesJournalText(const QString& datenbank, const QString& journal)
{
    return QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: Neben ihr liegt %2, die keine gewöhnliche Datei "
                          "des Arbeitsverzeichnisses ist (ein Verweis, eine Geräte- oder Pipe-Datei oder die Datei eines "
                          "fremden Benutzers). Bitte lassen Sie sie von Ihrem Systembetreuer prüfen und entfernen.")
        .arg(datenbank, QDir::toNativeSeparators(journal));
}

Datenbank::Datenbank(const QString& pfad, Modus modus, const QString& gemeldet)
    : m_name(neuerVerbindungsname()), m_pfad(pfad), m_gemeldet(gemeldet.isEmpty() ? pfad : gemeldet)
{
    if (modus == Modus::Bestehend && !QFileInfo::exists(Ortsrechte::Durchgriff(pfad)))
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist nicht vorhanden.").arg(pfad));
    DatenbankrechteVorbereiten();
    // SQLite would make the file readable by everyone.
    if (modus == Modus::Neu)
        DatenbankdateiAnlegen(pfad);
    // SQLite reads a journal beside the file at the first read (a pipe there would hold it for good).
    JournalPruefen(pfad, m_gemeldet);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(pfad);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kWartezeitAndereStationMs));
    if (!m_db.open()) {
        const DatenbankFehler f = fehlerAus(m_db.lastError(), m_gemeldet, nullptr);
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw f;
    }
    try {
        kollationRegistrieren(m_db);
        likeRegistrieren(m_db);
        ausfuehren(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (...) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Datenbank::~Datenbank()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

int Datenbank::ausfuehren(const QString& sql, const QVariantList& werte)
{
    Abfrage a(*this, sql);
    a.bind(werte).ausfuehren();
    return a.betroffen();
}

QVariant Datenbank::wert(const QString& sql, const QVariantList& werte)
{
    Abfrage a(*this, sql);
    a.bind(werte).ausfuehren();
    if (!a.naechste())
        return QVariant();
    return a.wert(0);
}

bool Datenbank::tabelleVorhanden(const QString& tabelle)
{
    // The lookup ignores letter case, umlauts included.
    for (const QString& t : tabellen())
        if (vb::UCase(t) == vb::UCase(tabelle.trimmed()))
            return true;
    return false;
}

QStringList Datenbank::tabellen()
{
    QStringList liste;
    Abfrage a(*this, QStringLiteral(
                         "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    a.ausfuehren();
    while (a.naechste())
        liste << a.wert(0).toString();
    return liste;
}

Abfrage::Abfrage(Datenbank& db, const QString& sql) : m_db(db), m_q(db.db())
{
    m_q.setForwardOnly(true);
    if (gVorbereitungsbeobachter)
        gVorbereitungsbeobachter(sql);
    if (!m_q.prepare(sql))
        throw fehlerAus(m_q.lastError(), m_db.gemeldeterPfad(), sqliteHandle(m_db.db()));
}

Abfrage& Abfrage::bind(const QVariant& wert)
{
    m_q.addBindValue(wert);
    return *this;
}

Abfrage& Abfrage::bind(const QVariantList& werte)
{
    for (const QVariant& w : werte)
        m_q.addBindValue(w);
    return *this;
}

Abfrage& Abfrage::ausfuehren()
{
    m_spaltenGelesen = false;
    gAnweisungsZaehler.fetch_add(1, std::memory_order_relaxed);
    if (gAnweisungsbeobachter)
        gAnweisungsbeobachter(m_q.lastQuery());
    if (!m_q.exec())
        throw fehlerAus(m_q.lastError(), m_db.gemeldeterPfad(), sqliteHandle(m_db.db()));
    return *this;
}

QVariant Abfrage::wert(const QString& spalte) const
{
    if (!m_spaltenGelesen) {
        m_spalten = m_q.record();
        m_spaltenGelesen = true;
    }
    const int i = m_spalten.indexOf(spalte);
    if (i < 0)
        throw DatenbankFehler(QStringLiteral("Der Datenbank %1 fehlt die Spalte %2.").arg(m_db.gemeldeterPfad(), spalte));
    return m_q.value(i);
}

namespace {

// An error of the row reader told as every other error of the file: its cause in the system's
// words, never the statement.
DatenbankFehler leserFehler(sqlite3* h, const QString& pfad)
{
    const QSqlError e(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError,
                      QString::number(sqlite3_extended_errcode(h)));
    return fehlerAus(e, pfad, h);
}

} // namespace

Zeilenleser::Zeilenleser(Datenbank& db, const QString& sql) : m_pfad(db.gemeldeterPfad())
{
    sqlite3* h = sqliteHandle(db.db());
    if (!h)
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist nicht geöffnet.").arg(m_pfad));
    if (gVorbereitungsbeobachter)
        gVorbereitungsbeobachter(sql);
    if (sqlite3_prepare16_v3(h, sql.utf16(), static_cast<int>(sql.size() * sizeof(char16_t)), 0, &m_stmt, nullptr) != SQLITE_OK) {
        const DatenbankFehler fehler = leserFehler(h, m_pfad);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw fehler;
    }
    m_spalten = sqlite3_column_count(m_stmt);
    gAnweisungsZaehler.fetch_add(1, std::memory_order_relaxed);
    if (gAnweisungsbeobachter)
        gAnweisungsbeobachter(sql);
}

Zeilenleser::~Zeilenleser() { sqlite3_finalize(m_stmt); }

bool Zeilenleser::naechste()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw leserFehler(sqlite3_db_handle(m_stmt), m_pfad);
}

Zeilenleser::Art Zeilenleser::art(int spalte) const
{
    switch (sqlite3_column_type(m_stmt, spalte)) {
    case SQLITE_INTEGER:
        return Art::Ganzzahl;
    case SQLITE_FLOAT:
        return Art::Zahl;
    case SQLITE_NULL:
        return Art::Null;
    case SQLITE_BLOB:
        return Art::Daten;
    default:
        return Art::Text;
    }
}

qint64 Zeilenleser::ganzzahl(int spalte) const { return sqlite3_column_int64(m_stmt, spalte); }

double Zeilenleser::zahl(int spalte) const { return sqlite3_column_double(m_stmt, spalte); }

QStringView Zeilenleser::text(int spalte, QString& puffer) const
{
    // The Qt driver takes a text from the engine in UTF-16, which the engine converts into a copy
    // of its own for each value. Decoded here from the stored UTF-8 into the caller's buffer, to
    // the same characters; a text that is no valid UTF-8 (as no text the program writes is) is
    // left to the engine's own conversion, so that it reads exactly as through the driver.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, spalte));
    const int laenge = sqlite3_column_bytes(m_stmt, spalte);
    // Most texts are ASCII, whose bytes are their characters.
    puffer.resize(laenge);
    char16_t* zeichen16 = reinterpret_cast<char16_t*>(puffer.data());
    int ascii = 0;
    while (ascii < laenge && static_cast<unsigned char>(utf8[ascii]) < 0x80) {
        zeichen16[ascii] = static_cast<char16_t>(utf8[ascii]);
        ++ascii;
    }
    if (ascii == laenge)
        return puffer;
    QStringDecoder dekodierer(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    puffer.resize(dekodierer.requiredSpace(laenge));
    const QChar* ende = dekodierer.appendToBuffer(puffer.data(), QByteArrayView(utf8, laenge));
    if (!dekodierer.hasError()) {
        puffer.resize(ende - puffer.constData());
        return puffer;
    }
    const auto* zeichen = static_cast<const QChar*>(sqlite3_column_text16(m_stmt, spalte));
    puffer = QString(zeichen, sqlite3_column_bytes16(m_stmt, spalte) / static_cast<int>(sizeof(QChar)));
    return puffer;
}

QVariant Zeilenleser::wert(int spalte) const
{
    switch (art(spalte)) {
    case Art::Ganzzahl:
        return QVariant(static_cast<qlonglong>(ganzzahl(spalte)));
    case Art::Zahl:
        return QVariant(zahl(spalte));
    case Art::Null:
        return QVariant();
    case Art::Daten:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, spalte)), sqlite3_column_bytes(m_stmt, spalte)));
    case Art::Text:
        break;
    }
    return QVariant(QString(static_cast<const QChar*>(sqlite3_column_text16(m_stmt, spalte)),
                            sqlite3_column_bytes16(m_stmt, spalte) / static_cast<int>(sizeof(QChar))));
}

Transaktion::Transaktion(Datenbank& db) : m_db(db)
{
    // IMMEDIATE takes the write lock at once, so two stations cannot both start a change and then
    // block each other halfway.
    m_db.ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaktion::~Transaktion()
{
    if (!m_offen)
        return;
    QSqlQuery q(m_db.db());
    q.exec(QStringLiteral("ROLLBACK"));
}

void Transaktion::bestaetigen()
{
    m_db.ausfuehren(QStringLiteral("COMMIT"));
    m_offen = false;
}

QString Bezeichner(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString BeschaedigtText(const QString& pfad)
{
    return QStringLiteral("Die Datenbank %1 ist beschädigt und kann nicht verwendet werden. Bitte holen Sie die letzte "
                          "Datensicherung über „Ablage“ – „Ordner, Drucker, Daten rückholen“ zurück.")
        .arg(pfad);
}

QString TemporaereDateiNeben(const QString& ziel)
{
    return Pfade::FreierNameNeben(ziel);
}

void TemporaereDateienEntfernen(const QString& ziel)
{
    const QFileInfo zielInfo(ziel);
    // Listed, asked and removed through the handle the working directory is held by.
    const QDir verzeichnis(QFile::decodeName(Ortsrechte::Verzeichnispfad(zielInfo.absolutePath())));
    const QString name = zielInfo.fileName();
    if (name.isEmpty() || !verzeichnis.exists())
        return;
    static const QString kJournal = QStringLiteral("-journal");
    const QRegularExpression eigene(QStringLiteral("\\A") + QRegularExpression::escape(name)
                                    + QStringLiteral("\\.neu[0-9]*(-journal)?\\z"));
    // A creator takes its lock a moment after it made the file; a file this young without a
    // journal may still be in its hands.
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(-2);
    const QStringList namen = verzeichnis.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : namen) {
        if (!eigene.match(n).hasMatch() || n.endsWith(kJournal))
            continue;
        const QString datei = verzeichnis.filePath(n);
        const QString journal = datei + kJournal;
        const bool mitJournal = QFileInfo(journal).size() > 0;
        if (Dateisperre::FremdGesperrt(datei))
            continue;
        if (!mitJournal && QFileInfo(datei).lastModified().toUTC() > grenze)
            continue;
        if (QFile::remove(datei) || !QFileInfo::exists(datei))
            QFile::remove(journal);
    }
    // A journal whose file is gone belongs to nobody.
    for (const QString& n : namen) {
        if (!eigene.match(n).hasMatch() || !n.endsWith(kJournal))
            continue;
        const QString journal = verzeichnis.filePath(n);
        if (!QFileInfo::exists(journal.chopped(kJournal.size())))
            QFile::remove(journal);
    }
}

bool JournalAufloesen(const QString& pfad)
{
    // A journal that is no file of the folder's is neither rolled back nor removed.
    JournalPruefen(pfad);
    // Asked and removed through the handle the working directory is held by.
    const QString griff = Ortsrechte::Durchgriff(pfad);
    const QString journal = griff + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return true;
    if (QFileInfo::exists(griff)) {
        try {
            Datenbank db(pfad);
            db.wert(QStringLiteral("PRAGMA busy_timeout = 0"));
            // Taking the write lock rolls the journal of a cut-off write back into the file first;
            // a living station's write keeps its lock and refuses it.
            try {
                db.ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
            } catch (const DatenbankFehler& f) {
                if (f.ursache() == Datenbankursache::Belegt)
                    return false;
                throw;
            }
            // Under the write lock no write can be under way: what still lies there is nobody's.
            const bool weg = !QFileInfo::exists(journal) || QFile::remove(journal);
            db.ausfuehren(QStringLiteral("ROLLBACK"));
            return weg;
        } catch (const DatenbankFehler&) {
            // A file SQLite cannot take as a database: no write can be under way in it.
        }
    }
    if (Dateisperre::FremdGesperrt(griff))
        return false;
    return QFile::remove(journal) || !QFileInfo::exists(journal);
}

DatenbankAbbild::DatenbankAbbild(Datenbank& quelle) : m_db(sqliteHandle(quelle.db()))
{
    if (!m_db)
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist nicht geöffnet.").arg(quelle.gemeldeterPfad()));
    const auto fehler = [&](int rc) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return fehlerAus(QSqlError(QString(), text, QSqlError::StatementError, QString::number(rc)), quelle.gemeldeterPfad(), nullptr);
    };
    // The read takes the shared lock and keeps it to the transaction's end; the connection's
    // waiting time applies to a writer under way.
    int rc = sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw fehler(rc);
    qint64 seiten = 0;
    qint64 seitengroesse = 0;
    for (auto [pragma, wert] : {std::pair{"PRAGMA page_count", &seiten}, std::pair{"PRAGMA page_size", &seitengroesse}}) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(m_db, pragma, -1, &st, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            *wert = sqlite3_column_int64(st, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK)
            throw fehler(rc);
    }
    m_groesse = seiten * seitengroesse;
    rc = sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &m_datei);
    if (rc != SQLITE_OK || !m_datei || !m_datei->pMethods)
        throw fehler(rc == SQLITE_OK ? SQLITE_CANTOPEN : rc);
}

DatenbankAbbild::~DatenbankAbbild()
{
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

qint64 DatenbankAbbild::lesen(char* puffer, qint64 max, qint64 ab) const
{
    const qint64 n = std::min({max, m_groesse - ab, qint64(1) << 30});
    if (n <= 0)
        return 0;
    return m_datei->pMethods->xRead(m_datei, puffer, int(n), ab) == SQLITE_OK ? n : -1;
}

void DateiAtomarErsetzen(const QString& fertig, const QString& ziel)
{
    if (!Pfade::ErsetzenDurch(fertig, ziel))
        throw DatenbankFehler(QStringLiteral("Die Datei %1 kann nicht nach %2 umbenannt werden.").arg(fertig, ziel));
}

void DatenbankKomprimieren(const QString& pfad)
{
    DatenbankKomprimierenNach(pfad, pfad);
}

void DatenbankKomprimierenNach(const QString& quelle, const QString& ziel)
{
    TemporaereDateienEntfernen(ziel);
    const QString tmp = TemporaereDateiNeben(ziel);
    try {
        {
            Datenbank db(quelle);
            KompakteKopieSchreiben(db, tmp);
        }
        DateiAtomarErsetzen(tmp, ziel);
    } catch (...) {
        QFile::remove(Ortsrechte::Durchgriff(tmp));
        QFile::remove(Ortsrechte::Durchgriff(tmp + QStringLiteral("-journal")));
        throw;
    }
}

Datenbankzustand DatenbankPruefen(const QString& pfad, int wartezeitMs)
{
    // The program's file layer under SQLite, also when the probe is the first opening of the run.
    DatenbankrechteVorbereiten();
    // What the name is, asked before anything of its content and without following it: a link, a
    // pipe, a file with a second name or a stranger's file is named as such, never taken for a
    // damaged database (whose advice, to restore the last backup, would lose the work since).
    struct stat st {};
    if (::lstat(Ortsrechte::Griffpfad(pfad).constData(), &st) != 0) {
        if (errno == ENOENT)
            return Datenbankzustand::Fehlt;
        return Datenbankzustand::NichtAnsprechbar;
    }
    if (!Ortsrechte::Vertraut(st, Ortsrechte::FuerDatei(pfad)) || st.st_nlink != 1)
        throw DatenbankFehler(FremdeDatenbankText(pfad), Datenbankursache::NichtZugaenglich);
    JournalPruefen(pfad);
    // SQLite takes an empty file for a new, empty database and would write its tables into it; the
    // program makes its files complete under another name, so an empty or short one is a remnant.
    if (st.st_size < 512)
        return Datenbankzustand::Beschaedigt;

    // Read-only: even a damaged file is never written by the probe itself.
    auto lesen = [&](bool nurLesen) {
        const QString name = neuerVerbindungsname();
        int code = SQLITE_OK;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            if (nurLesen) {
                db.setDatabaseName(pfad);
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(wartezeitMs));
            } else {
                // For writing, but never creating: a file gone in the meantime must not come back empty.
                db.setDatabaseName(QUrl::fromLocalFile(pfad).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(wartezeitMs));
            }
            AbgelehnteDatei();  // nothing left of an earlier refusal
            if (!db.open()) {
                code = db.lastError().nativeErrorCode().toInt();
                // Swapped in after the question above: the opening refused what stands there now.
                if (const QString fremd = AbgelehnteDatei(); !fremd.isEmpty()) {
                    db.close();
                    db = QSqlDatabase();
                    QSqlDatabase::removeDatabase(name);
                    throw DatenbankFehler(FremdeDatenbankText(pfad), Datenbankursache::NichtZugaenglich);
                }
            } else {
                QSqlQuery q(db);
                // Reading the schema checks the header, the page size and the length of the file
                // against the number of pages the header names.
                if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next()) {
                    code = q.lastError().nativeErrorCode().toInt();
                    if (code == SQLITE_OK)
                        code = SQLITE_ERROR;
                }
                q.finish();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return code;
    };
    auto zustand = [](int code) {
        switch (code & 0xff) {
        case SQLITE_OK:
            return Datenbankzustand::Ansprechbar;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Datenbankzustand::Beschaedigt;
        default:
            return Datenbankzustand::NichtAnsprechbar;
        }
    };
    int code = lesen(true);
    if (code == SQLITE_READONLY_ROLLBACK) {
        // A write was cut off and its journal waits beside the file: the read-only probe cannot
        // roll it back. An opening for writing does, as every opening of the file would.
        const int zurueck = lesen(false);
        if (zurueck != SQLITE_OK)
            return zustand(zurueck);
        code = lesen(true);
    }
    return zustand(code);
}
