#pragma once

#include "patterns/DocumentQueryWindow.h"

namespace Ui {
class KhthCx_Form;
}

// The tab window that looks up the customer returns. A customer return
// records no operator, so its search has four conditions.
class KhthCx_Form : public DocumentQueryWindow
{
    Q_OBJECT

public:
    explicit KhthCx_Form(QWidget *parent = nullptr);
    ~KhthCx_Form() override;

protected:
    std::unique_ptr<QDialog> createStatusDialog(qint64 id) override;

private slots:
    void on_zb_tableView_clicked(QModelIndex index);
    void on_zb_tableView_doubleClicked(QModelIndex index);

private:
    Ui::KhthCx_Form *ui;
};
