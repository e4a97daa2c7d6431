#pragma once

#include "patterns/PaymentDialog.h"

namespace Ui {
class EditXsd_Zhuangtai;
}

// Records money received on one saved sales order and sets its pay status and
// remark; the order status is left alone.
class EditXsd_Zhuangtai : public PaymentDialog
{
    Q_OBJECT

public:
    EditXsd_Zhuangtai(QWidget *parent, qint64 id);
    ~EditXsd_Zhuangtai() override;

private:
    Ui::EditXsd_Zhuangtai *ui;
};
