/*
 * Shows one customer row in a dialog and hands the edited values back for storing. A row travels
 * from the query through fillFields into the widgets, then through collectFields into the members,
 * from which the checks and the statement values are taken. Unlike the supplier dialog, an update
 * here also writes the creation time.
 */
#include "masterdata/KehuEdit.h"
#include "ui_KehuEdit.h"

#include <QSqlQuery>

namespace {
const QString selectCustomerSql = QStringLiteral("select * from customer where id=?");
const QString insertCustomerSql = QStringLiteral(
    "INSERT INTO customer (customer_name,contact_person,phone,address,level,remark,create_time) "
    "VALUES (?,?,?,?,?,?,?);");
// the eighth value, bound by position, takes the place of :id
const QString updateCustomerSql = QStringLiteral(
    "UPDATE customer  SET customer_name=?,contact_person=?,phone=?,address=?,level=?,remark=?,"
    "create_time=? WHERE id=:id");
}

KehuEdit::KehuEdit(QWidget *parent, qint64 id)
    : RecordEditDialog(parent, id, {selectCustomerSql, insertCustomerSql, updateCustomerSql})
    , ui(new Ui::KehuEdit)
{
    ui->setupUi(this);
    resize(454, 376);
    // The widgets exist only after setupUi, and calls to the overrides below reach this class only
    // once the base constructor has finished.
    startEditing(ui->create_time_dateTimeEdit);
}

KehuEdit::~KehuEdit()
{
    delete ui;
}

void KehuEdit::fillFields(const QSqlQuery &row)
{
    // Columns are fetched by name, so their order in the table does not matter; a NULL text column
    // shows as empty.
    ui->customer_name_lineEdit->setText(row.value("customer_name").toString());
    ui->contact_person_lineEdit->setText(row.value("contact_person").toString());
    ui->phone_lineEdit->setText(row.value("phone").toString());
    ui->address_lineEdit->setText(row.value("address").toString());
    ui->level_lineEdit->setText(row.value("level").toString());
    ui->remark_plainTextEdit->setPlainText(row.value("remark").toString());
    ui->create_time_dateTimeEdit->setDateTime(row.value("create_time").toDateTime());
}

void KehuEdit::collectFields()
{
    customerName = ui->customer_name_lineEdit->text();
    contactPerson = ui->contact_person_lineEdit->text();
    phone = ui->phone_lineEdit->text();
    address = ui->address_lineEdit->text();
    level = ui->level_lineEdit->text();
    remark = ui->remark_plainTextEdit->toPlainText();
    createTime = ui->create_time_dateTimeEdit->dateTime();
}

QList<QVariant> KehuEdit::insertValues() const
{
    // The order matches the placeholders of both statements. For customer 5 the update binds these
    // seven values and then 5 as the eighth.
    return {customerName, contactPerson, phone, address, level, remark, createTime};
}

QStringList KehuEdit::requiredTexts() const
{
    return {customerName, contactPerson};
}

void KehuEdit::refuseMissingFields()
{
    // this dialog refuses silently, pointing at the contact person
    ui->contact_person_lineEdit->setFocus();
}

void KehuEdit::clearFields()
{
    ui->customer_name_lineEdit->clear();
    ui->contact_person_lineEdit->clear();
    ui->phone_lineEdit->clear();
    ui->address_lineEdit->clear();
    ui->level_lineEdit->clear();
    ui->remark_plainTextEdit->clear();
}
