#pragma once

#include "patterns/PagedListWindow.h"

class QPrinter;

namespace Ui {
class Xjhspb_Form;
}

// The goods to restock: those whose stock has fallen to or below their
// minimum stock, a page at a time; the shown page prints as a ruled table.
class Xjhspb_Form : public PagedListWindow
{
    Q_OBJECT

public:
    explicit Xjhspb_Form(QWidget *parent);
    ~Xjhspb_Form() override;

    // the preview's page painter: the rows of the shown page
    void printTablePages(QPrinter *printer);

protected:
    QString countStatement() const override;
    QString pageStatement(int offset) const override;

private slots:
    void on_print_Btn_clicked();

private:
    Ui::Xjhspb_Form *ui;
};
