#pragma once

#include <QDialog>

class DbHelper;

namespace Ui {
class xtcshDialog;
}

// Empties the business tables the operator ticks. Operators, receipt
// settings and the stock log are never offered.
class xtcshDialog : public QDialog
{
    Q_OBJECT

public:
    explicit xtcshDialog(QWidget *parent);
    ~xtcshDialog() override;

private slots:
    void on_cshBtn_clicked();
    void on_allNo_checkBox_clicked(bool checked);
    void on_exitBtn_clicked();

private:
    void clearCheckedTables();

    Ui::xtcshDialog *ui;
    DbHelper *dbHelper;
};
