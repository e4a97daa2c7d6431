#pragma once

struct sqlite3;

// The SQLite connection under the Qt driver's default connection, or null
// when the driver is not the SQLite one.
sqlite3 *sqliteHandle();
