/*
 * Fits the supplier form into RecordEditDialog, which reaches the private overrides here through
 * its virtual methods.
 */
#pragma once

#include "patterns/RecordEditDialog.h"

#include <QDateTime>
#include <QString>

namespace Ui {
class GysEdit;
}

// Adds a supplier (id -1) or edits the supplier row with the given id.
class GysEdit : public RecordEditDialog
{
    Q_OBJECT

public:
    GysEdit(QWidget *parent, qint64 id);
    ~GysEdit() override;

private:
    void fillFields(const QSqlQuery &row) override;
    void collectFields() override;
    QList<QVariant> insertValues() const override;
    QList<QVariant> updateValues() const override;
    QStringList requiredTexts() const override;
    void refuseMissingFields() override;
    void clearFields() override;

    Ui::GysEdit *ui;
    // From here on, the members hold what collectFields last read, which can differ from what the
    // widgets show now.
    QString supplierName;
    QString contactPerson;
    QString phone;
    QString address;
    QString taxNo;
    QString remark;
    QDateTime createTime;
};
