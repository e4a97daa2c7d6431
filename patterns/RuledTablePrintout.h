#pragma once

#include <QFont>
#include <QList>

class QAbstractItemModel;
class QFontMetrics;
class QPainter;
class QPrinter;
class QTableView;

// Prints the rows a table view shows as a ruled table as wide as the view,
// shrunk to the page width when wider, the header line repeated on every
// printed page. The width goes to the columns by what their header and cells
// need, so that a long text is cut only when the page has no room left.
// Cells print their display text in the view's font, as the view shows them.
class RuledTablePrintout
{
public:
    explicit RuledTablePrintout(const QTableView *view);

    void print(QPrinter *printer) const;

private:
    // the widths in the table's own units, for a page that offers pageWidth
    QList<int> columnWidths(const QFontMetrics &metrics, int pageWidth) const;
    void paintHeader(QPainter &painter, const QList<int> &widths) const;
    void paintRow(QPainter &painter, const QList<int> &widths, int row, int y) const;

    const QAbstractItemModel *model;
    QFont font;
    int viewWidth = 0;
};
