#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Builds large tables fast: each fill is one INSERT ... SELECT over a
// recursive series of integers i, in one transaction. Reads results as a
// window would, for the same SQL timed alone.
namespace BenchData {

// every row of a result
const int everyRow = -1;
// What the list model reads of a statement before its view is scrolled: with
// a count of its own two blocks and the row that tells whether the list goes
// on, without one sixteen blocks and that row.
const int countedListRows = 2 * 256 + 1;
const int uncountedListRows = 16 * 256 + 1;

// runs a statement on the default connection and says when it fails
bool exec(const QString &sql, const QList<QVariant> &values = {});
// inserts one row per i from first to last; insertSelect reads i from n.
// Prints what was filled and how long it took.
void series(const char *what, int first, int last, const QString &insertSelect);

void fillGoods(int first, int last);
void fillStaff(int count);

// walks the result forward and reads each column of the given number of rows
void read(const QString &sql, const QList<QVariant> &values = {}, int rows = everyRow);

}
