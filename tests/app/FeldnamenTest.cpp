// Every input field of every registered window has a name for the box that names it when it refuses
// its text ('Das Feld "Monatsbezug" nimmt …'): its caption, the label whose access key leads to it,
// or the name its window gave it (a field in a row of a block). Fields of every kind: number, amount,
// date, time, text and the standard text boxes of the key filter's types, on every page, open or
// greyed; the cells of a grid are named by the grid's column and row instead. A field that has none
// stands in `kBekannteLuecken` with its reason, or the test fails.
#include "Rundgang.h"

#include "Formulare/Feldwert.h"
#include "Steuerelemente/OrvScrollListe.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QRegularExpression>

#include <iostream>

namespace {

using namespace rundgang;

// Fields without a name of their own, each with its reason.
const struct {
    const char* fenster;  // patterns over the window's and the field's object names
    const char* feld;
    const char* grund;
} kBekannteLuecken[] = {
    {".*", "^txt(Steuerung(KoSt)?|WegenTab)$",
     "a field that only steers the focus (a Tab into it moves a grid's editor on); the clerk types nothing into it"},
    {".*", "^txtZuname$", "the name search above an employee list: it takes every text, so no box names it"},
    {"^(frmDatenverarbeiter|frmFirmenstammdaten)$", "^txt(Ort|Firmenname2)$",
     "a text beside another field's caption (the place after the postcode, the name's second line): it takes every text"},
    {"^frmZeiten$", "^txtBezeichnungLohnart$", "shows the pay type's name and is never opened to the clerk"},
    {"^frmVerzeichnis$", "^txt$", "the directory chooser's path: it takes every text, the chooser checks the directory"},
};

int bekannteLuecke(const QString& fenster, const QString& feld)
{
    for (int i = 0; i < int(std::size(kBekannteLuecken)); ++i)
        if (QRegularExpression(QString::fromUtf8(kBekannteLuecken[i].fenster)).match(fenster).hasMatch()
            && QRegularExpression(QString::fromUtf8(kBekannteLuecken[i].feld)).match(feld).hasMatch())
            return i;
    return -1;
}

// The kind of the field, as the list of findings names it.
QString art(QWidget* x)
{
    if (auto* f = qobject_cast<OrvTextBox*>(x)) {
        std::optional<double> hoechst;
        if (istDatumsfeld(f))
            return QStringLiteral("Datum");
        if (istZeitfeld(f))
            return QStringLiteral("Zeit");
        if (istBetragsfeld(f, &hoechst))
            return QStringLiteral("Betrag");
        if (istNummernfeld(f))
            return QStringLiteral("Zahl");
        return QStringLiteral("Text");
    }
    const QString tag = x->property("Tag").toString();
    return tag.isEmpty() ? QStringLiteral("Textfeld") : QStringLiteral("Textfeld '%1'").arg(tag);
}

// An input field of its own: a typed input field or a standard text box the clerk types into, not
// the inner line of another control (a field's, a choice list's, a spin box's) nor the editor of a
// scroll list, whose cells the list names by column and row.
bool eingabefeld(QWidget* x)
{
    if (!qobject_cast<OrvTextBox*>(x)) {
        auto* l = qobject_cast<QLineEdit*>(x);
        if (!l || l->isReadOnly())
            return false;
    }
    for (QWidget* p = x->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<OrvTextBox*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)
            || qobject_cast<OrvScrollListe*>(p))
            return false;
    return true;
}

class FeldnamenTest : public Rundgangbasis {};

TEST_F(FeldnamenTest, JedesEingabefeldHatEinenNamenFuerDieMeldung)
{
    hauptfensterOeffnen();
    QStringList ohneNamen;
    std::map<int, QStringList> bekannt;
    int felder = 0, fenster = 0;
    for (const QString& name : Fensterverwaltung::Namen()) {
        QWidget* w = oeffnen(name);
        if (!w)
            continue;
        ++fenster;
        for (QWidget* x : w->findChildren<QWidget*>()) {
            if (!eingabefeld(x))
                continue;
            ++felder;
            const QString n = Feldwert::Name(x);
            if (!n.isEmpty() && n != QStringLiteral("Dieses Feld"))
                continue;
            const QString zeile = name + u'.' + x->objectName() + QStringLiteral(" (") + art(x) + u')';
            if (const int b = bekannteLuecke(name, x->objectName()); b >= 0)
                bekannt[b] << zeile;
            else
                ohneNamen << zeile;
        }
        schliessen(w);
    }
    for (const auto& [b, fs] : bekannt)
        std::cout << "[ BEKANNT  ] " << fs.size() << " x " << kBekannteLuecken[b].grund << ": "
                  << fs.join(QStringLiteral(", ")).toStdString() << '\n';
    EXPECT_GT(fenster, 40) << "the registered windows open";
    EXPECT_GT(felder, 300);
    EXPECT_TRUE(ohneNamen.isEmpty()) << ohneNamen.size() << " Felder ohne Namen:\n  "
                                     << ohneNamen.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
