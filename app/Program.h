#pragma once

// The program's start once the application object exists: open the database,
// build the main window (which runs the login) and run the event loop.
// Returns the process's exit status.
int runProgram();
