/*
 * Looks up saved customer returns by giving DocumentQueryWindow the SQL texts, status words and
 * column positions, and then the widgets. The slots pass a click on to showLinesOf and a double
 * click to editStatusOf, and createStatusDialog supplies the dialog for one return.
 */
#include "sales/KhthCx_Form.h"
#include "ui_KhthCx_Form.h"

#include "patterns/StatusWords.h"
#include "sales/EditKhth_Zhuangtai.h"

#include <QDate>

namespace {
// the whole list in one statement: no operator, and no name in place of a
// missing customer
const char *const masterSql =
    "select cr.id AS `编号`,cr.return_no AS `货单号`,c.customer_name AS `客户名称`,"
    "cr.return_date AS `退货日期`,cr.total_amount AS `总金额`,cr.status `状态`,"
    "cr.return_reason AS `退货原因`,cr.remark AS `备注` "
    "from customer_return cr left join customer c on cr.customer_id=c.id ";
const char *const detailColumns =
    "g.goods_name AS '商品名称',pd.return_qty AS `数量`,pd.price AS `单价`,"
    "pd.subtotal AS `小计` ";
// In LIMIT the first number is the count of rows skipped and the second the count of rows
// returned.
const char *const pageSql = " %1  LIMIT %2,%3";
const char *const countSql = "select count(*) from customer_return";
// Five placeholders, one fewer than for purchase returns, because there is no staff condition.
const char *const filterSql =
    "WHERE cr.return_no LIKE ? OR cr.customer_id=? OR cr.status=? "
    "OR substr(cr.return_date,1,10) BETWEEN ? AND ?";
const char *const linesSql =
    "SELECT %1FROM customer_return_item pd JOIN goods g ON pd.goods_id=g.id "
    "WHERE pd.customer_return_id=?";
const char *const deleteLinesSql =
    "DELETE FROM customer_return_item WHERE customer_return_id=?";
const char *const deleteReturnSql = "DELETE FROM customer_return WHERE id=?";
const char *const customerItems = "select id,customer_name from customer";
// 总金额; 单价, 小计
const QList<int> moneyColumns = {4};
// Positions in detailColumns counted from 0, so a column added before the price shifts both.
const QList<int> lineMoneyColumns = {2, 3};
// 货单号, 退货日期
const QList<int> wholeColumns = {1, 3};

// masterSql goes in as it is, since its columns are already written out; only linesSql has a
// marker to fill here.
DocumentQueryWindow::Statements queryStatements()
{
    return {masterSql,
            pageSql,
            countSql,
            filterSql,
            QString::fromUtf8(linesSql).arg(QString::fromUtf8(detailColumns)),
            deleteLinesSql,
            deleteReturnSql,
            customerItems,
            StatusWords::returnEntry(),
            moneyColumns,
            lineMoneyColumns,
            wholeColumns};
}
}

KhthCx_Form::KhthCx_Form(QWidget *parent)
    : DocumentQueryWindow(parent, queryStatements())
    , ui(new Ui::KhthCx_Form)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("客户退货单查询管理"));
    // Both ends start on today, so the date range first covers a single day.
    ui->kssj_Dt->setDate(QDate::currentDate());
    ui->jssj_Dt->setDate(QDate::currentDate());
    // The nullptr holds the place of the staff combo, which keeps the two date edits in their
    // positions.
    startQuery(ui->zb_tableView, ui->ddxq_tableView,
               {ui->return_no_lineEdit, ui->customer_id_comboBox, ui->status_comboBox, nullptr,
                ui->kssj_Dt, ui->jssj_Dt});
}

KhthCx_Form::~KhthCx_Form()
{
    // The Ui object is no QObject and has no parent to free it; the widgets it points to belong to
    // the window.
    delete ui;
}

void KhthCx_Form::on_zb_tableView_clicked(QModelIndex index)
{
    showLinesOf(index);
}

void KhthCx_Form::on_zb_tableView_doubleClicked(QModelIndex index)
{
    editStatusOf(index);
}

std::unique_ptr<QDialog> KhthCx_Form::createStatusDialog(qint64 id)
{
    // The caller owns the dialog through the pointer; destroying it also takes it off this
    // window's children, so it is not deleted twice.
    return std::make_unique<EditKhth_Zhuangtai>(this, id);
}
