#include "data/Datenbank.h"

#include "platform/vb.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>

namespace {

std::atomic<quint64> gVerbindungsZaehler{0};

QString neuerVerbindungsname()
{
    return QStringLiteral("orv-db-%1-%2")
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()))
        .arg(++gVerbindungsZaehler);
}

// German order, letter case ignored: "Müller" sorts beside "Muller" and equals "MÜLLER".
int deutschVergleichen(void* kontext, int laenge1, const void* text1, int laenge2, const void* text2)
{
    const auto* collator = static_cast<const QCollator*>(kontext);
    const QStringView a(static_cast<const char16_t*>(text1), laenge1 / 2);
    const QStringView b(static_cast<const char16_t*>(text2), laenge2 / 2);
    const int r = collator->compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void collatorFreigeben(void* kontext) { delete static_cast<QCollator*>(kontext); }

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
    auto* collator = new QCollator(QLocale(QLocale::German, QLocale::Austria));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    collator->setNumericMode(false);
    collator->setIgnorePunctuation(false);
    const int rc = sqlite3_create_collation_v2(h, kKollationDeutsch, SQLITE_UTF16_ALIGNED, collator,
                                               &deutschVergleichen, &collatorFreigeben);
    if (rc != SQLITE_OK) {
        delete collator;
        throw DatenbankFehler(QStringLiteral("Die Sortierfolge konnte nicht angemeldet werden: %1")
                                  .arg(QString::fromUtf8(sqlite3_errstr(rc))));
    }
}

// LIKE as the old engine did it: "%" and "_" as wildcards, letter case ignored for every letter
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

QString fehlertext(const QSqlError& e, const QString& sql)
{
    QString t = e.text().trimmed();
    if (t.isEmpty())
        t = e.databaseText();
    if (!sql.isEmpty())
        t += QStringLiteral(" (") + sql + QLatin1Char(')');
    return t;
}

} // namespace

Datenbank::Datenbank(const QString& pfad, Modus modus) : m_name(neuerVerbindungsname()), m_pfad(pfad)
{
    if (modus == Modus::Bestehend && !QFileInfo::exists(pfad))
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 ist nicht vorhanden.").arg(pfad));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(pfad);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kWartezeitAndereStationMs));
    if (!m_db.open()) {
        const QString t = fehlertext(m_db.lastError(), QString());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(pfad, t));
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
    // The lookup ignores letter case as the old engine did, umlauts included.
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

Abfrage::Abfrage(Datenbank& db, const QString& sql) : m_q(db.db()), m_sql(sql)
{
    m_q.setForwardOnly(true);
    if (!m_q.prepare(sql))
        throw DatenbankFehler(fehlertext(m_q.lastError(), sql));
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
    if (!m_q.exec())
        throw DatenbankFehler(fehlertext(m_q.lastError(), m_sql));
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
        throw DatenbankFehler(QStringLiteral("Die Spalte %1 fehlt (%2)").arg(spalte, m_sql));
    return m_q.value(i);
}

Zeilenleser::Zeilenleser(Datenbank& db, const QString& sql) : m_sql(sql)
{
    sqlite3* h = sqliteHandle(db.db());
    if (!h)
        throw DatenbankFehler(QStringLiteral("Keine SQLite-Verbindung (%1)").arg(sql));
    if (sqlite3_prepare16_v3(h, sql.utf16(), static_cast<int>(sql.size() * sizeof(char16_t)), 0, &m_stmt, nullptr) != SQLITE_OK) {
        const QString fehler = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DatenbankFehler(QStringLiteral("%1 (%2)").arg(fehler, sql));
    }
    m_spalten = sqlite3_column_count(m_stmt);
}

Zeilenleser::~Zeilenleser() { sqlite3_finalize(m_stmt); }

bool Zeilenleser::naechste()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw DatenbankFehler(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))), m_sql));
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

QString TemporaereDateiNeben(const QString& ziel)
{
    for (int i = 0;; ++i) {
        const QString kandidat = ziel + QStringLiteral(".neu%1").arg(i == 0 ? QString() : QString::number(i));
        if (!QFileInfo::exists(kandidat))
            return kandidat;
    }
}

void DateiAtomarErsetzen(const QString& fertig, const QString& ziel)
{
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(fertig).constData(), QFile::encodeName(ziel).constData()) != 0)
        throw DatenbankFehler(QStringLiteral("Die Datei %1 kann nicht nach %2 umbenannt werden.").arg(fertig, ziel));
}

void DatenbankKomprimieren(const QString& pfad)
{
    const QString tmp = TemporaereDateiNeben(pfad);
    try {
        Datenbank db(pfad);
        db.ausfuehren(QStringLiteral("VACUUM INTO ?"), {tmp});
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    DateiAtomarErsetzen(tmp, pfad);
}
