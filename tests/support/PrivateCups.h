#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A print service of the test's own: a cupsd whose configuration, spool and
// socket lie in a temporary folder, reached through CUPS_SERVER, so that the
// developer's own printers are never seen, let alone printed on.
class PrivateCups
{
public:
    // Points CUPS_SERVER at the private socket. Qt's printing support reads
    // it once, on first use: call this before QApplication (a test's initMain).
    // Until start() nothing listens there, so no printer is installed.
    static void isolate();

    PrivateCups() = default;
    ~PrivateCups();

    // Runs cupsd; false, with the reason in failure(), when it cannot run here.
    bool start();
    // Ends cupsd, letting it go on first if it is held stopped; the destructor
    // does the same.
    void stop();
    // false once cupsd has ended, by stop() or otherwise
    bool running();
    qint64 processId() const;
    QString failure() const;

    // an accepting, enabled queue that discards what it is sent
    bool addQueue(const QString &name);
    // the same on the cups-pdf backend, which writes each job as a PDF file;
    // only a service run by root can use it
    bool addPdfQueue(const QString &name);
    bool removeQueue(const QString &name);
    // the queue stays but refuses every job sent to it (cupsreject)
    bool rejectJobs(const QString &name);
    // the queue takes jobs but holds them, for the given reason (cupsdisable -r)
    bool pauseQueue(const QString &name, const QString &why);
    // the jobs of the queue, pending and done, one line each (lpstat -W all -o)
    QStringList jobs(const QString &name) const;
    // the document of the queue's last job as the service received it
    QString jobDocument(const QString &name) const;

    // Waits until the job of this title has left the queue and cups-pdf has
    // written its file; returns the file's path, or empty (see failure()).
    QString waitForPdf(const QString &title, int timeoutMs = 60000);
    // the last lines of the service's error log, for a failure message
    QString logTail() const;

private:
    bool admin(const QStringList &arguments);
    QString pdfFolder() const;

    QProcess cupsd;
    QString reason;
};
