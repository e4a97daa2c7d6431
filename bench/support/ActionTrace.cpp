#include "ActionTrace.h"

#include "support/SqliteHandle.h"

#include <sqlite3.h>

ActionTrace::ActionTrace()
    : handle(sqliteHandle())
{
    if (handle)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &ActionTrace::record, this);
}

ActionTrace::~ActionTrace()
{
    if (handle)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

QList<ActionTrace::Run> ActionTrace::runs() const
{
    return recorded;
}

int ActionTrace::record(unsigned kind, void *trace, void *statement, void *)
{
    auto *self = static_cast<ActionTrace *>(trace);
    if (kind == SQLITE_TRACE_ROW) {
        // a list model may read on in a result after other statements ran
        const auto run = self->latestRun.constFind(statement);
        if (run != self->latestRun.constEnd())
            ++self->recorded[*run].rows;
        return 0;
    }
    self->latestRun.insert(statement, self->recorded.size());
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    self->recorded.append({QString::fromUtf8(expanded), 0});
    sqlite3_free(expanded);
    return 0;
}
