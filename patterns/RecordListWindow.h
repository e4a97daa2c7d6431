#pragma once

#include "patterns/CsvTableImport.h"
#include "patterns/PagedListWindow.h"

#include <QList>
#include <QModelIndex>

#include <memory>

class QDialog;
class QLineEdit;

// A master-data list: the paged list with a search box, delete by row
// headers, an edit dialog for the current row and CSV export and import of
// the whole table. The window supplies its statements, its table's CSV layout
// and its edit dialog.
class RecordListWindow : public PagedListWindow
{
    Q_OBJECT

public:
    struct Statements
    {
        QString table;        // the table that delete removes rows from
        QString columnList;   // %1 of every list statement
        QString count;
        QString page;         // %2 the offset, %3 the number of rows
        QString all;
        QString search;       // the search pattern is bound to each "?"
        int searchTerms;
        QString exportAll;
        QList<int> twoDecimalColumns;
    };

    RecordListWindow(QWidget *parent, const Statements &statements,
                     const CsvTableImport::Table &csvTable);
    ~RecordListWindow() override;

    bool importCsv(const QString &fileName);

protected:
    // the record edit dialog for an id, or -1 to add
    virtual std::unique_ptr<QDialog> createEditDialog(qint64 id) = 0;

    QString countStatement() const override;
    QString pageStatement(int offset) const override;
    QString allStatement() const override;
    QString countAllStatement() const override;
    QString rangeStatement(int offset, int rows) const override;

    void editCurrent();

    QString columnList;

protected slots:
    void on_add_action_triggered();
    void on_edit_action_triggered();
    void on_del_action_triggered();
    void on_tableView_doubleClicked(QModelIndex index);
    void on_action_ExcelFrom_triggered();
    void on_action_Excel_triggered();
    void on_find_Btn_clicked();

private:
    void runEditDialog(qint64 id, const QString &title);

    Statements statements;
    CsvTableImport csvImport;
};
