/*
 * Edits the status and remark of one customer return through StatusDialog, which receives the
 * statements and column names before the widgets are built.
 */
#include "sales/EditKhth_Zhuangtai.h"
#include "ui_EditKhth_Zhuangtai.h"

#include "patterns/StatusWords.h"

namespace {
const QString selectReturnSql = QStringLiteral("SELECT * FROM customer_return WHERE id=?");
// Only these two columns are written; the return's total and its lines stay as they were saved.
const QString updateReturnSql = QStringLiteral(
    "UPDATE customer_return  SET status=:status,remark=:remark  WHERE id=:id");
}

EditKhth_Zhuangtai::EditKhth_Zhuangtai(QWidget *parent, qint64 id)
    : StatusDialog(parent, id,
                   {selectReturnSql, updateReturnSql, QStringLiteral("return_no"),
                    QStringLiteral("status"), StatusWords::returnProgress()})
    , ui(new Ui::EditKhth_Zhuangtai)
{
    ui->setupUi(this);
    start({ui->dh_lineEdit, ui->zt_comboBox, ui->bzh_plainTextEdit});
}

EditKhth_Zhuangtai::~EditKhth_Zhuangtai()
{
    delete ui;
}
