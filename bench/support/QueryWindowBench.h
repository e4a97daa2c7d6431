#pragma once

#include <QString>

#include <functional>

class BareView;
class QMainWindow;
class QTableView;
class RawConnection;

// Drives a document query window on a large table: its opening, the whole
// list, the pages, a click on a document, searches and a delete, each beside
// the statements it ran, run raw, and the quick ones beside the bare view.
class QueryWindowBench
{
public:
    // the object names of the widgets driven
    struct Names
    {
        const char *documents;
        const char *lines;
        const char *number;
        const char *partner;
    };

    QueryWindowBench(const char *title, std::function<QMainWindow *()> create,
                     const QString &documentTable, const Names &names, RawConnection &raw,
                     BareView &view);
    ~QueryWindowBench();

    // a typed number that matches one document, and a partner id
    void run(const QString &oneNumber, int partnerId);

private:
    void open();
    void trigger(const char *action);
    void quick(const char *operation, const char *action, const char *before);
    void clickDocument(int row);
    void search(const char *label, const QString &number, int partnerId);
    void deleteDocuments();
    int documentIdAt(int row) const;

    const QString title;
    const std::function<QMainWindow *()> create;
    const QString documentTable;
    const Names names;
    RawConnection &raw;
    BareView &view;
    QMainWindow *window = nullptr;
    QTableView *documents = nullptr;
};
