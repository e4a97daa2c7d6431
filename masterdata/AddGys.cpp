/*
 * Builds a one-field dialog: QuickAddDialog gets the supplier insert up front, and the name edit
 * only after setupUi has created it.
 */
#include "masterdata/AddGys.h"
#include "ui_AddGys.h"

namespace {
const QString insertSupplierSql = QStringLiteral("INSERT INTO supplier (supplier_name) VALUES (?)");
}

AddGys::AddGys(QWidget *parent)
    : QuickAddDialog(parent, insertSupplierSql)
    , ui(new Ui::AddGys)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("快速添加供应商"));
    setFixedSize(450, 71);
    setNameEdit(ui->supplier_name_lineEdit);
}

AddGys::~AddGys()
{
    delete ui;
}
