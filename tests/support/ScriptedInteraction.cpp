/*
 * Stands in for the user and the printer: each call is recorded first or last in a public list and
 * answered from a queue, a flag or a fixed value, without any window opening. A test queues its
 * answers before the program asks, then compares the lists. Prints and previews are painted for
 * real, but into PDF files in printFolder, so their pages can be examined afterwards. The
 * constructor installs the object and the destructor restores the one before it, so several must
 * end in reverse order.
 */
#include "support/ScriptedInteraction.h"

#include "support/ModalWatch.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>

ScriptedInteraction::ScriptedInteraction()
    : printFolder(ownPrintFolder.path())
    , previous(Interaction::install(this))
{
    ModalWatch::start();
}

ScriptedInteraction::~ScriptedInteraction()
{
    Interaction::install(previous);
}

QMessageBox::StandardButton ScriptedInteraction::messageBox(BoxKind kind, QWidget *parent,
                                                            const QString &title,
                                                            const QString &text,
                                                            QMessageBox::StandardButtons buttons)
{
    boxes.append({kind, parent, title, text, buttons});
    // The box is already recorded and its answer not yet chosen, so the hook may still queue one.
    if (onBox)
        onBox(boxes.last());
    // The queue comes before the buttons: a queued answer goes to the very next box, even one that
    // offers just Ok. With Yes queued for a question, a notice shown earlier would take it and the
    // question would find nothing.
    if (!answers.isEmpty())
        return answers.dequeue();
    if (buttons == QMessageBox::Ok || buttons == QMessageBox::NoButton)
        return QMessageBox::Ok;
    const QString message =
        QStringLiteral("the box \"%1\" asks \"%2\" and the test queued no answer for it")
            .arg(title, text);
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    return QMessageBox::No;
}

QString ScriptedInteraction::openFileName(QWidget *parent, const QString &caption,
                                          const QString &dir, const QString &filter)
{
    fileDialogs.append({false, parent, caption, dir, filter});
    // An empty name is what a cancelled file dialog returns. Opening and saving draw on the same
    // queue, so names are queued in the order the dialogs come.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedInteraction::saveFileName(QWidget *parent, const QString &caption,
                                          const QString &dir, const QString &filter)
{
    fileDialogs.append({true, parent, caption, dir, filter});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool ScriptedInteraction::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return openUrlResult;
}

bool ScriptedInteraction::print(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    RecordedPrint record;
    // Read before the switch to PDF output below, which can change the name.
    record.printerName = printer.printerName();
    if (!printerAvailable) {
        // Recorded with an empty pdfFile, and paint is never called.
        prints.append(record);
        return false;
    }
    // The number counts every record, previews and failed prints included: after one failed print
    // the next file is print-2.pdf. It starts again at 1 after clear(), so earlier files are then
    // overwritten.
    record.pdfFile = QDir(printFolder).filePath(
        QStringLiteral("print-%1.pdf").arg(prints.size() + 1));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(record.pdfFile);
    paint(printer);
    prints.append(record);
    return true;
}

int ScriptedInteraction::printPreview(QPrintPreviewDialog &dialog)
{
    RecordedPrint record;
    record.windowTitle = dialog.windowTitle();
    record.dialogSize = dialog.size();
    record.fixedSize = dialog.minimumSize() == dialog.maximumSize();
    record.parent = dialog.parentWidget();
    record.pdfFile = QDir(printFolder).filePath(
        QStringLiteral("preview-%1.pdf").arg(prints.size() + 1));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(record.pdfFile);
    if (dialog.printer()) {
        // the pages are painted as on the preview's own printer
        printer.setResolution(dialog.printer()->resolution());
        printer.setPageLayout(dialog.printer()->pageLayout());
        record.printerName = dialog.printer()->printerName();
        record.resolution = dialog.printer()->resolution();
    }
    // The signal runs the program's painting code directly, as the dialog would when shown; the
    // dialog itself is never executed. The record is added once the pages are done.
    emit dialog.paintRequested(&printer);
    prints.append(record);
    return QDialog::Rejected;
}

void ScriptedInteraction::exitProcess(int status)
{
    exitRequests.append(status);
}

void ScriptedInteraction::beginBusy(const QString &text)
{
    busyNotices.append(text);
    busy = true;
}

void ScriptedInteraction::endBusy()
{
    busy = false;
}

void ScriptedInteraction::answer(QMessageBox::StandardButton button)
{
    answers.enqueue(button);
}

void ScriptedInteraction::answerFile(const QString &fileName)
{
    fileNames.enqueue(fileName);
}

QStringList ScriptedInteraction::boxTexts() const
{
    QStringList texts;
    for (const RecordedBox &box : boxes)
        texts << box.text;
    return texts;
}

QStringList ScriptedInteraction::boxTitles() const
{
    QStringList titles;
    for (const RecordedBox &box : boxes)
        titles << box.title;
    return titles;
}

void ScriptedInteraction::expectOnlyBox(BoxKind kind, QWidget *parent, const QString &title,
                                        const QString &text) const
{
    // A failed comparison leaves only this function, which keeps boxes[0] from being read in an
    // empty list; the calling test goes on.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(int(boxes[0].kind), int(kind));
    QCOMPARE(boxes[0].parent, parent);
    QCOMPARE(boxes[0].title, title);
    if (text.endsWith(QStringLiteral("：：")))
        QVERIFY2(boxes[0].text.startsWith(text), qPrintable(boxes[0].text));
    else
        QCOMPARE(boxes[0].text, text);
}

void ScriptedInteraction::clear()
{
    // Answers still queued are dropped as well, but onBox, busy, printFolder and the two result
    // flags keep their values.
    boxes.clear();
    fileDialogs.clear();
    openedUrls.clear();
    prints.clear();
    exitRequests.clear();
    busyNotices.clear();
    answers.clear();
    fileNames.clear();
}
