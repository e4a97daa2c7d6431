/*
 * Looks up saved purchase returns by giving DocumentQueryWindow the SQL texts, status words and
 * column positions first, and the widgets to work on once they exist. A click on a master row goes
 * to showLinesOf and a double click to editStatusOf; createStatusDialog supplies the dialog for
 * one return.
 */
#include "purchasing/Cgthcx_Form.h"
#include "ui_Cgthcx_Form.h"

#include "patterns/StatusWords.h"
#include "purchasing/EditCgthd_Zhuangtai.h"

#include <QDate>

namespace {
// The column order is tied to moneyColumns and wholeColumns, which count from 0. The closing space
// keeps the last alias apart from FROM in listSql.
const char *const masterColumns =
    "p.id AS `编号`,p.return_no AS `退货单号`,"
    "IFNULL(s.supplier_name, '未知供应商') AS `供应商名称`,"
    "IFNULL(czy.staff_name, '未知员工') AS `操作员姓名`,p.return_date AS `退货日期`,"
    "p.total_amount AS `总金额`,p.status AS `状态`,p.remark AS `备注` ";
const char *const detailColumns =
    "g.goods_name AS '商品名称',pd.return_qty AS `数量`,pd.price AS `单价`,"
    "pd.subtotal AS `小计` ";
// The left joins keep a return whose supplier or staff row is gone; IFNULL in the columns then
// gives it a fixed name.
const char *const listSql =
    "SELECT %1FROM purchase_return p LEFT JOIN supplier s ON p.supplier_id=s.id "
    "LEFT JOIN staff czy ON czy.id=p.staff_id ";
const char *const pageSql = "%1 LIMIT %2,%3";
const char *const countSql = "select count(*) from purchase_return";
// The conditions are joined by OR, so a return that meets one of them is listed. Cutting the date
// to ten characters drops a time of day, which would otherwise sort after the bare end day and
// lose that day's returns.
const char *const filterSql =
    "WHERE p.return_no LIKE ? OR p.supplier_id=? OR p.status=? OR p.staff_id=? "
    "OR substr(p.return_date,1,10) BETWEEN ? AND ?";
// The inner join leaves out a line whose goods row is gone.
const char *const linesSql =
    "SELECT %1FROM purchase_return_item pd JOIN goods g ON pd.goods_id=g.id "
    "WHERE pd.purchase_return_id=?";
const char *const deleteLinesSql =
    "DELETE FROM purchase_return_item WHERE purchase_return_id=?";
const char *const deleteReturnSql = "DELETE FROM purchase_return WHERE id=?";
const char *const supplierItems = "select id,supplier_name from supplier";
// 总金额; 单价, 小计
const QList<int> moneyColumns = {5};
const QList<int> lineMoneyColumns = {2, 3};
// 退货单号, 退货日期
const QList<int> wholeColumns = {1, 4};

// The values are matched by position, and the three column lists at the end share one type, so
// swapping them would still compile.
DocumentQueryWindow::Statements queryStatements()
{
    return {QString::fromUtf8(listSql).arg(QString::fromUtf8(masterColumns)),
            pageSql,
            countSql,
            filterSql,
            QString::fromUtf8(linesSql).arg(QString::fromUtf8(detailColumns)),
            deleteLinesSql,
            deleteReturnSql,
            supplierItems,
            // the words the status dialog writes, not those of the entry window
            StatusWords::returnProgress(),
            moneyColumns,
            lineMoneyColumns,
            wholeColumns};
}
}

Cgthcx_Form::Cgthcx_Form(QWidget *parent)
    : DocumentQueryWindow(parent, queryStatements())
    , ui(new Ui::Cgthcx_Form)
{
    ui->setupUi(this);
    // the same title as the receipt query; the tab shows the main window's caption
    setWindowTitle(QStringLiteral("采购入库单查询管理"));
    // the end day stays on the edit's first day until the operator sets it
    ui->return_date_dateEdit->setDate(QDate::currentDate());
    // The inputs stand in the order of the placeholders in filterSql: number, supplier, status,
    // staff, first day, last day.
    startQuery(ui->zb_tableView, ui->mx_tableView,
               {ui->return_no_lineEdit, ui->supplier_id_comboBox, ui->status_comboBox,
                ui->staff_id_comboBox, ui->return_date_dateEdit, ui->end_return_date_dateEdit});
}

Cgthcx_Form::~Cgthcx_Form()
{
    delete ui;
}

void Cgthcx_Form::on_zb_tableView_clicked(QModelIndex index)
{
    showLinesOf(index);
}

void Cgthcx_Form::on_zb_tableView_doubleClicked(QModelIndex index)
{
    editStatusOf(index);
}

std::unique_ptr<QDialog> Cgthcx_Form::createStatusDialog(qint64 id)
{
    return std::make_unique<EditCgthd_Zhuangtai>(this, id);
}
