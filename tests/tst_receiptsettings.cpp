/*
 * Tests how the receipt texts travel from the three fields of SetSysWin to row 1 of MyValues and
 * back into a newly opened dialog. Each case first creates a ScriptedInteraction, which records
 * the message boxes, and a TestDatabase, and then opens the dialog. The helpers pass the texts
 * around as lists of three in one fixed order, so what was typed, shown and stored can be compared
 * directly. The cases cover an empty table, tables holding other rows, and a table that has been
 * dropped.
 */
#include "app/SetSysWin.h"
#include "db/DbHelper.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class TestReceiptSettings final : public QObject
{
    Q_OBJECT

private slots:
    void freshDatabaseInsertsThenUpdates();
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each row
    // added there.
    void savesRowOneWhateverElseIsStored_data();
    void savesRowOneWhateverElseIsStored();
    void missingTableStillNotifies();
};

namespace {
// Relies on the object names in the dialog: findChild gives null for a name it does not find, and
// the result is used at once.
QStringList shownTexts(SetSysWin &dialog)
{
    QStringList texts;
    for (const char *name : {"xpdwmc_lineEdit", "xpdh_lineEdit", "ggy_lineEdit"})
        texts << dialog.findChild<QLineEdit *>(QLatin1String(name))->text();
    return texts;
}

// Needs at least three texts. The click runs the save before it returns, so callers can check
// boxes and rows straight away.
void typeAndSave(SetSysWin &dialog, const QStringList &texts)
{
    const char *names[] = {"xpdwmc_lineEdit", "xpdh_lineEdit", "ggy_lineEdit"};
    for (int i = 0; i < 3; ++i)
        dialog.findChild<QLineEdit *>(QLatin1String(names[i]))->setText(texts[i]);
    dialog.findChild<QPushButton *>("add_Btn")->click();
}

// What the receipt prints: row 1, read by column position.
QStringList storedRowOne()
{
    // Column 0 is the id, so the texts start at 1. Without a row 1 the result is an empty list,
    // which cannot equal a list of three.
    QSqlQuery row = DbHelper::instance()->query("SELECT * FROM MyValues WHERE id=1");
    if (!row.next())
        return {};
    return {row.value(1).toString(), row.value(2).toString(), row.value(3).toString()};
}

void expectNotice(const ScriptedInteraction &interaction, SetSysWin *dialog)
{
    // A failed check in a helper returns from the helper only; the calling test runs on, though it
    // is marked as failed.
    QVERIFY(!interaction.boxes.isEmpty());
    // The notice is the last box, whether it stands alone or follows a warning.
    const RecordedBox &box = interaction.boxes.last();
    QCOMPARE(box.kind, Interaction::BoxKind::Information);
    QCOMPARE(box.parent, dialog);
    QCOMPARE(box.title, QStringLiteral("提示！"));
    QCOMPARE(box.text, QStringLiteral("信息已处理完毕。"));
}
}

void TestReceiptSettings::freshDatabaseInsertsThenUpdates()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // The spaces around the name and the empty third text must come back exactly as typed;
    // trimming would fail the comparison.
    const QStringList first{" 维尔莫拉商店 ", "0731-1234567", ""};
    {
        SetSysWin dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("小票信息设置"));
        QCOMPARE(shownTexts(dialog), (QStringList{"", "", ""}));
        typeAndSave(dialog, first);
        QCOMPARE(interaction.boxes.size(), 1);
        expectNotice(interaction, &dialog);
        QCOMPARE(shownTexts(dialog), first);
    }
    QCOMPARE(TestDatabase::count("MyValues"), 1);
    QCOMPARE(storedRowOne(), first);

    const QStringList second{"新店名", "", "欢迎再次光临"};
    {
        SetSysWin dialog(nullptr);
        QCOMPARE(shownTexts(dialog), first);
        typeAndSave(dialog, second);
    }
    QCOMPARE(TestDatabase::count("MyValues"), 1);
    QCOMPARE(storedRowOne(), second);
    SetSysWin reopened(nullptr);
    QCOMPARE(shownTexts(reopened), second);
}

void TestReceiptSettings::savesRowOneWhateverElseIsStored_data()
{
    QTest::addColumn<QList<int>>("storedIds");
    QTest::addColumn<int>("rowsAfter");
    // Saving adds row 1 beside the stored row 5, hence 1 + 1 = 2 rows.
    QTest::newRow("one row, not id 1") << QList<int>{5} << 2;
    QTest::newRow("two rows, neither id 1") << QList<int>{5, 6} << 3;
    // Row 1 exists already and is updated, so the count stays at 2.
    QTest::newRow("row 1 among others") << QList<int>{1, 2} << 2;
}

// The saved texts are always the ones the receipt prints and the dialog shows.
void TestReceiptSettings::savesRowOneWhateverElseIsStored()
{
    QFETCH(QList<int>, storedIds);
    QFETCH(int, rowsAfter);
    ScriptedInteraction interaction;
    TestDatabase database;
    for (int id : storedIds)
        QVERIFY(DbHelper::instance()->execute(
            "INSERT INTO MyValues (id,TextOne,TextTwo,TextThree) VALUES (?,?,?,?)",
            {id, "旧店" + QString::number(id), "旧电话", "旧标语"}));
    const QStringList typed{"店名", "电话", "标语"};
    {
        SetSysWin dialog(nullptr);
        // With ids {1, 2} the first field shows 旧店1; with {5} or {5, 6} it stays empty, since
        // those rows are not the receipt's.
        QCOMPARE(shownTexts(dialog).first(), storedIds.contains(1) ? QStringLiteral("旧店1") : QString());
        typeAndSave(dialog, typed);
        QCOMPARE(interaction.boxes.size(), 1);
        expectNotice(interaction, &dialog);
    }
    QCOMPARE(TestDatabase::count("MyValues"), rowsAfter);
    QCOMPARE(storedRowOne(), typed);
    for (int id : storedIds) {
        if (id != 1)
            QCOMPARE(TestDatabase::scalar("SELECT TextOne FROM MyValues WHERE id=?", {id}).toString(),
                     "旧店" + QString::number(id));
    }
    SetSysWin reopened(nullptr);
    QCOMPARE(shownTexts(reopened), typed);
}

void TestReceiptSettings::missingTableStillNotifies()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // The table goes before the dialog is built, so both loading and saving meet the error.
    QVERIFY(DbHelper::instance()->execute("DROP TABLE MyValues"));
    SetSysWin dialog(nullptr);
    QCOMPARE(shownTexts(dialog), (QStringList{"", "", ""}));
    // A failed load leaves the fields empty without a box; the boxes counted below therefore come
    // from the save.
    QVERIFY(interaction.boxes.isEmpty());

    typeAndSave(dialog, {"a", "b", "c"});

    QCOMPARE(interaction.boxes.size(), 2);
    QCOMPARE(interaction.boxes[0].kind, Interaction::BoxKind::Warning);
    QCOMPARE(interaction.boxes[0].title, QStringLiteral("警告！"));
    QVERIFY(interaction.boxes[0].text.startsWith(QStringLiteral("执行失败：：")));
    expectNotice(interaction, &dialog);
}

QTEST_MAIN(TestReceiptSettings)
#include "tst_receiptsettings.moc"
