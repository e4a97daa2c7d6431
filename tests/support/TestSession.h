#pragma once

#include <QString>

class MainWindow;

// Builds the main window and answers its login dialog, as an operator would.
namespace TestSession {
// The password the build seeds for "admin".
QString adminPassword();
// Returns the main window; the caller owns it. Logging in may fail, in which
// case the scripted interaction holds the exit request.
MainWindow *openMainWindow(const QString &loginName, const QString &password);
MainWindow *openAsAdmin();
// Adds an operator directly to the table (login name, password).
bool addOperator(const QString &loginName, const QString &password,
                 const QString &staffName = QString());
}
