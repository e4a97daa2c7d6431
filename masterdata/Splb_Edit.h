/*
 * Declares the category dialog. Its slots are named on_object_signal, which setupUi connects by
 * name, so renaming a slot or its widget breaks the link without a compile error.
 */
#pragma once

#include <QDialog>
#include <QModelIndex>

class DbHelper;
class QSqlQueryModel;

namespace Ui {
class Splb_Edit;
}

// Adds, renames and deletes goods categories, a flat list.
class Splb_Edit : public QDialog
{
    Q_OBJECT

public:
    explicit Splb_Edit(QWidget *parent);
    ~Splb_Edit() override;

private slots:
    void on_tableView_clicked(QModelIndex index);
    void on_ok_Btn_clicked();
    void on_edit_Btn_clicked();
    void on_del_Btn_clicked();

private:
    void loadCategoryTable();
    void clearFields();

    Ui::Splb_Edit *ui;
    DbHelper *dbHelper;
    QSqlQueryModel *model;
};
