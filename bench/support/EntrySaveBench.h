#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QMainWindow;

// Makes out one document of many lines in a real entry window and saves it,
// beside the statements the save needs run alone in one transaction.
class EntrySaveBench
{
public:
    struct Line
    {
        int goodsId;
        QString name;
        int quantity;
        double price;
    };

    struct Statements
    {
        QStringList comboItems;  // what the window's boxes are filled from
        QString header;
        // the header insert's values for a document number
        std::function<QList<QVariant>(const QString &number)> headerValues;
        QString line;            // document id, goods id, quantity, price, subtotal
        QString stock;           // reads a goods' stock; empty where none is checked
        QString stockUpdate;     // quantity, goods id
        QString storedLines;     // counts the stored lines of a document number
    };

    struct Names
    {
        const char *lines;       // the line table
        const char *number;      // the number edit
        QStringList choices;     // boxes set to their first real item
    };

    EntrySaveBench(const char *title, std::function<QMainWindow *()> create,
                   const Statements &statements, const Names &names);

    // lines of distinct goods of the benchmark's goods table, each goods with
    // 50 in stock and a quantity of 1 to 5, so a stock check passes
    static QList<Line> linesOfDistinctGoods(int count);

    void run(const QList<Line> &lines);

private:
    void open();
    void fillLines(const QList<Line> &lines);
    void save(const QList<Line> &lines);
    double saveAlone(const QList<Line> &lines) const;

    const QString title;
    const std::function<QMainWindow *()> create;
    const Statements statements;
    const Names names;
    QMainWindow *window = nullptr;
};
