/*
 * Gives the shared goods picker its search statement and captions for purchasing.
 */
#include "purchasing/SelectGoodsDialog.h"
#include "ui_SelectGoodsDialog.h"

namespace {
// The brackets matter: AND binds tighter than OR, so without them deleted goods would be listed
// when their name matches.
const QString goodsListSql = QStringLiteral(
    "SELECT id, goods_name, purchase_price,barcode FROM goods "
    "WHERE (goods_name LIKE ? OR barcode LIKE ? ) AND is_delete = 0");
}

SelectGoodsDialog::SelectGoodsDialog(QWidget *parent)
    : GoodsPickerDialog(parent, goodsListSql)
    , ui(new Ui::SelectGoodsDialog)
{
    ui->setupUi(this);
    startPicker(QStringLiteral("选择入库商品"), QStringLiteral("采购单价"));
}

SelectGoodsDialog::~SelectGoodsDialog()
{
    delete ui;
}
