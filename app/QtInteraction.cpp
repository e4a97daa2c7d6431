/*
 * Carries out the program's dealings with the user and the system through Qt's dialogs, the
 * desktop's URL handler and the C library. The message boxes, file choosers and print preview
 * block until the user is done with them.
 */
#include "app/QtInteraction.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cstdlib>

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
        // Question leaves the switch for the return below it, so the function returns a box's
        // answer on every path.
        break;
    }
    return QMessageBox::question(parent, title, text, buttons);
}

QString QtInteraction::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    // A cancelled chooser gives an empty string, which callers take as the sign to stop.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtInteraction::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

bool QtInteraction::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtInteraction::print(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    // An invalid printer is refused before paint runs; true says that paint was called.
    if (!printer.isValid())
        return false;
    paint(printer);
    return true;
}

int QtInteraction::printPreview(QPrintPreviewDialog &dialog)
{
    return dialog.exec();
}

void QtInteraction::exitProcess(int status)
{
    // Does not return. Static objects are destroyed, but the stack is not unwound, so locals such
    // as runProgram()'s window are not.
    std::exit(status);
}
