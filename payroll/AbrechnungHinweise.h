#pragma once
// The field hints of the payroll run window: one fixed table of numbered texts in hint markup
// (square brackets mark bold text), the controls that show them with the help topic each passes,
// and the help section and topic that F1 opens for the page shown. Plain data, no widgets.
#include <QString>
#include <cstdint>
#include <vector>

namespace AbrechnungHinweise {

// The chapter of the extended help of the payroll run window.
inline constexpr uint8_t kHilfeKapitel = 4;

// The text of hint `nummer` for both run windows (the periods up to June 2008 and from July 2008);
// 0 gives the empty text. Hint 29 carries the F5 suffix when the firm keeps cost centres; hint 5
// in an accounting month of July to December 2004 is the dark-blue note on the re-roll of those
// months. False (and `text` untouched) for a number without a text: the window then keeps the
// hint it shows.
bool Text(int nummer, bool kostenstellenAktiv, QString& text, int abrechnungsjahr = 0, int abrechnungsmonat = 0);
// The numbers that have a text of their own (0 aside), ascending.
std::vector<int> Nummern();

// A control that shows a hint when it gets the focus (or, where said, when it is clicked).
struct Feldhinweis {
    QString steuerelement;   // object name; "txtEinbehalte(*)" stands for every element
    int nummer = 0;
    uint8_t thema = 0;       // help topic passed; 0 = the page's default
};
const std::vector<Feldhinweis>& Feldhinweise();
// The hint and topic of a control; false when it shows none.
bool HinweisVon(const QString& steuerelement, int& nummer, uint8_t& thema);

// The hint of a page (0 to 5) shown by the page change.
int Seitenhinweis(int seite);

// F1's section and topic for the page shown and the topic passed: topic 0 becomes the page's
// default (page 0: section 0 topic 1; pages 1 to 4: section = page, topic 0; page 5: section 4,
// topic 1); another topic stays, with the page as section.
struct Hilfestelle {
    uint8_t abschnitt = 0;
    uint8_t thema = 0;
    bool operator==(const Hilfestelle&) const = default;
};
Hilfestelle HilfestelleFuer(int seite, uint8_t thema);

// Element 1 of the deductions ("Exekution (Automatik):") shows hint 28 while the garnishment is
// automatic, otherwise hint 29 as every other element.
int EinbehaltHinweis(int element, bool exekutionAutomatisch);

} // namespace AbrechnungHinweise
