#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

struct sqlite3;

// Counts the statements that run on the program's default connection while
// the trace is on: every start of a statement counts, a prepared statement
// run again counts again.
class StatementTrace
{
public:
    StatementTrace();
    ~StatementTrace();

    void start();
    void stop();

    int count() const;
    // each statement text with its runs, in the order of their first run
    QList<QPair<QByteArray, int>> runs() const;

private:
    static int onStatement(unsigned type, void *context, void *statement, void *sql);

    sqlite3 *handle = nullptr;
    QList<QPair<QByteArray, int>> texts;
    int total = 0;
};
