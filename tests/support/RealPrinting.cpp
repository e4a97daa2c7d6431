/*
 * Puts itself in front of a scripted interaction and hands every call on to it except print(),
 * which goes to the Qt implementation. Direct prints therefore never show up in the scripted
 * record, while previews still do. The scripted object is held by reference and has to outlive
 * this one.
 */
#include "support/RealPrinting.h"

#include "support/ScriptedInteraction.h"

// Installing happens in the last member's initializer, when the members that the calls rely on are
// already built. The destructor puts the former interaction back, so nested ones must end in
// reverse order.
RealPrinting::RealPrinting(ScriptedInteraction &scripted)
    : scripted(scripted)
    , previous(Interaction::install(this))
{
}

RealPrinting::~RealPrinting()
{
    Interaction::install(previous);
}

QMessageBox::StandardButton RealPrinting::messageBox(BoxKind kind, QWidget *parent,
                                                     const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    return scripted.messageBox(kind, parent, title, text, buttons);
}

QString RealPrinting::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
{
    return scripted.openFileName(parent, caption, dir, filter);
}

QString RealPrinting::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
{
    return scripted.saveFileName(parent, caption, dir, filter);
}

bool RealPrinting::openUrl(const QUrl &url)
{
    return scripted.openUrl(url);
}

bool RealPrinting::print(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    return system.print(printer, [&](QPrinter &device) {
        if (beforePainting)
            beforePainting();
        paint(device);
    });
}

int RealPrinting::printPreview(QPrintPreviewDialog &dialog)
{
    return scripted.printPreview(dialog);
}

void RealPrinting::exitProcess(int status)
{
    scripted.exitProcess(status);
}

void RealPrinting::beginBusy(const QString &text)
{
    scripted.beginBusy(text);
}

void RealPrinting::endBusy()
{
    scripted.endBusy();
}
