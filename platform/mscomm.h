#pragma once
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QSerialPort;

// The serial-port control of the foot switch: a port chosen by its number
// (COMn), opened and closed, whose CTS line is watched by a thread of its own
// while it is open. Each change is stamped with the tick counter there, when
// it happens, and arrives in order as an event on the thread that owns the
// control, however busy that thread was meanwhile.
namespace platform {

// CommEvent code of a change of the CTS line, the one event the program uses.
constexpr int kCommEvCts = 3;

// Why a port did not open: a number and a text to show the user.
struct CommError {
    int number = 0;
    QString description;
};
constexpr int kCommErrBadPort = 8002;      // no device for this port number
constexpr int kCommErrAlreadyOpen = 8005;  // the port is open already
constexpr int kCommErrBusy = 8010;         // held by another program, or no permission
constexpr int kCommErrNoDevice = 8012;     // no such device on this machine
constexpr int kCommErrOpenFailed = 8015;   // any other failure of the device

// The device COMn stands for: /dev/ttyS(n-1).
QString StandardCommDevice(int port);
// The device that opening COMn uses: the installed map's answer, else the
// standard device. An empty answer means there is no such port.
QString CommDevice(int port);
using CommDeviceMap = std::function<QString(int port)>;
void SetCommDeviceMap(CommDeviceMap map);  // empty map: the standard devices

// Milliseconds since the system started, as a 32-bit counter that wraps.
// Safe from any thread (the port's watching thread stamps changes with it).
quint32 TickCount();
using TickSource = std::function<quint32()>;
void SetTickSource(TickSource source);  // empty source: the system's clock

// Reads the CTS line of an open port; no value when the device cannot tell
// (a pseudo-terminal has no modem lines). An installed reader is asked from
// the port's watching thread every kPollInterval ms, and by Poll.
using CtsReader = std::function<std::optional<bool>(QSerialPort& port)>;
std::optional<bool> ReadCts(QSerialPort& port);  // the device's own line
void SetCtsReader(CtsReader reader);               // empty reader: ReadCts

class MSComm : public QObject {
    Q_OBJECT
public:
    explicit MSComm(QObject* parent = nullptr);
    ~MSComm() override;

    // The port number n of COMn; set while the port is closed.
    short CommPort() const { return port_; }
    bool SetCommPort(short port, CommError* error = nullptr);

    // Whether the port is open; setting it opens or closes the port. Opening
    // fails when the number names no device, the device is missing or busy.
    bool PortOpen() const;
    bool SetPortOpen(bool open, CommError* error = nullptr);
    // The device the port was last opened on (or tried).
    QString Device() const { return device_; }

    // The code of the event being reported during OnComm.
    int CommEvent() const { return event_; }
    // The tick counter's value when the change being reported happened.
    quint32 EventTick() const { return eventTick_; }

    // One look at the CTS line now, on the calling thread, then the changes
    // seen so far reported. The watching thread waits for changes in the
    // kernel (TIOCMIWAIT) and, where the driver cannot wait or a reader is
    // installed, looks every kPollInterval ms. The line's state at opening is
    // the baseline; a state that cannot be read is no change.
    void Poll();
    static constexpr int kPollInterval = 5;

signals:
    // A change of the CTS line (CommEvent 3, EventTick its time).
    void OnComm();

private:
    struct Watcher;
    // Compares a look at the line with the last one; a change is stamped and
    // queued. Called with lock_ held.
    bool NoteLine(const std::optional<bool>& now);
    std::optional<bool> ReadLine();
    // Reports the queued changes in order while the port is open and no
    // handler runs; each report may close the port or destroy the control.
    void Deliver();
    void PostDelivery();
    void StopWatching();

    QSerialPort* serial_;
    short port_ = 1;
    QString device_;
    int event_ = 0;
    quint32 eventTick_ = 0;
    bool reporting_ = false;
    std::unique_ptr<Watcher> watcher_;
    // Shared with the watching thread.
    std::mutex lock_;
    std::optional<bool> cts_;      // the line's last known state
    std::deque<quint32> pending_;  // stamped changes not reported yet
    bool deliveryPosted_ = false;
};

}  // namespace platform
