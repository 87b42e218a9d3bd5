/*
 * Translates the numeric codes of the treatment table into label texts. BehandlungZeigen picks a
 * row, asks the three text functions for each code and lays the results over the labels shown
 * before.
 */
#include "masterdata/LohnartenBeispiele.h"

namespace LohnartenBeispiele {

std::optional<QString> LohnsteuerText(int code, const QString& freibetrag)
{
    switch (code) {
    case 0: return QStringLiteral("Nein");
    case 1: return QStringLiteral("nach Tarif");
    case 2: return QStringLiteral("begünstigter Steuersatz (6%)");
    case 3: return QStringLiteral("frei nach § 68/1 bis ") + freibetrag;
    case 4: return QStringLiteral("fester Steuersatz (6%) ODER (wenn günstiger) Vervielfachung der tarifmäßigen Lohnsteuer");
    case 5: return QStringLiteral("fester Steuersatz (6%) bis zum Jahresviertel + Erhöhungsbeträge");
    case 6: return QStringLiteral("fester Steuersatz (6%) bis zu einem zusätzlichen Sechstel der Bezüge");
    // An empty text clears the label, whereas nullopt below leaves it as it was; the two must not
    // be merged.
    case 10: return QString();
    default: return std::nullopt;
    }
}

std::optional<QString> JaNeinText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Nein");
    case 1: return QStringLiteral("Ja");
    case 10: return QString();
    default: return std::nullopt;
    }
}

std::optional<std::array<QString, 2>> SVTexte(int code)
{
    using A = std::array<QString, 2>;
    switch (code) {
    case 0: return A{QStringLiteral("Nein"), QString()};
    case 1: return A{QStringLiteral("Ja"), QStringLiteral("allgem.Beitragsgrundlage")};
    case 2: return A{QStringLiteral("Ja"), QStringLiteral("Sonderzahlung")};
    case 10: return A{QString(), QString()};
    default: return std::nullopt;
    }
}

Behandlung BehandlungZeigen(int zeile, const QString& freibetrag, const Behandlung& vorher)
{
    // Starting from the previous labels is what keeps a label whose code has no text. A row
    // outside the table returns them all unchanged.
    Behandlung b = vorher;
    if (zeile < 1 || zeile > kSchluesselzeilen)
        return b;
    const Schluesselzeile& z = Schluesselzeilen()[size_t(zeile - 1)];
    if (auto t = LohnsteuerText(z.lohnsteuer, freibetrag)) b.lohnsteuer = *t;
    if (auto t = JaNeinText(z.dbUndDz)) b.dbUndDz = *t;
    if (auto t = JaNeinText(z.kommunalsteuer)) b.kommunalsteuer = *t;
    if (auto t = JaNeinText(z.jahressechstel)) b.jahressechstel = *t;
    // Both insurance labels change together, so code 0 also clears the second one.
    if (auto t = SVTexte(z.sv)) {
        b.sv0 = (*t)[0];
        b.sv1 = (*t)[1];
    }
    // The remark has no code and is always replaced, even by an empty one.
    b.sonstiges = z.bemerkung;
    return b;
}

} // namespace LohnartenBeispiele
