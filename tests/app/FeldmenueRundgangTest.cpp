// Every registered window, one input field of each kind (text, number, amount, date, time): a text
// the kind refuses, pasted by the field's context menu, comes out as Ctrl+V leaves it, and a text
// dropped on the field goes nowhere. A menu whose paste went past the field's rules (the text box's
// own paste) would leave "3O00" standing where Ctrl+V refuses it.
#include "Rundgang.h"

#include "Feldmenue.h"
#include "data/Datenbank.h"

#include <QClipboard>

#include <map>

namespace {

using namespace rundgang;

enum class Art { Text, Nummer, Betrag, Datum, Zeit };

Art artVon(OrvTextBox* f)
{
    std::optional<double> hoechst;
    if (istBetragsfeld(f, &hoechst))
        return Art::Betrag;
    if (istDatumsfeld(f))
        return Art::Datum;
    if (istZeitfeld(f))
        return Art::Zeit;
    if (istNummernfeld(f))
        return Art::Nummer;
    return Art::Text;
}

// The text the kind refuses (a text field takes any: its paste is the control).
QString verweigerterText(Art art)
{
    switch (art) {
    case Art::Text: return QStringLiteral("Hauptplatz 3");
    case Art::Nummer: return kBuchstabe;
    case Art::Betrag: return kEnglisch;
    case Art::Datum: return kDatum;
    case Art::Zeit: return kZeit;
    }
    return QString();
}

class FeldmenueRundgangTest : public Rundgangbasis {
protected:
    static void leeren(OrvTextBox* f)
    {
        const Feldfalle::GanzerSatz leer("the walk starts the field anew");
        f->setText(QString());
        warten();
    }
};

TEST_F(FeldmenueRundgangTest, DasMenueFuegtEinWieStrgV)
{
    hauptfensterOeffnen();
    {
        // A workplace, so that the employee window opens with its fields.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), QStringLiteral("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    QStringList fehler;
    std::map<Art, int> gesehen;
    for (const QString& name : Fensterverwaltung::Namen()) {
        QWidget* w = oeffnen(name);
        if (!w)
            continue;
        std::map<Art, OrvTextBox*> felder;
        for (OrvTextBox* f : w->findChildren<OrvTextBox*>())
            if (sichtbarUndFrei(f->Text1()) && !f->Text1()->isReadOnly() && nichtVerborgen(w, f))
                felder.try_emplace(artVon(f), f);
        for (const auto& [art, f] : felder) {
            const QString wer = name + u'.' + f->objectName();
            const QString t = verweigerterText(art);
            erreichbar(w, f);
            if (!sichtbarUndFrei(f->Text1()))
                continue;
            // In the field first, emptied then: what a window puts into an empty field it is entered
            // (a proposed date) comes before both pastes alike.
            f->Text1()->setFocus(Qt::TabFocusReason);
            warten();
            leeren(f);
            QApplication::clipboard()->setText(t);
            QTest::keyClick(f->Text1(), Qt::Key_V, Qt::ControlModifier);
            warten();
            const QString mitTaste = f->Text1()->angezeigterText();
            leeren(f);
            if (!orvtest::FeldmenueWaehlen(f, QString::fromUtf8("Einfügen"))) {
                fehler << wer + QStringLiteral(": kein \"Einfügen\" im Menü");
                continue;
            }
            const QString mitMenue = f->Text1()->angezeigterText();
            if (mitMenue != mitTaste)
                fehler << wer + QStringLiteral(": \"%1\" eingefügt: mit Strg+V \"%2\", aus dem Menü \"%3\"").arg(t, mitTaste, mitMenue);
            leeren(f);
            orvtest::TextFallenLassen(f, t);
            if (!f->Text1()->angezeigterText().isEmpty())
                fehler << wer + QStringLiteral(": \"%1\" fallengelassen steht im Feld").arg(t);
            leeren(f);
            ++gesehen[art];
        }
        schliessen(w);
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    // The walk reached every kind.
    for (const Art art : {Art::Text, Art::Nummer, Art::Betrag, Art::Datum})
        EXPECT_GE(gesehen[art], 1) << int(art);
    m_texte.clear();
}

} // namespace
