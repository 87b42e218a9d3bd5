#pragma once
// The names of the main window's menu arrays and toolbar, shared by the menu tables and their
// handlers (the rules address every entry by array and index).
#include <QString>

namespace Hauptmenue {

inline const QString kAblage = QStringLiteral("mnuAblage");
inline const QString kArbeitsverzeichnis = QStringLiteral("mnuArbeitsverzeichnis");
inline const QString kNeubeginn = QStringLiteral("mnuNeubeginn");
inline const QString kLaufend = QStringLiteral("mnuLaufend");
inline const QString kMonatsabschluss = QStringLiteral("mnuMonatsabschluß");
inline const QString kJahresabschluss = QStringLiteral("mnuJahresabschluß");
inline const QString kBemessungen = QStringLiteral("mnuBemessungen");
inline const QString kHilfe = QStringLiteral("mnuHilfe");
inline const QString kMain = QStringLiteral("mnuMain");
inline const QString kTlb = QStringLiteral("tlb");

// The index of the entry that ends the program in "&Ablage".
inline constexpr int kAblageBeenden = 6;

// The head in "mnuMain" of a menu array (the working directories lie under "&Ablage"); -1 for none.
inline int KopfIndex(const QString& feld)
{
    if (feld == kAblage || feld == kArbeitsverzeichnis)
        return 0;
    if (feld == kNeubeginn)
        return 1;
    if (feld == kLaufend)
        return 2;
    if (feld == kMonatsabschluss)
        return 3;
    if (feld == kJahresabschluss)
        return 4;
    if (feld == kBemessungen)
        return 5;
    if (feld == kHilfe)
        return 6;
    return -1;
}

} // namespace Hauptmenue
