#pragma once

#include "app/Interaction.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

// What every benchmark needs: unattended boxes, a clock and one way to print
// a figure beside the same SQL run alone.
namespace BenchRun {

// answers every box with Yes and prints it, so the window code runs unattended
class SilentInteraction final : public Interaction
{
public:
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
};

// A benchmark's run after the QApplication exists: the silent boxes and a
// new "MyDb.db" in a temporary folder as the working folder, both undone at
// the end.
class Session
{
public:
    Session();
    ~Session();

    bool opened() const;
    QString filePath(const QString &name) const;

private:
    SilentInteraction silent;
    QTemporaryDir folder;
    bool open = false;
};

double millis(const std::function<void()> &work);
void report(const char *operation, double window, double sqlAlone);
void reportSqlOnly(const char *operation, double sqlAlone);
// runs a statement on the default connection and says when it fails
void exec(const QString &sql);

}
