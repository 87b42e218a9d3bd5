#include "OrvTest.h"
#include "Griffwege.h"
#include "ModalerKasten.h"

#include "Grundlagen/basKontext.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/Heute.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"

#include <QDir>

namespace orvtest {

namespace {

// The settings of the running test: outside its working directory, as the user's configuration
// lies outside the one the stations share.
std::unique_ptr<QTemporaryDir>& einstellungen()
{
    static std::unique_ptr<QTemporaryDir> e;
    return e;
}

} // namespace

bool ArbeitsverzeichnisWieDerStartHalten() { return Ortsrechte::ArbeitsverzeichnisHalten(Pfade::LokalerPfad(gArbeitsverzeichnis)); }

MeldungsProtokoll::MeldungsProtokoll()
{
    m_vorher = vb::MsgBoxResponderSetzen(WieModal([this](const vb::MsgBoxAufruf& a) {
        m_meldungen.push_back(a);
        m_beantwortet.resize(m_meldungen.size(), false);
        if (m_antworten.empty())
            return vb::MsgBoxStandardantwort(a.stil);
        m_beantwortet.back() = true;
        const int antwort = m_antworten.front();
        m_antworten.pop_front();
        return antwort;
    }));
}

MeldungsProtokoll::~MeldungsProtokoll() { vb::MsgBoxResponderSetzen(std::move(m_vorher)); }

const std::vector<vb::MsgBoxAufruf>& MeldungsProtokoll::meldungen() const
{
    m_gesehen = m_meldungen.size();
    return m_meldungen;
}

QStringList MeldungsProtokoll::unerwartete() const
{
    QStringList t;
    for (std::size_t i = m_gesehen; i < m_meldungen.size(); ++i)
        if (i >= m_beantwortet.size() || !m_beantwortet[i])
            t << m_meldungen[i].text;
    return t;
}

QStringList MeldungsProtokoll::texte() const
{
    m_gesehen = m_meldungen.size();
    QStringList t;
    for (const auto& m : m_meldungen)
        t << m.text;
    return t;
}

bool MeldungsProtokoll::enthaelt(const QString& teil) const
{
    m_gesehen = m_meldungen.size();
    for (const auto& m : m_meldungen)
        if (m.text.contains(teil))
            return true;
    return false;
}

QDateTime OrvTest::festesHeute() { return QDateTime(QDate(2010, 3, 15), QTime(10, 0)); }

void OrvTest::SetUp()
{
    KontextZuruecksetzen();
    m_verzeichnis = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_verzeichnis->isValid());
    m_meldungen = std::make_unique<MeldungsProtokoll>();
    vb::HeuteFestlegen(festesHeute());
    gArbeitsverzeichnis = arbeitsverzeichnis();
    // Settings go to the test's own directory, never into the user's configuration.
    einstellungen() = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(einstellungen()->isValid());
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(einstellungen()->filePath(QStringLiteral("Einstellungen")));
    // The working directory is held as the start holds it, by the same call: from then on the program
    // reaches every name in it through that handle, and the trap for a name walked (armed by the test
    // main) fails the test where anything still goes by the name. A test's own look at a name stands
    // in NamensfalleBeiseite (the probes of Dateien.h).
    if (arbeitsverzeichnisHalten() && !ArbeitsverzeichnisWieDerStartHalten())
        FAIL() << "Das Arbeitsverzeichnis des Tests ist nicht zu halten: "
               << Ortsrechte::WegAblehnung(Pfade::LokalerPfad(gArbeitsverzeichnis)).toStdString();
}

void OrvTest::TearDown()
{
    vb::HeuteFestlegen(QDateTime());
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
    Pfade::LaufwerkstabelleZuruecksetzen();
    // A message box the test neither expected nor looked at is a fault, as without the protocol.
    if (m_meldungen)
        for (const QString& text : m_meldungen->unerwartete())
            ADD_FAILURE() << "Unerwartetes Meldungsfenster: " << text.toStdString();
    m_meldungen.reset();
    // Lets the working directory go (as a new start does) before its names are removed.
    KontextZuruecksetzen();
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    m_verzeichnis.reset();
    m_aussen.reset();
    einstellungen().reset();
}

QString OrvTest::arbeitsverzeichnis() const { return QDir(m_verzeichnis->path()).absolutePath() + QLatin1Char('/'); }

QString OrvTest::pfad(const QString& name) const { return arbeitsverzeichnis() + name; }

QString OrvTest::aussen(const QString& name) const
{
    if (!m_aussen)
        m_aussen = std::make_unique<QTemporaryDir>();
    return QDir(m_aussen->path()).absolutePath() + QLatin1Char('/') + name;
}

} // namespace orvtest
