/*
 * Runs a cupsd out of a temporary folder and drives it with the CUPS command line tools, each
 * pointed at the private socket. isolate() comes first and sets the environment, start() refuses
 * to run without it, then writes the configuration and waits for an answer, and the queue calls
 * need that running service. Names of files and socket all derive from one folder shared by the
 * whole process. Calls that fail leave their explanation in one string, which failure() returns,
 * and results are read back from the tools' output, the spool or the folder cups-pdf writes to.
 */
#include "support/PrivateCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <csignal>

#include <unistd.h>

namespace {
const QString cupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString cupsPdfConfig = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString cupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Made before QApplication and kept until the process ends.
QTemporaryDir &folder()
{
    // The socket lies in this folder too, and a Unix socket's path may hold only about a hundred
    // bytes, so the template has to stay short.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cups-XXXXXX"));
    return dir;
}

QString path(const QString &name)
{
    return QDir(folder().path()).filePath(name);
}

QString socketPath()
{
    return path(QStringLiteral("cups.sock"));
}

bool writeFile(const QString &name, const QString &text)
{
    // False only when the file cannot be opened; an existing file of that name is replaced.
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream(&file) << text;
    return true;
}

// The filters run as the service's own user, not as root: they must reach the spool.
void openForFilters(const QString &name)
{
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
}

QString filesConfig()
{
    const QString root = folder().path();
    return QStringLiteral("ServerRoot %1/root\n"
                          "RequestRoot %1/spool\n"
                          "TempDir %1/spool/tmp\n"
                          "CacheDir %1/cache\n"
                          "StateDir %1/state\n"
                          "AccessLog %1/log/access_log\n"
                          "ErrorLog %1/log/error_log\n"
                          "PageLog %1/log/page_log\n"
                          // queues that only need to be there write to /dev/null
                          "FileDevice Yes\n")
        .arg(root);
}

// A socket only, no network, no sharing, nobody asked for a password.
QString serverConfig()
{
    return QStringLiteral("Listen %1\n"
                          "LogLevel info\n"
                          "Browsing No\n"
                          "BrowseLocalProtocols none\n"
                          "DefaultAuthType None\n"
                          "WebInterface No\n"
                          // a test reads what a queue was sent
                          "PreserveJobFiles Yes\n"
                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                          "  </Limit>\n</Policy>\n")
        .arg(socketPath());
}

// Blocks for up to 30 s and returns what the tool wrote on both channels, so an error text comes
// back the same way as an answer and only ok tells them apart. A tool that cannot be started,
// still runs at the limit, crashes or exits with a status other than 0 leaves ok false.
QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // the tools' own messages in English, as they are read below
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAll());
}
}

void PrivateCups::isolate()
{
    // QTemporaryDir gives its folder to the owner alone; without this the service's user could not
    // pass through it to the spool, whatever the permissions further down.
    openForFilters(folder().path());
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));
}

PrivateCups::~PrivateCups()
{
    stop();
}

void PrivateCups::stop()
{
    // Nothing to end before start() or after an earlier stop(), so the destructor may follow an
    // explicit call.
    if (!running())
        return;
    // a stopped process takes the request to end only once it goes on
    ::kill(pid_t(cupsd.processId()), SIGCONT);
    // A request first, so that cupsd can end in order; only after 10 s is it killed. The last wait
    // collects the ended process in either case.
    cupsd.terminate();
    if (!cupsd.waitForFinished(10000))
        cupsd.kill();
    cupsd.waitForFinished(5000);
}

bool PrivateCups::running()
{
    // an ended cupsd is noticed here, not only once events are processed
    return cupsd.state() != QProcess::NotRunning && !cupsd.waitForFinished(0);
}

qint64 PrivateCups::processId() const
{
    return cupsd.processId();
}

bool PrivateCups::start()
{
    // Without isolate() the program under test would look for its printers at another service than
    // the one started here.
    if (qgetenv("CUPS_SERVER") != QFile::encodeName(socketPath())) {
        reason = QStringLiteral("CUPS_SERVER does not point at the private service");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"}).isEmpty()
        || !QFileInfo::exists(cupsPdfBackend) || !QFileInfo::exists(cupsPdfPpd)) {
        reason = QStringLiteral("cupsd or the cups-pdf backend is not installed");
        return false;
    }
    // Each level is named, parents first, because mkpath() would create a missing parent without
    // opening it to the filters.
    for (const char *name : {"root", "root/ppd", "spool", "spool/tmp", "cache", "state", "log"}) {
        QDir().mkpath(path(QLatin1String(name)));
        openForFilters(path(QLatin1String(name)));
    }
    if (!writeFile(QStringLiteral("cups-files.conf"), filesConfig())
        || !writeFile(QStringLiteral("cupsd.conf"), serverConfig())) {
        reason = QStringLiteral("cannot write the configuration");
        return false;
    }
    cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the QProcess keeps hold of the service itself:
    // processId(), stop() and running() would otherwise concern a parent that has already gone.
    cupsd.start(QStringLiteral("cupsd"), {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
    if (!cupsd.waitForStarted(10000)) {
        reason = QStringLiteral("cupsd does not start: ") + cupsd.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Asks about every 100 ms for up to 15 s, and gives up early once cupsd has ended, for
    // instance over a configuration it refuses.
    while (clock.elapsed() < 15000) {
        // lpstat -r succeeds also while nothing listens yet: it is the answer that tells
        bool ok = false;
        const QString answer = run(QStringLiteral("lpstat"), {"-h", socketPath(), "-r"}, &ok);
        if (ok && answer.trimmed() == QLatin1String("scheduler is running"))
            return true;
        if (cupsd.state() == QProcess::NotRunning)
            break;
        QTest::qWait(100);
    }
    // At the time limit cupsd may still be running; stop() or the destructor ends it.
    reason = QStringLiteral("cupsd does not answer: ") + QString::fromLocal8Bit(cupsd.readAll())
             + logTail();
    return false;
}

QString PrivateCups::failure() const
{
    // The latest failure: a call that succeeds does not clear it, so it means something only right
    // after a call that failed.
    return reason;
}

bool PrivateCups::admin(const QStringList &arguments)
{
    bool ok = false;
    // The server comes before the caller's arguments, as lpadmin works through its options in
    // order and must know where to connect before it meets -p or -x.
    const QString output = run(QStringLiteral("lpadmin"), QStringList{"-h", socketPath()} + arguments, &ok);
    if (!ok)
        reason = QStringLiteral("lpadmin %1: %2").arg(arguments.join(' '), output);
    return ok;
}

bool PrivateCups::addQueue(const QString &name)
{
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before -p it
    // would ask for an encrypted connection.
    return admin({"-p", name, "-E", "-v", "file:///dev/null", "-P", cupsPdfPpd});
}

bool PrivateCups::addPdfQueue(const QString &name)
{
    // cupsd runs a backend that only root may execute (cups-pdf) only when it is root itself
    if (geteuid() != 0) {
        reason = QStringLiteral("the cups-pdf backend runs only under a cupsd started as root");
        return false;
    }
    return admin({"-p", name, "-E", "-v", "cups-pdf:/", "-P", cupsPdfPpd});
}

bool PrivateCups::removeQueue(const QString &name)
{
    return admin({"-x", name});
}

bool PrivateCups::rejectJobs(const QString &name)
{
    bool ok = false;
    const QString output = run(QStringLiteral("cupsreject"), {"-h", socketPath(), name}, &ok);
    if (!ok)
        reason = QStringLiteral("cupsreject %1: %2").arg(name, output);
    return ok;
}

bool PrivateCups::pauseQueue(const QString &name, const QString &why)
{
    bool ok = false;
    const QString output =
        run(QStringLiteral("cupsdisable"), {"-h", socketPath(), "-r", why, name}, &ok);
    if (!ok)
        reason = QStringLiteral("cupsdisable %1: %2").arg(name, output);
    return ok;
}

QStringList PrivateCups::jobs(const QString &name) const
{
    // "-W all" brings in the finished jobs, without which a queue that prints at once would seem
    // never to have had one. The success of lpstat is not passed on.
    const QString listed =
        run(QStringLiteral("lpstat"), {"-h", socketPath(), "-W", "all", "-o", name});
    return listed.split('\n', Qt::SkipEmptyParts);
}

// The service keeps each job's document as d<job id, 5 digits>-001 in its spool.
QString PrivateCups::jobDocument(const QString &name) const
{
    int last = 0;
    for (const QString &job : jobs(name)) {
        // "POS-58-3  root  1024  ..."
        const QString id = job.section(' ', 0, 0).section('-', -1);
        // The highest id wins, whatever order the lines come in. For "POS-58-3" the part after the
        // last hyphen is taken, so hyphens in the queue's name do no harm; a word that does not
        // end in a number counts as 0.
        last = qMax(last, id.toInt());
    }
    // Job ids start at 1, so 0 means that no job was found.
    if (last == 0)
        return QString();
    // Job 3 gives spool/d00003-001. Only the name is built here; whether the file exists is for
    // the caller to see.
    return path(QStringLiteral("spool/d%1-001").arg(last, 5, 10, QLatin1Char('0')));
}

// cups-pdf writes where its system-wide configuration says, by default into
// the PDF folder in the home of the job's owner: that is the test's user.
QString PrivateCups::pdfFolder() const
{
    QString out = QStringLiteral("${HOME}/PDF");
    QFile config(cupsPdfConfig);
    if (config.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Anchored at the start, so a line commented out with # does not count; with several Out
        // lines the last one holds.
        const QRegularExpression outLine(QStringLiteral("^\\s*Out\\s+(\\S.*)$"));
        while (!config.atEnd()) {
            const auto match = outLine.match(QString::fromLocal8Bit(config.readLine()).trimmed());
            if (match.hasMatch())
                out = match.captured(1).trimmed();
        }
    }
    // Replaced only after reading, so that the default and a configured folder are both resolved.
    out.replace(QStringLiteral("${HOME}"), QDir::homePath());
    out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(qgetenv("USER")));
    return out;
}

QString PrivateCups::waitForPdf(const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const QDir out(pdfFolder());
    while (clock.elapsed() < timeoutMs) {
        bool ok = false;
        // No queue is named, so the jobs of all queues must be gone: one held in a paused queue
        // keeps this waiting until the time runs out.
        const QString pending = run(QStringLiteral("lpstat"), {"-h", socketPath(), "-o"}, &ok);
        // The title is matched as the beginning of the file name, so titles in one test should not
        // begin with one another, nor match a file left in the folder by an earlier run.
        const QStringList files = out.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (ok && pending.trimmed().isEmpty() && !files.isEmpty()) {
            const QString file = out.filePath(files.first());
            // A file can be there before its content is; an empty or unreadable one is looked at
            // again in the next round.
            if (QFileInfo(file).size() > 0 && QFileInfo(file).isReadable())
                return file;
        }
        QTest::qWait(200);
    }
    reason = QStringLiteral("no PDF of job \"%1\" in %2 after %3 ms%4")
                 .arg(title, out.path())
                 .arg(timeoutMs)
                 .arg(logTail());
    return QString();
}

QString PrivateCups::logTail() const
{
    QFile log(path(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split('\n');
    // A newline at the end of the log yields an empty last piece: 25 lines split into 26 pieces,
    // of which mid(6) keeps 19 lines and the empty one. A shorter log is returned whole.
    return QStringLiteral("\n") + lines.mid(qMax(0, lines.size() - 20)).join('\n');
}
