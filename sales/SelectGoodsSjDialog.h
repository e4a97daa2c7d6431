#pragma once

#include "patterns/GoodsPickerDialog.h"

namespace Ui {
class SelectGoodsSjDialog;
}

// Picks goods for a sales document, at their sale price.
class SelectGoodsSjDialog : public GoodsPickerDialog
{
    Q_OBJECT

public:
    explicit SelectGoodsSjDialog(QWidget *parent);
    ~SelectGoodsSjDialog() override;

private:
    Ui::SelectGoodsSjDialog *ui;
};
