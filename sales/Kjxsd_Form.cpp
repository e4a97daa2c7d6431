/*
 * Turns the base class's general document entry into a sales order with a payment side.
 * salesOrder() gives the base the SQL and the messages, the constructor gives it the widgets, and
 * the overrides add the pay status, which the base's Header does not carry. After a save,
 * documentSaved() asks whether to print and hands the saved figures to SalesReceipt. The slots
 * mostly pass signals on to inherited methods.
 */
#include "sales/Kjxsd_Form.h"
#include "ui_Kjxsd_Form.h"

#include "interaction/Interaction.h"
#include "masterdata/AddKehu.h"
#include "patterns/ComboFill.h"
#include "patterns/StatusWords.h"
#include "sales/SalesReceipt.h"
#include "sales/SelectGoodsSjDialog.h"

namespace {
const char *const customerSql = "select id,customer_name from customer";
// Ten columns and ten placeholders, filled by position from headerValues(): a column added or
// moved here needs the same change there, or values land in the wrong column.
const char *const headerSql =
    "INSERT INTO sale_order (sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
    "pay_status,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?,?);";
// Filled from lineValues(). Unlike the return's lines, these store no goods name, so the query
// window joins goods to show it.
const char *const lineSql =
    "INSERT INTO sale_detail (sale_id,goods_id,sale_num,sale_price,sub_total) VALUES(?,?,?,?,?)";

DocumentEntryWindow::Document salesOrder()
{
    DocumentEntryWindow::Document document;
    document.billPrefix = QStringLiteral("XSD-");
    document.stockMove = DocumentEntryWindow::StockMove::Out;
    document.headerInsert = QString::fromUtf8(headerSql);
    document.lineInsert = QString::fromUtf8(lineSql);
    // sale_no is unique: the header insert refuses a second save
    document.noLinesText = QStringLiteral("请添加销售明细");
    document.chooseText = QStringLiteral("请正确选择操作员或客户、以及单据状态！");
    document.savedText = QStringLiteral("已成功销售开单。");
    return document;
}
}

Kjxsd_Form::Kjxsd_Form(QWidget *parent)
    : DocumentEntryWindow(parent, salesOrder())
    , ui(new Ui::Kjxsd_Form)
{
    ui->setupUi(this);
    Widgets widgets;
    widgets.number = ui->sale_no_lineEdit;
    widgets.partner = ui->customer_id_comboBox;
    widgets.status = ui->order_status_comboBox;
    widgets.created = ui->order_time_dateTimeEdit;
    widgets.remark = ui->remark_plainTextEdit;
    widgets.lines = ui->ddmx_tableWidget;
    widgets.total = ui->total_money_doubleSpinBox;
    // The paid and unpaid boxes are what the return window leaves unset; header.paid and
    // header.unpaid are stored and printed.
    widgets.paid = ui->yfje_doubleSpinBox;
    widgets.unpaid = ui->wfqk_doubleSpinBox;
    widgets.staff = ui->staff_id_comboBox;
    // Has to follow setupUi(), which creates the widgets, and come before initForm(), whose
    // fillStaffCombo() names no box and relies on the base knowing it.
    startEntry(widgets);
    initForm();
}

Kjxsd_Form::~Kjxsd_Form()
{
    delete ui;
}

void Kjxsd_Form::initForm()
{
    fillCustomerCombo();
    fillStatusCombo();
    fillStaffCombo();
    fillPayStatusCombo();
}

void Kjxsd_Form::fillCustomerCombo()
{
    // Runs again after the add-customer dialog closes, so it must cope with a box that is already
    // filled.
    ComboFill::records(ui->customer_id_comboBox, QString::fromUtf8(customerSql));
}

void Kjxsd_Form::fillStatusCombo()
{
    ComboFill::words(ui->order_status_comboBox, StatusWords::saleOrder());
}

void Kjxsd_Form::fillPayStatusCombo()
{
    ComboFill::words(ui->pay_status_comboBox, StatusWords::pay());
}

std::unique_ptr<GoodsPickerDialog> Kjxsd_Form::createGoodsPicker()
{
    return std::make_unique<SelectGoodsSjDialog>(this);
}

QList<QVariant> Kjxsd_Form::headerValues(const Header &header) const
{
    // The seventh value, the pay status, is read from the box as its shown text, so the wording in
    // StatusWords::pay() is what the table stores.
    return {header.number,  header.partnerId, header.staffId, header.total,
            header.paid,    header.unpaid,    ui->pay_status_comboBox->currentText(),
            header.status,  header.savedAt,   header.remark};
}

QList<QVariant> Kjxsd_Form::lineValues(qint64 documentId, const DocumentLine &line) const
{
    return {documentId, line.goodsId, line.quantity, line.price, line.subtotal};
}

// customer, pay status and operator stay; the order status must be chosen again
void Kjxsd_Form::resetChoices()
{
    // Clears the current entry without removing the list, so the box need not be filled again for
    // the next order.
    ui->order_status_comboBox->setCurrentIndex(-1);
}

// An order without a pay status would count in none of the paid and unpaid sums.
bool Kjxsd_Form::choicesMade(const Header &header) const
{
    // The base's own check comes first; when it fails, && stops there and the pay status is not
    // looked at.
    return DocumentEntryWindow::choicesMade(header) && isChosen(ui->pay_status_comboBox);
}

void Kjxsd_Form::documentSaved(const Header &header, const QList<DocumentLine> &lines)
{
    // The header holds the customer's id, not the name, so the name is taken from the box. That
    // works as long as resetChoices() leaves the customer alone.
    if (Interaction::question(this, QStringLiteral("打印小票"), QStringLiteral("是否打印小票？"))
        == QMessageBox::Yes)
        printReceipt(header.number, ui->customer_id_comboBox->currentText(), header.savedAt, lines,
                     header.total, header.paid, header.unpaid);
}

void Kjxsd_Form::printReceipt(const QString &saleNo, const QString &customer,
                              const QDateTime &orderTime, const QList<DocumentLine> &lines,
                              double total, double received, double owed)
{
    // The result of print() is dropped because print() has already warned the user; the order
    // stays saved whether or not a receipt comes out.
    SalesReceipt(saleNo, customer, orderTime, lines, total, received, owed).print(this);
}

// Closing the dialog, whatever was added, reloads the customers.
void Kjxsd_Form::on_tjgys_Btn_clicked()
{
    AddKehu dialog(this);
    // exec() blocks until the dialog closes; in QDialog, Esc and the window's close button both
    // give Rejected.
    if (dialog.exec() == QDialog::Rejected)
        fillCustomerCombo();
}

void Kjxsd_Form::on_save_Btn_clicked()
{
    saveDocument();
}

void Kjxsd_Form::on_ddmx_tableWidget_cellChanged(int row, int col)
{
    applyCellChange(row, col);
}

void Kjxsd_Form::on_ddmx_tableWidget_cellDoubleClicked(int row, int col)
{
    pickGoods(row, col);
}

void Kjxsd_Form::on_addItem_Btn_clicked()
{
    addLine();
}

void Kjxsd_Form::on_delItem_Btn_clicked()
{
    deleteLine();
}

void Kjxsd_Form::on_new_Btn_clicked()
{
    newDocument();
}

void Kjxsd_Form::on_yfje_doubleSpinBox_valueChanged(double)
{
    // The new amount is not passed on, since the base has the box itself as widgets.paid. The
    // signal also comes when code changes the value, not just on typing.
    updateTotals();
}

void Kjxsd_Form::on_add_action_triggered()
{
    newDocument();
}
