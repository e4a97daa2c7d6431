#pragma once

#include "patterns/DocumentLine.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class QPainter;
class QPrinter;
class QWidget;

// The small receipt of a saved sales order, printed straight to the 58 mm
// roll printer. The layout is in 1/8 mm, a 203-dpi roll printer's dot, and is
// scaled to whatever resolution the printer has.
class SalesReceipt
{
public:
    // the shop's lines from the receipt settings
    struct Shop
    {
        QString name;
        QString phone;
        QString slogan;
    };

    // one drawn line: its baseline in 1/8 mm below the printable area's top
    struct Row
    {
        int y;
        QString text;
    };

    SalesReceipt(const QString &saleNo, const QString &customer, const QDateTime &orderTime,
                 const QList<DocumentLine> &lines, double total, double received, double owed);

    static QString printerName();

    // the settings row 1; none when the row (or the table) is missing
    static std::optional<Shop> readShop();
    void setShop(const std::optional<Shop> &shop);

    void setUpPage(QPrinter &printer) const;
    // the lines at their places on a roll of endless paper, none wrapped
    QList<Row> rows() const;
    // Draws the rows on the printer the painter is active on, page after page.
    void draw(QPainter &painter, QPrinter &printer) const;

    // Prints on the receipt printer with the stored shop lines; when the print
    // service does not answer, or the printer is missing, stopped or refuses
    // the page, tells the user the receipt was not printed and returns false.
    bool print(QWidget *parent);

private:
    QString saleNo;
    QString customer;
    QDateTime orderTime;
    QList<DocumentLine> lines;
    double total;
    double received;
    double owed;
    std::optional<Shop> shop;
};
