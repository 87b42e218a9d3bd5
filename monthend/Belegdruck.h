#pragma once
// What the voucher window hands to the grid printer (frmDrucke::ScrolllisteNeu): the title by the
// voucher tab with the single cost centre, the column and rule positions of the grid printed, the
// portrait page and the firm that heads the page.
#include <QString>
#include <QStringList>

namespace Belegdruck {

struct Angaben {
    int reiter = 1;               // 1 all, 2 salaried employees, 3 workers (others: no title)
    QString kostenstelle;         // the cost-centre field as typed
    bool betriebSichtbar = false; // the firm field is shown (several firms)
    QString betrieb;              // the firm field as typed
    bool kostenstellenGesamt = false;  // the voucher by cost centres is printed
    int monat = 1;
    int jahr = 2010;
};

// The title of the voucher print ("Buchungsliste Monat 3/2010 (Alle DN)", ...).
QString Titel(const Angaben& a);
// The 16 items of the layout text.
QStringList Parameter(const Angaben& a);

} // namespace Belegdruck
