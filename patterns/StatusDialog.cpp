#include "patterns/StatusDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/ComboFill.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>

StatusDialog::StatusDialog(QWidget *parent, qint64 id, const StatusTable &table)
    : QDialog(parent)
    , recordId(id)
    , table(table)
{
}

void StatusDialog::start(const StatusFields &statusFields)
{
    fields = statusFields;
    resize(400, 350);
    setWindowTitle(QStringLiteral("单据修改"));
    fillStatusCombo();
    loadDocument(recordId);
}

void StatusDialog::fillStatusCombo()
{
    ComboFill::words(fields.status, table.words);
}

void StatusDialog::loadDocument(qint64 id)
{
    QSqlQuery row = DbHelper::instance()->forwardQuery(table.selectSql, {id});
    // a document deleted meanwhile leaves every field empty
    if (!row.next())
        return;
    fields.number->setText(row.value(table.numberColumn).toString());
    fields.remark->setPlainText(row.value(QStringLiteral("remark")).toString());
    showDocument(row);
}

void StatusDialog::showDocument(const QSqlQuery &row)
{
    // a word the dialog does not offer, such as the entry window's, leaves
    // the placeholder
    const int stored = fields.status->findText(row.value(table.statusColumn).toString());
    if (stored != -1)
        fields.status->setCurrentIndex(stored);
}

void StatusDialog::on_ok_Btn_clicked()
{
    if (!entriesValid()) {
        Interaction::warning(this, QStringLiteral("提示！"),
                             QStringLiteral("请务必正确填写金额和选择状态！"));
        return;
    }
    saveDocument();
    // closed whether the update went through or not: the query window reloads
    reject();
}

bool StatusDialog::entriesValid() const
{
    return fields.status->currentText() != ComboFill::placeholder();
}

void StatusDialog::saveDocument()
{
    QSqlQuery update;
    // a statement that cannot be prepared reports why, not that its values do not fit
    if (update.prepare(table.updateSql)) {
        bindValues(update);
        if (update.exec())
            return;
    }
    Interaction::warning(this, QStringLiteral("警告！"),
                         QStringLiteral("更新失败：") + update.lastError().text());
}

void StatusDialog::bindValues(QSqlQuery &update) const
{
    update.bindValue(QLatin1Char(':') + table.statusColumn, fields.status->currentText());
    update.bindValue(QStringLiteral(":remark"), fields.remark->toPlainText());
    update.bindValue(QStringLiteral(":id"), recordId);
}
