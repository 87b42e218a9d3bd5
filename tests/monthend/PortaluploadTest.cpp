// The upload to the tax portal: the SOAP request and answer as golden files, and the client over
// the transfer library against a local HTTPS server (tests/monthend/Portalattrappe.h): accepted,
// refused, certificate of another host or of an unknown authority (no request body reaches the
// server), no server, time limit, a plain-http address; the client class's member check.
#include "OrvTest.h"
#include "Portalattrappe.h"

#include "monthend/Portalupload.h"
#include "monthend/clsWSDLFA.h"
#include "platform/Einstellungsspeicher.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace Portalupload;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The ampersand in the PIN is deliberate: it forces escaping in the request, and the same value is
// later searched for in the log.
const Zugang kZugang{QStringLiteral("T123456789ab"), QStringLiteral("WS-Benutzer"), QStringLiteral("geheim&1234")};
const QString kErklaerung = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><ERKLAERUNGS_UEBERMITTLUNG>"
                                           "<X>Wörth</X></ERKLAERUNGS_UEBERMITTLUNG>");

TEST(PortalCodec, AnfrageUndAntwort)
{
    const QByteArray a = Anfrage(kZugang, QStringLiteral("KOMU"), u'P', kErklaerung);
    EXPECT_TRUE(orvtest::WieErwartet(a, QStringLiteral("Portal_Anfrage.xml")));
    EXPECT_TRUE(a.contains("<pin>geheim&amp;1234</pin>")) << "values escaped";

    // gelesen says whether the answer could be understood at all. rc alone cannot: a SOAP fault
    // and an unreadable answer both give -1, but the fault counts as read and carries its text.
    struct Fall {
        const char* name;
        QByteArray antwort;
        bool gelesen;
        int rc;
        const char* meldungen;
    };
    // The first two cases differ in namespace prefix and in the name of the wrapping element, so
    // the reader may depend on neither. In "ohne_rc" a msg is present, yet the messages stay empty
    // because an answer without rc counts as unread.
    const Fall faelle[] = {
        {"angenommen", "<Envelope><Body><uploadResponse><rc>0</rc><msg>ok</msg></uploadResponse></Body></Envelope>",
         true, 0, "ok"},
        {"abgelehnt", "<a:Envelope xmlns:a=\"x\"><a:Body><r><rc>-4</rc><msg>PIN falsch</msg></r></a:Body></a:Envelope>",
         true, -4, "PIN falsch"},
        {"soap_fehler", "<Envelope><Body><Fault><faultcode>x</faultcode><faultstring>kaputt</faultstring></Fault></Body></Envelope>",
         true, -1, "kaputt"},
        {"ohne_rc", "<Envelope><Body><msg>?</msg></Body></Envelope>", false, -1, ""},
        {"kein_xml", "<html><body>Fehler 500", false, -1, ""},
    };
    for (const Fall& f : faelle) {
        const Antwortinhalt i = AntwortLesen(f.antwort);
        EXPECT_EQ(i.gelesen, f.gelesen) << f.name;
        EXPECT_EQ(i.rueckgabe, f.rc) << f.name;
        EXPECT_EQ(i.meldungen, U(f.meldungen)) << f.name;
    }
    // The slash at the end of the configured address must not be doubled when the service path is
    // appended.
    EXPECT_EQ(Zieladresse(QStringLiteral("https://portal.example/")),
              QStringLiteral("https://portal.example/fon/services/FileUploadWSI"));
    // Each of these gives an empty result: another scheme, no text, no host, no scheme, or user
    // data in front of the host.
    for (const char* falsch : {"http://portal.example", "", "ftp://x", "https://", "portal.example", "https://u:p@x.example"})
        EXPECT_EQ(Zieladresse(QString::fromLatin1(falsch)), QString()) << falsch;
}

// Collects everything the program logs while it lives.
class Protokoll {
public:
    // The pointer is set before the handler is installed and cleared after the old one is back, so
    // a message arriving in between finds a valid target. There is one static pointer, so two
    // collectors must not overlap.
    Protokoll() { s_aktiv = this, m_vorher = qInstallMessageHandler(&Protokoll::schreiben); }
    ~Protokoll() { qInstallMessageHandler(m_vorher), s_aktiv = nullptr; }
    QString text;

private:
    // Qt takes a plain function pointer without a context argument, hence a static function that
    // finds its object through s_aktiv. Messages are not passed on to the previous handler.
    static void schreiben(QtMsgType, const QMessageLogContext&, const QString& t)
    {
        if (s_aktiv)
            s_aktiv->text += t + u'\n';
    }
    static inline Protokoll* s_aktiv = nullptr;
    QtMessageHandler m_vorher = nullptr;
};

class PortalClientTest : public orvtest::OrvTest {
protected:
    // Working defaults for the local server, with the test authority as trusted root. Tests that
    // need a failure change a single field, so the failure can be put down to that field.
    static Einstellungen einstellungen(const QString& adresse)
    {
        Einstellungen e;
        e.adresse = adresse;
        e.zertifikate = orvtest::Portaldatei(QStringLiteral("portal-ca.pem"));
        e.verbindungSekunden = 5;
        e.gesamtSekunden = 10;
        return e;
    }
    // Turns the exception into text for comparison. A successful upload gives "(kein Fehler)", so
    // a missing exception shows up as a wrong text. Other exception types pass through and fail
    // the test. The text is read as UTF-8, which the umlauts in the expected messages rely on.
    static QString fehlerText(CurlClient& c)
    {
        try {
            c.Hochladen(kZugang, QStringLiteral("KOMU"), u'P', kErklaerung);
        } catch (const Uebertragungsfehler& f) {
            return QString::fromStdString(f.what());
        }
        return QStringLiteral("(kein Fehler)");
    }
};

TEST_F(PortalClientTest, AngenommenUndAbgelehnt)
{
    // Lives outside both blocks, so it also collects what clients and servers log while they are
    // being destroyed, before the PIN is searched for at the end.
    Protokoll log;
    {
        orvtest::Portalserver server;
        ASSERT_GT(server.port(), 0);
        CurlClient c(einstellungen(server.adresse()));
        EXPECT_EQ(c.Version(), QStringLiteral("Orv-Upload 1"));
        const Antwort a = c.Hochladen(kZugang, QStringLiteral("KOMU"), u'T', kErklaerung);
        EXPECT_TRUE(a.angenommen);
        EXPECT_EQ(a.meldungen, U("Die Erklärung wurde übernommen."));
        // One request although Version() was called first: asking for the version sends no upload.
        ASSERT_EQ(server.anfragen().size(), 1);
        EXPECT_EQ(server.pfade().value(0), QByteArray("POST /fon/services/FileUploadWSI HTTP/1.1"));
        EXPECT_EQ(server.anfragen()[0], Anfrage(kZugang, QStringLiteral("KOMU"), u'T', kErklaerung))
            << "the request as the codec makes it, test mode \"T\"";
    }
    {
        orvtest::Portalserver server(QStringLiteral("localhost"), orvtest::Portalserver::Verhalten::Ablehnen);
        CurlClient c(einstellungen(server.adresse(QStringLiteral("localhost"))));
        // A refusal by the portal is a normal answer with angenommen false and the portal's text.
        // Exceptions are kept for transfers that failed.
        const Antwort a = c.Hochladen(kZugang, QStringLiteral("KOMU"), u'P', kErklaerung);
        EXPECT_FALSE(a.angenommen);
        EXPECT_EQ(a.meldungen, QStringLiteral("Teilnehmer oder PIN falsch"));
    }
    EXPECT_FALSE(log.text.contains(kZugang.pin)) << log.text.toStdString();
}

TEST_F(PortalClientTest, UnsichereVerbindungenWerdenAbgelehnt)
{
    // One message covers all certificate failures below; wrong host and unknown authority are not
    // told apart for the user.
    const QString zertifikatsfehler = U("Die sichere Verbindung zum Portal ist nicht zustande gekommen (das Zertifikat "
                                         "des Servers wurde nicht anerkannt).");
    for (const char* name : {"anderer", "fremd"}) {
        orvtest::Portalserver server(QString::fromLatin1(name));
        CurlClient c(einstellungen(server.adresse()));
        EXPECT_EQ(fehlerText(c), zertifikatsfehler) << name;
        // The connection must fail before the body is sent, because the body holds the PIN and the
        // declaration.
        EXPECT_TRUE(server.anfragen().isEmpty()) << name << ": no request body reached the server";
    }
    {
        // without the test authority the system's certificates do not know the server either
        orvtest::Portalserver server;
        Einstellungen e = einstellungen(server.adresse());
        // Same server setup as in the accepted upload, so the missing authority is what makes this
        // one fail.
        e.zertifikate.clear();
        CurlClient c(e);
        EXPECT_EQ(fehlerText(c), zertifikatsfehler);
        EXPECT_TRUE(server.anfragen().isEmpty());
    }
    {
        QTcpServer frei;
        ASSERT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
        // The port is read before close(), since a closed QTcpServer reports 0. Afterwards nothing
        // listens there and the connection is refused.
        const int port = frei.serverPort();
        frei.close();
        CurlClient c(einstellungen(QStringLiteral("https://127.0.0.1:%1").arg(port)));
        EXPECT_EQ(fehlerText(c), U("Das Portal ist nicht erreichbar."));
    }
    {
        orvtest::Portalserver server(QStringLiteral("localhost"), orvtest::Portalserver::Verhalten::Schweigen);
        Einstellungen e = einstellungen(server.adresse());
        // Lowers the total limit from 10 seconds to 1, so the silent server costs the test about a
        // second.
        e.gesamtSekunden = 1;
        CurlClient c(e);
        EXPECT_EQ(fehlerText(c), U("Das Portal hat nicht rechtzeitig geantwortet."));
    }
    {
        CurlClient c(einstellungen(QStringLiteral("http://127.0.0.1:1")));
        const QString nichtGesetzt = U("In den Einstellungen ist keine https-Adresse des Portals FinanzOnline "
                                       "(FinanzOnlineAdresse) eingetragen.");
        EXPECT_EQ(fehlerText(c), nichtGesetzt);
        QString grund;
        // Hochladen() throws for an unusable address, whereas Version() returns an empty text and
        // hands the same reason out through the optional pointer.
        EXPECT_EQ(c.Version(&grund), QString());
        EXPECT_EQ(grund, nichtGesetzt);
    }
}

// The client class: member check (blanks only count as missing, the last missing member wins),
// the kind codes, and the outcome through the two signals.
class clsWSDLFATest : public orvtest::OrvTest {
protected:
    // Shared with the installed service, so the test can set answers and read the recorded calls
    // while clsWSDLFA uses the same object.
    std::shared_ptr<orvtest::PortalclientAttrappe> attrappe = std::make_shared<orvtest::PortalclientAttrappe>();
    void SetUp() override
    {
        OrvTest::SetUp();
        DienstSetzen(attrappe);
    }
    void TearDown() override
    {
        // Taken out before the base class cleans up; otherwise later tests would still talk to
        // this object.
        DienstSetzen(nullptr);
        OrvTest::TearDown();
    }
};

TEST_F(clsWSDLFATest, PflichtangabenUndSignale)
{
    EXPECT_EQ(clsWSDLFA::CodeDerTransferart(1), QStringLiteral("U30"));
    EXPECT_EQ(clsWSDLFA::CodeDerTransferart(10), QStringLiteral("108"));
    EXPECT_EQ(clsWSDLFA::CodeDerTransferart(16), QStringLiteral("KOMU"));
    clsWSDLFA c;
    // The spies must be connected before the first upload, as they record just what is emitted
    // afterwards.
    QSignalSpy ok(&c, &clsWSDLFA::TransaktionOK);
    QSignalSpy err(&c, &clsWSDLFA::TransaktionErr);
    c.TransferArt(16);
    c.TransferArt(17);
    EXPECT_EQ(c.Transferart(), QStringLiteral("KOMU")) << "an unknown number keeps the code";
    // Top(1) leads to mode "P" and Top(0) to mode "T", as the recorded calls show further down.
    c.Top(1);
    c.TeilnehmerID(QStringLiteral("   "));
    c.BenutzerID(QStringLiteral("b"));
    c.BenutzerPin(QStringLiteral("p"));
    c.XMLData(QStringLiteral("<x/>"));
    EXPECT_EQ(c.UploadFile(), QString());
    ASSERT_EQ(err.size(), 1);
    EXPECT_EQ(err[0][0].toInt(), 1);
    EXPECT_EQ(err[0][1].toString(), QStringLiteral("TeilnehmerID ist nicht vorhanden!"));
    EXPECT_TRUE(attrappe->aufrufe.empty()) << "nothing sent";
    // Two members are missing now, the blank TeilnehmerID and the XML data. Reporting the second
    // shows that the check runs on after the first hit.
    c.XMLData(QString());
    EXPECT_FALSE(c.PflichtangabenPruefen());
    EXPECT_EQ(c.FehlendeAngabe(), QStringLiteral("msXMLFile")) << "the last failing member wins";

    c.TeilnehmerID(QStringLiteral("t"));
    c.XMLData(QStringLiteral("<x/>"));
    err.clear();
    // On acceptance the return value is the fixed "OK", not the portal's messages; an empty text
    // means nothing was sent.
    EXPECT_EQ(c.UploadFile(), QStringLiteral("OK"));
    EXPECT_TRUE(c.Angenommen());
    ASSERT_EQ(ok.size(), 1);
    ASSERT_EQ(attrappe->aufrufe.size(), 1u);
    EXPECT_EQ(attrappe->aufrufe[0].anbringen, QStringLiteral("KOMU"));
    EXPECT_EQ(attrappe->aufrufe[0].modus, u'P');
    EXPECT_EQ(attrappe->aufrufe[0].zugang.pin, QStringLiteral("p"));
    // the PIN is used once: a second upload without setting it again fails the member check
    EXPECT_EQ(c.UploadFile(), QString());
    // value() instead of [] gives an empty text if no signal came, so the test fails here rather
    // than reading past the end.
    EXPECT_EQ(err.value(0).value(1).toString(), QStringLiteral("msBenutzerPIN ist nicht vorhanden!"));

    attrappe->annehmen = false;
    attrappe->meldungen = QStringLiteral("PIN falsch");
    // Has to be set again because the accepted upload used it up; the other members keep their
    // values.
    c.BenutzerPin(QStringLiteral("p"));
    c.Top(0);
    err.clear();
    // a refusal returns the portal's messages too, but it is no success
    EXPECT_EQ(c.UploadFile(), QStringLiteral("PIN falsch"));
    EXPECT_FALSE(c.Angenommen());
    ASSERT_EQ(err.size(), 1);
    EXPECT_EQ(err[0][1].toString(), QStringLiteral("Folgender Fehler ist aufgetreten:\r\nPIN falsch"));
    EXPECT_EQ(attrappe->aufrufe.back().modus, u'T');

    attrappe->version.clear();
    err.clear();
    EXPECT_EQ(c.GetVersion(), QString());
    EXPECT_FALSE(c.InstallOrvWebservice(true));
    // One error signal from each of the two calls, both caused by the empty version.
    ASSERT_EQ(err.size(), 2);
    EXPECT_TRUE(err[1][1].toString().contains(QStringLiteral("https-Adresse")));
}

} // namespace
