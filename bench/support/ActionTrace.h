#pragma once

#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;

// Records every statement that runs on the program's connection while it
// lives, with its bound values written in and the rows the program stepped
// through, so that the same work can be done again on a raw connection.
class ActionTrace
{
public:
    struct Run
    {
        QString sql;   // as sqlite3_expanded_sql gives it
        int rows = 0;  // the rows the program read of it
    };

    ActionTrace();
    ~ActionTrace();
    ActionTrace(const ActionTrace &) = delete;
    ActionTrace &operator=(const ActionTrace &) = delete;

    QList<Run> runs() const;

private:
    static int record(unsigned kind, void *trace, void *statement, void *);

    sqlite3 *handle;
    QList<Run> recorded;
    // each statement's latest run, which its rows belong to
    QHash<void *, int> latestRun;
};
