// The employee window's record held in one place: its state, the question that names it, and the
// save that stores only under its own number.
#include "OrvTest.h"

#include "masterdata/StammdatenSatz.h"

namespace {

using namespace StammdatenSatz;

TEST(StammdatenSatzTest, ZustandFolgtNurDenSchritten)
{
    Satz s;
    // The argument says whether the window's fields were changed. Without a record it is ignored,
    // so typing into an empty window doesn't make it Geaendert.
    EXPECT_EQ(s.Zustand(true), Stand::Leer) << "an empty window has nothing to change";
    // The doubled blank and the one at the end are there on purpose: Name() is expected with
    // single blanks and none at the edges.
    s.Geladen(1, false, QStringLiteral("Gruber  Maria "));
    EXPECT_EQ(s.Zustand(false), Stand::Geladen);
    EXPECT_EQ(s.Zustand(true), Stand::Geaendert);
    EXPECT_EQ(s.Name(), QStringLiteral("Gruber Maria"));
    s.Geleert();
    EXPECT_EQ(s.Zustand(false), Stand::Leer);
    // After clearing, the number is 0, so a number from the last record can't be used by mistake.
    EXPECT_EQ(s.Nummer(), 0);
    s.Geladen(7, true, QStringLiteral("Gruber Maria"));
    EXPECT_EQ(s.Zustand(false), Stand::Neu);
    // The name passed to Geladen is not returned for a new employee, since it may still change in
    // the window. Frage therefore takes the typed name as its second argument.
    EXPECT_EQ(s.Name(), QString()) << "a new one is named as typed";
}

TEST(StammdatenSatzTest, FrageNenntDenSatzNichtDieGetippteNummer)
{
    Satz s;
    s.Geladen(1, false, QStringLiteral("Gruber Maria"));
    // For a stored employee the typed name is ignored: the question shows Gruber Maria although
    // Huber Eva stands in the fields.
    EXPECT_EQ(Frage(s, QStringLiteral(" Huber Eva")), QStringLiteral("Die Änderungen am Dienstnehmer 1 Gruber Maria speichern?"));
    s.Geladen(12, true, QString());
    // For a new employee the typed name is used, with the blank in front removed.
    EXPECT_EQ(Frage(s, QStringLiteral(" Huber Eva")), QStringLiteral("Den neuen Dienstnehmer 12 Huber Eva speichern?"));
    // Without a typed name the question must close up after the number and not leave a double
    // blank.
    EXPECT_EQ(Frage(s, QString()), QStringLiteral("Den neuen Dienstnehmer 12 speichern?"));
}

struct SpeicherFall {
    const char* name;
    int geladen;  // 0: empty window
    bool neu;
    int feld;       // the number in "DN-Nr."
    // Matters only for a new record. A loaded one has its own number in use by definition, so the
    // first case passes with true.
    bool vergeben;  // the record's number is in use by now
    bool erlaubt;
};
void PrintTo(const SpeicherFall& f, std::ostream* os) { *os << f.name; }
class SpeicherTabelle : public ::testing::TestWithParam<SpeicherFall> {};

TEST_P(SpeicherTabelle, NurUnterDerEigenenNummer)
{
    const SpeicherFall& f = GetParam();
    Satz s;
    // A 0 leaves the Satz as constructed, which is the empty window.
    if (f.geladen)
        s.Geladen(f.geladen, f.neu, QStringLiteral("Gruber Maria"));
    // The return value is the reason for refusing; an empty text means the save may go ahead.
    const QString nein = SpeichernVerweigert(s, f.feld, f.vergeben);
    EXPECT_EQ(nein.isEmpty(), f.erlaubt) << nein.toStdString();
    // Only the mismatch between field and record has its wording checked. A new number taken in
    // the meantime (12 against 12) and the empty window are also refused, but here only the
    // refusal counts.
    if (!f.erlaubt && f.geladen && f.feld != f.geladen) {
        EXPECT_TRUE(nein.contains(QStringLiteral("Im Feld 'DN-Nr.' steht %1").arg(f.feld))) << nein.toStdString();
        EXPECT_TRUE(nein.contains(QStringLiteral("Dienstnehmer %1.").arg(f.geladen))) << nein.toStdString();
    }
}

// A typed number is refused whether or not it is in use: neither a loaded nor a new record may
// move to another number by saving.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SpeicherTabelle,
    ::testing::Values(SpeicherFall{"GeladenUnterSeinerNummer", 1, false, 1, true, true},
                      SpeicherFall{"GeladenUnterEinerGetipptenNummer", 1, false, 3, true, false},
                      SpeicherFall{"NeuUnterSeinerNummer", 12, true, 12, false, true},
                      SpeicherFall{"NeuUnterEinerGetipptenNummer", 12, true, 3, false, false},
                      SpeicherFall{"NeuAberInzwischenVergeben", 12, true, 12, true, false},
                      SpeicherFall{"LeeresFenster", 0, false, 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoeschFall {
    const char* name;
    int geladen;  // 0: empty window
    bool neu;
    int feld;  // the number in "DN-Nr."
    bool erlaubt;
};
void PrintTo(const LoeschFall& f, std::ostream* os) { *os << f.name; }
class LoeschTabelle : public ::testing::TestWithParam<LoeschFall> {};

// Deleted is only the stored employee loaded, while the field names him; the refusal names the field,
// the number in it and the employee shown.
TEST_P(LoeschTabelle, NurDenGeladenen)
{
    const LoeschFall& f = GetParam();
    Satz s;
    if (f.geladen)
        s.Geladen(f.geladen, f.neu, QStringLiteral("Gruber Maria"));
    // Takes no flag for a number in use, unlike SpeichernVerweigert: what counts is that the
    // record is stored and that the field still names it.
    const QString nein = LoeschenVerweigert(s, f.feld);
    EXPECT_EQ(nein.isEmpty(), f.erlaubt) << nein.toStdString();
    if (!f.erlaubt && f.geladen && !f.neu) {
        // The marker %1 appears twice and the first arg fills both places with the number in the
        // field; the second arg fills %2 with the employee shown.
        EXPECT_EQ(nein, QStringLiteral("Im Feld 'DN-Nr.' steht %1, das Fenster zeigt aber den geladenen Dienstnehmer %2. Gelöscht wird "
                                       "nichts: Gelöscht wird nur der Dienstnehmer, den das Fenster zeigt. Rufen Sie den Dienstnehmer "
                                       "%1 über das Feld 'DN-Nr.' neu auf.")
                           .arg(f.feld)
                           .arg(f.geladen));
    }
}

// The third case has matching numbers and is still refused, because a new employee has no stored
// row to delete.
INSTANTIATE_TEST_SUITE_P(Faelle, LoeschTabelle,
                         ::testing::Values(LoeschFall{"GeladenUnterSeinerNummer", 5, false, 5, true},
                                           LoeschFall{"GeladenAberEineAndereNummerGetippt", 5, false, 6, false},
                                           LoeschFall{"NeuIstNichtGespeichert", 12, true, 12, false},
                                           LoeschFall{"LeeresFenster", 0, false, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
