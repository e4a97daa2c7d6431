/*
 * Manages the goods categories in a dialog with a table and two input fields. A click on a row
 * copies it into the fields, and the buttons insert the fields as a new category, write them over
 * the current row or delete rows. The model holds the result of one query, so a change shows only
 * after loadCategoryTable runs that query again.
 */
#include "masterdata/Splb_Edit.h"
#include "ui_Splb_Edit.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/RowHeaderDelete.h"

#include <QHeaderView>
#include <QSqlQueryModel>

namespace {
// The handlers below read these columns by position: 0 is the id, 1 the name, 2 the remark.
// Reordering them means changing those numbers too.
const QString categoryColumns =
    QStringLiteral("id AS `编号`,category_name AS '类别名称',remark AS '备注' ");
const QString listCategoriesSql = QStringLiteral("SELECT %1 FROM goods_category");
const QString insertCategorySql =
    QStringLiteral("INSERT INTO goods_category (category_name,remark) VALUES (?,?);");
const QString updateCategorySql =
    QStringLiteral("UPDATE goods_category SET category_name=?,remark=? WHERE id=?");
const QString categoryTable = QStringLiteral("goods_category");
}

Splb_Edit::Splb_Edit(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Splb_Edit)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    resize(490, 450);
    setWindowTitle(QStringLiteral("分类管理"));
    model = new QSqlQueryModel(this);
    loadCategoryTable();
}

Splb_Edit::~Splb_Edit()
{
    delete ui;
}

void Splb_Edit::loadCategoryTable()
{
    // A new query resets the model, which also drops the view's current row.
    model->setQuery(listCategoriesSql.arg(categoryColumns), dbHelper->db);
    ui->tableView->setModel(model);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void Splb_Edit::clearFields()
{
    ui->category_name_lineEdit->clear();
    ui->remark_plainTextEdit->clear();
}

void Splb_Edit::on_tableView_clicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Taken from the clicked row whichever cell was hit: a click on the id in row 4 still reads
    // columns 1 and 2 of row 4.
    ui->category_name_lineEdit->setText(index.sibling(index.row(), 1).data().toString());
    ui->remark_plainTextEdit->setPlainText(index.sibling(index.row(), 2).data().toString());
}

void Splb_Edit::on_ok_Btn_clicked()
{
    const QList<QVariant> texts = {ui->category_name_lineEdit->text(),
                                   ui->remark_plainTextEdit->toPlainText()};
    // A failed insert leaves the typed texts in place for another attempt.
    if (!dbHelper->execute(insertCategorySql, texts))
        return;
    Interaction::information(this, QStringLiteral("提示！"), QStringLiteral("添加数据成功"));
    clearFields();
    loadCategoryTable();
}

void Splb_Edit::on_edit_Btn_clicked()
{
    const QModelIndex current = ui->tableView->currentIndex();
    if (current.isValid()) {
        // The id is read before the reload below, which clears the current index. It goes last in
        // the values, for the WHERE placeholder.
        const qint64 id = current.sibling(current.row(), 0).data().toLongLong();
        const QList<QVariant> values = {ui->category_name_lineEdit->text(),
                                        ui->remark_plainTextEdit->toPlainText(), id};
        if (dbHelper->execute(updateCategorySql, values))
            Interaction::information(this, QStringLiteral("提示！"),
                                     QStringLiteral("数据操作成功"));
    }
    // Runs also with no current row or after a failed update, so the table shows what is stored.
    loadCategoryTable();
}

void Splb_Edit::on_del_Btn_clicked()
{
    if (RowHeaderDelete::run(this, ui->tableView, categoryTable))
        loadCategoryTable();
}
