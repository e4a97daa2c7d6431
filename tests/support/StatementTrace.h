#pragma once

#include <QStringList>

struct sqlite3;

// Records every statement that runs on the default connection while it lives,
// as SQLite starts it, with its bound values written in.
class StatementTrace
{
public:
    StatementTrace();
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    QStringList statements() const;
    // the same statements as written, with their placeholders: one text for
    // every run of a prepared statement
    QStringList texts() const;
    // the statements recorded so far, and none kept
    QStringList take();

private:
    static int record(unsigned kind, void *trace, void *statement, void *);

    sqlite3 *handle;
    QStringList recorded;
    QStringList written;
};
