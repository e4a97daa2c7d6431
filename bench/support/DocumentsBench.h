#pragma once

#include "EntrySaveBench.h"
#include "QueryWindowBench.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QMainWindow;

// The run of a document benchmark: a shop's worth of goods, staff and the
// subsystem's documents, then its query windows, a document saved through
// its entry window and its goods picker, each beside the same SQL run alone.
// A benchmark supplies its windows and data.
namespace DocumentsBench {

struct Picker
{
    const char *name;
    std::function<QDialog *()> create;
    QString listSql;
};

// a table filled by BenchData::series from 1 to rows
struct Fill
{
    const char *what;
    int rows;
    QString insertSelect;
};

struct Query
{
    const char *title;
    std::function<QMainWindow *()> create;
    QueryWindowBench::Statements statements;
    QueryWindowBench::Names names;
    QString oneNumber;  // matches one document
    int partnerId;
};

struct Entry
{
    const char *title;
    std::function<QMainWindow *()> create;
    EntrySaveBench::Statements statements;
    EntrySaveBench::Names names;
    // the answer to a question the window asks after saving
    QMessageBox::StandardButton afterSave = QMessageBox::Yes;
};

struct Subsystem
{
    Picker picker;
    QList<Fill> fills;  // after goods and staff, in this order
    QList<Query> queries;
    Entry entry;
};

int run(int &argc, char **argv, const Subsystem &subsystem);

}
