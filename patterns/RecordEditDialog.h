#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DbHelper;
class QDateTimeEdit;
class QSqlQuery;

// The statements of one table: the row by id, the insert, the update by id.
struct RecordStatements
{
    QString select;
    QString insert;
    QString update;
};

// A dialog that adds one master-data row (id -1) or edits the row of recordId.
// It stays open after a save with its fields emptied and closes only by
// rejecting. A subclass supplies its form, statements and fields.
class RecordEditDialog : public QDialog
{
    Q_OBJECT

protected:
    RecordEditDialog(QWidget *parent, qint64 id, const RecordStatements &statements);

    // run by the subclass once its form is built
    void startEditing(QDateTimeEdit *createTimeEdit);

    void loadRecord();
    void insertRecord();
    void updateRecord();

    virtual void fillFields(const QSqlQuery &row) = 0;
    virtual void collectFields() = 0;
    // the values of the insert, in order
    virtual QList<QVariant> insertValues() const = 0;
    // the values of the update before recordId; the insert values unless a
    // table keeps its creation time
    virtual QList<QVariant> updateValues() const;
    // the texts that must not be empty
    virtual QStringList requiredTexts() const = 0;
    virtual void refuseMissingFields() = 0;
    virtual void clearFields() = 0;

    DbHelper *dbHelper;
    const qint64 recordId;

private slots:
    void on_ok_Btn_clicked();

private:
    const RecordStatements statements;

    bool requiredFieldsFilled() const;
    void saveWith(const QString &sql, const QList<QVariant> &values, const QString &successText);
};
