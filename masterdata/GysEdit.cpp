/*
 * Shows one supplier row in a dialog and turns the edited widgets back into values for the insert
 * or update statement. fillFields carries a stored row into the widgets, and collectFields copies
 * the widgets into members. requiredTexts, insertValues and updateValues read those members and
 * not the widgets, so collectFields has to run first or they return an earlier state.
 */
#include "masterdata/GysEdit.h"
#include "ui_GysEdit.h"

#include "interaction/Interaction.h"

#include <QSqlQuery>

namespace {
const QString selectSupplierSql = QStringLiteral("select * from supplier where id=?");
const QString insertSupplierSql = QStringLiteral(
    "INSERT INTO supplier (supplier_name,contact_person,phone,address,tax_no,remark,create_time) "
    "VALUES (?,?,?,?,?,?,?);");
// the creation time stays as it was first stored
const QString updateSupplierSql = QStringLiteral(
    "UPDATE supplier  SET supplier_name=?,contact_person=?,phone=?,address=?,tax_no=?,remark=? "
    "WHERE id=?");
}

GysEdit::GysEdit(QWidget *parent, qint64 id)
    : RecordEditDialog(parent, id, {selectSupplierSql, insertSupplierSql, updateSupplierSql})
    , ui(new Ui::GysEdit)
{
    ui->setupUi(this);
    resize(454, 376);
    // Comes after setupUi because the date edit handed over does not exist before it.
    startEditing(ui->cjsj_dateTimeEdit);
}

GysEdit::~GysEdit()
{
    delete ui;
}

void GysEdit::fillFields(const QSqlQuery &row)
{
    ui->gysmc_lineEdit->setText(row.value("supplier_name").toString());
    ui->lxr_lineEdit->setText(row.value("contact_person").toString());
    ui->dh_lineEdit->setText(row.value("phone").toString());
    ui->dzh_lineEdit->setText(row.value("address").toString());
    ui->shuihao_lineEdit->setText(row.value("tax_no").toString());
    ui->bzh_plainTextEdit->setPlainText(row.value("remark").toString());
    ui->cjsj_dateTimeEdit->setDateTime(row.value("create_time").toDateTime());
}

void GysEdit::collectFields()
{
    supplierName = ui->gysmc_lineEdit->text();
    contactPerson = ui->lxr_lineEdit->text();
    phone = ui->dh_lineEdit->text();
    address = ui->dzh_lineEdit->text();
    taxNo = ui->shuihao_lineEdit->text();
    remark = ui->bzh_plainTextEdit->toPlainText();
    createTime = ui->cjsj_dateTimeEdit->dateTime();
}

QList<QVariant> GysEdit::insertValues() const
{
    // The creation time goes last, as the seventh value, because create_time ends the insert's
    // column list.
    return updateValues() << createTime;
}

QList<QVariant> GysEdit::updateValues() const
{
    // Six values in the order of the update's SET list; the id for its WHERE clause is not among
    // them.
    return {supplierName, contactPerson, phone, address, taxNo, remark};
}

QStringList GysEdit::requiredTexts() const
{
    return {supplierName, contactPerson};
}

void GysEdit::refuseMissingFields()
{
    Interaction::information(this, QStringLiteral("提示！"), QStringLiteral("名称与联系人不可为空！"));
}

void GysEdit::clearFields()
{
    // The creation time edit is not touched here and goes on showing what it had.
    ui->gysmc_lineEdit->clear();
    ui->lxr_lineEdit->clear();
    ui->dh_lineEdit->clear();
    ui->dzh_lineEdit->clear();
    ui->shuihao_lineEdit->clear();
    ui->bzh_plainTextEdit->clear();
}
