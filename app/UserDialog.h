#pragma once

#include <QDialog>

class DbHelper;
class EditPwdDialog;

namespace Ui {
class UserDialog;
}

// Adds and deletes the operators who may log in, and opens the
// change-password dialog.
class UserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserDialog(QWidget *parent);
    ~UserDialog() override;

    void done(int result) override;

private slots:
    void on_addUser_Btn_clicked();
    void on_delYh_Btn_clicked();
    void on_editPwd_Btn_clicked();

private:
    void clearInputs();
    bool loginNameTaken(const QString &loginName);

    Ui::UserDialog *ui;
    EditPwdDialog *editPwdDialog = nullptr;
    DbHelper *dbHelper;
};
