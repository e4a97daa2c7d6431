/*
 * Empties the business tables ticked by the operator, after a confirmation. tableChoices() is the
 * one list that pairs a checkbox with its DELETE statements; the box that ticks everything and the
 * deletion both walk it, so a further table needs its entry only there.
 */
#include "app/xtcshDialog.h"
#include "ui_xtcshDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"

#include <QStringList>
#include <QVector>

namespace {
// The checkbox belongs to the form and is only pointed to. The statements run one after another
// when it is ticked.
struct TableChoice
{
    QCheckBox *box;
    QStringList statements;
};

// in the order the statements run; a return's one box empties both its tables
QVector<TableChoice> tableChoices(Ui::xtcshDialog *ui)
{
    // Unlike the returns, purchases and sales have separate boxes for orders and details, so one
    // can be emptied while the other stays.
    return {
        {ui->gys_checkBox, {QStringLiteral("DELETE FROM supplier")}},
        {ui->kh_checkBox, {QStringLiteral("DELETE FROM customer")}},
        {ui->spfl_checkBox, {QStringLiteral("DELETE FROM goods_category")}},
        {ui->spxx_checkBox, {QStringLiteral("delete from goods")}},
        {ui->kcb_checkBox, {QStringLiteral("delete from stock")}},
        {ui->cgd_checkBox, {QStringLiteral("delete from purchase_order")}},
        {ui->cgmx_checkBox, {QStringLiteral("delete from purchase_detail")}},
        {ui->xsd_checkBox, {QStringLiteral("delete from sale_order")}},
        {ui->xsmx_checkBox, {QStringLiteral("delete from sale_detail")}},
        {ui->cgth_checkBox, {QStringLiteral("delete from purchase_return"),
                             QStringLiteral("delete from purchase_return_item")}},
        {ui->khth_checkBox, {QStringLiteral("delete from customer_return"),
                             QStringLiteral("delete from customer_return_item")}},
    };
}
}

xtcshDialog::xtcshDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::xtcshDialog)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("系统初始化"));
    resize(520, 200);
}

xtcshDialog::~xtcshDialog()
{
    delete ui;
}

void xtcshDialog::on_cshBtn_clicked()
{
    const auto answer = Interaction::question(
        this, QStringLiteral("初始化？"),
        QStringLiteral("初始化将删除所选中的数据,请谨慎操作！\n确定要初始化吗？"));
    // Nothing is deleted on any other answer, closing the box included.
    if (answer == QMessageBox::Yes)
        clearCheckedTables();
}

void xtcshDialog::on_allNo_checkBox_clicked(bool checked)
{
    // The slot gets the box's new state, so ticking it ticks all eleven boxes of the list and
    // unticking it clears them.
    for (const TableChoice &choice : tableChoices(ui))
        choice.box->setChecked(checked);
}

void xtcshDialog::on_exitBtn_clicked()
{
    close();
}

// Each statement stands alone: one that fails is reported and the rest still run.
void xtcshDialog::clearCheckedTables()
{
    bool allSucceeded = true;
    for (const TableChoice &choice : tableChoices(ui)) {
        if (!choice.box->isChecked())
            continue;
        // execute() stands left of && so that it runs even after a failure; the other way round,
        // the first false would skip the remaining statements. If the first of a return's two
        // deletes fails and the second works, the flag goes from true to false and stays false,
        // and the success message is left out.
        for (const QString &statement : choice.statements)
            allSucceeded = dbHelper->execute(statement) && allSucceeded;
    }
    if (allSucceeded)
        Interaction::information(this, QStringLiteral("提示！"), QStringLiteral("已初始化成功。"));
}
