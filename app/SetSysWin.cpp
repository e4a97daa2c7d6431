/*
 * Edits the three receipt texts kept in row 1 of MyValues. The constructor loads them into the
 * fields, and the save button writes them back, updating the row if it is there and inserting it
 * otherwise, so the table may start empty.
 */
#include "app/SetSysWin.h"
#include "ui_SetSysWin.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"

#include <QSqlQuery>

namespace {
const QString loadValuesSql = QStringLiteral("SELECT * FROM MyValues WHERE id=1");
// the receipt reads row 1 only, so only row 1 counts
const QString countValuesSql = QStringLiteral("SELECT COUNT(*) FROM MyValues WHERE id=1");
// The three texts stand in the same order here as in the INSERT, which lets one argument list
// serve both.
const QString updateValuesSql =
    QStringLiteral("UPDATE  MyValues SET TextOne=?,TextTwo=?,TextThree=? WHERE id=1;");
const QString insertValuesSql =
    QStringLiteral("INSERT INTO MyValues (id,TextOne,TextTwo,TextThree) VALUES (1,?,?,?);");
}

SetSysWin::SetSysWin(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SetSysWin)
    , dbHelper(DbHelper::instance())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("小票信息设置"));
    resize(560, 170);
    loadValues();
}

SetSysWin::~SetSysWin()
{
    delete ui;
}

void SetSysWin::loadValues()
{
    QSqlQuery values = dbHelper->query(loadValuesSql);
    const bool found = values.next();
    // Columns are read by position from SELECT *: 0 is taken to be the id and 1 to 3 the texts, so
    // the table's column order matters. Without a row the fields are blank.
    ui->xpdwmc_lineEdit->setText(found ? values.value(1).toString() : QString());
    ui->xpdh_lineEdit->setText(found ? values.value(2).toString() : QString());
    ui->ggy_lineEdit->setText(found ? values.value(3).toString() : QString());
}

int SetSysWin::countValues()
{
    QSqlQuery count = dbHelper->forwardQuery(countValuesSql);
    if (count.next())
        return count.value(0).toInt();
    return 0;
}

void SetSysWin::on_add_Btn_clicked()
{
    const QList<QVariant> texts = {ui->xpdwmc_lineEdit->text(), ui->xpdh_lineEdit->text(),
                                   ui->ggy_lineEdit->text()};
    // On an empty table the count is 0 and the INSERT creates row 1; the next press counts 1 and
    // updates it.
    dbHelper->execute(countValues() == 1 ? updateValuesSql : insertValuesSql, texts);
    Interaction::information(this, QStringLiteral("提示！"), QStringLiteral("信息已处理完毕。"));
}

void SetSysWin::on_exit_Btn_clicked()
{
    close();
}
