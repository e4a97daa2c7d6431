#pragma once

#include "EntrySaveBench.h"
#include "PartnerBoxBench.h"
#include "QueryWindowBench.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QMainWindow;

// The run of a document benchmark on the shop (BenchData::fillShop): its
// query windows, a document saved through its entry window and its goods
// picker, each beside the same SQL run raw; then the windows with a partner
// box opened with the shop's partners and with ten. A benchmark supplies its
// windows.
namespace DocumentsBench {

struct Picker
{
    const char *name;
    std::function<QDialog *()> create;
};

struct Query
{
    const char *title;
    std::function<QMainWindow *()> create;
    QString documentTable;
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
    QList<Query> queries;
    Entry entry;
    QString partnerTable;
    // every window with a box of the partners
    QList<PartnerBoxBench::Window> partnerWindows;
};

int run(int &argc, char **argv, const Subsystem &subsystem);

}
