#pragma once

#include "patterns/DocumentEntryWindow.h"

namespace Ui {
class Cgth_Form;
}

// The tab window in which a purchase return is made out; saving it checks
// the stock of its goods and lowers it.
class Cgth_Form : public DocumentEntryWindow
{
    Q_OBJECT

public:
    explicit Cgth_Form(QWidget *parent);
    ~Cgth_Form() override;

protected:
    std::unique_ptr<GoodsPickerDialog> createGoodsPicker() override;
    QList<QVariant> headerValues(const Header &header) const override;
    QList<QVariant> lineValues(qint64 documentId, const DocumentLine &line) const override;
    void resetChoices() override;

private slots:
    void on_tableWidget_cellChanged(int row, int col);
    void on_save_Btn_2_clicked();
    void on_addItems_Btn_clicked();
    void on_delItems_Btn_clicked();
    void on_new_Btn_2_clicked();
    void on_tableWidget_cellDoubleClicked(int row, int col);
    void on_add_action_triggered();

private:
    void initForm();
    void fillSupplierCombo();
    void fillStatusCombo();

    Ui::Cgth_Form *ui;
};
