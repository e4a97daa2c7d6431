#include "patterns/QuickAddDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"

#include <QLineEdit>

QuickAddDialog::QuickAddDialog(QWidget *parent, const QString &insertSql)
    : QDialog(parent)
    , dbHelper(DbHelper::instance())
    , insertSql(insertSql)
{
}

void QuickAddDialog::setNameEdit(QLineEdit *edit)
{
    // Must be set before the add button can be pressed, as the pointer starts null.
    nameEdit = edit;
}

void QuickAddDialog::on_add_Btn_clicked()
{
    // the name is stored as typed; names need not be unique
    if (!dbHelper->execute(insertSql, {nameEdit->text()}))
        return;
    Interaction::information(this, QStringLiteral("提示！"), QStringLiteral("数据添加成功"));
    reject();
}
