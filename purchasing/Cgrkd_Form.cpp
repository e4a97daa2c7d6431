#include "purchasing/Cgrkd_Form.h"
#include "ui_Cgrkd_Form.h"

#include "masterdata/AddGys.h"
#include "patterns/ComboFill.h"
#include "patterns/StatusWords.h"
#include "purchasing/SelectGoodsDialog.h"

namespace {
const char *const supplierSql = "select id,supplier_name from supplier";
// The placeholders are positional: headerValues() must give its nine values in exactly this column
// order, and a new column needs a change in both.
const char *const headerSql =
    "INSERT INTO purchase_order (purchase_no,supplier_id,staff_id,total_money,yfje_money,"
    "wfqk_money,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?);";
// Matched by position with lineValues(), whose first value is the id of the header row.
const char *const lineSql =
    "INSERT INTO purchase_detail (purchase_id,goods_id,buy_num,buy_price,sub_total) "
    "VALUES(?,?,?,?,?)";

// Built by a function because the base needs the complete description before this class's own
// members exist.
DocumentEntryWindow::Document receipt()
{
    DocumentEntryWindow::Document document;
    document.billPrefix = QStringLiteral("RKD-");
    document.stockMove = DocumentEntryWindow::StockMove::In;
    document.headerInsert = QString::fromUtf8(headerSql);
    document.lineInsert = QString::fromUtf8(lineSql);
    // purchase_no is unique: a second save of the same receipt fails at the insert
    document.noLinesText = QStringLiteral("请添加入库明细");
    document.chooseText = QStringLiteral("请正确选择操作员或供应商、以及单据状态！");
    document.savedText = QStringLiteral("入库单已保存");
    return document;
}
}

Cgrkd_Form::Cgrkd_Form(QWidget *parent)
    : DocumentEntryWindow(parent, receipt())
    , ui(new Ui::Cgrkd_Form)
{
    // Creates the widgets, so it precedes any use of them below. It also connects the on_..._...
    // slots by object name; renaming a widget or a slot breaks its connection without a compile
    // error.
    ui->setupUi(this);
    Widgets widgets;
    widgets.number = ui->ddbh_lineEdit;
    widgets.partner = ui->gysmc_comboBox;
    widgets.status = ui->djzt_comboBox;
    widgets.created = ui->cjsj_dateTimeEdit;
    widgets.remark = ui->bzh_plainTextEdit;
    widgets.lines = ui->ddmx_tableWidget;
    widgets.total = ui->zje_doubleSpinBox;
    widgets.paid = ui->yfje_doubleSpinBox;
    widgets.unpaid = ui->wfqk_doubleSpinBox;
    widgets.staff = ui->czy_comboBox;
    // The base gets its widgets before initForm(), since the inherited fillStaffCombo() takes no
    // combo box of its own.
    startEntry(widgets);
    initForm();
}

Cgrkd_Form::~Cgrkd_Form()
{
    delete ui;
}

void Cgrkd_Form::initForm()
{
    fillSupplierCombo();
    fillStatusCombo();
    fillStaffCombo();
}

void Cgrkd_Form::fillSupplierCombo()
{
    ComboFill::records(ui->gysmc_comboBox, QString::fromUtf8(supplierSql));
}

void Cgrkd_Form::fillStatusCombo()
{
    ComboFill::words(ui->djzt_comboBox, StatusWords::purchaseOrder());
}

std::unique_ptr<GoodsPickerDialog> Cgrkd_Form::createGoodsPicker()
{
    return std::make_unique<SelectGoodsDialog>(this);
}

QList<QVariant> Cgrkd_Form::headerValues(const Header &header) const
{
    return {header.number, header.partnerId, header.staffId, header.total, header.paid,
            header.unpaid, header.status, header.savedAt, header.remark};
}

// the goods name is shown only; a receipt line does not store it
QList<QVariant> Cgrkd_Form::lineValues(qint64 documentId, const DocumentLine &line) const
{
    return {documentId, line.goodsId, line.quantity, line.price, line.subtotal};
}

// a new receipt starts with supplier, status and operator on the placeholder
void Cgrkd_Form::resetChoices()
{
    for (QComboBox *choice : {ui->gysmc_comboBox, ui->czy_comboBox, ui->djzt_comboBox}) {
        // A combo box that was never filled has no entry 0 to go back to.
        if (choice->count() > 0)
            choice->setCurrentIndex(0);
    }
}

void Cgrkd_Form::on_tjgys_Btn_clicked()
{
    AddGys dialog(this);
    // Closing the dialog by its window button or Escape gives Rejected, and the suppliers are then
    // read again.
    if (dialog.exec() == QDialog::Rejected)
        fillSupplierCombo();
}

void Cgrkd_Form::on_save_Btn_clicked()
{
    saveDocument();
}

void Cgrkd_Form::on_ddmx_tableWidget_cellChanged(int row, int col)
{
    // The table widget emits this signal for cells set by code too, not just for those the
    // operator typed.
    applyCellChange(row, col);
}

void Cgrkd_Form::on_ddmx_tableWidget_cellDoubleClicked(int row, int col)
{
    pickGoods(row, col);
}

void Cgrkd_Form::on_addItem_Btn_clicked()
{
    addLine();
}

void Cgrkd_Form::on_delItem_Btn_clicked()
{
    deleteLine();
}

void Cgrkd_Form::on_new_Btn_clicked()
{
    newDocument();
}

void Cgrkd_Form::on_yfje_doubleSpinBox_valueChanged(double)
{
    // The changed amount is not passed on; updateTotals() takes no argument.
    updateTotals();
}

void Cgrkd_Form::on_add_action_triggered()
{
    newDocument();
}
