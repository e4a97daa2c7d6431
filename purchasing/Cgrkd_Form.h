#pragma once

#include "patterns/DocumentEntryWindow.h"

namespace Ui {
class Cgrkd_Form;
}

// The tab window in which a purchase receipt is made out; saving it raises
// the stock of its goods.
class Cgrkd_Form : public DocumentEntryWindow
{
    Q_OBJECT

public:
    explicit Cgrkd_Form(QWidget *parent);
    ~Cgrkd_Form() override;

protected:
    std::unique_ptr<GoodsPickerDialog> createGoodsPicker() override;
    QList<QVariant> headerValues(const Header &header) const override;
    QList<QVariant> lineValues(qint64 documentId, const DocumentLine &line) const override;
    void resetChoices() override;

private slots:
    // The slot names follow Qt's on_object_signal pattern, which setupUi() uses to connect them,
    // so each must match an object name in the form.
    void on_tjgys_Btn_clicked();
    void on_save_Btn_clicked();
    void on_ddmx_tableWidget_cellChanged(int row, int col);
    void on_ddmx_tableWidget_cellDoubleClicked(int row, int col);
    void on_addItem_Btn_clicked();
    void on_delItem_Btn_clicked();
    void on_new_Btn_clicked();
    void on_yfje_doubleSpinBox_valueChanged(double);
    void on_add_action_triggered();

private:
    void initForm();
    void fillSupplierCombo();
    void fillStatusCombo();

    // Owned by the window: created in the constructor and deleted in the destructor.
    Ui::Cgrkd_Form *ui;
};
