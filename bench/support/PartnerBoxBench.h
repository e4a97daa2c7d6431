#pragma once

#include <QList>
#include <QString>

#include <functional>

class QMainWindow;

// Opens the windows that hold a partner box, first with the shop's partners,
// then with the first ten of them only: what the box's length costs.
namespace PartnerBoxBench {

struct Window
{
    const char *name;
    std::function<QMainWindow *()> create;
};

// the partners are left with ten rows of the given table afterwards
void run(const QList<Window> &windows, const QString &partnerTable);

}
