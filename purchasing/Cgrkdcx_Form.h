#pragma once

#include "patterns/DocumentQueryWindow.h"

namespace Ui {
class Cgrkdcx_Form;
}

// The tab window that looks up the purchase receipts.
class Cgrkdcx_Form : public DocumentQueryWindow
{
    Q_OBJECT

public:
    explicit Cgrkdcx_Form(QWidget *parent = nullptr);
    ~Cgrkdcx_Form() override;

protected:
    std::unique_ptr<QDialog> createStatusDialog(qint64 id) override;

private slots:
    void on_tableView_clicked(QModelIndex index);
    void on_tableView_doubleClicked(QModelIndex index);

private:
    Ui::Cgrkdcx_Form *ui;
};
