/*
 * Ties the goods list to RecordListWindow and supplies the dialog that edits one of its rows.
 */
#pragma once

#include "patterns/RecordListWindow.h"

namespace Ui {
class Spkgl_Form;
}

// The tab window of the goods.
class Spkgl_Form : public RecordListWindow
{
    Q_OBJECT

public:
    explicit Spkgl_Form(QWidget *parent = nullptr);
    ~Spkgl_Form() override;

protected:
    std::unique_ptr<QDialog> createEditDialog(qint64 id) override;

private:
    Ui::Spkgl_Form *ui;
};
