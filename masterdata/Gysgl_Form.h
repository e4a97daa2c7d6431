/*
 * Ties the supplier list to RecordListWindow and supplies the dialog that edits one of its rows.
 */
#pragma once

#include "patterns/RecordListWindow.h"

namespace Ui {
class Gysgl_Form;
}

// The tab window of the suppliers.
class Gysgl_Form : public RecordListWindow
{
    Q_OBJECT

public:
    explicit Gysgl_Form(QWidget *parent = nullptr);
    ~Gysgl_Form() override;

protected:
    std::unique_ptr<QDialog> createEditDialog(qint64 id) override;

private:
    Ui::Gysgl_Form *ui;
};
