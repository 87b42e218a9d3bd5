/*
 * Tests the column table that links the database columns of a payroll month to the members of
 * LohnkontoMonat. Each entry has a column name and a reader and writer that pass values as
 * QVariant; SpalteLesen and SpalteSchreiben reach the same entries by name. The tests check the
 * names and their order, that a value written through a column comes back through it, that
 * numbered columns land in the right array slot, and how null is stored.
 */
#include "accounts/LohnkontoSpalten.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using lohnkonto::LohnkontoSpalten;
using lohnkonto::SpalteLesen;
using lohnkonto::SpalteSchreiben;

TEST(LohnkontoSpalten, JedeSpalteEinmal)
{
    const auto& spalten = LohnkontoSpalten();
    // Adding or removing a column must change this count; the fixed positions below catch a
    // shifted order.
    ASSERT_EQ(spalten.size(), 156u);
    EXPECT_EQ(spalten.front().spalte, "ID");
    EXPECT_EQ(spalten[5].spalte, "Bearbeitungsart");
    EXPECT_EQ(spalten[7].spalte, QString::fromUtf8("BeschäftigungNummer"));
    EXPECT_EQ(spalten.back().spalte, "N25c_SZ");
    QSet<QString> namen;
    for (const auto& s : spalten) {
        EXPECT_FALSE(namen.contains(s.spalte)) << s.spalte.toStdString();
        namen.insert(s.spalte);
        // This column has no member behind it, so reader and writer are both empty and callers
        // must test them before calling. LohnkontoZeileSchreiben puts its separate pay-line text
        // there.
        const bool ohneFeld = s.spalte == QStringLiteral("Lohnarten");
        EXPECT_EQ(!s.lesen, ohneFeld) << s.spalte.toStdString();
        EXPECT_EQ(!s.schreiben, ohneFeld) << s.spalte.toStdString();
    }
}

// Every column keeps its own value: no two columns share a member.
TEST(LohnkontoSpalten, JedeSpalteHatIhrEigenesFeld)
{
    // Works in two passes: all columns are written first, and only then read back. If two columns
    // shared a member, the later write would replace the earlier value and the second pass would
    // see it.
    LohnkontoMonat m;
    const LohnkontoMonat leer;
    std::vector<QVariant> geschrieben;
    int i = 0;
    for (const auto& s : LohnkontoSpalten()) {
        ++i;
        if (!s.lesen) {
            // An empty entry keeps geschrieben in step with the table, because the second pass
            // uses the same index for both.
            geschrieben.emplace_back();
            continue;
        }
        // Reading an empty record reveals the member's type, which decides the kind of test value.
        // A type not listed below fails the test.
        const QVariant vorher = s.lesen(leer);
        QVariant wert;
        switch (vorher.typeId()) {
        // The counter makes the value differ from column to column, and the quarter would be lost
        // if the amount passed through an integer.
        case QMetaType::Double: wert = 1000.25 + i; break;
        case QMetaType::Int: wert = i; break;
        case QMetaType::Bool: wert = true; break;
        case QMetaType::QString: wert = QStringLiteral("T%1").arg(i); break;
        case QMetaType::QDate: wert = QDate(2009, 1, 1).addDays(i); break;
        default: ADD_FAILURE() << "Typ von " << s.spalte.toStdString(); break;
        }
        s.schreiben(m, wert);
        geschrieben.push_back(wert);
    }
    i = 0;
    for (const auto& s : LohnkontoSpalten()) {
        if (s.lesen) {
            EXPECT_EQ(s.lesen(m), geschrieben[i]) << s.spalte.toStdString();
        }
        ++i;
    }
    // Ties a column to a named member: Gehalt is the fifteenth column, so it received 1000.25 + 15
    // = 1015.25. The round trip alone would not notice two members swapped in both directions.
    EXPECT_DOUBLE_EQ(m.Gehalt, 1000.25 + 15);
}

TEST(LohnkontoSpalten, SpaltenInDenSlots)
{
    // The number in a column name is the array index itself, as EinbehaltText4 goes to slot 4. The
    // other arrays are reached through names: the family allowance columns by enum value,
    // TageTeilentgelt as slot 1.
    LohnkontoMonat m;
    EXPECT_TRUE(SpalteSchreiben(m, QStringLiteral("Familienbeihilfe"), 105.4));
    EXPECT_TRUE(SpalteSchreiben(m, QStringLiteral("Kinderabsetzbetrag"), 50.9));
    EXPECT_TRUE(SpalteSchreiben(m, QString::fromUtf8("SZAuslandstätigkeit"), 300.0));
    EXPECT_TRUE(SpalteSchreiben(m, QStringLiteral("TageTeilentgelt"), 12));
    EXPECT_TRUE(SpalteSchreiben(m, QStringLiteral("EinbehaltText4"), QStringLiteral("Kantine")));
    EXPECT_TRUE(SpalteSchreiben(m, QStringLiteral("PflichtenSachbezug2"), QStringLiteral("11")));
    EXPECT_TRUE(SpalteSchreiben(m, QStringLiteral("LohnsteuerTage"), 30));
    EXPECT_DOUBLE_EQ(m.ZusatzBetrag[lohnkonto::Familienbeihilfe], 105.4);
    EXPECT_DOUBLE_EQ(m.ZusatzBetrag[lohnkonto::Kinderabsetzbetrag], 50.9);
    EXPECT_DOUBLE_EQ(m.ZusatzBetrag[lohnkonto::SZAuslandstaetigkeit], 300);
    EXPECT_EQ(m.TeilentgeltTage[1], 12);
    EXPECT_EQ(m.EinbehaltText[4], "Kantine");
    EXPECT_EQ(m.PflichtenSachbezug[2], "11");
    EXPECT_EQ(m.Lohnsteuertage, 30);

    QVariant v;
    // A column without a reader and an unknown name both answer false.
    EXPECT_FALSE(SpalteLesen(m, QStringLiteral("Lohnarten"), v));
    EXPECT_FALSE(SpalteLesen(m, QStringLiteral("GibtEsNicht"), v));
    EXPECT_FALSE(SpalteSchreiben(m, QStringLiteral("GibtEsNicht"), 1));
}

TEST(LohnkontoSpalten, NullLeertUndSVTageMinusEinsIstNull)
{
    LohnkontoMonat m;
    m.Gehalt = 5;
    m.TextSonstigeSZ = "x";
    m.UrlaubsentschaedigungBis = QDate(2010, 3, 1);
    SpalteSchreiben(m, QStringLiteral("Gehalt"), QVariant());
    SpalteSchreiben(m, QStringLiteral("TextSonstigeSZ"), QVariant());
    SpalteSchreiben(m, QString::fromUtf8("UrlaubsentschädigungBis"), QVariant());
    // Comparing with an empty record shows that null reset the three members and that nothing else
    // was touched.
    EXPECT_EQ(m, LohnkontoMonat{});
    // A stored -1 is read as no days and becomes 0; ordinary values such as 30 pass unchanged.
    SpalteSchreiben(m, QStringLiteral("SVTage"), -1);
    EXPECT_EQ(m.SVTage, 0);
    SpalteSchreiben(m, QStringLiteral("SVTage"), 30);
    EXPECT_EQ(m.SVTage, 30);
}

} // namespace
