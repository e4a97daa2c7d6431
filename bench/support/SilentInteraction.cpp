/*
 * Stands in for the user: a question gets the set answer, any other box Ok, and the file, link and
 * print calls return at once without showing or doing anything.
 */
#include "SilentInteraction.h"

#include <cstdio>

void SilentInteraction::setAnswer(QMessageBox::StandardButton nextAnswer)
{
    answer = nextAnswer;
}

QMessageBox::StandardButton SilentInteraction::messageBox(BoxKind kind, QWidget *,
                                                          const QString &title,
                                                          const QString &text,
                                                          QMessageBox::StandardButtons)
{
    const bool asks = kind == BoxKind::Question;
    // An answer other than Yes is printed as No, whatever button it is.
    std::printf("    box: %s / %s%s\n", qPrintable(title), qPrintable(text.left(60)),
                asks ? (answer == QMessageBox::Yes ? " -> Yes" : " -> No") : "");
    return asks ? answer : QMessageBox::Ok;
}

QString SilentInteraction::openFileName(QWidget *, const QString &, const QString &,
                                        const QString &)
{
    return QString();
}

QString SilentInteraction::saveFileName(QWidget *, const QString &, const QString &,
                                        const QString &)
{
    return QString();
}

bool SilentInteraction::openUrl(const QUrl &)
{
    return false;
}

bool SilentInteraction::print(QPrinter &, const std::function<void(QPrinter &)> &)
{
    // The paint callback is not called, so no page is drawn.
    return false;
}

int SilentInteraction::printPreview(QPrintPreviewDialog &)
{
    return 0;
}

// Returns to the caller, so the code after the call still runs and the benchmark goes on.
void SilentInteraction::exitProcess(int)
{
}

void SilentInteraction::beginBusy(const QString &)
{
}

void SilentInteraction::endBusy()
{
}
