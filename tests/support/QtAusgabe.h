#pragma once
// Readable failure output for Qt values. Without these printers GoogleTest shows a QString as a
// list of 2-byte objects and a QDate as raw bytes.
//
// This header is part of the precompiled header of every test file (tests/CMakeLists.txt), so
// every file sees the printers before GoogleTest instantiates its own for a Qt type. A printer that
// only some files see would make two different instantiations of the same template, and the linker
// would keep one of them at random; so no test file declares its own printer for these types.
//
// The printers live in the global namespace, the namespace of the Qt classes, where GoogleTest
// finds them by argument-dependent lookup.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>
#include <iosfwd>

// Text in double quotes, as UTF-8; quotes, backslashes and control characters escaped ("\r",
// "\x01").
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(QStringView text, std::ostream* os);
// Bytes in double quotes: printable ASCII as it stands, every other byte as "\xNN".
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(QLatin1StringView text, std::ostream* os);
// A character in single quotes with its code point: 'a' (U+0061).
void PrintTo(QChar zeichen, std::ostream* os);
void PrintTo(QLatin1Char zeichen, std::ostream* os);
// Dates and times in the Austrian form: 15.03.2010, 10:00:00.000, "QDate()" for no date.
void PrintTo(const QDate& datum, std::ostream* os);
void PrintTo(const QTime& zeit, std::ostream* os);
void PrintTo(const QDateTime& zeitpunkt, std::ostream* os);
// The type and the value: QVariant(double, 1.5), QVariant(QString, "x"), QVariant(QString, NULL)
// for a database NULL of a type, QVariant() for none at all.
void PrintTo(const QVariant& wert, std::ostream* os);
