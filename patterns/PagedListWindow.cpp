/*
 * Drives a pager over one table view. The spin box holds the current page: the page actions just
 * set its value, and the change then makes loadPage count again, correct the range and show that
 * page's statement. loadAll instead gives the model the whole list with its own count. Both ways
 * end in showModel, so they share one model and one column layout. startList has to run before any
 * of this, since it looks up the widgets the other methods use.
 */
#include "patterns/PagedListWindow.h"

#include "db/DbHelper.h"
#include "patterns/ListQueryModel.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>

namespace {
const char *const pagedText = "当前状态：分页显示   每页 %1 条数据    第 %2 页 / 共 %3 页";
const char *const allText = "当前状态：全部显示  共有： %1 条记录";
const char *const showingAllText = "显示所有";
const char *const showingPagesText = "分页显示";
const char *const countAllSql = "SELECT COUNT(*) FROM (%1)";

// Finds a widget or action by object name at any depth below the window; in a debug build a
// missing one stops the program and names itself.
template <typename T>
T *part(QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(found, "PagedListWindow", name);
    return found;
}
}

PagedListWindow::PagedListWindow(QWidget *parent)
    : QMainWindow(parent)
    , dbHelper(DbHelper::instance())
    , model(new ListQueryModel(this))
{
}

PagedListWindow::~PagedListWindow() = default;

// Kept out of the constructor because firstLoad reaches the virtual statements, which a derived
// window can answer only once it is constructed itself.
void PagedListWindow::startList(QTableView *listView)
{
    tableView = listView ? listView : part<QTableView>(this, "tableView");
    pageSpinBox = part<QSpinBox>(this, "page_SpinBox");
    pageLabel = part<QLabel>(this, "page_label");
    homeAction = part<QAction>(this, "home_action");
    upAction = part<QAction>(this, "up_action");
    downAction = part<QAction>(this, "down_action");
    endAction = part<QAction>(this, "end_action");
    showAllAction = findChild<QAction *>(QStringLiteral("showAll_action"));
    if (showAllAction)
        connect(showAllAction, &QAction::triggered, this,
                &PagedListWindow::on_showAll_action_triggered);

    firstLoad();
    // connected after the first load: until the page first changes the four
    // page actions keep the state of the form
    connect(pageSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PagedListWindow::updatePagerActions);
}

void PagedListWindow::firstLoad()
{
    loadPage();
}

int PagedListWindow::countRecords()
{
    QSqlQuery count = dbHelper->forwardQuery(countStatement());
    if (!count.next())
        return 0;
    recordCount = count.value(0).toInt();
    return recordCount;
}

QString PagedListWindow::allStatement() const
{
    return QString();
}

QString PagedListWindow::countAllStatement() const
{
    // A semicolon inside the parentheses of the count would be a syntax error; trimming first
    // makes one followed by blanks the last character.
    QString whole = allStatement().trimmed();
    if (whole.endsWith(QLatin1Char(';')))
        whole.chop(1);
    return QString::fromUtf8(countAllSql).arg(whole);
}

QString PagedListWindow::rangeStatement(int, int) const
{
    return QString();
}

void PagedListWindow::loadPage()
{
    countRecords();
    // Rounds up: with 20 rows a page, 40 records give 59 / 20 = 2 pages and 41 give 60 / 20 = 3.
    // No records give 0, and the spin box then allows page 1 alone.
    pageCount = (pageSize + recordCount - 1) / pageSize;
    // a range that moves the value still tells the pager actions; the page
    // itself is loaded once, below
    settingRange = true;
    pageSpinBox->setRange(1, pageCount);
    settingRange = false;
    // Read after the range is set: if deletes leave 41 records while page 5 is shown, the box has
    // moved to 3 and the offset is 40.
    const int page = pageSpinBox->value();
    showStatement(pageStatement((page - 1) * pageSize));
    updatePageLabel();
}

// Takes the total from the spin box, not pageCount, so an empty list reads page 1 of 1 instead of
// 1 of 0.
void PagedListWindow::updatePageLabel()
{
    pageLabel->setText(QString::fromUtf8(pagedText)
                           .arg(pageSize)
                           .arg(pageSpinBox->value())
                           .arg(pageSpinBox->maximum()));
}

void PagedListWindow::loadAll()
{
    // the model counts the whole list once; the label shows that count
    model->setStatement(allStatement(), {}, countAllStatement(),
                        [this](int offset, int rows) { return rangeStatement(offset, rows); });
    showModel();
    pageLabel->setText(QString::fromUtf8(allText).arg(model->rowCount()));
}

void PagedListWindow::updatePagerActions(int)
{
    // a page number past the last one is pulled back by loadPage's range
    // before this hears of it, so the spin box, not the signal, holds the page
    const int page = pageSpinBox->value();
    homeAction->setEnabled(page > 1);
    upAction->setEnabled(page > 1);
    downAction->setEnabled(page < pageCount);
    endAction->setEnabled(page < pageCount);
}

void PagedListWindow::showStatement(const QString &sql, const QList<QVariant> &values)
{
    model->setStatement(sql, values);
    showModel();
}

// The columns are spread after setModel because the header has no sections to size until the view
// has a model.
void PagedListWindow::showModel()
{
    tableView->setModel(model);
    spreadColumns();
}

void PagedListWindow::spreadColumns()
{
    tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void PagedListWindow::on_page_SpinBox_valueChanged(int)
{
    if (!settingRange)
        loadPage();
}

// Loads nothing itself: the changed value does. On the first page the spin box holds the value at
// its minimum, no change is signalled and no statement runs.
void PagedListWindow::on_up_action_triggered()
{
    pageSpinBox->setValue(pageSpinBox->value() - 1);
}

void PagedListWindow::on_down_action_triggered()
{
    pageSpinBox->setValue(pageSpinBox->value() + 1);
}

void PagedListWindow::on_home_action_triggered()
{
    pageSpinBox->setValue(pageSpinBox->minimum());
}

void PagedListWindow::on_end_action_triggered()
{
    pageSpinBox->setValue(pageSpinBox->maximum());
}

void PagedListWindow::on_showAll_action_triggered(bool checked)
{
    // Going back to pages returns to the page the spin box still holds, with the records counted
    // anew.
    if (checked)
        loadAll();
    else
        loadPage();
    if (showAllAction)
        showAllAction->setText(QString::fromUtf8(checked ? showingAllText : showingPagesText));
}
