/*
 * Asks for a file name and hands it to DbHelper, which does the actual backup or restore. An empty
 * name means the chooser was cancelled and ends the action without a word; the success message
 * depends on DbHelper returning true.
 */
#include "app/bfhfDialog.h"
#include "ui_bfhfDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"

namespace {
const QString backupFilter = QStringLiteral("数据库文件(*.db *.sql)");
const QString successTitle = QStringLiteral("成功");
}

bfhfDialog::bfhfDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::bfhfDialog)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("数据库备份/恢复"));
    resize(320, 85);
}

bfhfDialog::~bfhfDialog()
{
    delete ui;
}

void bfhfDialog::on_bfBtn_clicked()
{
    const QString target = Interaction::instance()->saveFileName(
        this, QStringLiteral("备份数据库"), QString(), backupFilter);
    if (target.isEmpty())
        return;
    if (dbHelper->backupDatabase(target))
        Interaction::information(this, successTitle, QStringLiteral("数据库已备份"));
}

void bfhfDialog::on_hfBtn_clicked()
{
    const QString source = Interaction::instance()->openFileName(
        this, QStringLiteral("选择备份文件"), QString(), backupFilter);
    if (source.isEmpty())
        return;
    // The file is chosen first and the database touched only after that, so cancelling leaves the
    // data as it was. Failure gets no message from this dialog.
    if (dbHelper->restoreDatabase(source))
        Interaction::information(this, successTitle, QStringLiteral("数据库已还原"));
}

void bfhfDialog::on_tcBtn_clicked()
{
    close();
}
