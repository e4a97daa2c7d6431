#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Builds large tables fast: each fill is one INSERT ... SELECT over a
// recursive series of integers i, in one transaction.
namespace BenchData {

// the shop every document and report benchmark runs on
const int goodsRows = 1000000;
const int suppliers = 10000;
const int customers = 10000;
const int operators = 10;
const int salesOrders = 1000000;      // two lines each
const int receipts = 500000;          // two lines each
const int purchaseReturns = 500000;   // two lines each
const int customerReturns = 500000;   // two lines each

// runs a statement on the default connection and says when it fails
bool exec(const QString &sql, const QList<QVariant> &values = {});
// inserts one row per i from first to last; insertSelect reads i from n.
// Prints what was filled and how long it took.
void series(const char *what, int first, int last, const QString &insertSelect);

// i % 100 in stock, a minimum of 10: the goods whose id ends in 50 have 50
void fillGoods(int first, int last);
// the whole shop into the open database
void fillShop();
// what fillShop writes, for telling an old build from a new one
QByteArray shopRecipe();

}
