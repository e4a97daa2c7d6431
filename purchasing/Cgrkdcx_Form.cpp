#include "purchasing/Cgrkdcx_Form.h"
#include "ui_Cgrkdcx_Form.h"

#include "patterns/StatusWords.h"
#include "purchasing/EditRkd_Zhuangtai.h"

#include <QDateTime>

namespace {
// The index lists below count these columns from 0: 总金额 is 4 and 开单时间 is 8, so a column added or
// moved here shifts them. The trailing blank keeps the last alias apart from FROM, which follows
// %1 directly in listSql.
const char *const masterColumns =
    "p.id AS `编号`,p.purchase_no AS `入库单号`,"
    "IFNULL(s.supplier_name, '未知供应商') AS `供应商名称`,"
    "IFNULL(czy.staff_name, '未知员工') AS `操作员姓名`,p.total_money AS `总金额`,"
    "p.yfje_money AS `已付款金额`,p.wfqk_money AS `未付款金额`,p.order_status AS `状态`,"
    "p.order_time AS `开单时间`,p.remark AS `备注` ";
const char *const detailColumns =
    "g.goods_name AS '商品名称',pd.buy_num AS `数量`,pd.buy_price AS `单价`,"
    "pd.sub_total AS `小计` ";
const char *const listSql =
    "SELECT %1FROM purchase_order p LEFT JOIN supplier s ON p.supplier_id=s.id "
    "LEFT JOIN staff czy ON czy.id=p.staff_id ";
const char *const pageSql = "%1 LIMIT %2,%3";
const char *const countSql = "select count(*) from purchase_order";
// The placeholders stand in the order of the widgets given to startQuery. substr cuts the time
// down to its day, so a receipt made at 14:20 on the end day still falls within BETWEEN.
const char *const filterSql =
    "WHERE p.purchase_no LIKE ? OR p.supplier_id=? OR p.order_status=? OR p.staff_id=? "
    "OR substr(p.order_time,1,10) BETWEEN ? AND ?";
const char *const linesSql =
    "SELECT %1FROM purchase_detail pd JOIN goods g ON pd.goods_id=g.id WHERE pd.purchase_id=?";
const char *const deleteLinesSql = "DELETE FROM purchase_detail WHERE purchase_id=?";
const char *const deleteReceiptSql = "DELETE FROM purchase_order WHERE id=?";
const char *const supplierItems = "select id,supplier_name from supplier";
// 总金额, 已付款金额, 未付款金额; 单价, 小计
const QList<int> moneyColumns = {4, 5, 6};
const QList<int> lineMoneyColumns = {2, 3};
// 入库单号, 开单时间
const QList<int> wholeColumns = {1, 8};

// The values are matched to the fields of Statements by position alone. The last three are all
// QList<int>, so swapping them would still compile.
DocumentQueryWindow::Statements queryStatements()
{
    return {QString::fromUtf8(listSql).arg(QString::fromUtf8(masterColumns)),
            pageSql,
            countSql,
            filterSql,
            QString::fromUtf8(linesSql).arg(QString::fromUtf8(detailColumns)),
            deleteLinesSql,
            deleteReceiptSql,
            supplierItems,
            StatusWords::purchaseOrder(),
            moneyColumns,
            lineMoneyColumns,
            wholeColumns};
}
}

Cgrkdcx_Form::Cgrkdcx_Form(QWidget *parent)
    : DocumentQueryWindow(parent, queryStatements())
    , ui(new Ui::Cgrkdcx_Form)
{
    pageSize = 10;
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("采购入库单查询管理"));
    ui->kssj_Dt->setDateTime(QDateTime::currentDateTime());
    ui->jssj_Dt->setDateTime(QDateTime::currentDateTime());
    startQuery(ui->tableView, ui->ddxq_tableView,
               {ui->rkdbh_lineEdit, ui->gysh_comboBox, ui->djzt_comboBox, ui->czy_comboBox,
                ui->kssj_Dt, ui->jssj_Dt});
}

Cgrkdcx_Form::~Cgrkdcx_Form()
{
    delete ui;
}

void Cgrkdcx_Form::on_tableView_clicked(QModelIndex index)
{
    showLinesOf(index);
}

// Qt sends clicked before doubleClicked, so showLinesOf has already been called for this row.
void Cgrkdcx_Form::on_tableView_doubleClicked(QModelIndex index)
{
    editStatusOf(index);
}

std::unique_ptr<QDialog> Cgrkdcx_Form::createStatusDialog(qint64 id)
{
    return std::make_unique<EditRkd_Zhuangtai>(this, id);
}
