// The pay slip and the store of a month up to June 2008 against one from July 2008: each rule
// member of the slip and the store with the same month under both rule sets (the SV line's text,
// the claim remarks of the compensations, the trial run under the special variant, the re-roll
// mark), and the contribution group the SV lines show, which needs no member.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Abrechnungszeilen.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"

#include <functional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ZettelRegelnTest : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        basKrankenkassen::DNAngabenQuelleSetzen({});
        gSonderversion[1].clear();
        OrvTest::TearDown();
    }

    // The lines of one month under `regeln`, cells joined by "|", lines by "\n".
    static QString zeilen(const Lohnlaufregeln& regeln, const std::function<void(LohnkontoMonat&, Abrechnungszeilen::Laufwerte&)>& aufbau)
    {
        LohnkontoMonat m;
        m.Krankenkasse = 1;
        m.SVTage = 30;
        m.Lohnsteuertage = 30;
        Abrechnungszeilen::Laufwerte w;
        w.mLohnsteuerpflichtig = 1;
        w.regeln = regeln;
        aufbau(m, w);
        const Abrechnungszeilen::Zeilentabelle t = Abrechnungszeilen::ZeilenBilden(m, w);
        QStringList r;
        for (int z = 1; z <= t.Zeilenzahl(); ++z) {
            QStringList c;
            for (int s = 1; s <= Abrechnungszeilen::kSpalten; ++s)
                c << t.Zelle(z, s);
            r << c.join(u'|');
        }
        return r.join(u'\n');
    }
};

} // namespace

// One row per member: the same month under both rule sets, the old and the new result.
TEST_F(ZettelRegelnTest, RegeltabelleJeMitglied)
{
    struct Zeile {
        const char* mitglied;
        std::function<QString(const Lohnlaufregeln&)> rechnen;
        const char* bis062008;
        const char* ab072008;
    };
    const Zeile tabelle[] = {
        // Deduction line 4: its text, and the reduction notes (an old month has no reduction, so
        // its record holds none; the notes are left out by the text as well).
        {"ZettelSVlfdKurzMitN25 (SV lfd.)",
         [](const Lohnlaufregeln& r) {
             return zeilen(r, [](LohnkontoMonat& m, Abrechnungszeilen::Laufwerte& w) {
                 m.BemessungSVlfd = 1000;
                 m.SVLfd = 171;
                 w.beitragsgruppe = QStringLiteral("A1");
                 w.mSVProzentLfd = 17.1;
             });
         },
         "SV-Beitrag lfd.Bezug||||1.000,00|171,00|A1 (17,10%)", "SV lfd.||||1.000,00|171,00|A1 (17,10%)"},
        {"ZettelSVlfdKurzMitN25 (N25 notes)",
         [](const Lohnlaufregeln& r) {
             return zeilen(r, [](LohnkontoMonat& m, Abrechnungszeilen::Laufwerte& w) {
                 m.BemessungSVlfd = 1000;
                 m.SVLfd = 159;
                 m.N25b_Lfd = 12;
                 m.SVSZ = 150;
                 m.BemessungSVSZ = 1000;
                 m.N25a_SZ = 2;
                 w.beitragsgruppe = QStringLiteral("A1");
             });
         },
         "SV-Beitrag lfd.Bezug||||1.000,00|159,00|A1\nSV-Beitrag aus SZ||||1.000,00|150,00|A1",
         "SV lfd. (N25b-12,00/)||||1.000,00|159,00|A1\nSV-Beitrag aus SZ (N25a-2,00)||||1.000,00|150,00|A1"},
        // Earnings line 18: notice compensation 01.12. to 31.12.
        {"ZettelAnspruchVonBis (E18)",
         [](const Lohnlaufregeln& r) {
             return zeilen(r, [](LohnkontoMonat& m, Abrechnungszeilen::Laufwerte& w) {
                 m.Kuendigungsentschaedigung = 1500;
                 m.SZAnteilKuendigungsentschaedigung = 250;
                 m.KuendigungsentschaedigungBis = QDate(2007, 12, 31);
                 w.txtBeginnAnspruchKUe = QStringLiteral("01.12.2007");
                 w.txtEndeAnspruchKUe = QStringLiteral("31.12.2007");
             });
         },
         "Kündigungsentschädigung|||||1.500,00|Ende Anspr: 31.12 (31 Tg.)",
         "Kündigungsentschädigung||SZ-Anteil||250,00|1.500,00|01.12-31.12 (31 Tg.)"},
        // Earnings line 19: holiday compensation of 20 working days.
        {"ZettelAnspruchVonBis (E19)",
         [](const Lohnlaufregeln& r) {
             return zeilen(r, [](LohnkontoMonat& m, Abrechnungszeilen::Laufwerte& w) {
                 m.Urlaubsentschaedigung = 800;
                 m.SZAnteilUrlaubsentschaedigung = 130;
                 m.UrlaubsentschaedigungBis = QDate(2008, 1, 28);
                 m.WerktageUE = 20;
                 w.txtBeginnAnspruchUE = QStringLiteral("01.01.2008");
                 w.txtEndeAnspruchUE = QStringLiteral("28.01.2008");
             });
         },
         "Urlaubs-Ersatzleistung|||||800,00|Ende Anspr: 28.01 (20 WT)",
         "Urlaubs-Ersatzleistung||SZ-Anteil||130,00|800,00|01.01-28.01 (20 WT)"},
        // A trial run under the special variant "2": stored and unmarked from 07/2008, never
        // stored and marked "Probeabrechnung" before.
        {"ProbeabrechnungMitVariante2Speicherbar",
         [](const Lohnlaufregeln& r) {
             gSonderversion[1] = QStringLiteral("02");
             LohnlaufZustand z;
             z.mRegeln = r;
             z.mProbeabrechnung = -1;
             QString s = AbrechnungSpeichern::SpeichernErlaubt(z) ? QStringLiteral("speichern") : QStringLiteral("nicht speichern");
             s += AbrechnungsfensterRegeln::ProbeMitSpeichern(z) ? QStringLiteral(", ohne Vermerk")
                                                                     : QStringLiteral(", Probeabrechnung");
             // Without the variant neither period stores a trial run; an ordinary run both.
             gSonderversion[1] = QStringLiteral("01");
             if (AbrechnungSpeichern::SpeichernErlaubt(z))
                 s += QStringLiteral(", ohne Variante gespeichert");
             z.mProbeabrechnung = 0;
             if (!AbrechnungSpeichern::SpeichernErlaubt(z))
                 s += QStringLiteral(", ordentlicher Lauf nicht gespeichert");
             return s;
         },
         "nicht speichern, Probeabrechnung", "speichern, ohne Vermerk"},
        // The SV lines' group of a man born 1.1.1947 in bonus group 60 in January 2008.
        {"ZettelBonusgruppeOhneAltersvariante",
         [](const Lohnlaufregeln& r) {
             gAbrechnungsjahr = 2008;
             basKrankenkassen::SVWerteLaden();
             QString einstellungen(60, QLatin1Char('1'));
             const QString daten = einstellungen + QStringLiteral("#Zuname#Vorname#x#y#1234010147#z") + QChar(0x00A7);
             basKrankenkassen::DNAngabenQuelleSetzen([daten](int) { return basKrankenkassen::DNAngaben{60, daten}; });
             LohnlaufZustand z;
             z.mRegeln = r;
             z.mDNNummer = 1;
             z.mMonat = 1;
             z.Monat().SVGruppe = 60;
             z.Monat().Wirkliche_SVGruppe = basKrankenkassen::SVGruppeNachAlter(1, 60, 1);
             const QString text = Abrechnungszeilen::AusZustand(z).beitragsgruppe;
             return text == basKrankenkassen::gBeitragsgruppe[360] ? QStringLiteral("360 ") + text
                    : text == basKrankenkassen::gBeitragsgruppe[60] ? QStringLiteral("60 ") + text
                                                                   : text;
         },
         "360 @360", "60 @60"},
        // The re-roll mark of month 5 in month 2: base difference 2.00, tax difference 1.239.
        {"AufrollmarkeCentAbrunden",
         [](const Lohnlaufregeln& r) {
             LohnlaufZustand z;
             z.mRegeln = r;
             z.mMonat = 5;
             z.mLohnkonto[2].BemessungLohnsteuerLfd = 1700;
             z.mAufrollBemessung[2] = 1698;
             z.mLohnsteuerBisher[2] = 251.239;
             z.mLohnsteuerAufgerollt[2] = 250;
             z.chkLstNeuberechnungOhneStammdatenAenderungen = false;
             return AbrechnungSpeichern::Aufrollungsvermerk(z, false, 2);
         },
         "5+200+123++++0+0+#", "5+200+124++++0+0+0+#"},
    };
    // "@n" stands for the loaded text of contribution group n.
    const auto erwartet = [](const char* t) {
        QString s = U(t);
        if (s.contains(u'@')) {
            const int g = s.section(u'@', 1).toInt();
            s = s.section(u'@', 0, 0) + basKrankenkassen::gBeitragsgruppe[size_t(g)];
        }
        return s.toStdString();
    };
    for (const auto& zeile : tabelle) {
        SCOPED_TRACE(zeile.mitglied);
        EXPECT_EQ(zeile.rechnen(Lohnlaufregeln::Bis062008).toStdString(), erwartet(zeile.bis062008));
        EXPECT_EQ(zeile.rechnen(Lohnlaufregeln::Ab072008).toStdString(), erwartet(zeile.ab072008));
    }
    // The two texts really differ.
    EXPECT_NE(basKrankenkassen::gBeitragsgruppe[360], basKrankenkassen::gBeitragsgruppe[60]);
}

// The old mark keeps its eight fields whatever the switches: a sole earner, church/union and the
// fluctuation box, a negative tax change rounded down (towards the lower cent), the commuter and
// exemption differences in cents.
TEST_F(ZettelRegelnTest, AchtfeldrigeMarkeMitAllenFeldern)
{
    LohnlaufZustand z;
    z.mRegeln = Lohnlaufregeln::Bis062008;
    z.mMonat = 6;
    z.mLohnkonto[3].BemessungLohnsteuerLfd = 1500.555;
    z.mAufrollBemessung[3] = 1500;
    z.mLohnsteuerBisher[3] = 100;
    z.mLohnsteuerAufgerollt[3] = 100.011;
    z.mAufrollPendler[3] = 24.5;
    z.mAufrollFreibetrag[3] = 10;
    z.chkAlleinverdiener = true;
    z.mAlleinverdiener = 1;
    z.chkSchwankungen = true;
    z.chkLstNeuberechnungOhneStammdatenAenderungen = true;
    // Base 0.555 → 55 cents; tax −0.011 → −2 cents (rounded down, not towards zero).
    EXPECT_EQ(AbrechnungSpeichern::Aufrollungsvermerk(z, true, 3), QStringLiteral("6+55+-2+2450+1000+1+1+1+#"));
    // Removing the month's marks is the same for both periods.
    EXPECT_EQ(AbrechnungSpeichern::AufrollungOhneMonat(QStringLiteral("6+55+-2+2450+1000+1+1+1+#4+1+1++++0+0+#"), 6),
              QStringLiteral("4+1+1++++0+0+#"));
}

// The contribution group of the SV lines: the old slip reads the group by age of the month record's
// group, the shared slip the actual group the load keeps (the group by age of the master-data group)
// but the record's own for apprentice and bonus groups. A table over every group 1–299, both sexes,
// born on both sides of the ages 56, 57 and 58: the two agree except for bonus groups of older
// employees (60 → 360), which is what ZettelBonusgruppeOhneAltersvariante keeps apart; the lines
// of each period show the group of their own rule.
TEST_F(ZettelRegelnTest, BeitragsgruppeDerSVZeilen)
{
    basKrankenkassen::SVWerteLaden();
    const struct Person { bool frau; const char* geburt; } personen[] = {
        {false, "010551"}, {false, "010549"}, {false, "010650"}, {false, "150749"}, {false, "010147"},
        {true, "010551"},  {true, "010552"},  {true, "150350"},  {true, "010747"},  {true, "010145"},
    };
    int verglichen = 0, nachAlter = 0, bonusAnders = 0;
    for (int jahr : {2004, 2006, 2007, 2008}) {
        gAbrechnungsjahr = int16_t(jahr);
        for (const Person& p : personen) {
            QString einstellungen(60, QLatin1Char('1'));
            einstellungen[52] = p.frau ? QLatin1Char('0') : QLatin1Char('1');
            const QString daten = einstellungen + QStringLiteral("#Zuname#Vorname#x#y#1234") + QString::fromLatin1(p.geburt)
                                  + QStringLiteral("#z") + QChar(0x00A7) + QStringLiteral("weiteres");
            for (int g = 1; g <= 299; ++g) {
                if (g == 100)
                    continue;
                basKrankenkassen::DNAngabenQuelleSetzen([&](int) { return basKrankenkassen::DNAngaben{g, daten}; });
                for (int monat : {1, 6}) {
                    LohnlaufZustand z;
                    z.mDNNummer = 1;
                    z.mMonat = monat;
                    z.Monat().SVGruppe = g;
                    // What the load keeps as the month's actual group.
                    z.Monat().Wirkliche_SVGruppe = basKrankenkassen::SVGruppeNachAlter(1, g, monat);
                    const int alt = basKrankenkassen::SVGruppeNachAlter(1, g, monat, 0);
                    const int neu = basAbrechnungHilfen::SVGruppeErmitteln(z);
                    const auto text = [](int gruppe) {
                        return gruppe >= 0 && size_t(gruppe) < basKrankenkassen::gBeitragsgruppe.size()
                                   ? basKrankenkassen::gBeitragsgruppe[size_t(gruppe)]
                                   : QString();
                    };
                    SCOPED_TRACE(testing::Message() << "Gruppe " << g << " " << monat << "/" << jahr << " geboren " << p.geburt
                                                    << (p.frau ? " Frau" : ""));
                    if (alt != neu) {
                        ASSERT_TRUE(basKrankenkassen::IstBonusgruppe(g));
                        ++bonusAnders;
                    }
                    z.mRegeln = Lohnlaufregeln::Bis062008;
                    ASSERT_EQ(Abrechnungszeilen::AusZustand(z).beitragsgruppe, text(alt));
                    z.mRegeln = Lohnlaufregeln::Ab072008;
                    ASSERT_EQ(Abrechnungszeilen::AusZustand(z).beitragsgruppe, text(neu));
                    ++verglichen;
                    nachAlter += alt != g;
                }
            }
        }
    }
    // The table reached the variants by age, and the bonus groups that differ.
    EXPECT_GT(nachAlter, 100);
    EXPECT_GT(bonusAnders, 0);
    EXPECT_GT(verglichen, 10000);
}
