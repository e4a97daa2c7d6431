// Times the purchasing windows on the shop: the receipt and return query
// windows, a 200-line receipt saved through the entry window and the goods
// picker, each beside the same SQL run raw, with the statements each action
// runs; then the windows with a supplier box with 10,000 and with 10 suppliers.
// Build on request: cmake --build <dir> --target bench_purchasing
#include "DocumentsBench.h"

#include "purchasing/Cgrkd_Form.h"
#include "purchasing/Cgrkdcx_Form.h"
#include "purchasing/Cgth_Form.h"
#include "purchasing/Cgthcx_Form.h"
#include "purchasing/SelectGoodsDialog.h"

#include <QDateTime>

namespace {
EntrySaveBench::Statements receiptSave()
{
    EntrySaveBench::Statements sql;
    sql.header = QStringLiteral(
        "INSERT INTO purchase_order (purchase_no,supplier_id,staff_id,total_money,yfje_money,"
        "wfqk_money,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?);");
    sql.headerValues = [](const QString &number) {
        return QList<QVariant>{number, 1, 1, 1000.0, 0.0, 1000.0, QStringLiteral("待入库"),
                               QDateTime::currentDateTime(), QString()};
    };
    sql.line = QStringLiteral(
        "INSERT INTO purchase_detail (purchase_id,goods_id,buy_num,buy_price,sub_total) "
        "VALUES(?,?,?,?,?)");
    sql.stockUpdate = QStringLiteral("UPDATE goods SET stock_num = stock_num + ? WHERE id = ?");
    sql.storedLines = QStringLiteral(
        "SELECT count(*) FROM purchase_detail WHERE purchase_id="
        "(SELECT id FROM purchase_order WHERE purchase_no=?)");
    return sql;
}

QMainWindow *receipts()
{
    return new Cgrkdcx_Form(nullptr);
}

QMainWindow *returns()
{
    return new Cgthcx_Form(nullptr);
}

QMainWindow *receiptEntry()
{
    return new Cgrkd_Form(nullptr);
}

QMainWindow *returnEntry()
{
    return new Cgth_Form(nullptr);
}

DocumentsBench::Subsystem purchasing()
{
    DocumentsBench::Subsystem bench;
    bench.picker = {"SelectGoodsDialog on 1,000,000 goods",
                    [] { return new SelectGoodsDialog(nullptr); }};
    bench.queries = {
        {"Cgrkdcx_Form (500,000 receipts, 1,000,000 lines)", receipts,
         QStringLiteral("purchase_order"),
         {"tableView", "ddxq_tableView", "rkdbh_lineEdit", "gysh_comboBox"},
         QStringLiteral("RKD-2023010100025000000"), 7},
        {"Cgthcx_Form (500,000 returns, 1,000,000 lines)", returns,
         QStringLiteral("purchase_return"),
         {"zb_tableView", "mx_tableView", "return_no_lineEdit", "supplier_id_comboBox"},
         QStringLiteral("CGTHD-2023010100025000000"), 7},
    };
    bench.entry = {"Cgrkd_Form (a receipt of 200 lines)", receiptEntry, receiptSave(),
                   {"ddmx_tableWidget", "ddbh_lineEdit",
                    {"gysmc_comboBox", "djzt_comboBox", "czy_comboBox"}}};
    bench.partnerTable = QStringLiteral("supplier");
    bench.partnerWindows = {{"Cgrkdcx_Form", receipts},
                            {"Cgthcx_Form", returns},
                            {"Cgrkd_Form", receiptEntry},
                            {"Cgth_Form", returnEntry}};
    return bench;
}
}

int main(int argc, char **argv)
{
    return DocumentsBench::run(argc, argv, purchasing());
}
