#pragma once

#include "patterns/DocumentEntryWindow.h"

namespace Ui {
class Khth_Form;
}

// The tab window in which goods a customer brings back are recorded; saving
// the return raises the stock of its goods.
class Khth_Form : public DocumentEntryWindow
{
    Q_OBJECT

public:
    explicit Khth_Form(QWidget *parent);
    ~Khth_Form() override;

protected:
    std::unique_ptr<GoodsPickerDialog> createGoodsPicker() override;
    QList<QVariant> headerValues(const Header &header) const override;
    QList<QVariant> lineValues(qint64 documentId, const DocumentLine &line) const override;
    void resetChoices() override;

private slots:
    void on_tableWidget_cellChanged(int row, int col);
    void on_save_Btn_clicked();
    void on_addItems_Btn_clicked();
    void on_delItems_Btn_clicked();
    void on_new_Btn_clicked();
    void on_tableWidget_cellDoubleClicked(int row, int col);
    void on_add_action_triggered();

private:
    void initForm();
    void fillCustomerCombo();
    void fillStatusCombo();

    Ui::Khth_Form *ui;
};
