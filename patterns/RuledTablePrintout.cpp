/*
 * Takes the font and column widths from the view when constructed, and reads the rows from the
 * model when print() runs. print() works out one scale and the number of rows per page, then draws
 * each page as a header followed by its rows, all in unscaled view units. The model is not owned
 * and must outlive the printout.
 */
#include "patterns/RuledTablePrintout.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>

#include <numeric>

namespace {
// The margin is in printer pixels, applied before scaling; the sizes below are scaled with the
// table.
const int pageMargin = 30;
const int headerHeight = 40;
const int rowHeight = 30;
const int cellPadding = 4;

// a text too long for its cell ends in "…", as in the view
void paintText(QPainter &painter, const QRect &cell, Qt::Alignment alignment, const QString &text)
{
    painter.drawText(cell, int(alignment),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
}
}

RuledTablePrintout::RuledTablePrintout(const QTableView *view)
    : model(view->model())
    , font(view->font())
{
    if (!model)
        return;
    // Sizes are taken by logical column, the numbering the model uses, so widths and cell texts
    // stay matched.
    for (int column = 0; column < model->columnCount(); ++column)
        widths << view->horizontalHeader()->sectionSize(column);
}

void RuledTablePrintout::print(QPrinter *printer) const
{
    QPainter painter(printer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // the columns are as wide as on the screen, so the text is as large
    painter.setFont(font);
    if (!model || model->rowCount() == 0)
        return;   // a blank page

    const QSize page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    const int usableWidth = page.width() - 2 * pageMargin;
    const int usableHeight = page.height() - 2 * pageMargin;
    const int total = std::accumulate(widths.cbegin(), widths.cend(), 0);
    // a wide table is shrunk to the page, a narrow one never enlarged
    const double scale = total > usableWidth ? double(usableWidth) / total : 1.0;
    // The height is divided by the scale to get it in table units. A table 1200 wide on a usable
    // 900 by 600 gets scale 0.75, thus 800 units of height, and (800 - 40) / 30 gives 25 rows. At
    // least one row per page keeps the page loop moving forward.
    const int rowsPerPage = qMax(1, int((usableHeight / scale - headerHeight) / rowHeight));

    const int rows = model->rowCount();
    for (int first = 0; first < rows; first += rowsPerPage) {
        // The painter has already opened the first page, so a new one is asked for only from the
        // second on.
        if (first > 0)
            printer->newPage();
        // Saved and restored for each page, or the shift and the scale would add up from page to
        // page.
        painter.save();
        painter.translate(pageMargin, pageMargin);
        painter.scale(scale, scale);
        paintHeader(painter);
        const int last = qMin(first + rowsPerPage, rows);
        for (int row = first, y = headerHeight; row < last; ++row, y += rowHeight)
            paintRow(painter, row, y);
        painter.restore();
    }
}

void RuledTablePrintout::paintHeader(QPainter &painter) const
{
    int x = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const QRect cell(x, 0, widths.at(column), headerHeight);
        painter.drawRect(cell);
        paintText(painter, cell, Qt::AlignCenter,
                  model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        x += widths.at(column);
    }
}

void RuledTablePrintout::paintRow(QPainter &painter, int row, int y) const
{
    int x = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const QRect cell(x, y, widths.at(column), rowHeight);
        painter.drawRect(cell);
        // The text is inset by 4 units on the left and right, so a column 100 wide elides its text
        // at 92; the ruled box keeps the full width.
        paintText(painter, cell.adjusted(cellPadding, 0, -cellPadding, 0),
                  Qt::AlignLeft | Qt::AlignVCenter,
                  model->index(row, column).data(Qt::DisplayRole).toString());
        x += widths.at(column);
    }
}
