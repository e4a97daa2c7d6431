#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Reading back and tampering with document rows, for the dialogs that edit
// one saved document.
namespace DocumentRows {
// runs a statement with the values bound in order; fails the test if it fails
void exec(const QString &sql, const QList<QVariant> &values = {});
// every column of the row by id, by name; empty when there is none
QVariantMap row(const QString &table, int id);
// the same without the named columns, for "nothing else changed"
QVariantMap rowWithout(const QString &table, int id, const QStringList &columns);
// makes every later UPDATE of the table fail with this message
void refuseUpdates(const QString &table, const QString &message);
// a money value with every digit a double holds, so 0.30000000000000004 is not 0.3
QString exact(const QVariant &value);
}
