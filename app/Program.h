#pragma once

// Qt's own texts (the buttons of the message boxes, the file dialogs) in
// Chinese, like the rest of the program. Returns whether Qt's translation was
// found; without it they stay English.
bool installQtTranslations();

// Dates and day names as Qt's Chinese locale writes them, whatever the
// system's language: the date edits and the status bar's date. Run before
// any window is built.
void installChineseLocale();

// Both of the above: the program's language, whatever the system's.
void installChinese();

// The program's start once the application object exists: open the database,
// build the main window (which runs the login) and run the event loop.
// Returns the process's exit status.
int runProgram();
