#pragma once

#include <QDialog>

class DbHelper;

namespace Ui {
class bfhfDialog;
}

// Copies the database file out to a chosen file, or back in from one.
class bfhfDialog : public QDialog
{
    Q_OBJECT

public:
    explicit bfhfDialog(QWidget *parent);
    ~bfhfDialog() override;

private slots:
    void on_bfBtn_clicked();
    void on_hfBtn_clicked();
    void on_tcBtn_clicked();

private:
    Ui::bfhfDialog *ui;
    DbHelper *dbHelper;
};
