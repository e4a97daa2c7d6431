#pragma once

#include "interaction/Interaction.h"

// Answers every box without a person at the desk, so a benchmark drives the
// real windows unattended. Each box is printed, so an unexpected one shows.
class SilentInteraction final : public Interaction
{
public:
    // the answer to the next questions; Yes until changed
    void setAnswer(QMessageBox::StandardButton answer);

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

private:
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};
