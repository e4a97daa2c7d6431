/*
 * Declares the sales order variant of the query window; the slots are connected by object name,
 * and createStatusDialog() hands ownership of the dialog to its caller.
 */
#pragma once

#include "patterns/DocumentQueryWindow.h"

namespace Ui {
class Xsdcx_Form;
}

// The tab window that looks up the sales orders.
class Xsdcx_Form : public DocumentQueryWindow
{
    Q_OBJECT

public:
    explicit Xsdcx_Form(QWidget *parent = nullptr);
    ~Xsdcx_Form() override;

protected:
    std::unique_ptr<QDialog> createStatusDialog(qint64 id) override;

private slots:
    void on_tableView_clicked(QModelIndex index);
    void on_tableView_doubleClicked(QModelIndex index);

private:
    Ui::Xsdcx_Form *ui;
};
