#include "patterns/ReadOnlyTabPass.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>

ReadOnlyTabPass::ReadOnlyTabPass(QDateTimeEdit *edit)
    : QObject(edit)
{
}

void ReadOnlyTabPass::install(QDateTimeEdit *edit)
{
    if (edit->isReadOnly())
        edit->installEventFilter(new ReadOnlyTabPass(edit));
}

// The key goes to the edit's parent instead: a plain widget's Tab moves the
// focus on from the focus widget, through the window's own focus chain.
bool ReadOnlyTabPass::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    auto *edit = static_cast<QWidget *>(watched);
    if (!edit->parentWidget())
        return false;
    QKeyEvent passed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(edit->parentWidget(), &passed);
    return true;
}
