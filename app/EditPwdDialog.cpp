/*
 * Changes one operator's password. A click in the staff table fills the read-only login name, and
 * the confirm button compares the digests of the new password and its repeat, checks the old one
 * by a query and then writes the new digest. The three password fields are emptied as soon as they
 * have been hashed and again when the dialog ends through done().
 */
#include "app/EditPwdDialog.h"
#include "ui_EditPwdDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "db/PasswordHash.h"

#include <QSqlQueryModel>

namespace {
const QString operatorListSql =
    QStringLiteral("SELECT id AS '编号',staff_name AS '姓名',login_name AS '用户名',"
                   "phone AS '电话' FROM staff");
const QString checkPasswordSql =
    QStringLiteral("select login_name,login_pwd from staff where login_name=? and login_pwd=?");
const QString updatePasswordSql = QStringLiteral("UPDATE staff SET login_pwd=? WHERE login_name=?");

// Zero-based position in operatorListSql: id is 0, staff_name 1, login_name 2, phone 3. Reordering
// that SELECT means changing this number too.
const int loginNameColumn = 2;
const QString noticeTitle = QStringLiteral("提示！");
}

EditPwdDialog::EditPwdDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EditPwdDialog)
    , dbHelper(DbHelper::instance())
    , model(new QSqlQueryModel(this))
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("修改密码"));
    resize(470, 390);
    // the login name comes only from the list
    ui->yhm_lineEdit->setReadOnly(true);
    model->setQuery(operatorListSql);
    ui->tableView->setModel(model);
}

EditPwdDialog::~EditPwdDialog()
{
    delete ui;
}

// Accepting, rejecting and closing a visible dialog all arrive here in Qt, so typed passwords are
// wiped whichever way it ends.
void EditPwdDialog::done(int result)
{
    clearPasswords();
    QDialog::done(result);
}

void EditPwdDialog::clearPasswords()
{
    ui->ymm_lineEdit->clear();
    ui->xmm_lineEdit->clear();
    ui->okPwd_lineEdit->clear();
}

void EditPwdDialog::on_tableView_clicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    ui->yhm_lineEdit->setText(model->index(index.row(), loginNameColumn).data().toString());
}

void EditPwdDialog::on_pushButton_clicked()
{
    const QString loginName = ui->yhm_lineEdit->text().trimmed();
    const QString oldDigest = hashPassword(ui->ymm_lineEdit->text().trimmed());
    const QString newDigest = hashPassword(ui->xmm_lineEdit->text().trimmed());
    const QString confirmDigest = hashPassword(ui->okPwd_lineEdit->text().trimmed());
    clearPasswords();

    // Comparing digests stands in for comparing the trimmed texts, which are no longer in the
    // fields. This comes before the database is asked anything.
    if (newDigest != confirmDigest) {
        Interaction::warning(this, noticeTitle, QStringLiteral("2次 密码输入不一致！"));
        return;
    }
    // no operator chosen, or a wrong old password: refused without a word
    if (!dbHelper->query(checkPasswordSql, {loginName, oldDigest}).next())
        return;
    if (!dbHelper->execute(updatePasswordSql, {newDigest, loginName}))
        return;
    Interaction::warning(this, noticeTitle, QStringLiteral("密码修改成功！"));
}

void EditPwdDialog::on_pushButton_2_clicked()
{
    close();
}
