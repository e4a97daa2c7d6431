/*
 * Passes on the handle that DbHelper's instance holds, keeping nothing itself.
 */
#include "support/SqliteHandle.h"

#include "db/DbHelper.h"

sqlite3 *sqliteHandle()
{
    return DbHelper::instance()->sqliteHandle();
}
