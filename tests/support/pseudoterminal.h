#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QString>

// A pseudo-terminal pair standing in for a serial port: the slave's device
// node opens like a real port; the master stays open for the pair's life.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            if (const char* name = ptsname(master_)) device_ = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal() {
        if (master_ >= 0) ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return !device_.isEmpty(); }
    QString device() const { return device_; }

private:
    int master_ = -1;
    QString device_;
};
