#pragma once
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// DCMTK's storescp run for one test or benchmark: listening at a free port,
// reached on 127.0.0.1, storing what it receives in a temporary folder of its
// own, stopped when the object goes.
class StoreScp {
public:
    // A port nobody listens on at the moment of asking.
    static int FreePort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }

    // Starts storescp with extra options (for instance "--abort-after");
    // false when it does not answer within a few seconds.
    bool Start(const QStringList& options = {}) {
        port_ = FreePort();
        process_.setProgram(QStringLiteral("storescp"));
        process_.setArguments(QStringList{"-od", folder_.path(), "-dhl"} + options << QString::number(port_));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted(5000)) return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (Answers()) return true;
            if (process_.state() != QProcess::Running) return false;
            QThread::msleep(20);
        }
        return false;
    }

    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    ~StoreScp() { Stop(); }

    int Port() const { return port_; }
    QString Folder() const { return folder_.path(); }
    // The files received so far, by name.
    QStringList Received() const {
        return QDir(folder_.path()).entryList(QDir::Files, QDir::Name);
    }
    QString Output() { return QString::fromLocal8Bit(process_.readAll()); }

private:
    bool Answers() const {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        return ok;
    }

    QTemporaryDir folder_;
    QProcess process_;
    int port_ = 0;
};
