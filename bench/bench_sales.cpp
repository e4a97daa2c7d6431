// Times the sales windows on a shop's worth of documents: the order and
// customer return query windows, a 200-line order saved through the entry
// window with its stock check and the goods picker, each beside the same SQL
// run alone, with the statements each action runs.
// Build on request: cmake --build <dir> --target bench_sales
#include "DocumentsBench.h"

#include "sales/KhthCx_Form.h"
#include "sales/Kjxsd_Form.h"
#include "sales/SelectGoodsSjDialog.h"
#include "sales/Xsdcx_Form.h"

#include <QDateTime>

namespace {
// The SELECTs below repeat the 10000 customers and the two lines per document as literals, and the
// fills multiply by 2, so these values change together.
const int customers = 10000;
const int orders = 1000000;    // two lines each
const int returns = 1000000;   // two lines each

const char *const customerSelect =
    "INSERT INTO customer(customer_name,contact_person,phone,level) "
    "SELECT '客户' || i, '联系人' || i, '1370000' || i, '普通' FROM n";
// numbers as makeBillNo writes them; an order every ninety seconds from 2023
const char *const orderSelect =
    "INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
    "pay_status,order_status,order_time,remark) "
    "SELECT printf('XSD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 10000, "
    "2 + i % 10, 100 + i % 900, (100 + i % 900) / 2.0, (100 + i % 900) / 2.0, "
    "CASE i % 3 WHEN 0 THEN '未收款' WHEN 1 THEN '已结清' ELSE '部分收款' END, "
    "CASE i % 3 WHEN 0 THEN '待出库' WHEN 1 THEN '已出库' ELSE '作废' END, "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 90) || ' seconds'), '' FROM n";
const char *const orderLineSelect =
    "INSERT INTO sale_detail(sale_id,goods_id,sale_num,sale_price,sub_total) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, 1 + i % 5, 1.5 + (i % 500) * 0.75, "
    "(1 + i % 5) * (1.5 + (i % 500) * 0.75) FROM n";
// i = 5 gives KHTHD-2023010100000000505, customer 6, 00:07:30 on the first day, a total of 55 and
// 已取消. A million steps of ninety seconds reach into November 2025, so a date range selects only a
// slice of the table.
const char *const returnSelect =
    "INSERT INTO customer_return(return_no,customer_id,return_date,total_amount,status,"
    "return_reason,remark,create_time) "
    "SELECT printf('KHTHD-%017d%02d', 20230101000000000 + i, i % 100), 1 + i % 10000, "
    "strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 90) || ' seconds'), "
    "50 + i % 500, CASE i % 3 WHEN 0 THEN '待审核' WHEN 1 THEN '已确认' ELSE '已取消' END, "
    "'质量问题', '', strftime('%Y-%m-%dT%H:%M:%S', '2023-01-01', '+' || (i * 90) || ' seconds') "
    "FROM n";
const char *const returnLineSelect =
    "INSERT INTO customer_return_item(customer_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) "
    "SELECT (i + 1) / 2, 1 + (i * 7919) % 1000000, '商品' || (1 + (i * 7919) % 1000000), "
    "1 + i % 3, 1.5 + (i % 500) * 0.75, (1 + i % 3) * (1.5 + (i % 500) * 0.75) FROM n";

// the statements of the windows, as they run them
const char *const customerItems = "select id,customer_name from customer";
const char *const staffItems = "select id,staff_name from staff";
// The brackets keep the deleted goods out of both matches; without them is_delete would apply to
// the barcode alone. Both placeholders take a pattern.
const char *const goodsListSql =
    "SELECT id, goods_name, sale_price,barcode FROM goods "
    "WHERE (goods_name LIKE ? OR barcode LIKE ? ) AND is_delete = 0";

QueryWindowBench::Statements orderQuery()
{
    QueryWindowBench::Statements sql;
    // Ends in a space, so that the filter, which begins with WHERE, can follow directly. The left
    // joins keep an order whose customer or operator is gone, and IFNULL gives it a label.
    sql.list = QStringLiteral(
        "SELECT so.id AS `编号`,so.sale_no AS `销售单号`,IFNULL(c.customer_name, '未知客户') AS "
        "`客户名称`,IFNULL(czy.staff_name, '未知员工') AS `操作员姓名`,so.total_money AS `总金额`,"
        "so.yfje_money AS `已付款金额`,so.fwqk_money AS `未付款金额`,so.pay_status AS `付款状态`,"
        "so.order_status AS `状态`,so.order_time AS `开单时间`,so.remark AS `备注` "
        "FROM sale_order so LEFT JOIN customer c ON so.customer_id=c.id "
        "LEFT JOIN staff czy ON czy.id=so.staff_id ");
    sql.count = QStringLiteral("select count(*) from sale_order");
    // Six values in this order: number pattern, customer, status, operator, first and last day.
    // The conditions are joined by OR, so each one adds rows. substr cuts 2023-01-01T00:07:30 to
    // its date, so the last day counts in full.
    sql.filter = QStringLiteral(
        "WHERE so.sale_no LIKE ? OR so.customer_id=? OR so.order_status=? OR so.staff_id=? "
        "OR substr(so.order_time,1,10) BETWEEN ? AND ?");
    sql.lines = QStringLiteral(
        "SELECT g.goods_name AS '商品名称',sd.sale_num AS `数量`,sd.sale_price AS `单价`,"
        "sd.sub_total AS `小计` FROM sale_detail sd JOIN goods g ON sd.goods_id=g.id "
        "WHERE sd.sale_id=?");
    sql.deleteLines = QStringLiteral("DELETE FROM sale_detail WHERE sale_id=?");
    sql.deleteDocument = QStringLiteral("DELETE FROM sale_order WHERE id=?");
    sql.comboItems = QStringList{customerItems, staffItems};
    return sql;
}

QueryWindowBench::Statements returnQuery()
{
    QueryWindowBench::Statements sql;
    sql.list = QStringLiteral(
        "select cr.id AS `编号`,cr.return_no AS `货单号`,c.customer_name AS `客户名称`,"
        "cr.return_date AS `退货日期`,cr.total_amount AS `总金额`,cr.status `状态`,"
        "cr.return_reason AS `退货原因`,cr.remark AS `备注` "
        "from customer_return cr left join customer c on cr.customer_id=c.id ");
    sql.count = QStringLiteral("select count(*) from customer_return");
    // Five values instead of six: a return has no operator condition here, which is why
    // staffFilter is off below and comboItems holds the customers only.
    sql.filter = QStringLiteral(
        "WHERE cr.return_no LIKE ? OR cr.customer_id=? OR cr.status=? "
        "OR substr(cr.return_date,1,10) BETWEEN ? AND ?");
    sql.lines = QStringLiteral(
        "SELECT g.goods_name AS '商品名称',pd.return_qty AS `数量`,pd.price AS `单价`,"
        "pd.subtotal AS `小计` FROM customer_return_item pd JOIN goods g ON pd.goods_id=g.id "
        "WHERE pd.customer_return_id=?");
    sql.deleteLines = QStringLiteral("DELETE FROM customer_return_item WHERE customer_return_id=?");
    sql.deleteDocument = QStringLiteral("DELETE FROM customer_return WHERE id=?");
    sql.comboItems = QStringList{customerItems};
    sql.staffFilter = false;
    return sql;
}

EntrySaveBench::Statements orderSave()
{
    EntrySaveBench::Statements sql;
    sql.comboItems = QStringList{customerItems, staffItems};
    sql.header = QStringLiteral(
        "INSERT INTO sale_order (sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
        "pay_status,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?,?);");
    // Ten values in the column order of the header statement. The amounts agree with the status:
    // 1000 in total, nothing paid, 1000 owed. The number passed in becomes sale_no, by which
    // storedLines finds the order again.
    sql.headerValues = [](const QString &number) {
        return QList<QVariant>{number, 1, 1, 1000.0, 0.0, 1000.0, QStringLiteral("未收款"),
                               QStringLiteral("待出库"), QDateTime::currentDateTime(), QString()};
    };
    sql.line = QStringLiteral(
        "INSERT INTO sale_detail (sale_id,goods_id,sale_num,sale_price,sub_total) "
        "VALUES(?,?,?,?,?)");
    // The stock is read by a statement of its own because the UPDATE below subtracts without any
    // condition. That one binds the quantity first and the goods id second.
    sql.stock = QStringLiteral("SELECT stock_num FROM goods WHERE id = ?");
    sql.stockUpdate = QStringLiteral("UPDATE goods SET stock_num = stock_num - ? WHERE id = ?");
    // Gives 0 when no order has this number: the inner SELECT is then NULL, and no sale_id equals
    // NULL.
    sql.storedLines = QStringLiteral(
        "SELECT count(*) FROM sale_detail WHERE sale_id=(SELECT id FROM sale_order WHERE sale_no=?)");
    return sql;
}

DocumentsBench::Subsystem sales()
{
    DocumentsBench::Subsystem bench;
    bench.picker = {"SelectGoodsSjDialog", [] { return new SelectGoodsSjDialog(nullptr); },
                    QString::fromUtf8(goodsListSql)};
    // Each entry gives a label, the number of rows and the INSERT that reads i. The line entries
    // need twice the count of their documents, or the last documents would have no lines.
    bench.fills = {
        {"customers", customers, QString::fromUtf8(customerSelect)},
        {"sales orders", orders, QString::fromUtf8(orderSelect)},
        {"order lines", 2 * orders, QString::fromUtf8(orderLineSelect)},
        {"customer returns", returns, QString::fromUtf8(returnSelect)},
        {"return lines", 2 * returns, QString::fromUtf8(returnLineSelect)},
    };
    // Each window is paired with the statements it is compared to. The numbers searched for are
    // those of document 500000: 20230101000000000 + 500000 gives 20230101000500000, and 500000 %
    // 100 adds the final 00.
    bench.queries = {
        {"Xsdcx_Form (1,000,000 orders, 2,000,000 lines, 10,000 customers)",
         [] { return new Xsdcx_Form(nullptr); }, orderQuery(),
         {"tableView", "ddxq_tableView", "rkdbh_lineEdit", "gysh_comboBox"},
         QStringLiteral("XSD-2023010100050000000"), 77},
        {"KhthCx_Form (1,000,000 returns, 2,000,000 lines)",
         [] { return new KhthCx_Form(nullptr); }, returnQuery(),
         {"zb_tableView", "ddxq_tableView", "return_no_lineEdit", "customer_id_comboBox"},
         QStringLiteral("KHTHD-2023010100050000000"), 77},
    };
    bench.entry = {"Kjxsd_Form (an order of 200 lines, stock checked)",
                   [] { return new Kjxsd_Form(nullptr); }, orderSave(),
                   {"ddmx_tableWidget", "sale_no_lineEdit",
                    {"customer_id_comboBox", "order_status_comboBox", "staff_id_comboBox",
                     "pay_status_comboBox"}},
                   QMessageBox::No};  // the question after saving: no receipt printed
    return bench;
}
}

int main(int argc, char **argv)
{
    // sales() is evaluated before run is entered, when main has created no QApplication. Nothing
    // in it may construct a widget, so the windows are passed as functions that build them later.
    return DocumentsBench::run(argc, argv, sales());
}
