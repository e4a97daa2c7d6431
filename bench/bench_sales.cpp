// Times the sales windows on the shop: the order and customer return query
// windows, a 200-line order saved through the entry window with its stock
// check and the goods picker, each beside the same SQL run raw, with the
// statements each action runs; then the windows with a customer box with
// 10,000 and with 10 customers.
// Build on request: cmake --build <dir> --target bench_sales
#include "DocumentsBench.h"

#include "sales/KhthCx_Form.h"
#include "sales/Khth_Form.h"
#include "sales/Kjxsd_Form.h"
#include "sales/SelectGoodsSjDialog.h"
#include "sales/Xsdcx_Form.h"

#include <QDateTime>

namespace {
EntrySaveBench::Statements orderSave()
{
    EntrySaveBench::Statements sql;
    sql.header = QStringLiteral(
        "INSERT INTO sale_order (sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
        "pay_status,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?,?);");
    sql.headerValues = [](const QString &number) {
        return QList<QVariant>{number, 1, 1, 1000.0, 0.0, 1000.0, QStringLiteral("未收款"),
                               QStringLiteral("待出库"), QDateTime::currentDateTime(), QString()};
    };
    sql.line = QStringLiteral(
        "INSERT INTO sale_detail (sale_id,goods_id,sale_num,sale_price,sub_total) "
        "VALUES(?,?,?,?,?)");
    sql.stock = QStringLiteral("SELECT stock_num FROM goods WHERE id = ?");
    sql.stockUpdate = QStringLiteral("UPDATE goods SET stock_num = stock_num - ? WHERE id = ?");
    sql.storedLines = QStringLiteral(
        "SELECT count(*) FROM sale_detail WHERE sale_id=(SELECT id FROM sale_order WHERE sale_no=?)");
    return sql;
}

QMainWindow *orders()
{
    return new Xsdcx_Form(nullptr);
}

QMainWindow *returns()
{
    return new KhthCx_Form(nullptr);
}

QMainWindow *orderEntry()
{
    return new Kjxsd_Form(nullptr);
}

QMainWindow *returnEntry()
{
    return new Khth_Form(nullptr);
}

DocumentsBench::Subsystem sales()
{
    DocumentsBench::Subsystem bench;
    bench.picker = {"SelectGoodsSjDialog on 1,000,000 goods",
                    [] { return new SelectGoodsSjDialog(nullptr); }};
    bench.queries = {
        {"Xsdcx_Form (1,000,000 orders, 2,000,000 lines, 10,000 customers)", orders,
         QStringLiteral("sale_order"),
         {"tableView", "ddxq_tableView", "rkdbh_lineEdit", "gysh_comboBox"},
         QStringLiteral("XSD-2023010100050000000"), 77},
        {"KhthCx_Form (500,000 returns, 1,000,000 lines)", returns,
         QStringLiteral("customer_return"),
         {"zb_tableView", "ddxq_tableView", "return_no_lineEdit", "customer_id_comboBox"},
         QStringLiteral("KHTHD-2023010100050000000"), 77},
    };
    bench.entry = {"Kjxsd_Form (an order of 200 lines, stock checked)", orderEntry, orderSave(),
                   {"ddmx_tableWidget", "sale_no_lineEdit",
                    {"customer_id_comboBox", "order_status_comboBox", "staff_id_comboBox",
                     "pay_status_comboBox"}},
                   QMessageBox::No};  // the question after saving: no receipt printed
    bench.partnerTable = QStringLiteral("customer");
    bench.partnerWindows = {{"Xsdcx_Form", orders},
                            {"KhthCx_Form", returns},
                            {"Kjxsd_Form", orderEntry},
                            {"Khth_Form", returnEntry}};
    return bench;
}
}

int main(int argc, char **argv)
{
    // sales() is evaluated before run is entered, when main has created no QApplication. Nothing
    // in it may construct a widget, so the windows are passed as functions that build them later.
    return DocumentsBench::run(argc, argv, sales());
}
