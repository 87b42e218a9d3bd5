/*
 * Writes Qt values as readable text for a failure message. The string printers all end in one
 * routine that escapes UTF-8 text, while raw bytes have a stricter escaping of their own, and a
 * date with time is put together from the date printer and the time printer. The variant printer
 * chooses among these by the id of the stored type. No printer keeps state, and those that change
 * the stream's number format put it back.
 */
#include "QtAusgabe.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <iomanip>
#include <limits>
#include <ostream>

namespace {

void hexByte(unsigned char b, std::ostream* os)
{
    // High half first, so 0x1F is written as \x1F.
    static const char ziffern[] = "0123456789ABCDEF";
    *os << "\\x" << ziffern[b >> 4] << ziffern[b & 0x0F];
}

// UTF-8 bytes of a text in quotes; bytes above 0x7F stay as they are, so umlauts read as umlauts.
void textAusgeben(const QByteArray& utf8, std::ostream* os)
{
    *os << '"';
    for (const char c : utf8) {
        // Where char is signed, the first byte of an umlaut (0xC3) is negative and would pass the
        // test for control characters below; unsigned, it is 195 and is written unchanged.
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': *os << "\\\""; break;
        case '\\': *os << "\\\\"; break;
        case '\n': *os << "\\n"; break;
        case '\r': *os << "\\r"; break;
        case '\t': *os << "\\t"; break;
        case '\b': *os << "\\b"; break;
        default:
            if (b < 0x20 || b == 0x7F)
                hexByte(b, os);
            else
                *os << c;
        }
    }
    *os << '"';
}

} // namespace

void PrintTo(const QString& text, std::ostream* os) { textAusgeben(text.toUtf8(), os); }

void PrintTo(QStringView text, std::ostream* os) { textAusgeben(text.toUtf8(), os); }

void PrintTo(QLatin1StringView text, std::ostream* os) { PrintTo(QString(text), os); }

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Line breaks have no short form here: 0x0A comes out as \x0A, and an umlaut as two
        // escaped bytes.
        if (c == '"' || c == '\\')
            *os << '\\' << c;
        else if (b >= 0x20 && b < 0x7F)
            *os << c;
        else
            hexByte(b, os);
    }
    *os << '"';
}

void PrintTo(QChar zeichen, std::ostream* os)
{
    // Base, letter case and fill character stay set on a stream, so they are put back after the
    // number; the width lapses by itself. A character that cannot be printed shows its code alone.
    const char16_t code = zeichen.unicode();
    if (zeichen.isPrint())
        *os << '\'' << QString(zeichen).toStdString() << "' ";
    *os << "(U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << int(code)
        << std::dec << std::nouppercase << std::setfill(' ') << ')';
}

void PrintTo(QLatin1Char zeichen, std::ostream* os) { PrintTo(QChar(zeichen), os); }

void PrintTo(const QDate& datum, std::ostream* os)
{
    if (!datum.isValid())
        *os << "QDate()";
    else
        *os << datum.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

void PrintTo(const QTime& zeit, std::ostream* os)
{
    if (!zeit.isValid())
        *os << "QTime()";
    else
        *os << zeit.toString(QStringLiteral("hh:mm:ss.zzz")).toStdString();
}

void PrintTo(const QDateTime& zeitpunkt, std::ostream* os)
{
    // Checked for the whole value first, as the two part printers would otherwise write "QDate()
    // QTime()".
    if (!zeitpunkt.isValid()) {
        *os << "QDateTime()";
        return;
    }
    PrintTo(zeitpunkt.date(), os);
    *os << ' ';
    PrintTo(zeitpunkt.time(), os);
    if (zeitpunkt.timeSpec() != Qt::LocalTime)
        *os << " (" << zeitpunkt.timeZoneAbbreviation().toStdString() << ')';
}

void PrintTo(const QVariant& wert, std::ostream* os)
{
    if (!wert.isValid()) {
        *os << "QVariant()";
        return;
    }
    *os << "QVariant(" << wert.metaType().name() << ", ";
    // A variant can have a type and still no value. Without this exit a NULL text would read like
    // an empty one.
    if (wert.isNull()) {
        *os << "NULL)";
        return;
    }
    switch (wert.metaType().id()) {
    case QMetaType::QString: PrintTo(wert.toString(), os); break;
    case QMetaType::QByteArray: PrintTo(wert.toByteArray(), os); break;
    case QMetaType::QChar: PrintTo(wert.toChar(), os); break;
    case QMetaType::QDate: PrintTo(wert.toDate(), os); break;
    case QMetaType::QTime: PrintTo(wert.toTime(), os); break;
    case QMetaType::QDateTime: PrintTo(wert.toDateTime(), os); break;
    case QMetaType::Double:
    case QMetaType::Float:
    {
        // 17 significant digits tell any two different doubles apart, at the price of 0.1 reading
        // as 0.10000000000000001.
        const std::streamsize vorher = os->precision(std::numeric_limits<double>::max_digits10);
        *os << wert.toDouble();
        os->precision(vorher);
        break;
    }
    default:
        if (wert.canConvert<QString>())
            *os << wert.toString().toStdString();
        else
            *os << '?';
    }
    *os << ')';
}
