#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QMainWindow;
class QTableView;

// Drives one document query window on a large database: opening, the page
// actions, show-all, a click on a document, searches and a delete, each beside
// the statements it needs run alone.
class QueryWindowBench
{
public:
    // the window's statements, as the window runs them
    struct Statements
    {
        QString list;           // the whole list
        QString count;
        QString filter;         // follows the whole list in a search
        QString lines;          // one ? for the document id
        QString deleteLines;
        QString deleteDocument;
        QStringList comboItems; // what the filter boxes are filled from
        bool staffFilter = true;
        int pageSize = 20;
    };

    // the object names of the widgets driven
    struct Names
    {
        const char *documents;
        const char *lines;
        const char *number;
        const char *partner;
    };

    QueryWindowBench(const char *title, std::function<QMainWindow *()> create,
                     const Statements &statements, const Names &names);

    // a typed number that matches one document, and a partner id
    void run(const QString &oneNumber, int partnerId);

private:
    void open();
    void pageAction(const char *label, const char *action, int page);
    void showAll();
    void showPages();
    void clickDocument(int row);
    void search(const char *label, const QString &number, int partnerId);
    void deleteDocument(int row);

    double pageAlone(int page) const;
    double wholeListAlone() const;
    QList<QVariant> searchValues(const QString &number, int partnerId) const;
    int documentIdAt(int row) const;
    int lastPage() const;

    const QString title;
    const std::function<QMainWindow *()> create;
    const Statements statements;
    const Names names;
    QMainWindow *window = nullptr;
    QTableView *documents = nullptr;
};
