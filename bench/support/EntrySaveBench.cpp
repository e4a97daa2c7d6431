#include "EntrySaveBench.h"

#include "ActionStep.h"
#include "Measure.h"
#include "RawConnection.h"
#include "WindowPart.h"
#include "db/DbHelper.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>

#include <cstdio>

namespace {
enum Column { GoodsId, GoodsName, Quantity, Price };
const int goodsStep = 4900;
}

EntrySaveBench::EntrySaveBench(const char *title, std::function<QMainWindow *()> create,
                               const Statements &statements, const Names &names,
                               RawConnection &raw)
    : title(QString::fromUtf8(title))
    , create(std::move(create))
    , statements(statements)
    , names(names)
    , raw(raw)
{
}

QList<EntrySaveBench::Line> EntrySaveBench::nextLines()
{
    QList<Line> lines;
    const int set = linesMade++;
    for (int k = 0; k < lineCount; ++k) {
        const int goodsId = 1050 + set * 100 + k * goodsStep;
        lines.append({goodsId, QStringLiteral("商品%1").arg(goodsId), 1 + k % 5, 2.5 + k});
    }
    return lines;
}

void EntrySaveBench::run(int count)
{
    lineCount = count;
    std::printf("\n%s\n", qPrintable(title));
    open();
    type(nextLines());
    save();
}

void EntrySaveBench::open()
{
    Measure::reportRaw("open (boxes filled, widgets painted)",
                       Measure::compare(openingStep(window, create), {Measure::replay(raw)}));
}

// as the operator types them: a new line, then its cells one by one, each
// change running the window's cell rule and totals
void EntrySaveBench::makeOut(const QList<Line> &lines)
{
    auto *table = part<QTableWidget>(window, QLatin1String(names.lines));
    auto *addLine = part<QAbstractButton>(window, QStringLiteral("addItem_Btn"));
    for (const Line &line : lines) {
        addLine->click();
        const int row = table->rowCount() - 1;
        table->item(row, GoodsId)->setText(QString::number(line.goodsId));
        table->item(row, GoodsName)->setText(line.name);
        table->item(row, Quantity)->setText(QString::number(line.quantity));
        table->item(row, Price)->setText(QString::number(line.price, 'f', 2));
    }
}

void EntrySaveBench::type(const QList<Line> &lines)
{
    const Measure::Step typing{[&] { makeOut(lines); },
                               [&] {
                                   window = create();
                                   Measure::showWindow(window);
                               },
                               [&] {
                                   delete window;
                                   window = nullptr;
                               }};
    Measure::report(QStringLiteral("type %1 lines").arg(lines.size()).toUtf8().constData(),
                    Measure::windowOnly(typing), {});
}

void EntrySaveBench::save()
{
    QString number;
    int stored = -1;
    const Measure::Step saving{
        [&] { part<QAbstractButton>(window, QStringLiteral("save_Btn"))->click(); },
        [&] {
            window = create();
            Measure::showWindow(window);
            makeOut(nextLines());
            for (const QString &choice : names.choices)
                part<QComboBox>(window, choice)->setCurrentIndex(1);
            number = part<QLineEdit>(window, QLatin1String(names.number))->text();
        },
        [&] {
            const int lines = TestDatabase::scalar(statements.storedLines, {number}).toInt();
            stored = stored < 0 ? lines : qMin(stored, lines);
            delete window;
            window = nullptr;
        }};
    const Measure::Figures figures =
        Measure::compare(saving, {Measure::own([&] { saveRaw(nextLines()); })});
    const QString operation =
        QStringLiteral("save %1 lines (at least %2 stored)").arg(lineCount).arg(stored);
    Measure::reportRaw(operation.toUtf8().constData(), figures);
}

// one transaction, each statement prepared once: the least the save needs
void EntrySaveBench::saveRaw(const QList<Line> &lines)
{
    raw.run(QStringLiteral("BEGIN"));
    {
        RawConnection::Statement header(raw, statements.header);
        header.run(statements.headerValues(DbHelper::makeBillNo(QStringLiteral("BENCH-"))));
    }
    const qint64 id = raw.lastInsertId();
    RawConnection::Statement insert(raw, statements.line);
    for (const Line &line : lines)
        insert.run({id, line.goodsId, line.quantity, line.price, line.quantity * line.price});
    if (!statements.stock.isEmpty()) {
        RawConnection::Statement stock(raw, statements.stock);
        for (const Line &line : lines)
            stock.run({line.goodsId});
    }
    RawConnection::Statement update(raw, statements.stockUpdate);
    for (const Line &line : lines)
        update.run({line.quantity, line.goodsId});
    raw.run(QStringLiteral("COMMIT"));
}
