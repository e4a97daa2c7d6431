/*
 * Fits the customer form into RecordEditDialog by overriding the steps that depend on the
 * customer's fields.
 */
#pragma once

#include "patterns/RecordEditDialog.h"

#include <QDateTime>
#include <QString>

namespace Ui {
class KehuEdit;
}

// Adds a customer (id -1) or edits the customer row with the given id.
class KehuEdit : public RecordEditDialog
{
    Q_OBJECT

public:
    KehuEdit(QWidget *parent, qint64 id);
    ~KehuEdit() override;

private:
    void fillFields(const QSqlQuery &row) override;
    void collectFields() override;
    // GysEdit overrides updateValues as well; here the update takes these same seven values before
    // the id, creation time included.
    QList<QVariant> insertValues() const override;
    QStringList requiredTexts() const override;
    void refuseMissingFields() override;
    void clearFields() override;

    Ui::KehuEdit *ui;
    QString customerName;
    QString contactPerson;
    QString phone;
    QString address;
    QString level;
    QString remark;
    QDateTime createTime;
};
