#include "patterns/DocumentQueryWindow.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/ComboFill.h"
#include "patterns/ListQueryModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace {
const char *const staffItems = "select id,staff_name from staff";
}

DocumentQueryWindow::DocumentQueryWindow(QWidget *parent, const Statements &statements)
    : PagedListWindow(parent)
    , masterModel(model)
    , statements(statements)
{
    masterModel->setTwoDecimalColumns(statements.moneyColumns);
}

DocumentQueryWindow::~DocumentQueryWindow() = default;

void DocumentQueryWindow::startQuery(QTableView *documentsView, QTableView *linesView,
                                     const Filters &filters)
{
    this->filters = filters;
    this->linesView = linesView;
    fillCombos();
    startList(documentsView);
}

// The filter boxes are filled once: partners and operators added later are
// offered by a window opened later.
void DocumentQueryWindow::fillCombos()
{
    fillPartnerCombo();
    if (filters.staff)
        fillStaffCombo();
    fillStatusCombo();
}

void DocumentQueryWindow::fillPartnerCombo()
{
    ComboFill::records(filters.partner, statements.partnerItems);
}

void DocumentQueryWindow::fillStaffCombo()
{
    ComboFill::records(filters.staff, QString::fromUtf8(staffItems));
}

void DocumentQueryWindow::fillStatusCombo()
{
    ComboFill::words(filters.status, statements.statusWords);
}

QString DocumentQueryWindow::countStatement() const
{
    return statements.count;
}

QString DocumentQueryWindow::allStatement() const
{
    return statements.list;
}

QString DocumentQueryWindow::pageStatement(int offset) const
{
    return statements.page.arg(statements.list, QString::number(offset), QString::number(pageSize));
}

// the partner and the operator are joined optionally on their ids, so the
// whole list holds every document once and the table's own count serves
QString DocumentQueryWindow::countAllStatement() const
{
    return statements.count;
}

void DocumentQueryWindow::firstLoad()
{
    loadAll();
}

// A document number or a date cut short is of no use, so those columns take
// the width of their contents and the others share the rest.
void DocumentQueryWindow::spreadColumns()
{
    PagedListWindow::spreadColumns();
    QHeaderView *header = tableView->horizontalHeader();
    // numbers and times are all of one width: measuring the rows on screen
    // is enough, and reads no rows beyond those the model holds
    header->setResizeContentsPrecision(0);
    // a statement that failed leaves the list without columns
    for (int column : statements.wholeColumns) {
        if (column < header->count())
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

void DocumentQueryWindow::loadDetails(qint64 id)
{
    if (!detailModel) {
        detailModel = new ListQueryModel(this);
        detailModel->setTwoDecimalColumns(statements.lineMoneyColumns);
    }
    detailModel->setStatement(statements.lines, {id});
    linesView->setModel(detailModel);
    linesView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void DocumentQueryWindow::showLinesOf(const QModelIndex &index)
{
    if (index.isValid())
        loadDetails(documentId(index));
}

void DocumentQueryWindow::on_find_Btn_clicked()
{
    // the page label, the page number and the lines stay as they are
    showStatement(statements.list + statements.filter, searchValues());
}

// Any one condition lists a document. The typed number is taken as it stands:
// an empty box matches every document; "请选择---" matches none. Documents
// that record no operator are not searched by one.
QList<QVariant> DocumentQueryWindow::searchValues() const
{
    QList<QVariant> values{numberPattern(), chosenPartner(), chosenStatus()};
    if (filters.staff)
        values << chosenStaff();
    return values + dayRange();
}

QString DocumentQueryWindow::numberPattern() const
{
    return QLatin1Char('%') + filters.number->text() + QLatin1Char('%');
}

QVariant DocumentQueryWindow::chosenPartner() const
{
    return filters.partner->currentData().toLongLong();
}

QVariant DocumentQueryWindow::chosenStatus() const
{
    return filters.status->currentText();
}

QVariant DocumentQueryWindow::chosenStaff() const
{
    return filters.staff->currentData().toLongLong();
}

// both days whole; the times of day in the edits do not count. The days are
// written as the stored date-times begin, "yyyy-MM-dd" in ASCII digits, which
// a format string would give in the digits of the desk's locale.
QList<QVariant> DocumentQueryWindow::dayRange() const
{
    return {filters.firstDay->date().toString(Qt::ISODate),
            filters.lastDay->date().toString(Qt::ISODate)};
}

void DocumentQueryWindow::on_del_action_triggered()
{
    const QModelIndex current = tableView->currentIndex();
    const QMessageBox::StandardButton answer = Interaction::question(
        this, QStringLiteral("提示！"), QStringLiteral("确认删除此单据吗？"));
    if (answer == QMessageBox::Yes && current.isValid())
        deleteDocument(documentId(current));
    loadPage();
    loadDetails(-1);
}

// The lines and the document go together or not at all. Stock stays as it is.
bool DocumentQueryWindow::deleteDocument(qint64 id)
{
    if (dbHelper->beginTransaction()) {
        if (dbHelper->execute(statements.deleteLines, {id})
            && dbHelper->execute(statements.deleteDocument, {id})
            && dbHelper->commitTransaction())
            return true;
        dbHelper->rollbackTransaction();
    }
    Interaction::warning(this, QStringLiteral("警告！"),
                         QStringLiteral("单据删除失败，单据及其明细均未删除！"));
    return false;
}

void DocumentQueryWindow::editStatusOf(const QModelIndex &index)
{
    if (index.isValid()) {
        const std::unique_ptr<QDialog> dialog = createStatusDialog(documentId(index));
        dialog->exec();
    }
    loadAll();
}

qint64 DocumentQueryWindow::documentId(const QModelIndex &index) const
{
    return masterModel->data(masterModel->index(index.row(), 0)).toLongLong();
}
