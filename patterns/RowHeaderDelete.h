#pragma once

#include <QString>

class QTableView;
class QWidget;

// Deletes the rows a list shows selected by their row headers, after asking;
// the ids are the values of column 0.
namespace RowHeaderDelete {
// false when no whole row was selected: the warning was shown and nothing
// needs reloading; true once the question was answered, Yes or No
bool run(QWidget *parent, QTableView *view, const QString &table);
}
