/*
 * Edits the status and remark of one purchase return by handing StatusDialog the two statements,
 * the column names and the status words, and then the widgets.
 */
#include "purchasing/EditCgthd_Zhuangtai.h"
#include "ui_EditCgthd_Zhuangtai.h"

#include "patterns/StatusWords.h"

namespace {
const QString selectReturnSql = QStringLiteral("SELECT * FROM purchase_return WHERE id=?");
const QString updateReturnSql = QStringLiteral(
    "UPDATE purchase_return  SET status=:status,remark=:remark  WHERE id=:id");
}

EditCgthd_Zhuangtai::EditCgthd_Zhuangtai(QWidget *parent, qint64 id)
    : StatusDialog(parent, id,
                   {selectReturnSql, updateReturnSql, QStringLiteral("return_no"),
                    QStringLiteral("status"), StatusWords::returnProgress()})
    , ui(new Ui::EditCgthd_Zhuangtai)
{
    // The widgets passed to start exist only after setupUi, so the base constructor cannot take
    // them.
    ui->setupUi(this);
    start({ui->dh_lineEdit, ui->zt_comboBox, ui->bzh_plainTextEdit});
}

EditCgthd_Zhuangtai::~EditCgthd_Zhuangtai()
{
    delete ui;
}
