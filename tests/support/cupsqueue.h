#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A CUPS print queue of the test's own: a scheduler started for the test
// (scripts/cups-test-server.sh) in a temporary folder, listening only on a
// socket there, or the one `scripts/setup.sh test` started (SONVARA_CUPS_DIR),
// never the machine's own. The queue writes each job as PDF into a file;
// CUPS_SERVER points the process at the scheduler, so QPrinterInfo lists the
// queue. Create it before anything asks CUPS (libcups keeps the server).
class CupsTestQueue {
public:
    explicit CupsTestQueue(const QString& name = QStringLiteral("sonvara-test"));
    ~CupsTestQueue();

    // False with the reason when the scheduler or the queue could not be set up.
    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    QString name() const { return name_; }
    // The PDF file the queue writes.
    QString outputFile() const { return output_; }

    // Waits until the queue has no job left and its file is written; the
    // file's text through pdftotext, or "" when nothing came.
    QString WaitForOutputText(int timeoutMs = 60000) const;

    // Takes the queue out of the scheduler (lpadmin -x), as an administrator
    // removing a printer would; false when lpadmin failed.
    bool Remove();

    // Whether cupsd is installed at all.
    static bool Available();

private:
    QString run(const QStringList& arguments, bool* ok) const;
    bool removed_ = false;

    QString name_;
    QString dir_;
    QString output_;
    QString error_;
    bool ownScheduler_ = false;
    std::unique_ptr<QTemporaryDir> temp_;
};
