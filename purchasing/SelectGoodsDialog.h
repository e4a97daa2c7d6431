#pragma once

#include "patterns/GoodsPickerDialog.h"

namespace Ui {
class SelectGoodsDialog;
}

// Picks goods for a purchase document, at their purchase price.
class SelectGoodsDialog : public GoodsPickerDialog
{
    Q_OBJECT

public:
    explicit SelectGoodsDialog(QWidget *parent);
    ~SelectGoodsDialog() override;

private:
    Ui::SelectGoodsDialog *ui;
};
