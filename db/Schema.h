#pragma once

#include <QStringList>

// The statements that create the database's tables and indexes, in the order
// they run on every start. Each keeps existing tables as they are.
namespace Schema {
QStringList createStatements();
// The seed inserts; they fail silently once their unique keys are taken.
QString adminSeed();
QString categorySeed();
}
