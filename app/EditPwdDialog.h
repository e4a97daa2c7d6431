#pragma once

#include <QDialog>

class DbHelper;
class QModelIndex;
class QSqlQueryModel;

namespace Ui {
class EditPwdDialog;
}

// Gives an operator, picked from the list, a new password once the old one
// is known.
class EditPwdDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditPwdDialog(QWidget *parent);
    ~EditPwdDialog() override;

    void done(int result) override;

private slots:
    void on_tableView_clicked(const QModelIndex &index);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void clearPasswords();

    Ui::EditPwdDialog *ui;
    DbHelper *dbHelper;
    QSqlQueryModel *model;
};
