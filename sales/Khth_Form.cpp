/*
 * Turns the base class's general document entry into a customer return. customerReturn() gives the
 * base the SQL and the messages, the constructor gives it the widgets to work on, and the
 * overrides give it the goods picker and the values to bind. The slots hold no logic of their own:
 * they pass the table and button signals on to inherited methods. The order of columns in the SQL
 * and of values in headerValues() and lineValues() must change together.
 */
#include "sales/Khth_Form.h"
#include "ui_Khth_Form.h"

#include "patterns/ComboFill.h"
#include "patterns/StatusWords.h"
#include "sales/SelectGoodsSjDialog.h"

namespace {
const char *const customerSql = "select id,customer_name from customer";
// the table has no operator column: the operator is chosen but not stored
const char *const headerSql =
    "INSERT INTO customer_return (return_no,customer_id,return_date,total_amount,status,"
    "return_reason,remark,create_time) VALUES (?,?,?,?,?,?,?,?);";
const char *const lineSql =
    "INSERT INTO customer_return_item (customer_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) VALUES(?,?,?,?,?,?)";
// return_no is not unique in the table: a second save of the same return
// would raise the stock twice
const char *const numberCountSql = "SELECT COUNT(*) FROM customer_return WHERE return_no = ?";

DocumentEntryWindow::Document customerReturn()
{
    DocumentEntryWindow::Document document;
    document.billPrefix = QStringLiteral("KHTHD-");
    // The direction is set here once; the sales order uses Out in the same place.
    document.stockMove = DocumentEntryWindow::StockMove::In;
    document.headerInsert = QString::fromUtf8(headerSql);
    document.lineInsert = QString::fromUtf8(lineSql);
    document.numberCount = QString::fromUtf8(numberCountSql);
    document.noLinesText = QStringLiteral("请添加销售明细");
    document.chooseText = QStringLiteral("请正确选择操作员或客户、以及单据状态！");
    document.savedText = QStringLiteral("已成功退货开单。");
    return document;
}
}

Khth_Form::Khth_Form(QWidget *parent)
    : DocumentEntryWindow(parent, customerReturn())
    , ui(new Ui::Khth_Form)
{
    // setupUi() creates the widgets, so it has to run before their pointers are copied below. It
    // also connects the on_... slots by object name.
    ui->setupUi(this);
    Widgets widgets;
    widgets.number = ui->return_no_lineEdit;
    widgets.partner = ui->customer_id_comboBox;
    widgets.status = ui->status_comboBox;
    widgets.created = ui->return_date_dateEdit;
    widgets.remark = ui->remark_plainTextEdit;
    widgets.lines = ui->tableWidget;
    widgets.total = ui->total_amount_doubleSpinBox;
    widgets.staff = ui->czy_comboBox;
    startEntry(widgets);
    initForm();
}

Khth_Form::~Khth_Form()
{
    // The generated ui object is a plain struct without a Qt parent, so it is deleted by hand; the
    // widgets belong to the window.
    delete ui;
}

void Khth_Form::initForm()
{
    fillCustomerCombo();
    fillStatusCombo();
    // Inherited and called without a box: the base got the operator's box as widgets.staff, so
    // startEntry() has to come first.
    fillStaffCombo();
}

void Khth_Form::fillCustomerCombo()
{
    ComboFill::records(ui->customer_id_comboBox, QString::fromUtf8(customerSql));
}

void Khth_Form::fillStatusCombo()
{
    ComboFill::words(ui->status_comboBox, StatusWords::returnEntry());
}

// goods come back at their sale price
std::unique_ptr<GoodsPickerDialog> Khth_Form::createGoodsPicker()
{
    return std::make_unique<SelectGoodsSjDialog>(this);
}

// the reason is stored as typed
QList<QVariant> Khth_Form::headerValues(const Header &header) const
{
    // Values are bound by position to the eight placeholders of headerSql. savedAt stands third
    // and eighth, so return_date and create_time get the same moment.
    return {header.number, header.partnerId,           header.savedAt, header.total,
            header.status, ui->thyy_lineEdit->text(), header.remark,  header.savedAt};
}

QList<QVariant> Khth_Form::lineValues(qint64 documentId, const DocumentLine &line) const
{
    return {documentId, line.goodsId, line.goodsName, line.quantity, line.price, line.subtotal};
}

// customer, operator and reason stay; the status must be chosen again
void Khth_Form::resetChoices()
{
    // Index -1 leaves the box with no current entry.
    ui->status_comboBox->setCurrentIndex(-1);
}

void Khth_Form::on_tableWidget_cellChanged(int row, int col)
{
    // Qt emits cellChanged for changes made by code as well as for typing.
    applyCellChange(row, col);
}

void Khth_Form::on_save_Btn_clicked()
{
    saveDocument();
}

void Khth_Form::on_addItems_Btn_clicked()
{
    addLine();
}

void Khth_Form::on_delItems_Btn_clicked()
{
    deleteLine();
}

void Khth_Form::on_new_Btn_clicked()
{
    newDocument();
}

void Khth_Form::on_tableWidget_cellDoubleClicked(int row, int col)
{
    pickGoods(row, col);
}

void Khth_Form::on_add_action_triggered()
{
    newDocument();
}
