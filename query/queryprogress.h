#pragma once
#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace query {

// Shows that a long query works: the busy pointer at once and, past about a
// second, a small window with the rows read so far and a button to stop;
// the windows repaint while the rows arrive.
class QueryProgress {
public:
    explicit QueryProgress(QWidget* parent);
    ~QueryProgress();  // the pointer as it was, the small window gone
    QueryProgress(const QueryProgress&) = delete;
    QueryProgress& operator=(const QueryProgress&) = delete;

    // The rows read so far. Lets pending events run now and then; false once
    // the user has asked to stop.
    bool Advance(long long rows);
    bool Stopped() const { return stopped_; }

private:
    QWidget* parent_;
    QElapsedTimer started_, sinceEvents_;
    QPointer<QProgressDialog> dialog_;
    bool stopped_ = false;
};

// For tests: how long a query runs before its progress shows (milliseconds).
void SetQueryProgressDelay(int ms);

}  // namespace query
