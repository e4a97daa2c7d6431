#pragma once

#include "interaction/Interaction.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// What a message box would have shown.
struct RecordedBox
{
    Interaction::BoxKind kind;
    QWidget *parent;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// What a file dialog would have asked.
struct RecordedFileDialog
{
    bool save;
    QWidget *parent;
    QString caption;
    QString dir;
    QString filter;
};

// What was printed without a dialog or shown in a print preview.
struct RecordedPrint
{
    QString printerName;
    QString windowTitle;     // the preview's title, empty for direct printing
    QSize dialogSize;        // the preview's size
    bool fixedSize = false;  // the preview cannot be resized
    QWidget *parent = nullptr;   // the preview's parent
    int resolution = 0;      // the preview printer's dots per inch
    QString pdfFile;         // where the scripted printer wrote the pages
};

// Installed for the lifetime of a test: records every box, file dialog,
// opened URL, print and exit request, and answers from queues. A box that
// offers a choice (a question) with no answer queued fails the test at once,
// and is answered No so that the program goes on. It also starts ModalWatch.
class ScriptedInteraction final : public Interaction
{
public:
    ScriptedInteraction();
    ~ScriptedInteraction() override;

    QMessageBox::StandardButton messageBox(BoxKind kind, QWidget *parent, const QString &title,
                                           const QString &text,
                                           QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    bool openUrl(const QUrl &url) override;
    bool print(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;
    int printPreview(QPrintPreviewDialog &dialog) override;
    void exitProcess(int status) override;
    void beginBusy(const QString &text) override;
    void endBusy() override;

    // queue the answers
    void answer(QMessageBox::StandardButton button);
    void answerFile(const QString &fileName);

    // the titles and texts of the boxes, for short comparisons
    QStringList boxTexts() const;
    QStringList boxTitles() const;
    // fails the test unless exactly this one box was shown; a text ending in
    // "：：" (a failed statement's warning) is matched by its start
    void expectOnlyBox(BoxKind kind, QWidget *parent, const QString &title,
                       const QString &text) const;
    void clear();

    QList<RecordedBox> boxes;
    QList<RecordedFileDialog> fileDialogs;
    QList<QUrl> openedUrls;
    QList<RecordedPrint> prints;
    QList<int> exitRequests;
    // the busy notices shown, and whether one is up now
    QStringList busyNotices;
    bool busy = false;
    // runs as each box is shown, to look at the program's state at that moment
    std::function<void(const RecordedBox &)> onBox;
    bool openUrlResult = true;
    bool printerAvailable = true;
private:
    // a folder of this interaction's own, so that test programs running side
    // by side never print onto each other's files
    QTemporaryDir ownPrintFolder;

public:
    QString printFolder;   // where scripted prints go; a temporary folder by default

private:
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> fileNames;
    Interaction *previous;
};
