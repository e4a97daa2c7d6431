#pragma once

#include <QByteArray>
#include <QStringList>

struct sqlite3;

// Records every statement that runs on the default connection while it lives,
// as SQLite starts it.
class StatementTrace
{
public:
    enum class Record {
        WithValues,  // each run with its bound values written in
        AsWritten    // the text as prepared, placeholders and all: next to no
                     // cost a run, for timing many runs
    };

    explicit StatementTrace(Record what = Record::WithValues);
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    QStringList statements() const;
    // the statements recorded so far, and none kept
    QStringList take();

private:
    static int record(unsigned kind, void *trace, void *statement, void *);
    QString text(void *statement);

    sqlite3 *handle;
    const Record recording;
    QStringList recorded;
    // the last text as written, for sharing its string with the next run of it
    QByteArray lastWritten;
};
