#pragma once
// Another station as a child process of the test: it runs its work on the same working directory
// and tells the test through a pipe where it is. At a step the work names, `halten` reports "H" and
// waits there until the test kills it; `melden` reports "H" and goes on after a pause (the test
// meanwhile starts its own run, which then waits for the child's lock). At the end the child
// reports "E" (its work returned) or "F" (it threw) and exits. `senden` and `bleiben` let a work
// report a character of its own and then be held until the kill.
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orvtest {

class Kindstation {
public:
    struct Pipe {
        int fd;
        void halten() const
        {
            const char z = 'H';
            (void)!::write(fd, &z, 1);
            for (;;)
                ::pause();
        }
        // Sends one character of the child's own (a result, a mark) without waiting.
        void senden(char z) const { (void)!::write(fd, &z, 1); }
        // Waits until the test kills the child.
        [[noreturn]] void bleiben() const
        {
            for (;;)
                ::pause();
        }
        void melden(int pauseMs) const
        {
            const char z = 'H';
            (void)!::write(fd, &z, 1);
            QThread::msleep(pauseMs);
        }
    };

    explicit Kindstation(const std::function<void(const Pipe&)>& arbeit)
    {
        int rohr[2];
        if (::pipe(rohr) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(rohr[0]);
            char z = 'E';
            try {
                arbeit(Pipe{rohr[1]});
            } catch (...) {
                z = 'F';
            }
            (void)!::write(rohr[1], &z, 1);
            ::_exit(0);
        }
        ::close(rohr[1]);
        m_lesen = rohr[0];
        if (m_pid < 0)
            ADD_FAILURE() << "fork";
    }
    ~Kindstation() { beenden(true); }
    Kindstation(const Kindstation&) = delete;
    Kindstation& operator=(const Kindstation&) = delete;

    // The child's next report: 'H', 'E', 'F', or 0 when it ended without one.
    char lesen()
    {
        char z = 0;
        return ::read(m_lesen, &z, 1) == 1 ? z : 0;
    }
    // Kills the child (or waits for its end) and reaps it.
    void beenden(bool toeten)
    {
        if (m_pid > 0) {
            if (toeten)
                ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_lesen >= 0) {
            ::close(m_lesen);
            m_lesen = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_lesen = -1;
};

} // namespace orvtest
