/*
 * Types a document into a real entry window, saves it and times the steps, the opening and the
 * save beside plain SQL. run() opens the window first, because the later steps look their widgets
 * up in it, and saves last. The comparison save writes another document under its own number, and
 * its changes stay in the database.
 */
#include "EntrySaveBench.h"

#include "BenchData.h"
#include "Measure.h"
#include "WindowPart.h"
#include "db/DbHelper.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSqlQuery>
#include <QTableWidget>

#include <cstdio>

namespace {
// The window's line table must keep its first four columns in this order, since the cells are
// reached by these numbers.
enum Column { GoodsId, GoodsName, Quantity, Price };
}

EntrySaveBench::EntrySaveBench(const char *title, std::function<QMainWindow *()> create,
                               const Statements &statements, const Names &names)
    : title(QString::fromUtf8(title))
    , create(std::move(create))
    , statements(statements)
    , names(names)
{
}

QList<EntrySaveBench::Line> EntrySaveBench::linesOfDistinctGoods(int count)
{
    QList<Line> lines;
    for (int k = 0; k < count; ++k) {
        // Line k = 3 gets goods 1050 + 3 * 5000 = 16050, quantity 1 + 3 % 5 = 4 and price 5.5, so
        // saveAlone() stores a subtotal of 22. The step of 5000 keeps the goods distinct and
        // spreads them over the table.
        const int goodsId = 1050 + k * 5000;
        lines.append({goodsId, QStringLiteral("商品%1").arg(goodsId), 1 + k % 5, 2.5 + k});
    }
    return lines;
}

void EntrySaveBench::run(const QList<Line> &lines)
{
    std::printf("\n%s\n", qPrintable(title));
    open();
    fillLines(lines);
    for (const QString &choice : names.choices)
        part<QComboBox>(window, choice)->setCurrentIndex(1);
    save(lines);
    delete window;
    window = nullptr;
}

void EntrySaveBench::open()
{
    const Measure::Action opened = Measure::window([&] {
        window = create();
        Measure::showWindow(window);
    });
    const double alone = Measure::millis([&] {
        for (const QString &items : statements.comboItems)
            BenchData::read(items);
    });
    Measure::report("open (boxes filled, widgets painted)", opened, alone);
}

// as the operator types them: a new line, then its cells one by one, each
// change running the window's cell rule and totals
void EntrySaveBench::fillLines(const QList<Line> &lines)
{
    auto *table = part<QTableWidget>(window, QLatin1String(names.lines));
    auto *addLine = part<QAbstractButton>(window, QStringLiteral("addItem_Btn"));
    const Measure::Action filled = Measure::window([&] {
        for (const Line &line : lines) {
            addLine->click();
            // The click has to append the new row last and give it items in these four columns, as
            // item() returns null for a cell without one.
            const int row = table->rowCount() - 1;
            table->item(row, GoodsId)->setText(QString::number(line.goodsId));
            table->item(row, GoodsName)->setText(line.name);
            table->item(row, Quantity)->setText(QString::number(line.quantity));
            table->item(row, Price)->setText(QString::number(line.price, 'f', 2));
        }
    });
    Measure::reportWindowOnly(
        QStringLiteral("type %1 lines").arg(lines.size()).toUtf8().constData(), filled);
}

void EntrySaveBench::save(const QList<Line> &lines)
{
    // Read before the click, so the count below uses the number the document was saved under even
    // if the window changes the edit afterwards.
    const QString number = part<QLineEdit>(window, QLatin1String(names.number))->text();
    const Measure::Action saved = Measure::window(
        [&] { part<QAbstractButton>(window, QStringLiteral("save_Btn"))->click(); });
    const int stored = TestDatabase::scalar(statements.storedLines, {number}).toInt();
    const QString operation = QStringLiteral("save %1 lines (%2 stored)").arg(lines.size()).arg(stored);
    Measure::report(operation.toUtf8().constData(), saved, saveAlone(lines));
}

// one transaction, each statement prepared once: the least the save needs
double EntrySaveBench::saveAlone(const QList<Line> &lines) const
{
    DbHelper *db = DbHelper::instance();
    const QString number = DbHelper::makeBillNo(QStringLiteral("BENCH-"));
    return Measure::millis([&] {
        db->beginTransaction();
        db->execute(statements.header, statements.headerValues(number));
        // Must be read before the line inserts, which would replace it with their own ids.
        const int id = db->lastInsertId();
        QSqlQuery insert;
        insert.prepare(statements.line);
        for (const Line &line : lines) {
            // Values bind by position in the order of the statement's placeholders, and each
            // exec() starts the position again, so one prepared insert serves all lines.
            insert.addBindValue(id);
            insert.addBindValue(line.goodsId);
            insert.addBindValue(line.quantity);
            insert.addBindValue(line.price);
            insert.addBindValue(line.quantity * line.price);
            insert.exec();
        }
        if (!statements.stock.isEmpty()) {
            QSqlQuery stock;
            stock.setForwardOnly(true);
            stock.prepare(statements.stock);
            for (const Line &line : lines) {
                stock.addBindValue(line.goodsId);
                stock.exec();
                stock.next();
                // The stock is fetched and converted but not compared with the quantity; only the
                // cost of reading it counts here.
                stock.value(0).toInt();
            }
        }
        QSqlQuery update;
        update.prepare(statements.stockUpdate);
        for (const Line &line : lines) {
            update.addBindValue(line.quantity);
            update.addBindValue(line.goodsId);
            update.exec();
        }
        db->commitTransaction();
    });
}
