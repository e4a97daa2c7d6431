#include "masterdata/Splgl_Edit.h"
#include "ui_Splgl_Edit.h"

#include "db/DbHelper.h"
#include "masterdata/Splb_Edit.h"

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QSqlQuery>

namespace {
const QString selectCategoriesSql = QStringLiteral("select id,category_name from goods_category");
// The columns are read by name in fillFields, so their order in the table does not matter.
const QString selectGoodsSql = QStringLiteral("select * FROM goods WHERE id=?");
// The ten placeholders follow the order of insertValues. Columns not named here, such as
// is_delete, get the table's default.
const QString insertGoodsSql = QStringLiteral(
    "INSERT INTO goods (goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
    "stock_num,min_stock,create_time) VALUES (?,?,?,?,?,?,?,?,?,?);");
// Takes the same ten values in the same order as the insert, with the id as an eleventh at the
// end; a new column has to be added to both statements and to insertValues at the same position.
const QString updateGoodsSql = QStringLiteral(
    "UPDATE goods  SET goods_name=?,spec=?,unit=?,category_id=?,barcode=?,purchase_price=?,"
    "sale_price=?,stock_num=?,min_stock=?,create_time=? WHERE id=?");
const double maxPrice = 99999999.99;
}

Splgl_Edit::Splgl_Edit(QWidget *parent, qint64 id)
    : RecordEditDialog(parent, id, {selectGoodsSql, insertGoodsSql, updateGoodsSql})
    , ui(new Ui::Splgl_Edit)
{
    ui->setupUi(this);
    resize(454, 376);
    ui->purchase_price_doubleSpinBox->setRange(0, maxPrice);
    ui->sale_price_doubleSpinBox->setRange(0, maxPrice);
    loadCategories();
    startEditing(ui->create_time_dateTimeEdit);
}

Splgl_Edit::~Splgl_Edit()
{
    delete ui;
}

// A receipt or an import can store a value a box cannot show (a stock above
// its maximum or below 0, a price with more decimals): the box shows the
// nearest it can, and the stored value is remembered, so that saving the
// goods' other fields does not overwrite it.
template <typename Box, typename Value>
Splgl_Edit::Kept<Value> Splgl_Edit::show(Box *box, Value stored)
{
    using Shown = decltype(box->value());
    box->setValue(Shown(qBound<Value>(box->minimum(), stored, box->maximum())));
    const Value shown = box->value();
    if (shown == stored)
        return std::nullopt;
    return std::make_pair(stored, shown);
}

// the box's value, or the stored one while the box still shows what it was given
template <typename Box, typename Value>
Value Splgl_Edit::valueOf(const Box *box, const Kept<Value> &kept)
{
    const Value shown = box->value();
    if (kept && shown == kept->second)
        return kept->first;
    return shown;
}

void Splgl_Edit::loadCategories()
{
    // no placeholder: the first category becomes the current item
    ui->category_id_comboBox->clear();
    QSqlQuery categories = dbHelper->forwardQuery(selectCategoriesSql);
    while (categories.next())
        ui->category_id_comboBox->addItem(categories.value("category_name").toString(),
                                          categories.value("id").toLongLong());
}

// An id that is not in the list makes findData return -1, which clears the selection. A row whose
// category 9 was deleted thus opens with no category, and chosenCategoryId gives 0 for it unless
// another is picked.
void Splgl_Edit::selectCategory(const QVariant &categoryId)
{
    ui->category_id_comboBox->setCurrentIndex(ui->category_id_comboBox->findData(categoryId));
}

qint64 Splgl_Edit::chosenCategoryId() const
{
    // no current item stores 0, which the goods list shows as uncategorised
    if (ui->category_id_comboBox->currentIndex() < 0)
        return 0;
    return ui->category_id_comboBox->currentData().toLongLong();
}

void Splgl_Edit::on_addLeibie_Btn_clicked()
{
    // The id is remembered rather than the position, since adding or deleting categories can shift
    // the items.
    const QVariant chosen = ui->category_id_comboBox->currentData();
    Splb_Edit editor(this);
    // the editor only ever rejects, so the list is refilled every time
    editor.exec();
    loadCategories();
    // keep the operator's choice unless the editor deleted it
    if (chosen.isValid() && ui->category_id_comboBox->findData(chosen) >= 0)
        selectCategory(chosen);
}

void Splgl_Edit::fillFields(const QSqlQuery &row)
{
    ui->goods_name_lineEdit->setText(row.value("goods_name").toString());
    ui->spec_lineEdit->setText(row.value("spec").toString());
    ui->unit_lineEdit->setText(row.value("unit").toString());
    ui->barcode_lineEdit->setText(row.value("barcode").toString());
    // a deleted category leaves the combo box with no current item
    selectCategory(row.value("category_id").toLongLong());
    storedPurchasePrice =
        show(ui->purchase_price_doubleSpinBox, row.value("purchase_price").toDouble());
    storedSalePrice = show(ui->sale_price_doubleSpinBox, row.value("sale_price").toDouble());
    storedStock = show(ui->stocknum_spinBox, row.value("stock_num").toLongLong());
    storedMinStock = show(ui->min_stock_spinBox, row.value("min_stock").toLongLong());
    ui->create_time_dateTimeEdit->setDateTime(row.value("create_time").toDateTime());
}

void Splgl_Edit::collectFields()
{
    goodsName = ui->goods_name_lineEdit->text();
    spec = ui->spec_lineEdit->text();
    unit = ui->unit_lineEdit->text();
    categoryId = chosenCategoryId();
    barcode = ui->barcode_lineEdit->text();
    purchasePrice = valueOf(ui->purchase_price_doubleSpinBox, storedPurchasePrice);
    salePrice = valueOf(ui->sale_price_doubleSpinBox, storedSalePrice);
    stockNum = valueOf(ui->stocknum_spinBox, storedStock);
    minStock = valueOf(ui->min_stock_spinBox, storedMinStock);
    createTime = ui->create_time_dateTimeEdit->dateTime();
}

QList<QVariant> Splgl_Edit::insertValues() const
{
    // Bound by position, so this order must stay that of the column lists in insertGoodsSql and
    // updateGoodsSql.
    return {goodsName, spec,     unit,     categoryId, barcode,
            purchasePrice, salePrice, stockNum, minStock, createTime};
}

QStringList Splgl_Edit::requiredTexts() const
{
    return {goodsName, barcode};
}

void Splgl_Edit::refuseMissingFields()
{
    ui->goods_name_lineEdit->setFocus();
}

void Splgl_Edit::clearFields()
{
    ui->goods_name_lineEdit->clear();
    ui->spec_lineEdit->clear();
    ui->unit_lineEdit->clear();
    ui->barcode_lineEdit->clear();
    // set rather than blank the number boxes: a blanked box would still
    // hold, and save, a value it no longer shows
    ui->purchase_price_doubleSpinBox->setValue(0);
    ui->sale_price_doubleSpinBox->setValue(0);
    ui->min_stock_spinBox->setValue(0);
    storedPurchasePrice.reset();
    storedSalePrice.reset();
    storedMinStock.reset();
    ui->create_time_dateTimeEdit->setDateTime(QDateTime::currentDateTime());
}
