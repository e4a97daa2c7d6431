#include "patterns/PaymentDialog.h"

#include "interaction/Interaction.h"
#include "patterns/Money.h"

#include <QDoubleSpinBox>
#include <QSqlQuery>

#include <algorithm>

PaymentDialog::PaymentDialog(QWidget *parent, qint64 id, const StatusTable &table,
                             const PaymentColumns &columns)
    : StatusDialog(parent, id, table)
    , columns(columns)
{
}

void PaymentDialog::start(const StatusFields &fields, const PaymentFields &amountFields)
{
    // Set before the base start(), which calls showDocument() and so writes through these
    // pointers. The lock comes last because it reads the loaded remainder.
    amounts = amountFields;
    StatusDialog::start(fields);
    lockWhenSettled();
}

void PaymentDialog::showDocument(const QSqlQuery &row)
{
    amounts.paid->setValue(row.value(columns.paid).toDouble());
    // Written after the paid box, so the stored remainder replaces one worked out in the slot
    // below from a total not yet loaded.
    amounts.unpaid->setValue(row.value(columns.unpaid).toDouble());
    amounts.total->setValue(row.value(columns.total).toDouble());
    amounts.payNow->setValue(row.value(columns.unpaid).toDouble());
}

void PaymentDialog::lockWhenSettled()
{
    // the box shows an overpaid remainder at its minimum, 0.00, too
    if (amounts.unpaid->value() != 0.0) {
        amounts.payNow->setReadOnly(false);
        // typing replaces the remainder rather than running into it
        amounts.payNow->selectAll();
        return;
    }
    Interaction::warning(this, QStringLiteral("提示！"),
                         QStringLiteral("已全部付清款项，无需相关操作。"));
    amounts.paid->setReadOnly(true);
    amounts.payNow->setReadOnly(true);
}

void PaymentDialog::on_yfje_doubleSpinBox_valueChanged(double paid)
{
    amounts.unpaid->setValue(amounts.total->value() - paid);
}

bool PaymentDialog::entriesValid() const
{
    // only an amount paid now can overpay; a document already overpaid may
    // still get a status and a remark
    const bool overpays = amounts.payNow->value() > 0.0 && remainder() < 0.0;
    return StatusDialog::entriesValid() && !overpays;
}

double PaymentDialog::newPaid() const
{
    return Money::round(amounts.paid->value() + amounts.payNow->value());
}

double PaymentDialog::remainder() const
{
    return Money::round(amounts.total->value() - newPaid());
}

// a document stored earlier with more paid than its total owes nothing
double PaymentDialog::newUnpaid() const
{
    return std::max(0.0, remainder());
}

void PaymentDialog::bindValues(QSqlQuery &update) const
{
    StatusDialog::bindValues(update);
    update.bindValue(QLatin1Char(':') + columns.paid, newPaid());
    update.bindValue(QLatin1Char(':') + columns.unpaid, newUnpaid());
}
