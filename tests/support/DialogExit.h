#pragma once

#include <QStringList>

class QDialog;

// The ways a person leaves a dialog without saving: its exit button (object
// name "exit_Btn"), Esc, and the window's close button.
namespace DialogExit {
QStringList ways();
void leave(QDialog *dialog, const QString &way);
}
