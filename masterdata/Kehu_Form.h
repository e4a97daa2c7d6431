/*
 * Ties the customer list to RecordListWindow and supplies the dialog that edits one of its rows.
 */
#pragma once

#include "patterns/RecordListWindow.h"

namespace Ui {
class Kehu_Form;
}

// The tab window of the customers.
class Kehu_Form : public RecordListWindow
{
    Q_OBJECT

public:
    explicit Kehu_Form(QWidget *parent = nullptr);
    ~Kehu_Form() override;

protected:
    std::unique_ptr<QDialog> createEditDialog(qint64 id) override;

private:
    Ui::Kehu_Form *ui;
};
