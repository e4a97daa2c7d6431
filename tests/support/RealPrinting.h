#pragma once

#include "interaction/Interaction.h"
#include "interaction/QtInteraction.h"

class ScriptedInteraction;

// Installed over a scripted interaction for a test that prints for real:
// boxes and file dialogs still go to the scripted one, printing goes to the
// system's print service (a private one, see PrivateCups).
class RealPrinting final : public Interaction
{
public:
    explicit RealPrinting(ScriptedInteraction &scripted);
    ~RealPrinting() override;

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

    // runs once the print service has been asked, before the pages are painted
    std::function<void()> beforePainting;

private:
    ScriptedInteraction &scripted;
    QtInteraction system;
    Interaction *previous;
};
