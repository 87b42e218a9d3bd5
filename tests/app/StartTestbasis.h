#pragma once
// Fixture for tests that run the start routine: the user's data directory and the instance lock
// lie in the test's own temporary directory, and the installation's settings are read and written
// under its section.
#include "OrvTest.h"
#include "app/basStart.h"
#include "platform/Einstellungsspeicher.h"

namespace orvtest {

class StartTestbasis : public OrvTest {
protected:
    // The fixture's directory is the user's disk with his data directory in it, not a working
    // directory: the start picks its working directory there and holds it itself, as it does on
    // the user's machine, and from then on the trap for a name walked watches it.
    bool arbeitsverzeichnisHalten() const override { return false; }
    void SetUp() override
    {
        OrvTest::SetUp();
        m_xdgVorher = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", pfad(QStringLiteral("home")).toUtf8());
        basStart::InstanzsperreSetzen(pfad(QStringLiteral("OrvLohn.lock")));
        gRegistryAbschnitt = basStart::RegistryAbschnittErmitteln();
    }
    void TearDown() override
    {
        basStart::InstanzsperreFreigeben();
        basStart::InstanzsperreSetzen(QString());
        qputenv("XDG_DATA_HOME", m_xdgVorher);
        OrvTest::TearDown();
    }

    QString einstellung(const QString& name)
    {
        return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, name);
    }
    void einstellen(const QString& name, const QString& wert)
    {
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), basStart::RegistryAbschnittErmitteln(), name, wert);
    }

private:
    QByteArray m_xdgVorher;
};

} // namespace orvtest
