#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSqlQuery;

// What a document table gives its status dialog. The update binds ":" + a
// column's name for the column, and :remark and :id.
struct StatusTable
{
    QString selectSql;    // the document, its id bound
    QString updateSql;
    QString numberColumn;
    QString statusColumn;
    QStringList words;    // offered after "请选择---"
};

// The widgets of the dialog's form that every status dialog has.
struct StatusFields
{
    QLineEdit *number;
    QComboBox *status;
    QPlainTextEdit *remark;
};

// Sets the status word and the remark of one saved document. The status box
// starts on the stored word when it is one of the dialog's words. The dialog
// never accepts: after the update, failed or not, and on every other way out
// it rejects, so exec() always returns Rejected.
class StatusDialog : public QDialog
{
    Q_OBJECT

protected:
    StatusDialog(QWidget *parent, qint64 id, const StatusTable &table);

    // run by the subclass once its form is built
    void start(const StatusFields &fields);

    // the row's own fields beyond the number and the remark
    virtual void showDocument(const QSqlQuery &row);
    virtual bool entriesValid() const;
    virtual void bindValues(QSqlQuery &update) const;

    const qint64 recordId;

private slots:
    void on_ok_Btn_clicked();

private:
    void fillStatusCombo();
    void loadDocument(qint64 id);
    void saveDocument();

    const StatusTable table;
    StatusFields fields {};
};
