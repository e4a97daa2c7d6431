#pragma once

#include <QList>
#include <QString>

#include <optional>

class QTableWidget;

// One line of a document as its entry window's line table holds it at save
// time: goods id, goods name, quantity, unit price, subtotal in columns 0 to 4.
// A cell text that is not a number counts as 0 (a quantity of "2.5" too;
// the entry window refuses to save such a typed cell); the cells are read
// through CellNumber.
struct DocumentLine
{
    qint64 goodsId = 0;
    QString goodsName;
    int quantity = 0;
    double price = 0.0;
    double subtotal = 0.0;

    // the line of a row whose five cells all hold an item (an empty text is
    // an item); nothing for a row that lacks one
    static std::optional<DocumentLine> fromRow(const QTableWidget &table, int row);
    // the lines of every such row, top to bottom
    static QList<DocumentLine> fromTable(const QTableWidget &table);
};
