#include "Grundlagen/clsRegistry.h"

#include "platform/Einstellungsspeicher.h"

namespace {

constexpr int kNamenslaenge = 255;   // longest name the enumeration returns
constexpr int kWertpuffer = 256;     // characters of the value buffer, the final zero included

// A name as the enumeration hands it over: cut at the first zero character and at 255 characters.
QString nameKuerzen(const QString& name)
{
    const int null = name.indexOf(QChar(u'\0'));
    return (null >= 0 ? name.left(null) : name).left(kNamenslaenge);
}

QStringList namensliste(const QStringList& namen)
{
    QStringList ergebnis;
    for (const auto& n : namen)
        ergebnis << nameKuerzen(n);
    if (ergebnis.isEmpty())
        ergebnis << QString();
    return ergebnis;
}

// Opens the key of a root handle and path; on failure sets the error code of the call.
std::optional<Einstellungsspeicher::Schluessel> schluesselOeffnen(int32_t wurzel, const QString& pfad, int32_t& ergebnis)
{
    const auto w = Einstellungsspeicher::WurzelAusHandle(static_cast<uint32_t>(wurzel));
    if (!w) {
        ergebnis = clsRegistry::ERROR_INVALID_HANDLE;
        return std::nullopt;
    }
    auto s = Einstellungsspeicher::SchluesselOeffnen(*w, pfad);
    ergebnis = s ? clsRegistry::ERROR_SUCCESS : clsRegistry::ERROR_FILE_NOT_FOUND;
    return s;
}

} // namespace

QStringList clsRegistry::Get_KeyValues(int32_t wurzel, const QString& schluesselpfad)
{
    const auto s = schluesselOeffnen(wurzel, schluesselpfad, Ergebnis);
    if (!s)
        return {QString()};
    return namensliste(Einstellungsspeicher::Wertnamen(*s));
}

QStringList clsRegistry::Get_SubFolders(int32_t wurzel, const QString& schluesselpfad)
{
    const auto s = schluesselOeffnen(wurzel, schluesselpfad, Ergebnis);
    if (!s)
        return {QString()};
    return namensliste(Einstellungsspeicher::Unterschluessel(*s));
}

QString clsRegistry::Get_ValueString(int32_t wurzel, const QString& schluesselpfad, const QString& wertname)
{
    const auto s = schluesselOeffnen(wurzel, schluesselpfad, Ergebnis);
    if (!s)
        return QString();
    const auto wert = Einstellungsspeicher::WertLesen(*s, wertname);
    if (!wert) {
        Ergebnis = ERROR_FILE_NOT_FOUND;
        return QString();
    }
    Ergebnis = ERROR_SUCCESS;
    if (wert->typ != Einstellungsspeicher::Schluesselwert::Text)
        return QString();
    const int null = wert->text.indexOf(QChar(u'\0'));
    const QString text = null >= 0 ? wert->text.left(null) : wert->text;
    if (text.size() >= kWertpuffer) {
        // The value does not fit the buffer; the registry refuses it as a whole.
        Ergebnis = ERROR_MORE_DATA;
        return QString();
    }
    return text;
}
