#pragma once
// A read-only reader of registry keys: the names of a key's values and sub keys and the text of a
// string value. The keys live in the settings store (platform/Einstellungsspeicher.h), which keeps
// the registry's root keys and key paths. Failures show only in the result code and in empty
// results.
#include <QString>
#include <QStringList>
#include <cstdint>

class clsRegistry {
public:
    // The registry's root key handles.
    static constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
    static constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
    static constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
    static constexpr int32_t HKEY_USERS = static_cast<int32_t>(0x80000003u);
    static constexpr int32_t HKEY_CURRENT_CONFIG = static_cast<int32_t>(0x80000005u);

    // The registry's result codes.
    static constexpr int32_t ERROR_SUCCESS = 0;
    static constexpr int32_t ERROR_FILE_NOT_FOUND = 2;   // key or value missing
    static constexpr int32_t ERROR_INVALID_HANDLE = 6;   // unknown root key
    static constexpr int32_t ERROR_MORE_DATA = 234;      // value longer than the reader's buffer

    // Result code of the last call (0 = success).
    int32_t Ergebnis = ERROR_SUCCESS;

    // Names of the key's values; one empty element when it has none or cannot be opened.
    QStringList Get_KeyValues(int32_t wurzel, const QString& schluesselpfad);
    // Names of the key's sub keys, in the same form.
    QStringList Get_SubFolders(int32_t wurzel, const QString& schluesselpfad);
    // The text of a string value; "" for a value of another type, a missing value or key.
    QString Get_ValueString(int32_t wurzel, const QString& schluesselpfad, const QString& wertname);
};
