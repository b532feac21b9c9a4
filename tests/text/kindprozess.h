#pragma once
// A child process of a test: it does what it is given and ends. On its way it
// may tell the test that it stands at a place and wait there until the test
// lets it go on; the test then learns whether it was stopped (killed) or
// finished. It leaves no core file behind.
#include <gtest/gtest.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rir::test {

class Kindprozess {
public:
    // `tun` runs in the child with the two ends it may use: a byte written to
    // `melden` says it stands, a byte read from `warten` lets it go on
    // (anhalten does both).
    explicit Kindprozess(const std::function<void(int melden, int warten)>& tun) {
        int melden[2], warten[2];
        EXPECT_EQ(::pipe(melden), 0);
        EXPECT_EQ(::pipe(warten), 0);
        kind_ = ::fork();
        if (kind_ == 0) {
            const struct rlimit kein_abbild {0, 0};
            ::setrlimit(RLIMIT_CORE, &kein_abbild);
            tun(melden[1], warten[0]);
            ::_exit(0);
        }
        ::close(melden[1]);
        ::close(warten[0]);
        melden_ = melden[0];
        weiter_ = warten[1];
    }
    ~Kindprozess() {
        if (kind_ > 0) {
            ::kill(kind_, SIGKILL);
            ::waitpid(kind_, nullptr, 0);
        }
        ::close(melden_);
        ::close(weiter_);
    }
    Kindprozess(const Kindprozess&) = delete;
    Kindprozess& operator=(const Kindprozess&) = delete;

    // In the child: says it stands, and waits until the test lets it go on.
    static void anhalten(int melden, int warten) {
        char c = 1;
        (void)::write(melden, &c, 1);
        (void)::read(warten, &c, 1);
    }
    // Waits until the child stands where it said.
    bool angehalten() {
        char c;
        return ::read(melden_, &c, 1) == 1;
    }
    void weiter() {
        char c = 1;
        (void)::write(weiter_, &c, 1);
    }
    // True when the child was stopped (killed) rather than finishing.
    bool gestoppt() {
        int status = 0;
        ::waitpid(kind_, &status, 0);
        kind_ = -1;
        return WIFSIGNALED(status);
    }

private:
    pid_t kind_ = -1;
    int melden_ = -1, weiter_ = -1;
};

} // namespace rir::test
