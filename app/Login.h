#pragma once

#include <QDialog>

class DbHelper;
class QMovie;

namespace Ui {
class Login;
}

// The operator picks a login name and types the password. Only a matching
// digest lets the dialog end without ending the process.
class Login : public QDialog
{
    Q_OBJECT

public:
    explicit Login(QWidget *parent = nullptr);
    ~Login() override;

    bool loginSucceeded() const;
    // Ends the process once, whatever route out of the dialog asked for it.
    void endProcess();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_btnLogin_clicked();
    void on_btnExit_clicked();

private:
    void initLoginUi();
    void loadUsers();

    Ui::Login *ui;
    DbHelper *dbHelper;
    QMovie *movie = nullptr;
    bool succeeded = false;
    bool ended = false;
};
