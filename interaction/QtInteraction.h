/*
 * Puts the program's questions, file dialogs and busy notice on screen through Qt, and checks a
 * native print job against its print queue.
 */
#pragma once

#include "interaction/Interaction.h"

// The program's own interaction: Qt's standard boxes and dialogs.
class QtInteraction final : public Interaction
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
    // False when the printer is invalid, the queue takes no jobs, or a described queue shows no
    // newer job after painting.
    bool print(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;
    int printPreview(QPrintPreviewDialog &dialog) override;
    [[noreturn]] void exitProcess(int status) override;
    void beginBusy(const QString &text) override;
    void endBusy() override;

private:
    // Owned here from beginBusy until endBusy deletes it, null otherwise.
    QWidget *busyNotice = nullptr;
};
