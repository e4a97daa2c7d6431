/*
 * Edits the payment, pay status and remark of one sales order by describing its table and money
 * columns to PaymentDialog, and then handing over the widgets.
 */
#include "sales/EditXsd_Zhuangtai.h"
#include "ui_EditXsd_Zhuangtai.h"

#include "patterns/StatusWords.h"

namespace {
const QString selectOrderSql = QStringLiteral("SELECT * FROM sale_order WHERE id=?");
// The arrears report and the data overview sum yfje_money by pay_status, so what is written here
// moves their paid and owed figures.
const QString updateOrderSql = QStringLiteral(
    "UPDATE sale_order  SET yfje_money=:yfje_money,fwqk_money=:fwqk_money,"
    "pay_status=:pay_status,remark=:remark  WHERE id=:id");

StatusTable orderTable()
{
    return {selectOrderSql, updateOrderSql, QStringLiteral("sale_no"),
            QStringLiteral("pay_status"), StatusWords::pay()};
}
}

EditXsd_Zhuangtai::EditXsd_Zhuangtai(QWidget *parent, qint64 id)
    : PaymentDialog(parent, id, orderTable(),
                    {QStringLiteral("total_money"), QStringLiteral("yfje_money"),
                     QStringLiteral("fwqk_money")})
    , ui(new Ui::EditXsd_Zhuangtai)
{
    ui->setupUi(this);
    // The first three spin boxes follow the order of the money columns given to the base: total,
    // paid, owed.
    start({ui->dh_lineEdit, ui->zt_comboBox, ui->bzh_plainTextEdit},
          {ui->zje_doubleSpinBox, ui->yfje_doubleSpinBox, ui->wfje_doubleSpinBox,
           ui->xzfje_doubleSpinBox});
}

EditXsd_Zhuangtai::~EditXsd_Zhuangtai()
{
    delete ui;
}
