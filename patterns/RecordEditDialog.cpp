#include "patterns/RecordEditDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/ReadOnlyTabPass.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QSqlQuery>

RecordEditDialog::RecordEditDialog(QWidget *parent, qint64 id, const RecordStatements &statements)
    : QDialog(parent)
    , dbHelper(DbHelper::instance())
    , recordId(id)
    , statements(statements)
{
}

void RecordEditDialog::startEditing(QDateTimeEdit *createTimeEdit)
{
    ReadOnlyTabPass::install(createTimeEdit);
    if (recordId == -1)
        createTimeEdit->setDateTime(QDateTime::currentDateTime());
    else
        loadRecord();
}

void RecordEditDialog::loadRecord()
{
    QSqlQuery row = dbHelper->query(statements.select, {recordId});
    if (row.next())
        fillFields(row);
}

void RecordEditDialog::on_ok_Btn_clicked()
{
    collectFields();
    if (recordId == -1)
        insertRecord();
    else
        updateRecord();
}

void RecordEditDialog::insertRecord()
{
    if (!requiredFieldsFilled()) {
        refuseMissingFields();
        return;
    }
    saveWith(statements.insert, insertValues(), QStringLiteral("添加数据成功"));
}

void RecordEditDialog::updateRecord()
{
    // the fields stand empty after a save; without this test a second press
    // would blank the row being edited
    if (!requiredFieldsFilled()) {
        refuseMissingFields();
        return;
    }
    QList<QVariant> values = updateValues();
    values << recordId;
    saveWith(statements.update, values, QStringLiteral("编辑数据成功"));
}

QList<QVariant> RecordEditDialog::updateValues() const
{
    return insertValues();
}

bool RecordEditDialog::requiredFieldsFilled() const
{
    // blanks count as typed: only a text of length 0 is missing
    for (const QString &text : requiredTexts()) {
        if (text.isEmpty())
            return false;
    }
    return true;
}

void RecordEditDialog::saveWith(const QString &sql, const QList<QVariant> &values,
                                const QString &successText)
{
    // a failed statement has shown its warning; the fields keep what was typed
    if (!dbHelper->execute(sql, values))
        return;
    Interaction::information(this, QStringLiteral("提示！"), successText);
    clearFields();
}
