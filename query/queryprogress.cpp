#include "query/queryprogress.h"

#include <QApplication>
#include <QProgressDialog>

namespace query {
namespace {

int& progressDelay() {
    static int ms = 1000;
    return ms;
}
// Pending events run at most this often while rows arrive (milliseconds).
constexpr int kEventInterval = 50;

}  // namespace

void SetQueryProgressDelay(int ms) { progressDelay() = ms; }

QueryProgress::QueryProgress(QWidget* parent) : parent_(parent) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    started_.start();
    sinceEvents_.start();
}

QueryProgress::~QueryProgress() {
    delete dialog_.data();
    QApplication::restoreOverrideCursor();
}

bool QueryProgress::Advance(long long rows) {
    if (stopped_) return false;
    if (!dialog_ && started_.elapsed() >= progressDelay()) {
        auto* dialog = new QProgressDialog(parent_);
        dialog->setObjectName(QStringLiteral("QueryProgress"));
        dialog->setWindowTitle(QStringLiteral("查询"));
        dialog->setCancelButtonText(QStringLiteral("停止"));
        dialog->setRange(0, 0);  // the total is not known beforehand
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog_ = dialog;
        // The pointer over the stop button is the user's again.
        QApplication::changeOverrideCursor(Qt::BusyCursor);
    }
    bool appeared = false;
    if (dialog_) {
        dialog_->setLabelText(QStringLiteral("正在查询，已读取 %1 条记录").arg(rows));
        appeared = !dialog_->isVisible();
        if (appeared) dialog_->show();
    }
    if (appeared || sinceEvents_.elapsed() >= kEventInterval) {
        // Until the stop button shows, the user's clicks wait for the query.
        QCoreApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        sinceEvents_.restart();
    }
    stopped_ = dialog_ && dialog_->wasCanceled();
    return !stopped_;
}

}  // namespace query
