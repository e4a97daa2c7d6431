/*
 * Sends each standard box to the implementation current at the moment of the call, or to a
 * built-in one while none is installed.
 */
#include "interaction/Interaction.h"

#include "interaction/QtInteraction.h"

namespace {
// Not owned: nothing here deletes it, so the object must stay alive for as long as it is
// installed.
Interaction *installed = nullptr;

Interaction *defaultInteraction()
{
    // Built on the first call that finds nothing installed, not at program start.
    static QtInteraction qtInteraction;
    return &qtInteraction;
}
}

Interaction::~Interaction() = default;

Interaction *Interaction::instance()
{
    return installed ? installed : defaultInteraction();
}

Interaction *Interaction::install(Interaction *replacement)
{
    // Null when the default was in force, so handing the result back to install restores either
    // case.
    Interaction *previous = installed;
    installed = replacement;
    return previous;
}

void Interaction::information(QWidget *parent, const QString &title, const QString &text)
{
    instance()->messageBox(BoxKind::Information, parent, title, text, QMessageBox::Ok);
}

void Interaction::warning(QWidget *parent, const QString &title, const QString &text)
{
    instance()->messageBox(BoxKind::Warning, parent, title, text, QMessageBox::Ok);
}

void Interaction::critical(QWidget *parent, const QString &title, const QString &text)
{
    instance()->messageBox(BoxKind::Critical, parent, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton Interaction::question(QWidget *parent, const QString &title,
                                                  const QString &text)
{
    // The one box whose answer reaches the caller; the other three offer only Ok and drop the
    // result.
    return instance()->messageBox(BoxKind::Question, parent, title, text,
                                  QMessageBox::Yes | QMessageBox::No);
}
