#pragma once

#include "patterns/StatusDialog.h"

class QDoubleSpinBox;

// The money columns of a document table.
struct PaymentColumns
{
    QString total;
    QString paid;
    QString unpaid;
};

// The amount boxes of a payment dialog's form.
struct PaymentFields
{
    QDoubleSpinBox *total;
    QDoubleSpinBox *paid;
    QDoubleSpinBox *unpaid;
    QDoubleSpinBox *payNow;
};

// A status dialog that also records a payment: the amount paid now (at first
// the whole remainder) is added to what was paid so far. The stored status is
// not offered, so the operator chooses one every time.
class PaymentDialog : public StatusDialog
{
    Q_OBJECT

protected:
    PaymentDialog(QWidget *parent, qint64 id, const StatusTable &table,
                  const PaymentColumns &columns);

    // run by the subclass once its form is built
    void start(const StatusFields &fields, const PaymentFields &amountFields);

    void showDocument(const QSqlQuery &row) override;
    bool entriesValid() const override;
    void bindValues(QSqlQuery &update) const override;

private slots:
    void on_yfje_doubleSpinBox_valueChanged(double paid);

private:
    void lockWhenSettled();
    double newPaid() const;
    // the total less the new paid amount, below 0 where it overpays
    double remainder() const;
    double newUnpaid() const;

    const PaymentColumns columns;
    PaymentFields amounts {};
};
