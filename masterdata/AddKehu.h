#pragma once

#include "patterns/QuickAddDialog.h"

namespace Ui {
class AddKehu;
}

// Adds a customer by its name from the sales order window.
class AddKehu : public QuickAddDialog
{
    Q_OBJECT

public:
    explicit AddKehu(QWidget *parent);
    ~AddKehu() override;

private:
    Ui::AddKehu *ui;
};
