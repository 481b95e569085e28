/*
 * Builds a print queue by running a shell script and the CUPS command-line tools as child
 * processes. The constructor starts a scheduler or joins a shared one, adds the queue, and only
 * then points the process at the socket in dir_. A failed step leaves its reason in error_, which
 * makes ok() false and WaitForOutputText return at once. The destructor stops a scheduler started
 * here, but takes only the queue out of a shared one.
 */
#include "tests/support/cupsqueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {
QString script() { return QStringLiteral(SONVARA_SOURCE_DIR "/scripts/cups-test-server.sh"); }

// Runs a program to its end; its standard output, or "" with ok false.
QString runProgram(const QString& program, const QStringList& arguments, bool* ok,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // False after 60 seconds or when the program could not start; a program still running is
    // killed when p is destroyed.
    const bool done = p.waitForFinished(60000);
    *ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // On failure the caller gets standard error instead, which the constructor appends to its
    // message in error_.
    if (!*ok) return QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}
}  // namespace

bool CupsTestQueue::Available() { return !QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin", "/sbin"}).isEmpty(); }

CupsTestQueue::CupsTestQueue(const QString& name) : name_(name) {
    dir_ = qEnvironmentVariable("SONVARA_CUPS_DIR");
    bool ok = false;
    if (dir_.isEmpty()) {
        // sun_path is short: keep the socket in a short temporary path.
        temp_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/sonvara-cups-XXXXXX"));
        dir_ = temp_->path();
        const QString out = run({QStringLiteral("start"), dir_}, &ok);
        if (!ok) {
            error_ = QStringLiteral("cupsd did not start: ") + out;
            return;
        }
        // Set only after a successful start, so the destructor never stops a scheduler that did
        // not come up.
        ownScheduler_ = true;
    }
    // A queue name of this process alone, so that tests sharing a scheduler
    // do not write into each other's file.
    name_ = QStringLiteral("%1-%2").arg(name).arg(QCoreApplication::applicationPid());
    // The script prints the path of the queue's file; runProgram trims the newline, so output_
    // works as a path.
    output_ = run({QStringLiteral("queue"), dir_, name_}, &ok);
    if (!ok) {
        error_ = QStringLiteral("queue not added: ") + output_;
        return;
    }
    qputenv("CUPS_SERVER", (dir_ + QStringLiteral("/cups.sock")).toLocal8Bit());
}

CupsTestQueue::~CupsTestQueue() {
    bool ok = false;
    if (ownScheduler_) {
        // This runs before the members are destroyed, so the temporary folder still exists while
        // the script stops the scheduler.
        run({QStringLiteral("stop"), dir_}, &ok);
    } else if (!output_.isEmpty() && !removed_) {
        Remove();
    }
}

bool CupsTestQueue::Remove() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), dir_ + QStringLiteral("/cups.sock"));
    bool ok = false;
    runProgram(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name_}, &ok, env);
    if (ok) removed_ = true;
    return ok;
}

QString CupsTestQueue::run(const QStringList& arguments, bool* ok) const {
    return runProgram(QStringLiteral("bash"), QStringList{script()} + arguments, ok);
}

QString CupsTestQueue::WaitForOutputText(int timeoutMs) const {
    if (!ok()) return {};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), dir_ + QStringLiteral("/cups.sock"));
    const QDeadlineTimer deadline(timeoutMs);
    // The deadline is checked only between rounds, so slow child programs can stretch the wait
    // beyond timeoutMs.
    while (!deadline.hasExpired()) {
        bool ok = false;
        const QString pending =
            runProgram(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"),
                                                  QStringLiteral("-o"), name_},
                       &ok, env);
        // An empty list counts only if lpstat succeeded, and the size check keeps an unwritten
        // file from being read.
        if (ok && pending.isEmpty() && QFileInfo(output_).size() > 0) {
            const QString text = runProgram(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-layout"), output_, QStringLiteral("-")}, &ok);
            if (ok) return text;
        }
        QThread::msleep(200);
    }
    return {};
}
