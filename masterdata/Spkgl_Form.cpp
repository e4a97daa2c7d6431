#include "masterdata/Spkgl_Form.h"
#include "ui_Spkgl_Form.h"

#include "masterdata/Splgl_Edit.h"

namespace {
const char *const columnList =
    "g.id AS `编号`,g.goods_name AS `商品名称`,g.spec AS `规格型号`,g.unit AS `单位`,"
    "IFNULL(c.category_name, '未分类') AS `类别`,g.barcode AS `商品条码`,"
    "g.purchase_price AS `采购进价`,g.sale_price AS `标准售价`,g.stock_num AS `库存数量`,"
    "g.min_stock AS `库存预警`,"
    "CASE g.is_delete WHEN 0 THEN '正常'WHEN 1 THEN '已删除' END AS `状态`,"
    "g.create_time AS `创建时间`";
const char *const countSql = "select count(*) from goods";
// The offset is taken on the goods ids alone, in the table's own order: the
// narrow id index is skipped through instead of whole goods rows, and no
// category is looked up for a row that is skipped. Without the index (a file
// restored from elsewhere) the same rows come from the table itself.
const char *const pageSql =
    "SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
    "WHERE g.id IN (SELECT id FROM goods ORDER BY id LIMIT %2,%3) ORDER BY g.id";
const char *const allSql =
    "SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id;";
const char *const searchSql =
    "SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
    "WHERE g.goods_name LIKE ? OR g.barcode LIKE ?";
const char *const exportSql = "SELECT *  FROM goods";
const char *const deleteAllSql = "DELETE FROM goods";
const char *const insertSql =
    "INSERT INTO %1 (id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
    "stock_num,min_stock,is_delete,create_time) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";
// 采购进价 and 标准售价
const QList<int> moneyColumns = {6, 7};

RecordListWindow::Statements listStatements()
{
    return {QStringLiteral("goods"), columnList, countSql, pageSql, allSql, searchSql, 2,
            exportSql, moneyColumns};
}

CsvTableImport::Table csvTable()
{
    return {QStringLiteral("goods"), 11, insertSql, deleteAllSql};
}
}

Spkgl_Form::Spkgl_Form(QWidget *parent)
    : RecordListWindow(parent, listStatements(), csvTable())
    , ui(new Ui::Spkgl_Form)
{
    ui->setupUi(this);
    // typing goes to the search box when the tab is shown
    ui->find_lineEdit->setFocus();
    startList();
}

Spkgl_Form::~Spkgl_Form()
{
    delete ui;
}

std::unique_ptr<QDialog> Spkgl_Form::createEditDialog(qint64 id)
{
    return std::make_unique<Splgl_Edit>(this, id);
}
