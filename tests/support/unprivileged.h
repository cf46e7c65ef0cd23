// For a test of a file that cannot be read or written: root, whom no permission stops, runs the
// part as nobody.
#pragma once

#include <QtGlobal>
#include <unistd.h>

// Runs as nobody while it lives, when the test runs as root; returns to root after.
class Unprivileged {
public:
    Unprivileged()
        : m_wasRoot(::geteuid() == 0) {
        if (m_wasRoot && ::setresuid(65534, 65534, 0) != 0)
            qFatal("cannot run as nobody");
    }
    ~Unprivileged() {
        if (m_wasRoot && ::setresuid(0, 0, 0) != 0)
            qFatal("cannot return to root");
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool m_wasRoot;
};
