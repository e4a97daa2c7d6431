#include "purchasing/Cgth_Form.h"
#include "ui_Cgth_Form.h"

#include "patterns/ComboFill.h"
#include "patterns/StatusWords.h"
#include "purchasing/SelectGoodsDialog.h"

namespace {
const char *const supplierSql = "select id,supplier_name from supplier";
// The id is not among the columns, so it is known only once this row is inserted; the lines need
// it for purchase_return_id and have to follow.
const char *const headerSql =
    "INSERT INTO purchase_return (return_no,supplier_id,staff_id,return_date,total_amount,"
    "status,remark,create_time) VALUES (?,?,?,?,?,?,?,?);";
const char *const lineSql =
    "INSERT INTO purchase_return_item (purchase_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) VALUES(?,?,?,?,?,?)";
// return_no is not unique in the table: a second save of the same return
// would lower the stock twice
const char *const numberCountSql = "SELECT COUNT(*) FROM purchase_return WHERE return_no = ?";

DocumentEntryWindow::Document purchaseReturn()
{
    DocumentEntryWindow::Document document;
    document.billPrefix = QStringLiteral("CGTHD-");
    document.stockMove = DocumentEntryWindow::StockMove::Out;
    document.headerInsert = QString::fromUtf8(headerSql);
    document.lineInsert = QString::fromUtf8(lineSql);
    document.numberCount = QString::fromUtf8(numberCountSql);
    document.noLinesText = QStringLiteral("请添加销售明细");
    document.chooseText = QStringLiteral("请正确选择操作员或客户、以及单据状态！");
    document.savedText = QStringLiteral("已成功开单。");
    return document;
}
}

Cgth_Form::Cgth_Form(QWidget *parent)
    : DocumentEntryWindow(parent, purchaseReturn())
    , ui(new Ui::Cgth_Form)
{
    ui->setupUi(this);
    Widgets widgets;
    widgets.number = ui->return_no_lineEdit;
    widgets.partner = ui->supplier_id_comboBox;
    widgets.status = ui->status_comboBox;
    widgets.created = ui->return_date_dateEdit;
    widgets.remark = ui->remark_plainTextEdit_2;
    widgets.lines = ui->tableWidget;
    widgets.total = ui->total_amount_doubleSpinBox;
    widgets.staff = ui->czy_comboBox;
    // fillStaffCombo, called from initForm, is given no widget, so the base class must already
    // hold the staff combo: startEntry goes before initForm.
    startEntry(widgets);
    initForm();
}

Cgth_Form::~Cgth_Form()
{
    delete ui;
}

void Cgth_Form::initForm()
{
    fillSupplierCombo();
    fillStatusCombo();
    fillStaffCombo();
}

void Cgth_Form::fillSupplierCombo()
{
    ComboFill::records(ui->supplier_id_comboBox, QString::fromUtf8(supplierSql));
}

void Cgth_Form::fillStatusCombo()
{
    ComboFill::words(ui->status_comboBox, StatusWords::returnEntry());
}

// a return is priced at the purchase price
std::unique_ptr<GoodsPickerDialog> Cgth_Form::createGoodsPicker()
{
    return std::make_unique<SelectGoodsDialog>(this);
}

// The order is that of the columns in headerSql, so the fifth value, the total, lands in
// total_amount. savedAt appears twice because it fills both return_date and create_time.
QList<QVariant> Cgth_Form::headerValues(const Header &header) const
{
    return {header.number, header.partnerId, header.staffId, header.savedAt, header.total,
            header.status, header.remark, header.savedAt};
}

QList<QVariant> Cgth_Form::lineValues(qint64 documentId, const DocumentLine &line) const
{
    return {documentId, line.goodsId, line.goodsName, line.quantity, line.price, line.subtotal};
}

// supplier and operator stay; the status must be chosen again
void Cgth_Form::resetChoices()
{
    // Index -1 leaves the combo with no current item, so no status carries over from the previous
    // return.
    ui->status_comboBox->setCurrentIndex(-1);
}

// Qt sends cellChanged for cells set by code as well as for those typed by the operator.
void Cgth_Form::on_tableWidget_cellChanged(int row, int col)
{
    applyCellChange(row, col);
}

void Cgth_Form::on_save_Btn_2_clicked()
{
    saveDocument();
}

void Cgth_Form::on_addItems_Btn_clicked()
{
    addLine();
}

void Cgth_Form::on_delItems_Btn_clicked()
{
    deleteLine();
}

void Cgth_Form::on_new_Btn_2_clicked()
{
    newDocument();
}

void Cgth_Form::on_tableWidget_cellDoubleClicked(int row, int col)
{
    pickGoods(row, col);
}

void Cgth_Form::on_add_action_triggered()
{
    newDocument();
}
