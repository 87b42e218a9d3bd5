// The result sheet of the net-to-gross calculation as recorded print operations (golden listings):
// with overtime and pay types, without overtime, with additional hours that earn no overtime pay,
// a zero tax shown empty; a print after the preview repeats the preview's operations.
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "Grundlagen/basKontext.h"
#include "payroll/NettoBruttoBlatt.h"
#include "print/Drucker.h"

using namespace NettoBruttoBlatt;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class NettoBruttoBlattTest : public orvtest::ListendruckerTest {
protected:
    const druck::Druckauftrag& zeichnen(const Blatt& b, bool vorschau = true)
    {
        EXPECT_TRUE(Zeichnen(*dru, vorschau, b));
        EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return dru->Auftrag();
    }
};

Blatt mitUeberstunden()
{
    Blatt b;
    b.dn = U("Maria Mustermann");
    b.brutto = 2400;                 // basic pay 2400 - 100 - 50 = 2250
    b.lohnarten = {100, 0, 50, 0};
    b.ueberstunden = {5, 0, 0, 2, 0};
    b.mehrarbeit = 0;
    b.werte.G = 2400;
    b.werte.Stundenlohn = 13.01f;
    b.werte.UeberstundenFrei = 58.54f;
    b.werte.UeberstundenPflichtig = 97.56f;
    b.werte.SVBemessung = 2506.10f;
    b.werte.LohnsteuerBemessung = 2091.45;
    b.werte.LohnsteuerBetrag = 371.08;
    b.sv = 456.11f;
    b.netto = 2028.91;
    return b;
}

TEST_F(NettoBruttoBlattTest, MitUeberstundenUndLohnarten)
{
    const druck::Druckauftrag& a = zeichnen(mitUeberstunden());
    EXPECT_EQ(a.format.ausrichtung, 1);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("NettoBruttoBlatt_Ueberstunden.txt")));
    const QStringList t = a.seiten.at(0).texte();
    // gross 2400 + 58.54 + 97.56 = 2556.10
    EXPECT_TRUE(t.contains(U("2.556,10")));
    EXPECT_TRUE(t.contains(U("2.250,00")));
    EXPECT_TRUE(t.contains(U("Basis: 13,01")));
    EXPECT_TRUE(t.contains(U("Berücksichtigte Überstunden / Mehrarbeit:")));
}

TEST_F(NettoBruttoBlattTest, OhneUeberstundenLohnartenDirektUnterBezug)
{
    Blatt b = mitUeberstunden();
    b.ueberstunden = {};
    b.werte.Stundenlohn = 0;
    b.werte.UeberstundenFrei = 0;
    b.werte.UeberstundenPflichtig = 0;
    const druck::Druckauftrag& a = zeichnen(b);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("NettoBruttoBlatt_OhneUeberstunden.txt")));
    const druck::Seite& s = a.seiten.at(0);
    const druck::Operation* l1 = s.textSuchen(U("Lohnart steuerpfl., SV-pfl."));
    ASSERT_NE(l1, nullptr);
    const druck::Operation* bezug = s.textSuchen(U("BEZUG:"));
    ASSERT_NE(bezug, nullptr);
    EXPECT_DOUBLE_EQ(l1->p1.y() - bezug->p1.y(), 6);  // 28 -> 34
    EXPECT_EQ(s.textSuchen(U("Überstunden frei:")), nullptr);
    EXPECT_EQ(s.textSuchen(U("Berücksichtigte")), nullptr);
}

TEST_F(NettoBruttoBlattTest, MehrarbeitOhneUeberstundenentgeltUndSteuerNullLeer)
{
    Blatt b;
    b.dn = U("Hans");
    b.brutto = 1000;
    b.mehrarbeit = 4;              // percent 0: no overtime pay, the line still printed
    b.werte.SVBemessung = 1000;
    b.werte.LohnsteuerBemessung = 818;
    b.werte.LohnsteuerBetrag = 0;  // shown empty
    b.sv = 182;
    b.netto = 818;
    const druck::Druckauftrag& a = zeichnen(b);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("NettoBruttoBlatt_Mehrarbeit.txt")));
    const druck::Seite& s = a.seiten.at(0);
    EXPECT_NE(s.textSuchen(U("Mehrarbeit:")), nullptr);
    EXPECT_EQ(s.textSuchen(U("Berücksichtigte")), nullptr);
    // "- Lohnsteuer:" is followed directly by its base note: the empty amount draws nothing
    const QStringList t = s.texte();
    const int lst = t.indexOf(U("- Lohnsteuer:"));
    ASSERT_GE(lst, 0);
    EXPECT_EQ(t.at(lst + 1), U("Bemessung: 818,00"));
}

TEST_F(NettoBruttoBlattTest, DruckWiederholtDieVorschau)
{
    // the same texts in the same rows; the right-aligned amounts end at 80 mm by each device's
    // metrics, and the preview adds its page marks
    auto texte = [](const druck::Druckauftrag& a) {
        QStringList t;
        for (const druck::Operation& o : a.seiten.at(0).operationen)
            if (o.art == druck::Art::Text)
                t << QStringLiteral("%1 %2").arg(o.p1.y()).arg(o.text);
        return t;
    };
    const QStringList vorschau = texte(zeichnen(mitUeberstunden(), true));
    dru->setPdfDatei(pfad(U("nb.pdf")));
    const QStringList druck = texte(zeichnen(mitUeberstunden(), false));
    EXPECT_EQ(druck, vorschau);
    EXPECT_EQ(druck.size(), 29);  // the line of the precision included
}

TEST_F(NettoBruttoBlattTest, OhneDruckerNichtsGezeichnet)
{
    gDruckername.clear();
    EXPECT_FALSE(Zeichnen(*dru, true, mitUeberstunden()));
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
}

} // namespace
