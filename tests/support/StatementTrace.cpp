/*
 * Collects the SQL that runs on the default connection while the object lives, through SQLite's
 * trace callback. The object passes itself as the callback's context, and record() appends what
 * text() returns. Without an SQLite handle the list stays empty.
 */
#include "support/StatementTrace.h"

#include "support/SqliteHandle.h"

#include <sqlite3.h>

StatementTrace::StatementTrace(Record what)
    : handle(sqliteHandle())
    , recording(what)
{
    // A connection has a single trace callback, so a second tracer would replace this one.
    if (handle)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &StatementTrace::record, this);
}

StatementTrace::~StatementTrace()
{
    // The connection must still be open at this point.
    if (handle)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

QStringList StatementTrace::statements() const
{
    return recorded;
}

QStringList StatementTrace::take()
{
    QStringList taken;
    taken.swap(recorded);
    return taken;
}

int StatementTrace::record(unsigned, void *trace, void *statement, void *)
{
    auto *self = static_cast<StatementTrace *>(trace);
    self->recorded << self->text(statement);
    return 0;
}

QString StatementTrace::text(void *statement)
{
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    if (recording == Record::AsWritten) {
        const char *written = sqlite3_sql(prepared);
        // A repeated statement shares the last string instead of being converted again; after
        // take() there is none to share.
        if (recorded.isEmpty() || lastWritten != written) {
            lastWritten = written;
            return QString::fromUtf8(written);
        }
        return recorded.last();
    }
    char *expanded = sqlite3_expanded_sql(prepared);
    const QString withValues = QString::fromUtf8(expanded);
    // SQLite allocated this text for the caller, and fromUtf8() has already copied it.
    sqlite3_free(expanded);
    return withValues;
}
