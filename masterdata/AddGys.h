#pragma once

#include "patterns/QuickAddDialog.h"

namespace Ui {
class AddGys;
}

// Adds a supplier by its name from the purchase receipt window.
class AddGys : public QuickAddDialog
{
    Q_OBJECT

public:
    explicit AddGys(QWidget *parent);
    ~AddGys() override;

private:
    Ui::AddGys *ui;
};
