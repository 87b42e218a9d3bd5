#pragma once
// The fixture every test of the program starts from: a fresh temporary working directory, the
// context reset, a fixed "today", and a message responder that records each message box and
// answers from a script (the default button when the script is empty). A message the test neither
// answered from its script nor read (meldungen, texte, enthaelt) fails it at the end, as a message
// box fails a test without the fixture.
#include "platform/MsgBox.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace orvtest {

class MeldungsProtokoll {
public:
    MeldungsProtokoll();
    ~MeldungsProtokoll();
    MeldungsProtokoll(const MeldungsProtokoll&) = delete;
    MeldungsProtokoll& operator=(const MeldungsProtokoll&) = delete;

    void antworte(int antwort) { m_antworten.push_back(antwort); }  // queued answers, in order
    // Reading the messages counts them as expected by the test.
    const std::vector<vb::MsgBoxAufruf>& meldungen() const;
    QStringList texte() const;
    bool enthaelt(const QString& teil) const;  // any message containing the text
    void leeren() { m_meldungen.clear(); m_antworten.clear(); m_gesehen = 0; }
    // The messages the test neither answered from its script nor looked at.
    QStringList unerwartete() const;

private:
    std::vector<vb::MsgBoxAufruf> m_meldungen;
    std::vector<bool> m_beantwortet;  // answered from the script
    std::deque<int> m_antworten;
    mutable std::size_t m_gesehen = 0;
    vb::MsgBoxResponder m_vorher;
};

class OrvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The working directory of this test, with a trailing "/"; gArbeitsverzeichnis points to it.
    QString arbeitsverzeichnis() const;
    QString pfad(const QString& name) const;  // a file inside the working directory
    // A name in a directory of the test outside its working directory (made at the first call):
    // where the clerk keeps what is not the program's (an output he names, a cache, a source), so
    // the program reaches it by that name, not through the held working directory.
    QString aussen(const QString& name = QString()) const;
    // Whether the fixture holds its working directory as a start does, so that the trap for a name
    // walked fails the test where the program still reaches a name in it by its path. A fixture
    // whose directory is no working directory of the program says no, and why.
    virtual bool arbeitsverzeichnisHalten() const { return true; }

    std::unique_ptr<QTemporaryDir> m_verzeichnis;
    mutable std::unique_ptr<QTemporaryDir> m_aussen;
    std::unique_ptr<MeldungsProtokoll> m_meldungen;
    static QDateTime festesHeute();  // 15.03.2010 10:00
};

} // namespace orvtest
