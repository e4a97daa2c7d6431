#pragma once

#include "patterns/PagedListWindow.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QComboBox;
class QDateTimeEdit;
class QDialog;
class QLineEdit;

// A query window over one kind of document: the documents above, a page at a
// time or all at once, the lines of the clicked document below, a search in
// which any one filter is enough, delete of a document with its lines, and
// the document's status dialog on a double click. The window supplies its
// statements, its filter widgets and its status dialog.
class DocumentQueryWindow : public PagedListWindow
{
    Q_OBJECT

public:
    struct Statements
    {
        QString list;            // the whole list, ending in a blank
        QString page;            // %1 the whole list, %2 the offset, %3 the page size
        QString count;           // every document of the table
        QString filter;          // follows the whole list in a search; a ? per search value
        QString lines;           // the lines of the document whose id is bound
        QString deleteLines;     // the same document id bound to each delete
        QString deleteDocument;
        QString partnerItems;    // id and name of the partners the filter offers
        QStringList statusWords;
        QList<int> moneyColumns;
        QList<int> lineMoneyColumns;
        QList<int> wholeColumns;  // never cut: the number and the date
    };

    // the filter widgets of the form
    struct Filters
    {
        QLineEdit *number;
        QComboBox *partner;
        QComboBox *status;
        QComboBox *staff;        // none where the documents record no operator
        QDateTimeEdit *firstDay;
        QDateTimeEdit *lastDay;
    };

    ~DocumentQueryWindow() override;

protected:
    DocumentQueryWindow(QWidget *parent, const Statements &statements);

    // call after setupUi: fills the filters and shows the whole list
    void startQuery(QTableView *documentsView, QTableView *linesView, const Filters &filters);

    virtual std::unique_ptr<QDialog> createStatusDialog(qint64 id) = 0;

    QString countStatement() const override;
    QString pageStatement(int offset) const override;
    QString allStatement() const override;
    QString countAllStatement() const override;
    // a query window opens with every document
    void firstLoad() override;
    void spreadColumns() override;

    void loadDetails(qint64 id);
    // what the windows' click and double click on a document do
    void showLinesOf(const QModelIndex &index);
    void editStatusOf(const QModelIndex &index);

    // the documents: the paged list's own model
    ListQueryModel *const masterModel;
    // the lines of the document last clicked; none before the first click
    ListQueryModel *detailModel = nullptr;

protected slots:
    void on_find_Btn_clicked();
    void on_del_action_triggered();

private:
    void fillCombos();
    void fillPartnerCombo();
    void fillStaffCombo();
    void fillStatusCombo();
    // one value per ? of the filter statement, in its order
    QList<QVariant> searchValues() const;
    QString numberPattern() const;
    QVariant chosenPartner() const;
    QVariant chosenStatus() const;
    QVariant chosenStaff() const;
    QList<QVariant> dayRange() const;
    qint64 documentId(const QModelIndex &index) const;
    bool deleteDocument(qint64 id);

    Statements statements;
    Filters filters{};
    QTableView *linesView = nullptr;
};
