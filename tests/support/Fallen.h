#pragma once
// Traps a co-worker or a forged archive could lay, made for tests: a named pipe that would hold a
// reader for good, and an archive whose members declare fewer bytes than they unpack to.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvtest {

// Guards a test that works beside a named pipe: should a reader still hang on opening the pipe
// after `sekunden` (the fault under test), a writer opens and closes it again and again until the
// guard ends, so the reader gets an end of file and the test fails by its assertions instead of
// hanging. `ausgeloest` tells whether it had to.
class Pipewaechter {
public:
    explicit Pipewaechter(const QString& pipe, int sekunden = 5);
    ~Pipewaechter();
    Pipewaechter(const Pipewaechter&) = delete;
    Pipewaechter& operator=(const Pipewaechter&) = delete;
    bool ausgeloest() const { return m_ausgeloest; }

private:
    QByteArray m_pipe;
    std::mutex m_sperre;
    std::condition_variable m_ende;
    bool m_fertig = false;
    std::atomic<bool> m_ausgeloest{false};
    std::thread m_faden;
};

// Sets the unpacked size that the entries of member `name` declare (its local header and its
// entry in the central directory) to `groesse`; its data and check sum stay. False when the
// archive holds no such member.
bool AngegebeneGroesseSetzen(const QString& archiv, const QByteArray& name, quint32 groesse);

} // namespace orvtest
