#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QMainWindow;
class RawConnection;

// Makes out one document of many lines in a real entry window and saves it,
// beside the statements the save needs, each prepared once and run raw in
// one transaction.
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
                   const Statements &statements, const Names &names, RawConnection &raw);

    void run(int lineCount);

private:
    // Lines of distinct goods with 50 in stock each (their ids end in 50),
    // a quantity of 1 to 5: another set for each save, so that every stock
    // check passes however often the document is saved.
    QList<Line> nextLines();
    void open();
    void makeOut(const QList<Line> &lines);
    void type(const QList<Line> &lines);
    void save();
    void saveRaw(const QList<Line> &lines);

    const QString title;
    const std::function<QMainWindow *()> create;
    const Statements statements;
    const Names names;
    RawConnection &raw;
    QMainWindow *window = nullptr;
    int lineCount = 0;
    int linesMade = 0;
};
