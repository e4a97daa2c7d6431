/*
 * Drives an entry window from a test as a user would: it finds the widgets by object name, types
 * lines, saves and picks goods, then compares the recorded message boxes and the database state
 * with what is expected. The static helpers prepare the database, for instance so that the commit
 * fails. A failed check returns only from the helper it stands in.
 */
#include "support/EntryDriver.h"

#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

EntryDriver::EntryDriver(QMainWindow &window, const QString &table, const QString &addButton,
                         const QString &saveButton)
    : window(window)
    , tableName(table)
    , addButton(addButton)
    , saveButton(saveButton)
{
}

QTableWidget *EntryDriver::table() const
{
    return child<QTableWidget>(tableName);
}

// An empty choice changes nothing, "blank status" leaves the status box with no entry, and another
// word names a combo that goes back to its first entry.
void EntryDriver::unchoose(const QString &choice, const QString &statusBox) const
{
    if (choice == QLatin1String("blank status"))
        child<QComboBox>(statusBox)->setCurrentIndex(-1);
    else if (!choice.isEmpty())
        child<QComboBox>(choice)->setCurrentIndex(0);
}

void EntryDriver::typeLine(const QStringList &cells) const
{
    child<QPushButton>(addButton)->click();
    // The add button must have appended its row at the end, with the items already in it.
    const int row = table()->rowCount() - 1;
    for (int column = 0; column < cells.size(); ++column)
        table()->item(row, column)->setText(cells.at(column));
}

void EntryDriver::typeLines(const QStringList &lines) const
{
    for (const QString &line : lines)
        typeLine(line.split(QLatin1Char('|')));
}

void EntryDriver::save() const
{
    child<QPushButton>(saveButton)->click();
}

// Returns how often a modal dialog was seen: 0 if the cell opens none, 1 if the picker closed
// after its OK. An open picker holds up the double click in a nested event loop, so the timer,
// which still fires there, has to choose the goods.
int EntryDriver::pickGoods(int row, int column, int pickerRow) const
{
    int shown = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        // Seen again, the picker stayed open or came back; rejecting it keeps the test from
        // hanging.
        if (++shown > 1) {
            picker->reject();
            return;
        }
        picker->findChild<QTableWidget *>(QStringLiteral("tw_goods"))->setCurrentCell(pickerRow, 1);
        picker->findChild<QPushButton *>(QStringLiteral("btn_Ok"))->click();
    });
    watch.start();
    QTableWidget *lines = table();
    const QPoint cell = lines->visualRect(lines->model()->index(row, column)).center();
    // a double click follows a click, as the mouse sends it
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, cell);
    // 30 ms leave room for several 5 ms ticks, so a picker that opens late is counted too.
    QTest::qWait(30);
    return shown;
}

void EntryDriver::run(const QString &statements)
{
    // The separator is ;; because a trigger body holds a single semicolon of its own, as in
    // failingCommit.
    for (const QString &statement : statements.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        QSqlQuery q;
        QVERIFY2(q.exec(statement), qPrintable(statement + QStringLiteral(": ") + q.lastError().text()));
    }
}

QString EntryDriver::failingCommit(const QString &headerTable)
{
    return QStringLiteral("PRAGMA foreign_keys=ON;;"
                          "CREATE TABLE guard_parent (id INTEGER PRIMARY KEY);;"
                          "CREATE TABLE guard_child (parent_id INTEGER REFERENCES guard_parent(id) "
                          "DEFERRABLE INITIALLY DEFERRED);;"
                          "CREATE TRIGGER guard AFTER INSERT ON %1 "
                          "BEGIN INSERT INTO guard_child VALUES (1); END")
        .arg(headerTable);
}

void EntryDriver::expectRefusal(const ScriptedInteraction &interaction, const QStringList &titles,
                                const QString &told) const
{
    QCOMPARE(interaction.boxTitles(), titles);
    for (const RecordedBox &box : interaction.boxes) {
        QCOMPARE(box.kind, Interaction::BoxKind::Warning);
        // A box titled 警告！ is expected without a parent, the others on the window.
        QCOMPARE(box.parent, box.title == QStringLiteral("警告！") ? nullptr : &window);
    }
    const QString shown = interaction.boxes.last().text;
    QVERIFY2(shown.contains(told), qPrintable(shown));
    expectSameReason(interaction);
}

void EntryDriver::expectSameReason(const ScriptedInteraction &interaction)
{
    const QStringList stepTitles = {QStringLiteral("主表保存失败"), QStringLiteral("明细保存失败"),
                                    QStringLiteral("库存商品数量更新失败！")};
    const QList<RecordedBox> &boxes = interaction.boxes;
    for (int i = 1; i < boxes.size(); ++i) {
        // A step box is compared only when it directly follows a 警告！ box: if the step says X, the
        // warning must say 执行失败：：X.
        if (!stepTitles.contains(boxes.at(i).title) || boxes.at(i - 1).title != QStringLiteral("警告！"))
            continue;
        QVERIFY2(!boxes.at(i).text.isEmpty(), qPrintable(boxes.at(i).title));
        QCOMPARE(QStringLiteral("执行失败：：") + boxes.at(i).text, boxes.at(i - 1).text);
    }
}

void EntryDriver::expectUnchanged(const QString &fixture,
                                  const std::function<QList<QVariant>()> &state,
                                  const QList<QVariant> &before)
{
    // Checked before the rollback as well, which would undo and so hide rows written inside the
    // open transaction.
    QCOMPARE(state(), before);
    if (fixture == QLatin1String("BEGIN"))
        run(QStringLiteral("ROLLBACK"));
    QCOMPARE(state(), before);
}
