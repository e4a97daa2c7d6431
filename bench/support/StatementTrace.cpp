/*
 * Registers a callback with SQLite that adds up statement starts by text. start() clears the
 * earlier counts; stop() keeps them, so they can be read afterwards.
 */
#include "StatementTrace.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {
sqlite3 *defaultHandle()
{
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    // Another driver's handle gives null; start() then registers nothing and the counts stay 0.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
}

StatementTrace::StatementTrace() = default;

StatementTrace::~StatementTrace()
{
    // SQLite holds a pointer to this object, so the callback must go before the object does.
    stop();
}

void StatementTrace::start()
{
    texts.clear();
    total = 0;
    handle = defaultHandle();
    if (handle)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &StatementTrace::onStatement, this);
}

void StatementTrace::stop()
{
    if (handle)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    handle = nullptr;
}

int StatementTrace::count() const
{
    return total;
}

QList<QPair<QByteArray, int>> StatementTrace::runs() const
{
    return texts;
}

int StatementTrace::onStatement(unsigned, void *context, void *, void *sql)
{
    auto *trace = static_cast<StatementTrace *>(context);
    const QByteArray text(static_cast<const char *>(sql));
    ++trace->total;
    // The texts carry placeholders, not bound values, so runs with different values share one
    // entry.
    for (QPair<QByteArray, int> &seen : trace->texts) {
        if (seen.first == text) {
            ++seen.second;
            return 0;
        }
    }
    trace->texts.append({text, 1});
    return 0;
}
