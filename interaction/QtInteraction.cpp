#include "interaction/QtInteraction.h"

#include "interaction/PrintQueue.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <cstdlib>

namespace {
// "db" of "数据库文件(*.db *.sql)": the first extension the filter names
QString firstExtension(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)]+)"));
    return pattern.match(filter).captured(1);
}
}

QMessageBox::StandardButton QtInteraction::messageBox(BoxKind kind, QWidget *parent,
                                                      const QString &title, const QString &text,
                                                      QMessageBox::StandardButtons buttons)
{
    switch (kind) {
    case BoxKind::Information:
        return QMessageBox::information(parent, title, text, buttons);
    case BoxKind::Warning:
        return QMessageBox::warning(parent, title, text, buttons);
    case BoxKind::Critical:
        return QMessageBox::critical(parent, title, text, buttons);
    case BoxKind::Question:
        break;
    }
    return QMessageBox::question(parent, title, text, buttons);
}

QString QtInteraction::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtInteraction::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // a name typed without an extension gets the filter's, as the native
    // dialogs give it: the open dialogs show only files that have it
    dialog.setDefaultSuffix(firstExtension(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

bool QtInteraction::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtInteraction::print(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    if (!printer.isValid())
        return false;
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        paint(printer);
        return true;
    }
    const PrintQueue before = PrintQueue::ask(printer.printerName());
    if (!before.takesJobs())
        return false;
    paint(printer);
    // Qt reports the page sent also when the service went away while it was
    // painted: only a new job in the queue shows that the page arrived. A
    // queue the service did not describe is not looked for.
    return !before.describesQueue()
           || PrintQueue::ask(printer.printerName()).newestJob() > before.newestJob();
}

int QtInteraction::printPreview(QPrintPreviewDialog &dialog)
{
    return dialog.exec();
}

void QtInteraction::exitProcess(int status)
{
    std::exit(status);
}

void QtInteraction::beginBusy(const QString &text)
{
    auto *notice = new QLabel(text);
    notice->setWindowTitle(QStringLiteral("提示"));
    notice->setMargin(24);
    notice->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the step that follows holds the event loop: the notice is painted now
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    notice->repaint();
    busyNotice = notice;
}

void QtInteraction::endBusy()
{
    QApplication::restoreOverrideCursor();
    delete busyNotice;
    busyNotice = nullptr;
}
