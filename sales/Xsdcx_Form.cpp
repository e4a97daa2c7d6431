/*
 * Sets up the general query window for sales orders. queryStatements() bundles the SQL, the status
 * words and the column numbers, and the constructor adds the two tables and the search fields. A
 * click on an order shows its lines, and a double click opens the dialog for its status.
 */
#include "sales/Xsdcx_Form.h"
#include "ui_Xsdcx_Form.h"

#include "patterns/StatusWords.h"
#include "sales/EditXsd_Zhuangtai.h"

#include <QDateTime>

namespace {
// Column numbers count from 0 in this order: 编号 is 0, 总金额 is 4, 开单时间 is 9. Inserting a column
// shifts them, so moneyColumns and wholeColumns must follow. The blank at the end separates the
// list from FROM, which follows %1 directly.
const char *const masterColumns =
    "so.id AS `编号`,so.sale_no AS `销售单号`,IFNULL(c.customer_name, '未知客户') AS `客户名称`,"
    "IFNULL(czy.staff_name, '未知员工') AS `操作员姓名`,so.total_money AS `总金额`,"
    "so.yfje_money AS `已付款金额`,so.fwqk_money AS `未付款金额`,so.pay_status AS `付款状态`,"
    "so.order_status AS `状态`,so.order_time AS `开单时间`,so.remark AS `备注` ";
const char *const detailColumns =
    "g.goods_name AS '商品名称',sd.sale_num AS `数量`,sd.sale_price AS `单价`,"
    "sd.sub_total AS `小计` ";
// LEFT JOIN keeps orders whose customer or operator row is gone; IFNULL then shows a substitute
// name.
const char *const listSql =
    "SELECT %1FROM sale_order so LEFT JOIN customer c ON so.customer_id=c.id "
    "LEFT JOIN staff czy ON czy.id=so.staff_id ";
const char *const pageSql = "%1 LIMIT %2,%3";
const char *const countSql = "select count(*) from sale_order";
// The conditions are joined by OR, so one match is enough. substr cuts the time down to its day,
// which makes the last day of the range count in full.
const char *const filterSql =
    "WHERE so.sale_no LIKE ? OR so.customer_id=? OR so.order_status=? OR so.staff_id=? "
    "OR substr(so.order_time,1,10) BETWEEN ? AND ?";
const char *const linesSql =
    "SELECT %1FROM sale_detail sd JOIN goods g ON sd.goods_id=g.id WHERE sd.sale_id=?";
const char *const deleteLinesSql = "DELETE FROM sale_detail WHERE sale_id=?";
const char *const deleteOrderSql = "DELETE FROM sale_order WHERE id=?";
const char *const customerItems = "select id,customer_name from customer";
// 总金额, 已付款金额, 未付款金额; 单价, 小计
const QList<int> moneyColumns = {4, 5, 6};
const QList<int> lineMoneyColumns = {2, 3};
// 销售单号, 开单时间
const QList<int> wholeColumns = {1, 9};

DocumentQueryWindow::Statements queryStatements()
{
    // Filled by position. The markers in pageSql stay open here.
    return {QString::fromUtf8(listSql).arg(QString::fromUtf8(masterColumns)),
            pageSql,
            countSql,
            filterSql,
            QString::fromUtf8(linesSql).arg(QString::fromUtf8(detailColumns)),
            deleteLinesSql,
            deleteOrderSql,
            customerItems,
            StatusWords::saleOrder(),
            moneyColumns,
            lineMoneyColumns,
            wholeColumns};
}
}

Xsdcx_Form::Xsdcx_Form(QWidget *parent)
    : DocumentQueryWindow(parent, queryStatements())
    , ui(new Ui::Xsdcx_Form)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("销售单查询管理"));
    ui->kssj_Dt->setDateTime(QDateTime::currentDateTime());
    ui->jssj_Dt->setDateTime(QDateTime::currentDateTime());
    // The fields stand in the order of the placeholders in filterSql: number, customer, status,
    // operator, from, to.
    startQuery(ui->tableView, ui->ddxq_tableView,
               {ui->rkdbh_lineEdit, ui->gysh_comboBox, ui->djzt_comboBox, ui->czy_comboBox,
                ui->kssj_Dt, ui->jssj_Dt});
}

Xsdcx_Form::~Xsdcx_Form()
{
    delete ui;
}

void Xsdcx_Form::on_tableView_clicked(QModelIndex index)
{
    showLinesOf(index);
}

void Xsdcx_Form::on_tableView_doubleClicked(QModelIndex index)
{
    editStatusOf(index);
}

std::unique_ptr<QDialog> Xsdcx_Form::createStatusDialog(qint64 id)
{
    return std::make_unique<EditXsd_Zhuangtai>(this, id);
}
