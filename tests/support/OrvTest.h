#pragma once
// The fixture every test of the program starts from: a fresh temporary working directory, the
// context reset, a fixed "today", and a message responder that records each message box and
// answers from a script (the default button when the script is empty).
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
    const std::vector<vb::MsgBoxAufruf>& meldungen() const { return m_meldungen; }
    QStringList texte() const;
    bool enthaelt(const QString& teil) const;  // any message containing the text
    void leeren() { m_meldungen.clear(); m_antworten.clear(); }

private:
    std::vector<vb::MsgBoxAufruf> m_meldungen;
    std::deque<int> m_antworten;
    vb::MsgBoxResponder m_vorher;
};

class OrvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The working directory of this test, with a trailing "/"; gArbeitsverzeichnis points to it.
    QString arbeitsverzeichnis() const;
    QString pfad(const QString& name) const;  // a file inside the working directory

    std::unique_ptr<QTemporaryDir> m_verzeichnis;
    std::unique_ptr<MeldungsProtokoll> m_meldungen;
    static QDateTime festesHeute();  // 15.03.2010 10:00
};

} // namespace orvtest
