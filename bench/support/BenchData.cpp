#include "BenchData.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {
const char *const seriesSql =
    "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
// every ninth goods item or so is to restock
const char *const goodsSelect =
    "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
    "stock_num,min_stock,is_delete) "
    "SELECT '商品' || i, '规格', '个', 1 + i % 3, 'BC' || i, 1 + (i % 500) * 0.5, "
    "1.5 + (i % 500) * 0.75, i % 100, 10, 0 FROM n";
const char *const staffSelect =
    "INSERT INTO staff(staff_name,login_name,login_pwd,role) "
    "SELECT '员工' || i, 'user' || i, 'x', 'user' FROM n";
const char *const supplierSelect =
    "INSERT INTO supplier(supplier_name,contact_person,phone) "
    "SELECT '供应商' || i, '联系人' || i, '139' || printf('%08d', i) FROM n";
const char *const customerSelect =
    "INSERT INTO customer(customer_name,contact_person,phone,level) "
    "SELECT '客户' || i, '联系人' || i, '138' || printf('%08d', i), '普通' FROM n";
// numbers as makeBillNo writes them; an order every ninety seconds from 2023;
// one order in a hundred has lost its customer
const char *const orderSelect =
    "INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
    "pay_status,order_status,order_time,remark) "
    "SELECT printf('XSD-%017d%02d', 20230101000000000 + i, i % 100), "
    "CASE WHEN i % 100 = 0 THEN 0 ELSE 1 + i % 10000 END, "
    "2 + i % 10, 100 + i % 900, (100 + i % 900) / 2.0, (100 + i % 900) / 2.0, "
    "CASE i % 3 WHEN 0 THEN '未收款' WHEN 1 THEN '已结清' ELSE '部分收款' END, "
    "CASE i % 3 WHEN 0 THEN '待出库' WHEN 1 THEN '已出库' ELSE '作废' END, "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 90) || ' seconds'), '' FROM n";
const char *const orderLineSelect =
    "INSERT INTO sale_detail(sale_id,goods_id,sale_num,sale_price,sub_total) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, 1 + i % 5, 1.5 + (i % 500) * 0.75, "
    "(1 + i % 5) * (1.5 + (i % 500) * 0.75) FROM n";
// a receipt every three minutes from 2023
const char *const receiptSelect =
    "INSERT INTO purchase_order(purchase_no,supplier_id,staff_id,total_money,yfje_money,"
    "wfqk_money,order_status,order_time,remark) "
    "SELECT printf('RKD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 10000, "
    "2 + i % 10, 100 + i % 900, (100 + i % 900) / 2.0, (100 + i % 900) / 2.0, "
    "CASE i % 3 WHEN 0 THEN '待入库' WHEN 1 THEN '已入库' ELSE '作废' END, "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds'), '' FROM n";
const char *const receiptLineSelect =
    "INSERT INTO purchase_detail(purchase_id,goods_id,buy_num,buy_price,sub_total) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, 1 + i % 9, 1 + (i % 500) * 0.5, "
    "(1 + i % 9) * (1 + (i % 500) * 0.5) FROM n";
const char *const purchaseReturnSelect =
    "INSERT INTO purchase_return(return_no,supplier_id,staff_id,return_date,total_amount,"
    "status,remark,create_time) "
    "SELECT printf('CGTHD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 10000, "
    "2 + i % 10, strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds'), "
    "50 + i % 500, CASE i % 3 WHEN 0 THEN '未退货' WHEN 1 THEN '已退货' ELSE '退货完成' END, '', "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds') FROM n";
const char *const purchaseReturnLineSelect =
    "INSERT INTO purchase_return_item(purchase_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, '商品' || (1 + (i * 7919) % 1000000), "
    "1 + i % 3, 1 + (i % 500) * 0.5, (1 + i % 3) * (1 + (i % 500) * 0.5) FROM n";
const char *const customerReturnSelect =
    "INSERT INTO customer_return(return_no,customer_id,return_date,total_amount,status,"
    "return_reason,remark,create_time) "
    "SELECT printf('KHTHD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 10000, "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds'), "
    "50 + i % 500, CASE i % 3 WHEN 0 THEN '待审核' WHEN 1 THEN '已确认' ELSE '已取消' END, "
    "'质量问题', '', strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds') "
    "FROM n";
const char *const customerReturnLineSelect =
    "INSERT INTO customer_return_item(customer_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) "
    "SELECT (i + 1) / 2, 1 + (i * 104729) % 1000000, '商品' || (1 + (i * 104729) % 1000000), "
    "1 + i % 3, 1.5 + (i % 500) * 0.7, (1 + i % 3) * (1.5 + (i % 500) * 0.7) FROM n";

struct Fill
{
    const char *what;
    int rows;
    const char *insertSelect;
};

QList<Fill> shopFills()
{
    using namespace BenchData;
    return {
        {"goods", goodsRows, goodsSelect},
        {"operators", operators, staffSelect},
        {"suppliers", suppliers, supplierSelect},
        {"customers", customers, customerSelect},
        {"sales orders", salesOrders, orderSelect},
        {"order lines", 2 * salesOrders, orderLineSelect},
        {"purchase receipts", receipts, receiptSelect},
        {"receipt lines", 2 * receipts, receiptLineSelect},
        {"purchase returns", purchaseReturns, purchaseReturnSelect},
        {"purchase return lines", 2 * purchaseReturns, purchaseReturnLineSelect},
        {"customer returns", customerReturns, customerReturnSelect},
        {"customer return lines", 2 * customerReturns, customerReturnLineSelect},
    };
}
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

void fillShop()
{
    for (const Fill &fill : shopFills())
        series(fill.what, 1, fill.rows, QString::fromUtf8(fill.insertSelect));
}

QByteArray shopRecipe()
{
    QByteArray recipe(seriesSql);
    for (const Fill &fill : shopFills())
        recipe += QByteArray(fill.what) + QByteArray::number(fill.rows) + fill.insertSelect;
    return recipe;
}

}
