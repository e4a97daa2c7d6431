#pragma once

#include <QMainWindow>
#include <QList>
#include <QString>
#include <QVariant>

class DbHelper;
class ListQueryModel;
class QAction;
class QLabel;
class QSpinBox;
class QTableView;

// A list window that shows its rows a page at a time or all at once. The
// window supplies its designer form (with the object names tableView,
// page_SpinBox, page_label and the four page actions, and showAll_action where
// the list can show all rows) and its statements; paging, the status texts
// and the show-all toggle live here. A list reduced to the pager supplies the
// count and the page only.
class PagedListWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit PagedListWindow(QWidget *parent);
    ~PagedListWindow() override;

protected:
    virtual QString countStatement() const = 0;
    virtual QString pageStatement(int offset) const = 0;
    // the whole list; a list without showAll_action never asks for it
    virtual QString allStatement() const;
    // counts the rows of the whole list, which the model reads only as the
    // view shows them; by default a COUNT(*) over allStatement
    virtual QString countAllStatement() const;
    // the rows of the whole list from an offset on, in its order, for the
    // model's reads further down; by default (empty) the model cuts
    // allStatement itself
    virtual QString rangeStatement(int offset, int rows) const;

    // call after setupUi: shows the list as the window opens (firstLoad) and
    // starts the pager; the list is the form's "tableView" unless one is given
    void startList(QTableView *listView = nullptr);
    // what a window shows when it opens: the first page
    virtual void firstLoad();

    int countRecords();
    void loadPage();
    void updatePageLabel();
    void loadAll();
    void updatePagerActions(int page);
    // shows the rows of a statement, its values bound in order
    void showStatement(const QString &sql, const QList<QVariant> &values = {});
    // spreads the list's columns over the view's width, each section stretched
    virtual void spreadColumns();

    DbHelper *dbHelper;
    ListQueryModel *model;
    int pageSize = 20;
    int recordCount = 0;
    int pageCount = 0;
    QTableView *tableView = nullptr;

protected slots:
    void on_page_SpinBox_valueChanged(int);
    void on_up_action_triggered();
    void on_down_action_triggered();
    void on_home_action_triggered();
    void on_end_action_triggered();

protected:
    // not bound by name: startList connects it where the form has showAll_action
    void on_showAll_action_triggered(bool checked);

private:
    void showModel();

    // set while loadPage moves the spin box into the new range, so the move
    // does not load the page a second time
    bool settingRange = false;
    QSpinBox *pageSpinBox = nullptr;
    QLabel *pageLabel = nullptr;
    QAction *homeAction = nullptr;
    QAction *upAction = nullptr;
    QAction *downAction = nullptr;
    QAction *endAction = nullptr;
    QAction *showAllAction = nullptr;
};
