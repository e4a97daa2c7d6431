#pragma once

#include "patterns/StatusDialog.h"

namespace Ui {
class EditKhth_Zhuangtai;
}

// Sets the status and the remark of one saved customer return.
class EditKhth_Zhuangtai : public StatusDialog
{
    Q_OBJECT

public:
    EditKhth_Zhuangtai(QWidget *parent, qint64 id);
    ~EditKhth_Zhuangtai() override;

private:
    Ui::EditKhth_Zhuangtai *ui;
};
