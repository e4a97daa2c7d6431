// Times the purchasing windows on a shop's worth of documents: the receipt and
// return query windows, a 200-line receipt saved through the entry window and
// the goods picker, each beside the same SQL run alone, with the statements
// each action runs. Build on request: cmake --build <dir> --target bench_purchasing
#include "DocumentsBench.h"

#include "purchasing/Cgrkd_Form.h"
#include "purchasing/Cgrkdcx_Form.h"
#include "purchasing/Cgthcx_Form.h"
#include "purchasing/SelectGoodsDialog.h"

#include <QDateTime>

namespace {
const int suppliers = 1000;
const int receipts = 500000;   // two lines each
const int returns = 500000;    // two lines each

// The fills select from a table n, which whoever runs them has to supply, with i as the running
// number. In the receipts below, i = 1 gives the number RKD-2023010100000000101, supplier 2, staff
// 3, a total of 101 split into 50.5 paid and 50.5 owed, and a time of 00:03:00 on the first day.
const char *const supplierSelect =
    "INSERT INTO supplier(supplier_name,contact_person,phone) "
    "SELECT '供应商' || i, '联系人' || i, '1390000' || i FROM n";
// numbers as makeBillNo writes them; a document every three minutes from 2023
const char *const receiptSelect =
    "INSERT INTO purchase_order(purchase_no,supplier_id,staff_id,total_money,yfje_money,"
    "wfqk_money,order_status,order_time,remark) "
    "SELECT printf('RKD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 1000, "
    "2 + i % 10, 100 + i % 900, (100 + i % 900) / 2.0, (100 + i % 900) / 2.0, "
    "CASE i % 3 WHEN 0 THEN '待入库' WHEN 1 THEN '已入库' ELSE '作废' END, "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds'), '' FROM n";
const char *const receiptLineSelect =
    "INSERT INTO purchase_detail(purchase_id,goods_id,buy_num,buy_price,sub_total) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, 1 + i % 9, 1 + (i % 500) * 0.5, "
    "(1 + i % 9) * (1 + (i % 500) * 0.5) FROM n";
// Return date and creation time come from the same expression, so they agree on each row. The
// status cycles with i % 3: i = 3 is 未退货, i = 1 is 已退货 and i = 2 is 退货完成.
const char *const returnSelect =
    "INSERT INTO purchase_return(return_no,supplier_id,staff_id,return_date,total_amount,"
    "status,remark,create_time) "
    "SELECT printf('CGTHD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 1000, "
    "2 + i % 10, strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds'), "
    "50 + i % 500, CASE i % 3 WHEN 0 THEN '未退货' WHEN 1 THEN '已退货' ELSE '退货完成' END, '', "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 180) || ' seconds') FROM n";
// The goods id and the number in the goods name use the same formula and must change together: i =
// 1 gives id 7920 and the name 商品7920.
const char *const returnLineSelect =
    "INSERT INTO purchase_return_item(purchase_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, '商品' || (1 + (i * 7919) % 1000000), "
    "1 + i % 3, 1 + (i % 500) * 0.5, (1 + i % 3) * (1 + (i % 500) * 0.5) FROM n";

// the statements of the windows, as they run them
const char *const supplierItems = "select id,supplier_name from supplier";
const char *const staffItems = "select id,staff_name from staff";
const char *const goodsListSql =
    "SELECT id, goods_name, purchase_price,barcode FROM goods "
    "WHERE (goods_name LIKE ? OR barcode LIKE ? ) AND is_delete = 0";

QueryWindowBench::Statements receiptQuery()
{
    QueryWindowBench::Statements sql;
    // Left joins keep a receipt whose supplier or operator is missing, and IFNULL then puts a
    // label in the empty column. The text ends in a space so that the filter can follow it
    // directly.
    sql.list = QStringLiteral(
        "SELECT p.id AS `编号`,p.purchase_no AS `入库单号`,"
        "IFNULL(s.supplier_name, '未知供应商') AS `供应商名称`,"
        "IFNULL(czy.staff_name, '未知员工') AS `操作员姓名`,p.total_money AS `总金额`,"
        "p.yfje_money AS `已付款金额`,p.wfqk_money AS `未付款金额`,p.order_status AS `状态`,"
        "p.order_time AS `开单时间`,p.remark AS `备注` "
        "FROM purchase_order p LEFT JOIN supplier s ON p.supplier_id=s.id "
        "LEFT JOIN staff czy ON czy.id=p.staff_id ");
    // Leaves out the joins, which add no rows as long as supplier and staff ids are unique.
    sql.count = QStringLiteral("select count(*) from purchase_order");
    // The parts are joined by OR, so a row that meets one of them is listed. Six values are bound
    // in this order: number, supplier, status, staff, first day, last day. The first ten
    // characters of 2023-01-01T00:03:00 are 2023-01-01, so days compare as text in date order and
    // the whole last day is included.
    sql.filter = QStringLiteral(
        "WHERE p.purchase_no LIKE ? OR p.supplier_id=? OR p.order_status=? OR p.staff_id=? "
        "OR substr(p.order_time,1,10) BETWEEN ? AND ?");
    // An inner join: a line whose goods row is gone does not appear.
    sql.lines = QStringLiteral(
        "SELECT g.goods_name AS '商品名称',pd.buy_num AS `数量`,pd.buy_price AS `单价`,"
        "pd.sub_total AS `小计` FROM purchase_detail pd JOIN goods g ON pd.goods_id=g.id "
        "WHERE pd.purchase_id=?");
    sql.deleteLines = QStringLiteral("DELETE FROM purchase_detail WHERE purchase_id=?");
    sql.deleteDocument = QStringLiteral("DELETE FROM purchase_order WHERE id=?");
    sql.comboItems = QStringList{supplierItems, staffItems};
    sql.pageSize = 10;
    return sql;
}

// Has the shape of receiptQuery over the return tables and takes its six filter values in the same
// order. The day range tests return_date, and a page holds 20 rows instead of 10.
QueryWindowBench::Statements returnQuery()
{
    QueryWindowBench::Statements sql;
    sql.list = QStringLiteral(
        "SELECT p.id AS `编号`,p.return_no AS `退货单号`,"
        "IFNULL(s.supplier_name, '未知供应商') AS `供应商名称`,"
        "IFNULL(czy.staff_name, '未知员工') AS `操作员姓名`,p.return_date AS `退货日期`,"
        "p.total_amount AS `总金额`,p.status AS `状态`,p.remark AS `备注` "
        "FROM purchase_return p LEFT JOIN supplier s ON p.supplier_id=s.id "
        "LEFT JOIN staff czy ON czy.id=p.staff_id ");
    sql.count = QStringLiteral("select count(*) from purchase_return");
    sql.filter = QStringLiteral(
        "WHERE p.return_no LIKE ? OR p.supplier_id=? OR p.status=? OR p.staff_id=? "
        "OR substr(p.return_date,1,10) BETWEEN ? AND ?");
    sql.lines = QStringLiteral(
        "SELECT g.goods_name AS '商品名称',pd.return_qty AS `数量`,pd.price AS `单价`,"
        "pd.subtotal AS `小计` FROM purchase_return_item pd JOIN goods g ON pd.goods_id=g.id "
        "WHERE pd.purchase_return_id=?");
    sql.deleteLines = QStringLiteral("DELETE FROM purchase_return_item WHERE purchase_return_id=?");
    sql.deleteDocument = QStringLiteral("DELETE FROM purchase_return WHERE id=?");
    sql.comboItems = QStringList{supplierItems, staffItems};
    sql.pageSize = 20;
    return sql;
}

EntrySaveBench::Statements receiptSave()
{
    EntrySaveBench::Statements sql;
    sql.comboItems = QStringList{supplierItems, staffItems};
    sql.header = QStringLiteral(
        "INSERT INTO purchase_order (purchase_no,supplier_id,staff_id,total_money,yfje_money,"
        "wfqk_money,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?);");
    // A function rather than a fixed list, so order_time is the moment of the call and each
    // receipt can carry its own number. The nine values follow the header's column order, and 0
    // paid plus 1000 owed equals the total.
    sql.headerValues = [](const QString &number) {
        return QList<QVariant>{number, 1, 1, 1000.0, 0.0, 1000.0, QStringLiteral("待入库"),
                               QDateTime::currentDateTime(), QString()};
    };
    sql.line = QStringLiteral(
        "INSERT INTO purchase_detail (purchase_id,goods_id,buy_num,buy_price,sub_total) "
        "VALUES(?,?,?,?,?)");
    sql.stockUpdate = QStringLiteral("UPDATE goods SET stock_num = stock_num + ? WHERE id = ?");
    // Finds the receipt by its number, not its id, so the number must be unique for the count to
    // belong to the right receipt.
    sql.storedLines = QStringLiteral(
        "SELECT count(*) FROM purchase_detail WHERE purchase_id="
        "(SELECT id FROM purchase_order WHERE purchase_no=?)");
    return sql;
}

DocumentsBench::Subsystem purchasing()
{
    DocumentsBench::Subsystem bench;
    bench.picker = {"SelectGoodsDialog", [] { return new SelectGoodsDialog(nullptr); },
                    QString::fromUtf8(goodsListSql)};
    // The statements compute the ids they refer to instead of looking them up, so suppliers and
    // documents must be numbered from 1 for lines to meet their headers.
    bench.fills = {
        {"suppliers", suppliers, QString::fromUtf8(supplierSelect)},
        {"purchase receipts", receipts, QString::fromUtf8(receiptSelect)},
        {"receipt lines", 2 * receipts, QString::fromUtf8(receiptLineSelect)},
        {"purchase returns", returns, QString::fromUtf8(returnSelect)},
        {"return lines", 2 * returns, QString::fromUtf8(returnLineSelect)},
    };
    // Both document numbers belong to i = 250,000, the middle of the filled rows:
    // 20230101000250000 followed by i % 100 as 00. They must change with the printf formulas
    // above. The windows are made without a parent, so no parent widget deletes them.
    bench.queries = {
        {"Cgrkdcx_Form (500,000 receipts, 1,000,000 lines)",
         [] { return new Cgrkdcx_Form(nullptr); }, receiptQuery(),
         {"tableView", "ddxq_tableView", "rkdbh_lineEdit", "gysh_comboBox"},
         QStringLiteral("RKD-2023010100025000000"), 7},
        {"Cgthcx_Form (500,000 returns, 1,000,000 lines)",
         [] { return new Cgthcx_Form(nullptr); }, returnQuery(),
         {"zb_tableView", "mx_tableView", "return_no_lineEdit", "supplier_id_comboBox"},
         QStringLiteral("CGTHD-2023010100025000000"), 7},
    };
    // The quoted names have to equal the object names of the window's widgets, so renaming one in
    // the form means renaming it here.
    bench.entry = {"Cgrkd_Form (a receipt of 200 lines)", [] { return new Cgrkd_Form(nullptr); },
                   receiptSave(),
                   {"ddmx_tableWidget", "ddbh_lineEdit",
                    {"gysmc_comboBox", "djzt_comboBox", "czy_comboBox"}}};
    return bench;
}
}

int main(int argc, char **argv)
{
    return DocumentsBench::run(argc, argv, purchasing());
}
