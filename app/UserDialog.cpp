/*
 * Adds and deletes staff rows from one set of input fields and opens the password dialog. The add
 * and delete handlers copy the fields and empty the password at once, so it has to be typed again
 * after a refusal, while the other fields are cleared only on success. What goes to the database
 * is the password's digest.
 */
#include "app/UserDialog.h"
#include "ui_UserDialog.h"

#include "app/EditPwdDialog.h"
#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "db/PasswordHash.h"

namespace {
const QString findLoginSql =
    QStringLiteral("select staff_name,login_name,login_pwd from staff where login_name=?");
const QString insertOperatorSql = QStringLiteral(
    "INSERT INTO staff(staff_name,login_name,login_pwd,role,phone) VALUES(?,?,?,?,?)");
const QString checkPasswordSql =
    QStringLiteral("select login_name,login_pwd from staff where login_name=? and login_pwd=?");
const QString deleteOperatorSql = QStringLiteral("DELETE FROM staff  WHERE login_name=?");

const QString noticeTitle = QStringLiteral("提示！");
// MainWindow grants administration rights to this same login name, so deleting it would leave
// nobody able to open this dialog.
const QString protectedLogin = QStringLiteral("admin");
}

UserDialog::UserDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UserDialog)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("操作员管理"));
    resize(320, 150);
}

UserDialog::~UserDialog()
{
    delete ui;
}

// a typed password never outlives the dialog
void UserDialog::done(int result)
{
    ui->password_lineEdit->clear();
    QDialog::done(result);
}

void UserDialog::clearInputs()
{
    ui->name_lineEdit->clear();
    ui->password_lineEdit->clear();
    ui->username_lineEdit->clear();
    ui->phone_lineEdit->clear();
}

bool UserDialog::loginNameTaken(const QString &loginName)
{
    // A single row is enough: the name is taken as soon as the query yields one.
    return dbHelper->query(findLoginSql, {loginName}).next();
}

// The password is trimmed as the login trims it, so what was typed here is
// what logs in.
void UserDialog::on_addUser_Btn_clicked()
{
    const QString staffName = ui->name_lineEdit->text();
    const QString loginName = ui->username_lineEdit->text();
    const QString password = ui->password_lineEdit->text().trimmed();
    const QString phone = ui->phone_lineEdit->text();
    ui->password_lineEdit->clear();

    // Tested on the trimmed text, so a password of blanks only counts as empty. It has to happen
    // before hashing, while emptiness can still be seen.
    if (loginName.isEmpty() || password.isEmpty()) {
        Interaction::information(this, noticeTitle, QStringLiteral("用户名密码不能为空！"));
        return;
    }
    // Asked before the INSERT so that a name already in use gets a message of its own.
    if (loginNameTaken(loginName)) {
        Interaction::information(this, noticeTitle, QStringLiteral("用户名已存在！"));
        return;
    }
    // The values follow the column order of insertOperatorSql. Operators added here get the role
    // user; the dialog offers no choice. If the INSERT fails, the names and phone stay in the
    // fields for another try.
    if (!dbHelper->execute(insertOperatorSql, {staffName, loginName, hashPassword(password),
                                                QStringLiteral("user"), phone}))
        return;
    Interaction::information(this, noticeTitle, QStringLiteral("用户添加成功。"));
    clearInputs();
}

void UserDialog::on_delYh_Btn_clicked()
{
    const QString loginName = ui->username_lineEdit->text();
    // Hashed before the checks so that the field can be emptied whichever of them refuses.
    const QString digest = hashPassword(ui->password_lineEdit->text().trimmed());
    ui->password_lineEdit->clear();

    // Comes before the password query, so the administrator is refused even with the right
    // password.
    if (loginName == protectedLogin) {
        Interaction::information(this, noticeTitle, QStringLiteral("管理员不能删除！"));
        return;
    }
    if (loginName.isEmpty()) {
        Interaction::information(this, noticeTitle, QStringLiteral("用户名不能为空！"));
        return;
    }
    // an unknown name and a wrong password are refused alike, without a word
    if (!dbHelper->query(checkPasswordSql, {loginName, digest}).next())
        return;
    // The login name is enough here, as the query just above has matched it with the password.
    if (!dbHelper->execute(deleteOperatorSql, {loginName}))
        return;
    Interaction::warning(this, QStringLiteral("删除成功"), QStringLiteral("删除成功"));
    clearInputs();
}

void UserDialog::on_editPwd_Btn_clicked()
{
    // each press reads the operator list afresh in a new dialog
    editPwdDialog = new EditPwdDialog(this);
    editPwdDialog->exec();
}
