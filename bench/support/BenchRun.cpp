/*
 * Runs window code unattended and times it. Session installs the silent answers, moves into its
 * temporary folder and opens the database there; its destructor closes the database before the
 * folder is removed. The timing functions only measure and print.
 */
#include "support/BenchRun.h"

#include "db/DbHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

namespace BenchRun {

QMessageBox::StandardButton SilentInteraction::messageBox(BoxKind, QWidget *, const QString &title,
                                                          const QString &text,
                                                          QMessageBox::StandardButtons)
{
    std::printf("    box: %s / %s\n", qPrintable(title), qPrintable(text.left(60)));
    return QMessageBox::Yes;
}

QString SilentInteraction::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    // An empty name is what a cancelled file dialog returns.
    return QString();
}

QString SilentInteraction::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return QString();
}

bool SilentInteraction::openUrl(const QUrl &)
{
    return false;
}

bool SilentInteraction::print(QPrinter &, const std::function<void(QPrinter &)> &)
{
    return false;
}

int SilentInteraction::printPreview(QPrintPreviewDialog &)
{
    return 0;
}

void SilentInteraction::exitProcess(int)
{
}

Session::Session()
{
    Interaction::install(&silent);
    // Must precede openDatabase, which creates its file in the working folder.
    QDir::setCurrent(folder.path());
    open = DbHelper::instance()->openDatabase();
}

Session::~Session()
{
    DbHelper::instance()->closeDatabase();
    // Uninstalled here because silent is destroyed right after this body, and the installed
    // pointer would dangle.
    Interaction::install(nullptr);
}

bool Session::opened() const
{
    return open;
}

QString Session::filePath(const QString &name) const
{
    return folder.filePath(name);
}

double millis(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Nanoseconds divided by 1e6 keep the fraction of a millisecond, which elapsed() would cut
    // off.
    return clock.nsecsElapsed() / 1e6;
}

void report(const char *operation, double window, double sqlAlone)
{
    std::printf("%-40s window %9.1f ms   SQL alone %9.1f ms\n", operation, window, sqlAlone);
}

void reportSqlOnly(const char *operation, double sqlAlone)
{
    std::printf("%-40s                     SQL alone %9.1f ms\n", operation, sqlAlone);
}

void exec(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql))
        std::printf("failed: %s\n", qPrintable(sql.left(80)));
}

}
