#pragma once

#include "patterns/StatusDialog.h"

namespace Ui {
class EditCgthd_Zhuangtai;
}

// Sets the status and the remark of one saved purchase return.
class EditCgthd_Zhuangtai : public StatusDialog
{
    Q_OBJECT

public:
    EditCgthd_Zhuangtai(QWidget *parent, qint64 id);
    ~EditCgthd_Zhuangtai() override;

private:
    Ui::EditCgthd_Zhuangtai *ui;
};
