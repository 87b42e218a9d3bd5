#pragma once
// A test that prints through the program's print control onto the recorded test printer (chosen as
// the program's printer), and the text of a printed PDF as pdftotext reads it back.
#include "Druckliste.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "print/Drucker.h"

#include <QProcess>
#include <memory>

namespace orvtest {

class ListendruckerTest : public OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        listendruckerAnmelden();
        gDruckername = kListendrucker;
        dru = std::make_unique<Drucker>();
    }
    void TearDown() override
    {
        dru.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    std::unique_ptr<Drucker> dru;
};

// The text of a PDF laid out as on the page; empty when pdftotext does not finish.
inline QString PdfText(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace orvtest
