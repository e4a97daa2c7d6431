#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The statements that create the database's tables and indexes, in the order
// they run on every start. Each keeps existing tables and indexes as they are.
namespace Schema {
QStringList tableStatements();
// each index's name with its statement
QList<QPair<QString, QString>> indexStatements();
// The seed inserts; they fail silently once their unique keys are taken.
QString adminSeed();
QString categorySeed();
}
