/*
 * Declares what a sales order adds to the general entry window: overrides that the base calls
 * while picking, checking and saving, and slots that start those steps. The slots are connected by
 * their names, on_object_signal, so renaming a widget in the form without its slot still compiles
 * but cuts the connection.
 */
#pragma once

#include "patterns/DocumentEntryWindow.h"

namespace Ui {
class Kjxsd_Form;
}

// The tab window in which a sales order is made out; saving it checks the
// stock of its goods, lowers it and offers to print a receipt.
class Kjxsd_Form : public DocumentEntryWindow
{
    Q_OBJECT

public:
    explicit Kjxsd_Form(QWidget *parent);
    ~Kjxsd_Form() override;

protected:
    // The caller owns the dialog it gets.
    std::unique_ptr<GoodsPickerDialog> createGoodsPicker() override;
    QList<QVariant> headerValues(const Header &header) const override;
    QList<QVariant> lineValues(qint64 documentId, const DocumentLine &line) const override;
    void resetChoices() override;
    // Narrows the base's check: the pay status must be chosen too.
    bool choicesMade(const Header &header) const override;
    void documentSaved(const Header &header, const QList<DocumentLine> &lines) override;

private slots:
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
    void fillCustomerCombo();
    void fillStatusCombo();
    void fillPayStatusCombo();
    void printReceipt(const QString &saleNo, const QString &customer, const QDateTime &orderTime,
                      const QList<DocumentLine> &lines, double total, double received,
                      double owed);

    // Created in the constructor and deleted in the destructor.
    Ui::Kjxsd_Form *ui;
};
