#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// The one door through which the program talks to the person at the desk:
// message boxes, file dialogs, the desktop's file handler, printing and ending
// the process. The program installs QtInteraction; tests install a scripted
// one that records what the user would have seen and answers from a queue.
class Interaction
{
public:
    enum class BoxKind { Information, Warning, Critical, Question };

    virtual ~Interaction();

    virtual QMessageBox::StandardButton messageBox(BoxKind kind, QWidget *parent,
                                                   const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption,
                                 const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption,
                                 const QString &dir, const QString &filter) = 0;
    virtual bool openUrl(const QUrl &url) = 0;
    // Prints without a dialog on a printer set up by the caller; paint draws the
    // pages. False, with nothing painted, when the printer cannot take the job;
    // false after painting when the print system does not hold the job.
    virtual bool print(QPrinter &printer, const std::function<void(QPrinter &)> &paint) = 0;
    // Runs a print preview; the dialog's paintRequested handler draws the pages.
    virtual int printPreview(QPrintPreviewDialog &dialog) = 0;
    // Ends the process with the given status. The program's implementation never
    // returns; callers still leave their state sound for a scripted one that does.
    virtual void exitProcess(int status) = 0;
    // Tells the person at the desk that a step of some seconds is under way
    // before any window is up, until endBusy: a short notice and a wait cursor.
    virtual void beginBusy(const QString &text) = 0;
    virtual void endBusy() = 0;

    static Interaction *instance();
    // Installs a replacement and returns the previous one; nullptr restores the default.
    static Interaction *install(Interaction *replacement);

    // The standard boxes, all through instance()
    static void information(QWidget *parent, const QString &title, const QString &text);
    static void warning(QWidget *parent, const QString &title, const QString &text);
    static void critical(QWidget *parent, const QString &title, const QString &text);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title,
                                                const QString &text);
};
