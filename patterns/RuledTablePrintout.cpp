#include "patterns/RuledTablePrintout.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <QVector>

#include <algorithm>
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

int sum(const QList<int> &values)
{
    return std::accumulate(values.cbegin(), values.cend(), 0);
}

// width split evenly over the columns from the first, the odd units first
QList<int> evenShares(int width, int count)
{
    QList<int> shares;
    for (int column = 0; column < count; ++column)
        shares << width / count + (column < width % count ? 1 : 0);
    return shares;
}

// Every column gets what it needs while the room lasts; room left over is
// spread evenly. When the needs are more than the room, the columns that
// need less than an even share keep their need and the wider ones share
// what is left alike, so that only the longest texts are cut.
QList<int> share(const QList<int> &needs, int room)
{
    const int count = needs.size();
    QList<int> widths = needs;
    if (sum(needs) <= room) {
        const QList<int> spare = evenShares(room - sum(needs), count);
        for (int column = 0; column < count; ++column)
            widths[column] += spare.at(column);
        return widths;
    }
    QVector<int> byNeed(count);
    std::iota(byNeed.begin(), byNeed.end(), 0);
    std::stable_sort(byNeed.begin(), byNeed.end(),
                     [&](int a, int b) { return needs.at(a) < needs.at(b); });
    int left = room;
    for (int k = 0; k < count; ++k) {
        if (needs.at(byNeed.at(k)) * (count - k) > left) {
            // these columns, in their own order, share what is left
            QVector<int> wide = byNeed.mid(k);
            std::sort(wide.begin(), wide.end());
            const QList<int> shares = evenShares(left, count - k);
            for (int i = 0; i < wide.size(); ++i)
                widths[wide.at(i)] = shares.at(i);
            break;
        }
        left -= needs.at(byNeed.at(k));
    }
    return widths;
}
}

RuledTablePrintout::RuledTablePrintout(const QTableView *view)
    : model(view->model())
    , font(view->font())
    , viewWidth(view->horizontalHeader()->length())
{
}

void RuledTablePrintout::print(QPrinter *printer) const
{
    QPainter painter(printer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // the table is as wide as on the screen, so the text is as large
    painter.setFont(font);
    if (!model || model->rowCount() == 0)
        return;   // a blank page

    const QSize page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    const int usableWidth = page.width() - 2 * pageMargin;
    const int usableHeight = page.height() - 2 * pageMargin;
    // a wide table is shrunk to the page, a narrow one never enlarged
    const double scale = viewWidth > usableWidth ? double(usableWidth) / viewWidth : 1.0;
    const int rowsPerPage = qMax(1, int((usableHeight / scale - headerHeight) / rowHeight));
    const QList<int> widths = columnWidths(painter.fontMetrics(), int(usableWidth / scale));

    const int rows = model->rowCount();
    for (int first = 0; first < rows; first += rowsPerPage) {
        if (first > 0)
            printer->newPage();
        painter.save();
        painter.translate(pageMargin, pageMargin);
        painter.scale(scale, scale);
        paintHeader(painter, widths);
        const int last = qMin(first + rowsPerPage, rows);
        for (int row = first, y = headerHeight; row < last; ++row, y += rowHeight)
            paintRow(painter, widths, row, y);
        painter.restore();
    }
}

// The table keeps the view's width while the texts fit in it, grows up to
// the page when they need more, and never grows past it.
QList<int> RuledTablePrintout::columnWidths(const QFontMetrics &metrics, int pageWidth) const
{
    QList<int> needs;
    for (int column = 0; column < model->columnCount(); ++column) {
        int widest = metrics.horizontalAdvance(
            model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int row = 0; row < model->rowCount(); ++row)
            widest = qMax(widest, metrics.horizontalAdvance(
                                      model->index(row, column).data(Qt::DisplayRole).toString()));
        // the ruling takes a unit on each side
        needs << widest + 2 * cellPadding + 2;
    }
    const int tableWidth = qMin(qMax(viewWidth, sum(needs)), qMax(viewWidth, pageWidth));
    return share(needs, tableWidth);
}

void RuledTablePrintout::paintHeader(QPainter &painter, const QList<int> &widths) const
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

void RuledTablePrintout::paintRow(QPainter &painter, const QList<int> &widths, int row,
                                  int y) const
{
    int x = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const QRect cell(x, y, widths.at(column), rowHeight);
        painter.drawRect(cell);
        paintText(painter, cell.adjusted(cellPadding, 0, -cellPadding, 0),
                  Qt::AlignLeft | Qt::AlignVCenter,
                  model->index(row, column).data(Qt::DisplayRole).toString());
        x += widths.at(column);
    }
}
