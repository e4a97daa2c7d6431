/*
 * Asks for a login name and password and keeps the outcome in two flags: succeeded once a staff
 * row matches, ended once the process was told to exit. A match stores the name in DbHelper's
 * currentUser, which the main window reads for its rights. Otherwise the way out leads through
 * endProcess(), and done() then reports Rejected whatever result it was given.
 */
#include "app/Login.h"
#include "ui_Login.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "db/PasswordHash.h"

#include <QCloseEvent>
#include <QMovie>
#include <QSqlQuery>

Login::Login(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Login)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    initLoginUi();
    loadUsers();
    ui->comboBox->setFocus();
}

Login::~Login()
{
    delete ui;
}

void Login::initLoginUi()
{
    movie = new QMovie(QStringLiteral(":/Images/login1.gif"), QByteArray(), this);
    ui->labelLoginImg->setMovie(movie);
    movie->start();
    ui->password_lineEdit->setEchoMode(QLineEdit::Password);
    setFixedSize(520, 250);
}

void Login::loadUsers()
{
    // The item's text is the login name used by the check; the staff id goes along as item data.
    QSqlQuery users = dbHelper->forwardQuery(QStringLiteral("SELECT id,login_name FROM staff"));
    while (users.next())
        ui->comboBox->addItem(users.value(1).toString(), users.value(0));
}

bool Login::loginSucceeded() const
{
    return succeeded;
}

void Login::endProcess()
{
    if (ended)
        return;
    ended = true;
    Interaction::instance()->exitProcess(0);
}

// The form's accept() connection runs before this slot, so the dialog is
// already hidden when the check runs.
void Login::on_btnLogin_clicked()
{
    if (ended || succeeded)
        return;
    const QString loginName = ui->comboBox->currentText();
    const QString digest = hashPassword(ui->password_lineEdit->text().trimmed());
    ui->password_lineEdit->clear();

    QSqlQuery check;
    check.prepare(QStringLiteral("SELECT login_name,login_pwd FROM staff "
                                 "WHERE login_name=:login_name AND login_pwd=:login_pwd"));
    check.bindValue(QStringLiteral(":login_name"), loginName);
    check.bindValue(QStringLiteral(":login_pwd"), digest);
    if (check.exec() && check.next()) {
        succeeded = true;
        dbHelper->currentUser = loginName;
        accept();
        return;
    }

    Interaction::information(this, QStringLiteral("提示！"), QStringLiteral("用户名或密码错误！"));
    endProcess();
    // The form's early accept() has already left Accepted as the result. If endProcess() returns,
    // this is what makes exec() answer Rejected.
    setResult(QDialog::Rejected);
}

void Login::on_btnExit_clicked()
{
    close();
}

void Login::done(int result)
{
    // Accepted without succeeded is let through here: it is the form's own accept(), and the
    // password check is still to come.
    if (result != QDialog::Accepted && !succeeded)
        endProcess();
    QDialog::done(ended ? int(QDialog::Rejected) : result);
}

void Login::closeEvent(QCloseEvent *event)
{
    if (!succeeded)
        endProcess();
    QDialog::closeEvent(event);
}
