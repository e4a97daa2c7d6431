/*
 * Drives the backup and restore dialog over a real temporary database and compares whole files
 * byte for byte. A test queues the answer to the file dialog in a ScriptedInteraction, presses a
 * button, then checks the boxes shown, the database file, the files in its folder and the supplier
 * count. That count is read through DbHelper, so it also proves that the connection works again
 * afterwards. Several tests add suppliers after making a copy, so that the copy and the current
 * data can be told apart.
 */
#include "app/bfhfDialog.h"
#include "db/DbHelper.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>


// Each test makes its own TestDatabase, so files and rows of one never reach the next.
class TestBackup final : public QObject
{
    Q_OBJECT

private slots:
    void cancelledFileDialogDoesNothing_data();
    void cancelledFileDialogDoesNothing();
    void backupWritesCopy_data();
    void backupWritesCopy();
    void backupIntoMissingFolderFails();
    void failedBackupKeepsOldFile();
    void restoreBringsBackTheCopy();
    void restoreFromDatabaseItself();
    void restoreRefusesUnusableFile_data();
    void restoreRefusesUnusableFile();
    void restoreThatDoesNotReopenIsPutBack();
};

namespace {
const QString filter = QStringLiteral("数据库文件(*.db *.sql)");
// One text stands for different causes: the tests expect it for a missing folder as well as for a
// copy cut short.
const QString backupFailed = QStringLiteral("备份失败！\n原因：文件被占用/路径错误/权限不足");

// A file that cannot be opened reads as empty, so whether a file exists has to be checked
// separately.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so its bytes are written out before a button is pressed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The address of 200 characters gives the file some size: 100 suppliers take over 20000 bytes,
// more than the 4096 allowed in failedBackupKeepsOldFile. Names run from prefix0 upwards.
void addSuppliers(int count, const QString &prefix)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(DbHelper::instance()->execute("INSERT INTO supplier(supplier_name,address) VALUES(?,?)",
                                              {prefix + QString::number(i), QString(200, 'x')}));
}

// A failed query gives -1, so it cannot pass for an empty table.
int suppliers()
{
    // through DbHelper, as every window reads
    QSqlQuery q = DbHelper::instance()->query("SELECT COUNT(*) FROM supplier");
    return q.next() ? q.value(0).toInt() : -1;
}

// The click runs the whole backup or restore before it returns, so the file answer must be queued
// beforehand.
void press(bfhfDialog &dialog, const char *button)
{
    dialog.findChild<QPushButton *>(QLatin1String(button))->click();
}

// Nothing but the files the test made itself: no temporary copy stays behind.
QStringList folderEntries(const TestDatabase &database)
{
    // Folders are left out by QDir::Files. The sort compares code units, which puts the capital M
    // of MyDb.db before lower-case names; expected lists must follow that order.
    QStringList entries = QDir(database.folder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// A database file made on a connection of its own by the given statements.
void makeDatabaseWith(const QString &path, const QStringList &statements)
{
    // removeDatabase needs every QSqlDatabase and QSqlQuery on the connection to be gone, so the
    // inner block ends both first. A leftover name would also upset the check of connectionNames
    // in restoreRefusesUnusableFile.
    const QString name = QStringLiteral("maker");
    {
        QSqlDatabase maker = QSqlDatabase::addDatabase("QSQLITE", name);
        maker.setDatabaseName(path);
        QVERIFY(maker.open());
        QSqlQuery q(maker);
        for (const QString &statement : statements)
            QVERIFY2(q.exec(statement), qPrintable(statement));
        maker.close();
    }
    QSqlDatabase::removeDatabase(name);
}
}

void TestBackup::cancelledFileDialogDoesNothing_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("caption");
    QTest::newRow("backup") << QByteArray("bfBtn") << true << "备份数据库";
    QTest::newRow("restore") << QByteArray("hfBtn") << false << "选择备份文件";
}

void TestBackup::cancelledFileDialogDoesNothing()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, save);
    QFETCH(QString, caption);
    ScriptedInteraction interaction;
    TestDatabase database;
    const QByteArray before = bytesOf(database.filePath("MyDb.db"));
    bfhfDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("数据库备份/恢复"));

    press(dialog, button.constData());

    QCOMPARE(interaction.fileDialogs.size(), 1);
    QCOMPARE(interaction.fileDialogs[0].save, save);
    QCOMPARE(interaction.fileDialogs[0].parent, &dialog);
    QCOMPARE(interaction.fileDialogs[0].caption, caption);
    QCOMPARE(interaction.fileDialogs[0].dir, QString());
    QCOMPARE(interaction.fileDialogs[0].filter, filter);
    QVERIFY(interaction.boxes.isEmpty());
    // Cancelling leaves the database file untouched, and no stray copy appears beside it.
    QCOMPARE(bytesOf(database.filePath("MyDb.db")), before);
    QCOMPARE(folderEntries(database), QStringList{"MyDb.db"});
}

void TestBackup::backupWritesCopy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("existing");
    QTest::newRow("new file") << "copy.db" << QByteArray();
    QTest::newRow("over an existing file") << "copy.db" << QByteArray("an older backup");
    // Choosing the database as its own target must leave it whole: it is source and target at
    // once, so emptying the target first would lose the data.
    QTest::newRow("the database itself") << "MyDb.db" << QByteArray();
}

void TestBackup::backupWritesCopy()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, existing);
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(3, "甲");
    const QString targetPath = database.filePath(target);
    // An empty value means that no file stands at the target beforehand.
    if (!existing.isEmpty())
        writeFile(targetPath, existing);
    const QByteArray before = bytesOf(database.filePath("MyDb.db"));
    bfhfDialog dialog(nullptr);

    interaction.answerFile(targetPath);
    press(dialog, "bfBtn");

    // Success shows two boxes, the first without a parent and the second on the dialog. A failure
    // shows the first kind only.
    QCOMPARE(interaction.boxTexts(),
             (QStringList{"数据库备份完成！\n路径：" + targetPath, "数据库已备份"}));
    QCOMPARE(interaction.boxTitles(), (QStringList{"成功", "成功"}));
    QCOMPARE(interaction.boxes[0].kind, Interaction::BoxKind::Information);
    QCOMPARE(interaction.boxes[0].parent, nullptr);
    QCOMPARE(interaction.boxes[1].parent, &dialog);
    QCOMPARE(bytesOf(targetPath), before);
    QCOMPARE(bytesOf(database.filePath("MyDb.db")), before);
    QCOMPARE(suppliers(), 3);
    QStringList expected{"MyDb.db"};
    // A backup onto the database itself adds no file, so only the other rows expect a second name.
    if (target != "MyDb.db")
        expected.append(target);
    QCOMPARE(folderEntries(database), expected);
}

void TestBackup::backupIntoMissingFolderFails()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(2, "乙");
    // Neither folder in this path exists, and the backup is not expected to create them.
    const QString targetPath = database.filePath("missing/folder/copy.db");
    bfhfDialog dialog(nullptr);

    interaction.answerFile(targetPath);
    press(dialog, "bfBtn");

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr,
                              QStringLiteral("失败"), backupFailed);
    QVERIFY(!QFile::exists(targetPath));
    // the connection is open again and works on the same file
    QCOMPARE(suppliers(), 2);
    // A write as well as a read has to work after the failure, hence one more supplier: 2 + 1 = 3.
    addSuppliers(1, "丙");
    QCOMPARE(suppliers(), 3);
}

// A backup, later changes, a restore of the backup, and a second backup
// identical to the restored file.
void TestBackup::restoreBringsBackTheCopy()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(40, "甲");
    const QString first = database.filePath("first.db");
    QVERIFY(DbHelper::instance()->backupDatabase(first));
    addSuppliers(5, "后");
    QCOMPARE(suppliers(), 45);
    bfhfDialog dialog(nullptr);

    // The direct backup above went through the same interaction; clearing it leaves only what the
    // restore shows.
    interaction.clear();
    interaction.answerFile(first);
    press(dialog, "hfBtn");

    QCOMPARE(interaction.boxTexts(), (QStringList{"数据库还原成功！", "数据库已还原"}));
    QCOMPARE(interaction.boxTitles(), (QStringList{"成功", "成功"}));
    QCOMPARE(interaction.boxes[0].parent, nullptr);
    QCOMPARE(interaction.boxes[1].parent, &dialog);
    QCOMPARE(bytesOf(database.filePath("MyDb.db")), bytesOf(first));
    // 45 suppliers before the restore, 40 after: the five added since the backup are gone.
    QCOMPARE(suppliers(), 40);
    QCOMPARE(folderEntries(database), (QStringList{"MyDb.db", "first.db"}));

    const QString second = database.filePath("second.db");
    interaction.answerFile(second);
    press(dialog, "bfBtn");
    // Equal bytes show that opening the restored file again changed nothing in it.
    QCOMPARE(bytesOf(second), bytesOf(first));
    // writes go to the restored file
    addSuppliers(1, "新");
    QCOMPARE(suppliers(), 41);
    QCOMPARE(TestDatabase::scalar("SELECT COUNT(*) FROM supplier WHERE supplier_name LIKE '后%'").toInt(), 0);
}

void TestBackup::restoreFromDatabaseItself()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(3, "甲");
    const QByteArray before = bytesOf(database.filePath("MyDb.db"));

    // Called on DbHelper and not through the dialog, so the dialog's own second box does not
    // appear below.
    QVERIFY(DbHelper::instance()->restoreDatabase(database.filePath("MyDb.db")));

    QCOMPARE(interaction.boxTexts(), QStringList{"数据库还原成功！"});
    QCOMPARE(bytesOf(database.filePath("MyDb.db")), before);
    QCOMPARE(suppliers(), 3);
    QCOMPARE(folderEntries(database), QStringList{"MyDb.db"});
}

// The kind selects how the test makes the source file. "missing" matches no branch there, so no
// file is made, and it is the one kind with a message of its own.
void TestBackup::restoreRefusesUnusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing file") << "missing" << "错误" << "备份文件不存在！";
    QTest::newRow("text file") << "text" << "失败" << "还原失败！";
    QTest::newRow("empty file") << "empty" << "失败" << "还原失败！";
    QTest::newRow("truncated database") << "truncated" << "失败" << "还原失败！";
    QTest::newRow("database of another program") << "foreign" << "失败" << "还原失败！";
    QTest::newRow("another program's staff table")
        << "staff of another kind" << "失败" << "还原失败！";
    QTest::newRow("no operator in it") << "nobody to log in" << "失败" << "还原失败！";
}

void TestBackup::restoreRefusesUnusableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(40, "甲");
    const QString source = database.filePath("source.db");
    // The text starts like a database header, but a real one has a zero byte after "SQLite format
    // 3" where this has a space. SQLite also accepts an empty file as a database without tables,
    // so opening the source is not enough of a check. The made-up databases each lack one thing
    // more: the staff table, its login columns, then a row in it.
    if (kind == "text")
        writeFile(source, "SQLite format 3 is what this text says, and nothing more\n");
    else if (kind == "empty")
        writeFile(source, QByteArray());
    else if (kind == "foreign")
        makeDatabaseWith(source, {"CREATE TABLE orders (id INTEGER PRIMARY KEY)"});
    else if (kind == "staff of another kind")
        makeDatabaseWith(source, {"CREATE TABLE staff(name TEXT)", "INSERT INTO staff VALUES('x')"});
    else if (kind == "nobody to log in")
        makeDatabaseWith(source, {"CREATE TABLE staff(id INTEGER PRIMARY KEY, login_name TEXT, "
                                  "login_pwd TEXT)"});
    else if (kind == "truncated") {
        // Half of a real backup keeps a valid header while later pages are missing.
        QVERIFY(DbHelper::instance()->backupDatabase(source));
        const QByteArray whole = bytesOf(source);
        writeFile(source, whole.left(whole.size() / 2));
    }
    // Added after the source was made, so the truncated copy holds at most 40 suppliers and the 41
    // checked below can only come from the current file.
    addSuppliers(1, "后");
    const QByteArray before = bytesOf(database.filePath("MyDb.db"));
    const QStringList filesBefore = folderEntries(database);
    bfhfDialog dialog(nullptr);

    interaction.clear();
    interaction.answerFile(source);
    press(dialog, "hfBtn");

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr, title, text);
    QCOMPARE(bytesOf(database.filePath("MyDb.db")), before);
    // The refused source stays where it was, and no temporary file is left from the attempt.
    QCOMPARE(folderEntries(database), filesBefore);
    QCOMPARE(suppliers(), 41);
    // the check's own connection is gone again
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{QSqlDatabase::defaultConnection});
}

void TestBackup::failedBackupKeepsOldFile()
{
#ifdef Q_OS_UNIX
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(100, "甲");
    const QString targetPath = database.filePath("copy.db");
    writeFile(targetPath, "an older backup");
    bfhfDialog dialog(nullptr);

    interaction.answerFile(targetPath);
    {
        // Set only once the database is filled and the old backup written, and confined to the
        // click, so that it strikes the copying alone.
        FileSizeLimit limit(4096);
        press(dialog, "bfBtn");
    }

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr,
                              QStringLiteral("失败"), backupFailed);
    QCOMPARE(bytesOf(targetPath), QByteArray("an older backup"));
    // The old backup keeps its bytes and no partly written file lies beside it.
    QCOMPARE(folderEntries(database), (QStringList{"MyDb.db", "copy.db"}));
    QCOMPARE(suppliers(), 100);
#else
    QSKIP("needs a file size limit");
#endif
}

// The copy is in place, but the connection cannot read it: a folder stands
// where its journal would be. The old file must come back.
void TestBackup::restoreThatDoesNotReopenIsPutBack()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    addSuppliers(40, "甲");
    const QString source = database.filePath("source.db");
    QVERIFY(DbHelper::instance()->backupDatabase(source));
    addSuppliers(1, "后");
    const QByteArray before = bytesOf(database.filePath("MyDb.db"));
    bfhfDialog dialog(nullptr);
    QDir folder(database.folder());
    // SQLite names its rollback journal after the database file with -journal added. The source
    // itself is a good backup, so the restore gets past the checks and fails only when the
    // database is opened again.
    QVERIFY(folder.mkdir("MyDb.db-journal"));

    interaction.clear();
    interaction.answerFile(source);
    press(dialog, "hfBtn");

    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr, QStringLiteral("失败"),
                              QStringLiteral("还原失败！"));
    QCOMPARE(bytesOf(database.filePath("MyDb.db")), before);
    // The journal folder is still there but does not show, as folderEntries lists files only.
    QCOMPARE(folderEntries(database), (QStringList{"MyDb.db", "source.db"}));
    // Has to go before the count below, as the folder would still stand in the way of reading.
    QVERIFY(folder.rmdir("MyDb.db-journal"));
    // 41 and not 40: the supplier added after the backup is back, so this is the old file and not
    // the source.
    QCOMPARE(suppliers(), 41);
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
