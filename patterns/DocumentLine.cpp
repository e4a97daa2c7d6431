/*
 * Copies a table's rows into plain values, a snapshot that later cell edits leave unchanged.
 */
#include "patterns/DocumentLine.h"

#include "patterns/CellNumber.h"

#include <QTableWidget>

std::optional<DocumentLine> DocumentLine::fromRow(const QTableWidget &table, int row)
{
    QStringList texts;
    for (int column = 0; column < 5; ++column) {
        const QTableWidgetItem *cell = table.item(row, column);
        // A cell never given an item yields null, so this test must precede text().
        if (!cell)
            return std::nullopt;
        texts << cell->text();
    }
    DocumentLine line;
    line.goodsId = CellNumber::integer(texts.at(0));
    line.goodsName = texts.at(1);
    line.quantity = CellNumber::quantity(texts.at(2));
    line.price = CellNumber::real(texts.at(3));
    line.subtotal = CellNumber::real(texts.at(4));
    return line;
}

QList<DocumentLine> DocumentLine::fromTable(const QTableWidget &table)
{
    QList<DocumentLine> lines;
    for (int row = 0; row < table.rowCount(); ++row) {
        // Skipped rows shift positions: if row 1 of three lacks a cell, row 2 becomes lines.at(1),
        // so a list index is not a row number.
        if (const std::optional<DocumentLine> line = fromRow(table, row))
            lines << *line;
    }
    return lines;
}
