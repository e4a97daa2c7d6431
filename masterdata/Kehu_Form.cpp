/*
 * Lists the customers through RecordListWindow, which receives the SQL for paging, searching,
 * exporting and importing from the two functions below.
 */
#include "masterdata/Kehu_Form.h"
#include "ui_Kehu_Form.h"

#include "masterdata/KehuEdit.h"

namespace {
// Stands in for %1 in the page, full and search statements, so the three give the same columns in
// the same order.
const char *const columnList =
    " id AS '编号',customer_name AS '客户名称',contact_person AS '联系人',phone AS '电话',"
    "address AS '地址',level AS '客户等级',remark AS '备注',create_time AS '创建时间' ";
const char *const countSql = "select count(*) from customer";
// The offset is taken on the ids alone, in the table's own order: the narrow
// id index is skipped through instead of whole rows.
const char *const pageSql =
    "SELECT %1 FROM customer WHERE id IN (SELECT id FROM customer ORDER BY id LIMIT %2,%3) ORDER BY id";
const char *const allSql = "SELECT %1 FROM customer";
// One pattern is bound for each LIKE, three in all, which is the 3 passed in listStatements.
const char *const searchSql =
    "SELECT %1 FROM customer WHERE customer_name LIKE ? OR contact_person LIKE ? OR phone LIKE ?";
const char *const exportSql = "SELECT *  FROM customer";
const char *const deleteAllSql = "DELETE FROM customer";
const char *const insertSql =
    "INSERT INTO %1 (id,customer_name,contact_person,phone,address,level,remark,create_time) "
    "VALUES(?,?,?,?,?,?,?,?)";

RecordListWindow::Statements listStatements()
{
    return {QStringLiteral("customer"), columnList, countSql, pageSql, allSql, searchSql, 3,
            exportSql, {}};
}

CsvTableImport::Table csvTable()
{
    return {QStringLiteral("customer"), 7, insertSql, deleteAllSql};
}
}

Kehu_Form::Kehu_Form(QWidget *parent)
    : RecordListWindow(parent, listStatements(), csvTable())
    , ui(new Ui::Kehu_Form)
{
    ui->setupUi(this);
    startList();
}

Kehu_Form::~Kehu_Form()
{
    delete ui;
}

std::unique_ptr<QDialog> Kehu_Form::createEditDialog(qint64 id)
{
    // The caller owns the dialog, which is also a child of this window, so it must be destroyed
    // before the window is.
    return std::make_unique<KehuEdit>(this, id);
}
