/*
 * Declares the purchase return lookup, which leaves the querying to its base class and adds the
 * status dialog and the slots for the master table's clicks.
 */
#pragma once

#include "patterns/DocumentQueryWindow.h"

namespace Ui {
class Cgthcx_Form;
}

// The tab window that looks up the purchase returns.
class Cgthcx_Form : public DocumentQueryWindow
{
    Q_OBJECT

public:
    explicit Cgthcx_Form(QWidget *parent = nullptr);
    ~Cgthcx_Form() override;

protected:
    std::unique_ptr<QDialog> createStatusDialog(qint64 id) override;

private slots:
    void on_zb_tableView_clicked(QModelIndex index);
    void on_zb_tableView_doubleClicked(QModelIndex index);

private:
    Ui::Cgthcx_Form *ui;
};
