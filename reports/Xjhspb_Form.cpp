#include "reports/Xjhspb_Form.h"
#include "ui_Xjhspb_Form.h"

#include "patterns/ListQueryModel.h"
#include "patterns/PrintPreview.h"
#include "patterns/RuledTablePrintout.h"

namespace {
const char *const columnList =
    "g.id AS `编号`,g.goods_name AS `商品名称`,g.spec AS `规格型号`,g.unit AS `单位`,"
    "IFNULL(c.category_name, '未分类') AS `类别`,g.purchase_price AS `采购进价`,"
    "g.sale_price AS `标准售价`,g.stock_num AS `库存数量`,g.min_stock AS `库存预警`";
// Both statements find the goods to restock in a partial index on the ids of
// exactly those rows; the page skips through that index, in the table's own
// order, and joins the category only for the rows it shows.
const char *const countSql = "SELECT COUNT(*) FROM goods WHERE stock_num<=min_stock";
const char *const pageSql =
    "SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
    "WHERE g.id IN (SELECT id FROM goods WHERE stock_num<=min_stock ORDER BY id LIMIT %2,%3) "
    "ORDER BY g.id";
// 采购进价 and 标准售价
const QList<int> moneyColumns = {5, 6};
}

Xjhspb_Form::Xjhspb_Form(QWidget *parent)
    : PagedListWindow(parent)
    , ui(new Ui::Xjhspb_Form)
{
    ui->setupUi(this);
    model->setTwoDecimalColumns(moneyColumns);
    startList();
}

Xjhspb_Form::~Xjhspb_Form()
{
    delete ui;
}

QString Xjhspb_Form::countStatement() const
{
    return QString::fromUtf8(countSql);
}

QString Xjhspb_Form::pageStatement(int offset) const
{
    return QString::fromUtf8(pageSql).arg(QString::fromUtf8(columnList)).arg(offset).arg(pageSize);
}

void Xjhspb_Form::on_print_Btn_clicked()
{
    PrintPreview::showA4Landscape(this, [this](QPrinter *printer) { printTablePages(printer); });
}

void Xjhspb_Form::printTablePages(QPrinter *printer)
{
    RuledTablePrintout(ui->tableView).print(printer);
}
