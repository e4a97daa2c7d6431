#pragma once

#include <QString>

#include <functional>

class QDialog;

// Opens a goods picker on the goods table as it stands, beside its list
// statement read alone, and closes it again.
namespace PickerBench {

// the table holds the given number of goods
void run(const char *picker, int goods, const std::function<QDialog *()> &create,
         const QString &listSql);

}
