#include "support/StatementTrace.h"

#include "support/SqliteHandle.h"

#include <sqlite3.h>

StatementTrace::StatementTrace()
    : handle(sqliteHandle())
{
    if (handle)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &StatementTrace::record, this);
}

StatementTrace::~StatementTrace()
{
    if (handle)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

QStringList StatementTrace::statements() const
{
    return recorded;
}

QStringList StatementTrace::texts() const
{
    return written;
}

QStringList StatementTrace::take()
{
    QStringList taken;
    taken.swap(recorded);
    written.clear();
    return taken;
}

int StatementTrace::record(unsigned, void *trace, void *statement, void *)
{
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    auto *self = static_cast<StatementTrace *>(trace);
    char *expanded = sqlite3_expanded_sql(prepared);
    self->recorded << QString::fromUtf8(expanded);
    sqlite3_free(expanded);
    self->written << QString::fromUtf8(sqlite3_sql(prepared));
    return 0;
}
