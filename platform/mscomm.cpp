#include "platform/mscomm.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSerialPort>

namespace platform {

namespace {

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

void Fail(CommError* error, int number, const QString& description) {
    if (error) *error = CommError{number, description};
}

}  // namespace

QString StandardCommDevice(int port) { return QStringLiteral("/dev/ttyS%1").arg(port - 1); }

QString CommDevice(int port) {
    if (port < 1) return QString();
    if (deviceMap()) return deviceMap()(port);
    return StandardCommDevice(port);
}

void SetCommDeviceMap(CommDeviceMap map) { deviceMap() = std::move(map); }

quint32 TickCount() {
    if (tickSource()) return tickSource()();
    // The monotonic clock counts from the system's start on Linux.
    QElapsedTimer clock;
    clock.start();
    return static_cast<quint32>(clock.msecsSinceReference());
}

void SetTickSource(TickSource source) { tickSource() = std::move(source); }

std::optional<bool> ReadCts(QSerialPort& port) {
    port.clearError();
    const QSerialPort::PinoutSignals lines = port.pinoutSignals();
    if (port.error() != QSerialPort::NoError) {
        port.clearError();
        return std::nullopt;
    }
    return lines.testFlag(QSerialPort::ClearToSendSignal);
}

void SetCtsReader(CtsReader reader) { ctsReader() = std::move(reader); }

MSComm::MSComm(QObject* parent) : QObject(parent), serial_(new QSerialPort(this)) {
    poll_.setInterval(kPollInterval);
    connect(&poll_, &QTimer::timeout, this, &MSComm::Poll);
    // What the switch's port receives is of no use: drop it.
    connect(serial_, &QSerialPort::readyRead, this, [this] { serial_->readAll(); });
}

MSComm::~MSComm() {
    poll_.stop();
    if (serial_->isOpen()) serial_->close();
}

bool MSComm::SetCommPort(short port, CommError* error) {
    if (serial_->isOpen()) {
        Fail(error, kCommErrAlreadyOpen, QStringLiteral("端口已经打开，不能更改端口号"));
        return false;
    }
    port_ = port;
    return true;
}

bool MSComm::PortOpen() const { return serial_->isOpen(); }

bool MSComm::SetPortOpen(bool open, CommError* error) {
    if (!open) {
        poll_.stop();
        if (serial_->isOpen()) serial_->close();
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
    const CtsReader& reader = ctsReader();
    cts_ = reader ? reader(*serial_) : ReadCts(*serial_);
    poll_.start();
    return true;
}

void MSComm::Poll() {
    // A handler that lets events run cannot be entered again by the timer.
    if (!serial_->isOpen() || reporting_) return;
    const CtsReader& reader = ctsReader();
    const std::optional<bool> now = reader ? reader(*serial_) : ReadCts(*serial_);
    if (!now) return;
    if (!cts_) {
        cts_ = now;
        return;
    }
    if (*now == *cts_) return;
    cts_ = now;
    event_ = kCommEvCts;
    QPointer<MSComm> self(this);
    reporting_ = true;
    emit OnComm();
    if (!self) return;  // the handler destroyed the control
    reporting_ = false;
    event_ = 0;
}

}  // namespace platform
