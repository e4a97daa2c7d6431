#pragma once

#include <QDialog>

class DbHelper;

namespace Ui {
class SetSysWin;
}

// The shop name, telephone and slogan that every sales receipt prints.
class SetSysWin : public QDialog
{
    Q_OBJECT

public:
    explicit SetSysWin(QWidget *parent);
    ~SetSysWin() override;

private slots:
    void on_add_Btn_clicked();
    void on_exit_Btn_clicked();

private:
    void loadValues();
    int countValues();

    Ui::SetSysWin *ui;
    DbHelper *dbHelper;
};
