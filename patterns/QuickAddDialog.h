#pragma once

#include <QDialog>
#include <QString>

class DbHelper;
class QLineEdit;

// Adds a partner by its name alone while a document is being entered. Every
// way out rejects, so the opener refills its partner combo box each time.
class QuickAddDialog : public QDialog
{
    Q_OBJECT

protected:
    QuickAddDialog(QWidget *parent, const QString &insertSql);

    // run by the subclass once its form is built
    void setNameEdit(QLineEdit *edit);

private slots:
    void on_add_Btn_clicked();

private:
    DbHelper *dbHelper;
    const QString insertSql;
    QLineEdit *nameEdit = nullptr;
};
