/*
 * Gives the inherited goods picker its SQL and titles: the search matches a name or a barcode and
 * leaves out goods marked as deleted.
 */
#include "sales/SelectGoodsSjDialog.h"
#include "ui_SelectGoodsSjDialog.h"

namespace {
const QString goodsListSql = QStringLiteral(
    "SELECT id, goods_name, sale_price,barcode FROM goods "
    "WHERE (goods_name LIKE ? OR barcode LIKE ? ) AND is_delete = 0");
}

SelectGoodsSjDialog::SelectGoodsSjDialog(QWidget *parent)
    : GoodsPickerDialog(parent, goodsListSql)
    , ui(new Ui::SelectGoodsSjDialog)
{
    ui->setupUi(this);
    startPicker(QStringLiteral("选择销售商品"), QStringLiteral("单价"));
}

SelectGoodsSjDialog::~SelectGoodsSjDialog()
{
    delete ui;
}
