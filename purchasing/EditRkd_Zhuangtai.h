#pragma once

#include "patterns/PaymentDialog.h"

namespace Ui {
class EditRkd_Zhuangtai;
}

// Records a payment on one saved purchase receipt and sets its status and remark.
class EditRkd_Zhuangtai : public PaymentDialog
{
    Q_OBJECT

public:
    EditRkd_Zhuangtai(QWidget *parent, qint64 id);
    ~EditRkd_Zhuangtai() override;

private:
    Ui::EditRkd_Zhuangtai *ui;
};
