// Every test executable runs headless: widgets on the offscreen platform, one application object.
// A message box that no test expects fails the running test at once and is answered with its
// default button, so it never waits for a click; a test that expects messages installs its own
// responder (the fixture's MeldungsProtokoll) for its duration.
#include "platform/Feldfalle.h"
#include "platform/MsgBox.h"
#include "ModalerKasten.h"
#include "Namensfalle.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Arms the trap for a name walked in the held working directory before every test and fails the
// test that set it off, naming each call it noted.
class Namenswache : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { orvtest::NamensfalleScharf(true); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const QStringList funde = orvtest::NamensfalleFunde();
        orvtest::NamensfalleScharf(false);
        if (!funde.isEmpty())
            ADD_FAILURE() << "Ein Name im gehaltenen Arbeitsverzeichnis wurde über seinen Pfad erreicht:\n  "
                          << funde.join(QStringLiteral("\n  ")).toStdString();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vb::MsgBoxResponderSetzen(orvtest::WieModal([](const vb::MsgBoxAufruf& a) {
        ADD_FAILURE() << "Unerwartetes Meldungsfenster: " << a.text.toStdString();
        return vb::MsgBoxStandardantwort(a.stil);
    }));
    // Nothing reads a field while it refuses its text, nor writes over it: a read of its raw text or
    // a program's write over it fails the test that caused it.
    Feldfalle::Setzen([](const QString& feld, const QString& grund) {
        ADD_FAILURE() << "Ein Feld, das seinen Text nicht nimmt, wurde gelesen oder überschrieben: " << feld.toStdString() << " ("
                      << grund.toStdString() << ")";
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new Namenswache);
    return RUN_ALL_TESTS();
}
