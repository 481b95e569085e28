#include "platform/mscomm.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSerialPort>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <thread>

#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace platform {

namespace {

// The seams are set by tests while no port is open, and read from the
// watching threads as well: each is copied out under one lock.
std::mutex& seamLock() {
    static std::mutex lock;
    return lock;
}

CommDeviceMap& deviceMap() {
    static CommDeviceMap map;
    return map;
}

TickSource& tickSource() {
    static TickSource source;
    return source;
}

CtsReader& ctsReader() {
    static CtsReader reader;
    return reader;
}

template <class F>
F Copy(F& seam) {
    std::lock_guard<std::mutex> guard(seamLock());
    return seam;
}

template <class F>
void Replace(F& seam, F value) {
    std::lock_guard<std::mutex> guard(seamLock());
    seam = std::move(value);
}

void Fail(CommError* error, int number, const QString& description) {
    if (error) *error = CommError{number, description};
}

// The CTS line of an open descriptor; none when the device has no modem lines.
std::optional<bool> ReadCtsLine(int fd) {
    int lines = 0;
    if (fd < 0 || ::ioctl(fd, TIOCMGET, &lines) != 0) return std::nullopt;
    return (lines & TIOCM_CTS) != 0;
}

// The signal that wakes a watching thread out of the kernel's wait. Its
// handler does nothing and is installed without SA_RESTART, so the wait
// returns with EINTR.
int WakeSignal() {
    static const int signal = [] {
        const int number = SIGRTMIN + 7;
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(number, &action, nullptr);
        return number;
    }();
    return signal;
}

}  // namespace

QString StandardCommDevice(int port) { return QStringLiteral("/dev/ttyS%1").arg(port - 1); }

QString CommDevice(int port) {
    if (port < 1) return QString();
    if (const CommDeviceMap map = Copy(deviceMap())) return map(port);
    return StandardCommDevice(port);
}

void SetCommDeviceMap(CommDeviceMap map) { Replace(deviceMap(), std::move(map)); }

quint32 TickCount() {
    if (const TickSource source = Copy(tickSource())) return source();
    // The monotonic clock counts from the system's start on Linux.
    QElapsedTimer clock;
    clock.start();
    return static_cast<quint32>(clock.msecsSinceReference());
}

void SetTickSource(TickSource source) { Replace(tickSource(), std::move(source)); }

std::optional<bool> ReadCts(QSerialPort& port) { return ReadCtsLine(port.isOpen() ? int(port.handle()) : -1); }

void SetCtsReader(CtsReader reader) { Replace(ctsReader(), std::move(reader)); }

// The thread that watches the line of one opening of the port.
struct MSComm::Watcher {
    std::thread thread;
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::atomic<bool> done{false};

    void Run(MSComm* owner, int fd, bool kernelWaits) {
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(lock);
                if (stop) break;
            }
            if (kernelWaits) {
                if (::ioctl(fd, TIOCMIWAIT, TIOCM_CTS) == 0) {
                    Look(owner);
                    continue;
                }
                if (errno == EINTR) continue;
                kernelWaits = false;  // the driver cannot wait (or the device went): look in turn
            }
            Look(owner);
            std::unique_lock<std::mutex> guard(lock);
            wake.wait_for(guard, std::chrono::milliseconds(kPollInterval), [this] { return stop; });
        }
        done = true;
    }

    void Look(MSComm* owner) {
        bool changed;
        {
            std::lock_guard<std::mutex> guard(owner->lock_);
            changed = owner->NoteLine(owner->ReadLine());
        }
        if (changed) owner->PostDelivery();
    }

    // Ends the thread: a wait in the kernel is broken by the wake signal,
    // sent again until the thread is gone (it may just be entering the wait).
    void Stop() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stop = true;
        }
        wake.notify_all();
        while (!done) {
            pthread_kill(thread.native_handle(), WakeSignal());
            std::unique_lock<std::mutex> guard(lock);
            wake.wait_for(guard, std::chrono::milliseconds(2), [this] { return done.load(); });
        }
        thread.join();
    }
};

MSComm::MSComm(QObject* parent) : QObject(parent), serial_(new QSerialPort(this)) {
    // What the switch's port receives is of no use: drop it.
    connect(serial_, &QSerialPort::readyRead, this, [this] { serial_->readAll(); });
}

MSComm::~MSComm() {
    StopWatching();
    if (serial_->isOpen()) serial_->close();
}

bool MSComm::SetCommPort(short port, CommError* error) {
    if (serial_->isOpen()) {
        Fail(error, kCommErrAlreadyOpen, QStringLiteral("端口已经打开，不能更改端口号"));
        return false;
    }
    if (port != port_) {
        std::lock_guard<std::mutex> guard(lock_);
        pending_.clear();  // changes of another port's line
    }
    port_ = port;
    return true;
}

bool MSComm::PortOpen() const { return serial_->isOpen(); }

void MSComm::StopWatching() {
    if (!watcher_) return;
    watcher_->Stop();
    watcher_.reset();
}

std::optional<bool> MSComm::ReadLine() {
    const CtsReader reader = Copy(ctsReader());
    return reader ? reader(*serial_) : ReadCtsLine(int(serial_->handle()));
}

bool MSComm::NoteLine(const std::optional<bool>& now) {
    if (!now) return false;
    if (!cts_) {
        cts_ = now;
        return false;
    }
    if (*now == *cts_) return false;
    cts_ = now;
    pending_.push_back(TickCount());
    return true;
}

void MSComm::PostDelivery() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (deliveryPosted_) return;
        deliveryPosted_ = true;
    }
    // Dropped with the control when it is destroyed before it runs.
    QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
}

void MSComm::Deliver() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        deliveryPosted_ = false;
    }
    // A handler that lets events run is not entered again: the report that
    // runs it goes on with the queue when it returns.
    if (reporting_) return;
    QPointer<MSComm> self(this);
    while (serial_->isOpen()) {
        quint32 tick;
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (pending_.empty()) return;
            tick = pending_.front();
            pending_.pop_front();
        }
        event_ = kCommEvCts;
        eventTick_ = tick;
        reporting_ = true;
        emit OnComm();
        if (!self) return;  // the handler destroyed the control
        reporting_ = false;
        event_ = 0;
    }
}

bool MSComm::SetPortOpen(bool open, CommError* error) {
    if (!open) {
        // Changes stamped while the port was open are still reported, in
        // order, once it is open again (the foot switch's capture closes it
        // around its own work).
        StopWatching();
        if (serial_->isOpen()) serial_->close();
        std::lock_guard<std::mutex> guard(lock_);
        cts_.reset();
        return true;
    }
    const QString name = QStringLiteral("COM%1").arg(port_);
    if (serial_->isOpen()) {
        Fail(error, kCommErrAlreadyOpen, QStringLiteral("端口 %1 已经打开").arg(name));
        return false;
    }
    device_ = CommDevice(port_);
    if (device_.isEmpty()) {
        Fail(error, kCommErrBadPort, QStringLiteral("端口号 %1 无效").arg(port_));
        return false;
    }
    if (!QFileInfo::exists(device_)) {
        Fail(error, kCommErrNoDevice, QStringLiteral("端口 %1 (%2) 不存在").arg(name, device_));
        return false;
    }
    serial_->setPortName(device_);
    if (!serial_->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError why = serial_->error();
        const QString reason = serial_->errorString();
        serial_->close();
        serial_->clearError();
        if (why == QSerialPort::DeviceNotFoundError)
            Fail(error, kCommErrNoDevice, QStringLiteral("端口 %1 (%2) 不存在").arg(name, device_));
        else if (why == QSerialPort::PermissionError)
            Fail(error, kCommErrBusy, QStringLiteral("端口 %1 (%2) 正被其他程序使用或无权访问").arg(name, device_));
        else
            Fail(error, kCommErrOpenFailed, QStringLiteral("端口 %1 (%2) 打开失败：%3").arg(name, device_, reason));
        return false;
    }
    // A switch wired from RTS or DTR to CTS takes its supply from these lines.
    // A device without modem lines (a pseudo-terminal) refuses; that is no failure.
    serial_->setRequestToSend(true);
    serial_->setDataTerminalReady(true);
    serial_->clearError();
    bool waiting;
    {
        std::lock_guard<std::mutex> guard(lock_);
        cts_ = ReadLine();
        waiting = !pending_.empty();
    }
    // An installed reader stands in for the device: it is looked at in turn.
    const bool kernelWaits = !Copy(ctsReader());
    WakeSignal();
    watcher_ = std::make_unique<Watcher>();
    watcher_->thread = std::thread(&Watcher::Run, watcher_.get(), this, int(serial_->handle()), kernelWaits);
    if (waiting) PostDelivery();
    return true;
}

void MSComm::Poll() {
    if (!serial_->isOpen()) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        NoteLine(ReadLine());
    }
    Deliver();
}

}  // namespace platform
