#include "patterns/RecordListWindow.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/ListQueryModel.h"
#include "patterns/RowHeaderDelete.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableView>

namespace {
const char *const csvFilter = "Excel文件(*.csv)";
}

// The column list is kept apart from the other statements and put in each time a statement is
// built, so a subclass that changes it affects the next load.
RecordListWindow::RecordListWindow(QWidget *parent, const Statements &statements,
                                   const CsvTableImport::Table &csvTable)
    : PagedListWindow(parent)
    , columnList(statements.columnList)
    , statements(statements)
    , csvImport(csvTable)
{
    model->setTwoDecimalColumns(statements.twoDecimalColumns);
}

RecordListWindow::~RecordListWindow() = default;

QString RecordListWindow::countStatement() const
{
    return statements.count;
}

QString RecordListWindow::pageStatement(int offset) const
{
    return rangeStatement(offset, pageSize);
}

QString RecordListWindow::allStatement() const
{
    return statements.all.arg(columnList);
}

// the whole list holds every row of the table once, so the table's own count
// serves, and SQLite answers it without walking the join
QString RecordListWindow::countAllStatement() const
{
    return statements.count;
}

// a page statement of any length: a jump far down the whole list skips the
// rows as cheaply as a page does
QString RecordListWindow::rangeStatement(int offset, int rows) const
{
    // The three-argument arg() replaces the markers in one pass, so a percent sign inside the
    // column list is not taken for a marker. Offset 100 and 50 rows fill %2 with 100 and %3 with
    // 50.
    return statements.page.arg(columnList, QString::number(offset), QString::number(rows));
}

bool RecordListWindow::importCsv(const QString &fileName)
{
    return csvImport.run(fileName);
}

void RecordListWindow::on_add_action_triggered()
{
    runEditDialog(-1, QStringLiteral("新增"));
}

void RecordListWindow::on_edit_action_triggered()
{
    editCurrent();
}

void RecordListWindow::on_tableView_doubleClicked(QModelIndex)
{
    editCurrent();
}

void RecordListWindow::editCurrent()
{
    const QModelIndex current = tableView->currentIndex();
    if (!current.isValid())
        return;
    const qint64 id = model->data(model->index(current.row(), 0)).toLongLong();
    runEditDialog(id, QStringLiteral("修改"));
}

void RecordListWindow::runEditDialog(qint64 id, const QString &title)
{
    const std::unique_ptr<QDialog> dialog = createEditDialog(id);
    dialog->setWindowTitle(title);
    if (dialog->exec() == QDialog::Rejected)
        loadAll();
}

void RecordListWindow::on_del_action_triggered()
{
    if (RowHeaderDelete::run(this, tableView, statements.table))
        loadAll();
}

void RecordListWindow::on_find_Btn_clicked()
{
    // The subclass's form must hold a line edit with exactly this object name.
    const QString text = findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->text();
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    QList<QVariant> values;
    // One value for each "?" of the search: with three terms, "ab" is bound three times as "%ab%".
    // An empty box gives "%%", which LIKE matches to any text that is not null.
    for (int i = 0; i < statements.searchTerms; ++i)
        values << pattern;
    showStatement(statements.search.arg(columnList), values);
}

void RecordListWindow::on_action_Excel_triggered()
{
    const QString fileName = Interaction::instance()->saveFileName(
        this, QStringLiteral("导出Excel文件"), QString(), QString::fromUtf8(csvFilter));
    if (fileName.isEmpty())
        return;
    if (dbHelper->exportCsv(fileName, statements.exportAll))
        Interaction::information(this, QStringLiteral("成功"), QStringLiteral("数据已导出"));
}

void RecordListWindow::on_action_ExcelFrom_triggered()
{
    const QString fileName = Interaction::instance()->openFileName(
        this, QStringLiteral("导入Excel文件"), QString(), QString::fromUtf8(csvFilter));
    // A cancelled file dialog gives an empty name; that and a failed import both leave the list as
    // it is.
    if (fileName.isEmpty() || !importCsv(fileName))
        return;
    Interaction::information(this, QStringLiteral("导入成功"), QStringLiteral("数据已导入。"));
    loadAll();
}
