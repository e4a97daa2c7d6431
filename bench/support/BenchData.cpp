/*
 * Fills tables and reads results back for the timings. series puts a recursive counter in front of
 * the caller's INSERT and runs it through exec inside one transaction, so a million rows cost a
 * single commit. The default connection must be open before either is called.
 */
#include "BenchData.h"

#include "db/DbHelper.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace {
// Binds first, then last: 1 and 3 yield 1, 2, 3.
const char *const seriesSql =
    "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
// i % 100 in stock and a minimum of 10: every ninth goods item or so is to restock
const char *const goodsSelect =
    "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
    "stock_num,min_stock,is_delete) "
    "SELECT '商品' || i, '规格', '个', 1 + i % 3, 'BC' || i, 1 + (i % 500) * 0.5, "
    "1.5 + (i % 500) * 0.75, i % 100, 10, 0 FROM n";
const char *const staffSelect =
    "INSERT INTO staff(staff_name,login_name,login_pwd,role) "
    "SELECT '员工' || i, 'user' || i, 'x', 'user' FROM n";
}

namespace BenchData {

bool exec(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    // A failure is printed and reported as false, so a run goes on.
    if (q.exec())
        return true;
    std::printf("failed: %s\n  %s\n", qPrintable(sql.left(120)), qPrintable(q.lastError().text()));
    return false;
}

void series(const char *what, int first, int last, const QString &insertSelect)
{
    // the series always holds its first number
    if (last < first)
        return;
    QElapsedTimer clock;
    clock.start();
    exec(QStringLiteral("BEGIN"));
    exec(QString::fromUtf8(seriesSql) + insertSelect, {first, last});
    exec(QStringLiteral("COMMIT"));
    std::printf("  %-28s %9d rows  %7lld ms\n", what, last - first + 1, clock.elapsed());
}

void fillGoods(int first, int last)
{
    series("goods", first, last, QString::fromUtf8(goodsSelect));
}

void fillStaff(int count)
{
    series("operators", 1, count, QString::fromUtf8(staffSelect));
}

void read(const QString &sql, const QList<QVariant> &values, int rows)
{
    QSqlQuery result = DbHelper::instance()->forwardQuery(sql, values);
    const int columns = result.record().count();
    // The row limit is tested before next(), so no row beyond it is fetched. Reading every value
    // makes SQLite's results reach Qt, as a window would need them.
    for (int row = 0; (rows == everyRow || row < rows) && result.next(); ++row) {
        for (int column = 0; column < columns; ++column)
            result.value(column);
    }
}

}
