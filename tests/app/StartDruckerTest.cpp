// The printer the start routine sets up: the program's own PDF device counts as an installed
// printer, so that a machine without a system printer (no CUPS) still prints, into PDF files. The
// system's printers are given to each case, so the table holds on every machine.
#include "Dateien.h"
#include "StartTestbasis.h"

#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"

#include <QFile>

namespace {

struct Druckerfall {
    const char* name;
    QStringList systemdrucker;
    const char* systemStandard;
    const char* gespeichert;  // "Druckername" of the installation's settings
    const char* erwartet;     // gDruckername after the start
};
void PrintTo(const Druckerfall& f, std::ostream* os) { *os << f.name; }

const QString kPdf = QStringLiteral("Orv-PDF");

const Druckerfall kFaelle[] = {
    {"OhneSystemdruckerWirdDasPdfGeraetDerStandard", {}, "", "", "Orv-PDF"},
    {"OhneSystemdruckerBleibtDasGespeichertePdfGeraet", {}, "", "Orv-PDF", "Orv-PDF"},
    {"OhneSystemdruckerWeichtEinEntfernterDruckerDemPdfGeraet", {}, "", "Laser", "Orv-PDF"},
    {"MitSystemdruckernWirdDerStandarddruckerGenommen", {"Laser", "Buero"}, "Buero", "", "Buero"},
    {"MitSystemdruckernBleibtDerGespeicherteDrucker", {"Laser", "Buero"}, "Buero", "Laser", "Laser"},
    {"MitSystemdruckernBleibtDasGespeichertePdfGeraet", {"Laser"}, "Laser", "Orv-PDF", "Orv-PDF"},
    // As before: a stored printer the system does not list stays while the system has printers.
    {"MitSystemdruckernBleibtAuchEinUnbekannterName", {"Laser"}, "Laser", "Alt", "Alt"},
    {"SystemdruckerOhneStandardGebenDasPdfGeraet", {"Laser"}, "", "", "Orv-PDF"},
};

class StartDruckerTest : public orvtest::StartTestbasis {
protected:
    void TearDown() override
    {
        frmInhalt::schliessen();
        druck::Druckgeraete::SystemdruckerFreigeben();
        StartTestbasis::TearDown();
    }
};

class StartDrucker : public StartDruckerTest, public ::testing::WithParamInterface<Druckerfall> {};

TEST_P(StartDrucker, DruckernameNachDemStart)
{
    const Druckerfall& f = GetParam();
    druck::Druckgeraete::SystemdruckerVorgeben(f.systemdrucker, QString::fromUtf8(f.systemStandard));
    if (*f.gespeichert)
        einstellen(QStringLiteral("Druckername"), QString::fromUtf8(f.gespeichert));
    ASSERT_TRUE(basStart::Main()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gDruckername, QString::fromUtf8(f.erwartet));
    // The start keeps the stored setting as it was.
    EXPECT_EQ(einstellung(QStringLiteral("Druckername")), QString::fromUtf8(f.gespeichert));
}

INSTANTIATE_TEST_SUITE_P(Faelle, StartDrucker, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Druckerfall>& i) { return std::string(i.param.name); });

// Without a system printer, a print after the start begins on the PDF device instead of warning
// "Sie haben keinen Drucker installiert".
TEST_F(StartDruckerTest, OhneSystemdruckerDrucktDasProgrammInEinePdfDatei)
{
    druck::Druckgeraete::SystemdruckerVorgeben({}, QString());
    einstellen(QStringLiteral("Druckername"), kPdf);
    ASSERT_TRUE(basStart::Main()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(gDruckername, kPdf);
    Drucker dru;
    const QString pdf = aussen(QStringLiteral("Start.pdf"));
    dru.setPdfDatei(pdf);
    uint8_t darstellung = 0;
    ASSERT_TRUE(basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung));
    EXPECT_EQ(dru.DeviceName(), kPdf);
    dru.PPrint(QStringLiteral("Probe"), 25, 40);
    dru.Ende();
    EXPECT_FALSE(orvtest::Dateiinhalt(pdf).isEmpty());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
