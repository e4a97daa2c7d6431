#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Builds large tables fast: each fill is one INSERT ... SELECT over a
// recursive series of integers i, in one transaction.
namespace BenchData {

bool exec(const QString &sql, const QList<QVariant> &values = {});
// inserts one row per i from first to last; insertSelect reads i from n.
// Prints what was filled and how long it took.
void series(const char *what, int first, int last, const QString &insertSelect);

void fillGoods(int first, int last);
void fillStaff(int count);
int scalar(const QString &sql, const QList<QVariant> &values = {});

}
