/*
 * Lists the suppliers and offers them for search, export and CSV import by handing
 * RecordListWindow the SQL for the supplier table. The constructor passes the statements down,
 * sets up the form and then starts the list.
 */
#include "masterdata/Gysgl_Form.h"
#include "ui_Gysgl_Form.h"

#include "masterdata/GysEdit.h"

namespace {
const char *const columnList =
    " id AS '编号',supplier_name AS '公司名称',contact_person AS '联系人',phone AS '电话',"
    "address AS '地址',tax_no AS '税号',remark AS '备注',create_time AS '创建时间' ";
const char *const countSql = "select count(*) from supplier";
// The offset is taken on the ids alone, in the table's own order: the narrow
// id index is skipped through instead of whole rows.
const char *const pageSql =
    "SELECT %1 FROM supplier WHERE id IN (SELECT id FROM supplier ORDER BY id LIMIT %2,%3) ORDER BY id";
const char *const allSql = "SELECT %1 FROM supplier";
const char *const searchSql =
    "SELECT %1 FROM supplier WHERE supplier_name LIKE ? OR contact_person LIKE ? OR phone LIKE ?";
const char *const exportSql = "SELECT *  FROM supplier";
const char *const deleteAllSql = "DELETE FROM supplier";
// Here %1 is the table's name, not the column list. The id is written too, so an imported row
// brings its own number.
const char *const insertSql =
    "INSERT INTO %1 (id,supplier_name,contact_person,phone,address,tax_no,remark,create_time) "
    "VALUES(?,?,?,?,?,?,?,?)";

RecordListWindow::Statements listStatements()
{
    // The 3 counts the LIKE placeholders in searchSql and has to change with them. The empty list
    // at the end names no money columns.
    return {QStringLiteral("supplier"), columnList, countSql, pageSql, allSql, searchSql, 3,
            exportSql, {}};
}

CsvTableImport::Table csvTable()
{
    return {QStringLiteral("supplier"), 7, insertSql, deleteAllSql};
}
}

Gysgl_Form::Gysgl_Form(QWidget *parent)
    : RecordListWindow(parent, listStatements(), csvTable())
    , ui(new Ui::Gysgl_Form)
{
    ui->setupUi(this);
    startList();
}

Gysgl_Form::~Gysgl_Form()
{
    delete ui;
}

std::unique_ptr<QDialog> Gysgl_Form::createEditDialog(qint64 id)
{
    return std::make_unique<GysEdit>(this, id);
}
