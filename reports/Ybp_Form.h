#pragma once

#include <QWidget>

class QPrinter;

namespace Ui {
class Ybp_Form;
}

// The data overview: counts, stock values, sales, arrears, returns and profit
// of the whole database, computed once when the window is built, printed as
// one A4 landscape page.
class Ybp_Form : public QWidget
{
    Q_OBJECT

public:
    explicit Ybp_Form(QWidget *parent);
    ~Ybp_Form() override;

    // paints the two boxes of figures onto one page, scaled to fill it
    void renderOverview(QPrinter *printer);

private slots:
    void on_prn_Btn_clicked();

private:
    void fillOverview();
    double grossProfit();
    double netProfit(double gross);

    Ui::Ybp_Form *ui;
};
