#pragma once

#include <QFont>
#include <QList>

class QAbstractItemModel;
class QPainter;
class QPrinter;
class QTableView;

// Prints the rows a table view shows as a ruled table at the view's column
// widths, shrunk to the page width when wider, the header line repeated on
// every printed page. Cells print their display text in the view's font, as
// the view shows them.
class RuledTablePrintout
{
public:
    explicit RuledTablePrintout(const QTableView *view);

    void print(QPrinter *printer) const;

private:
    void paintHeader(QPainter &painter) const;
    void paintRow(QPainter &painter, int row, int y) const;

    const QAbstractItemModel *model;
    QFont font;
    QList<int> widths;
};
