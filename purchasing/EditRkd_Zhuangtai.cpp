/*
 * Edits the payment, status and remark of one purchase receipt by describing its table and money
 * columns to PaymentDialog, and then handing over the widgets.
 */
#include "purchasing/EditRkd_Zhuangtai.h"
#include "ui_EditRkd_Zhuangtai.h"

#include "patterns/StatusWords.h"

namespace {
const QString selectReceiptSql = QStringLiteral("SELECT * FROM purchase_order WHERE id=?");
// The total is not written, only the two money columns that change with a payment. The column here
// is wfqk_money, whereas sale_order spells it fwqk_money, so the texts are not interchangeable.
const QString updateReceiptSql = QStringLiteral(
    "UPDATE purchase_order  SET yfje_money=:yfje_money,wfqk_money=:wfqk_money,"
    "order_status=:order_status,remark=:remark  WHERE id=:id");

StatusTable receiptTable()
{
    return {selectReceiptSql, updateReceiptSql, QStringLiteral("purchase_no"),
            QStringLiteral("order_status"), StatusWords::purchaseOrder()};
}
}

EditRkd_Zhuangtai::EditRkd_Zhuangtai(QWidget *parent, qint64 id)
    : PaymentDialog(parent, id, receiptTable(),
                    {QStringLiteral("total_money"), QStringLiteral("yfje_money"),
                     QStringLiteral("wfqk_money")})
    , ui(new Ui::EditRkd_Zhuangtai)
{
    ui->setupUi(this);
    start({ui->dh_lineEdit, ui->zt_comboBox, ui->bzh_plainTextEdit},
          {ui->zje_doubleSpinBox, ui->yfje_doubleSpinBox, ui->wfje_doubleSpinBox,
           ui->xzfje_doubleSpinBox});
}

EditRkd_Zhuangtai::~EditRkd_Zhuangtai()
{
    delete ui;
}
