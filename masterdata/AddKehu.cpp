/*
 * Builds a one-field dialog around a customer insert that names one column, so create_time takes
 * its default and the contact stays NULL.
 */
#include "masterdata/AddKehu.h"
#include "ui_AddKehu.h"

namespace {
const QString insertCustomerSql = QStringLiteral("INSERT INTO customer (customer_name) VALUES (?)");
}

AddKehu::AddKehu(QWidget *parent)
    : QuickAddDialog(parent, insertCustomerSql)
    , ui(new Ui::AddKehu)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("快速添加客户"));
    // unlike the supplier dialog, the size is not fixed
    resize(450, 71);
    setNameEdit(ui->customer_name_lineEdit);
}

AddKehu::~AddKehu()
{
    delete ui;
}
