/*
 * Exercises the database layer against a real SQLite file: first and later starts, the index
 * upgrade, reads, bound writes, transactions, batch deletes and bill numbers. A test that needs a
 * file creates a TestDatabase with its own seeded data, acts through the one DbHelper instance and
 * reads the outcome back with separate queries. A ScriptedInteraction records message boxes and
 * busy notices, so a test can compare them or prove that none appeared. Where both are used, the
 * interaction is normally created first, so that it is in place while the file opens. The reader
 * and bound statement tests run once per data row, first by the direct route and then through the
 * driver.
 */
#include "app/MainWindow.h"
#include "app/Program.h"
#include "db/BoundStatement.h"
#include "db/DbHelper.h"
#include "db/PasswordHash.h"
#include "db/Schema.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QSqlRecord>
#include <QtTest>

#include <sqlite3.h>

#include <dlfcn.h>
#include <memory>

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself: it fills the rows for the slot of the same name, which then runs once per
// row. Renaming one of a pair without the other breaks that link.
class TestDbHelper final : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesSchemaAndSeeds();
    void secondStartChangesNothing();
    void seedsComeBackOnlyWhereTheirKeysAreFree();
    void unopenableFileShowsCriticalBoxAndEndsWithZero();
    void earlierFileGetsAllItsIndexesOrNone_data();
    void earlierFileGetsAllItsIndexesOrNone();
    void instanceIsOneObject();
    void queryBindsValuesAndReportsNothing();
    void forwardQueryWalksOnce();
    void directReadsOnlyWhereTheDriverUsesTheProgramsSqlite();
    void ownSqliteMeansTheSameLibraryInMemory();
    void readIdNamesReadsWhatTheBoxesList_data();
    void readIdNamesReadsWhatTheBoxesList();
    void readRealsWithIdsLeavesOutNull_data();
    void readRealsWithIdsLeavesOutNull();
    void boundStatementStoresTextsAsTheyAre_data();
    void boundStatementStoresTextsAsTheyAre();
    void pageCacheSurvivesReopening();
    void executeWarnsWithDriverText();
    void transactions();
    void lastInsertId();
    void lastChangedRows();
    void executeRebindsOneStatement();
    void lastErrorTextTellsWhyTheLastStatementFailed();
    void batchDelete();
    void batchDeleteFailureShowsThreeBoxes();
    void makeBillNo_data();
    void makeBillNo();
    void makeBillNoNow();
};

namespace {
QStringList columnsOf(const QString &table)
{
    QStringList columns;
    QSqlQuery q(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        columns << q.value(1).toString();
    return columns;
}

QStringList tableNames()
{
    QStringList names;
    // SQLite's own tables, such as the sqlite_sequence it keeps for AUTOINCREMENT, are left out.
    // Sorting by rowid gives the order of creation as long as nothing was dropped in between.
    QSqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                               "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

int programIndexes()
{
    // Filtering on the type matters: a table that carries an idx_ name is not counted. The indexes
    // SQLite makes for UNIQUE constraints have names starting with sqlite_autoindex and fall
    // outside the pattern.
    return TestDatabase::scalar("SELECT COUNT(*) FROM sqlite_master "
                                "WHERE type='index' AND name LIKE 'idx_%'")
        .toInt();
}

// Flattens a table to one line per row with the fields joined by a bar, so that two states compare
// as two strings. It needs an id column to sort by. NULL and an empty text both come out as
// nothing between the bars.
QString dumpTable(const QString &table)
{
    QStringList rows;
    QSqlQuery q(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}
}

void TestDbHelper::firstStartCreatesSchemaAndSeeds()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    QVERIFY(QFileInfo::exists(database.filePath(QStringLiteral("MyDb.db"))));
    QVERIFY(interaction.boxes.isEmpty());

    // The tables stand in the order of their creation, since the list of names gathered from here
    // is compared with tableNames(). A new table has to be added at its place in that order.
    const QList<QPair<QString, QString>> expected = {
        {"staff", "id,staff_name,login_name,login_pwd,role,phone,create_time,remark"},
        {"supplier", "id,supplier_name,contact_person,phone,address,tax_no,remark,create_time"},
        {"customer", "id,customer_name,contact_person,phone,address,level,remark,create_time"},
        {"goods_category", "id,category_name,parent_id,remark"},
        {"goods", "id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
                  "stock_num,min_stock,is_delete,create_time"},
        {"stock", "id,goods_id,stock_num,lock_num,last_update"},
        {"purchase_order", "id,purchase_no,supplier_id,staff_id,total_money,yfje_money,"
                           "wfqk_money,order_status,order_time,remark"},
        {"purchase_detail", "id,purchase_id,goods_id,buy_num,buy_price,sub_total"},
        {"sale_order", "id,sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
                       "pay_status,order_status,order_time,remark"},
        {"sale_detail", "id,sale_id,goods_id,sale_num,sale_price,sub_total"},
        {"stock_log", "id,goods_id,change_num,before_stock,after_stock,bill_type,bill_id,"
                      "operate_staff,operate_time,remark"},
        {"purchase_return", "id,return_no,supplier_id,staff_id,return_date,total_amount,status,"
                            "remark,create_time"},
        {"purchase_return_item", "id,purchase_return_id,goods_id,goods_name,return_qty,price,"
                                 "subtotal"},
        {"customer_return", "id,return_no,customer_id,return_date,total_amount,status,"
                            "return_reason,remark,create_time"},
        {"customer_return_item", "id,customer_return_id,goods_id,goods_name,return_qty,price,"
                                 "subtotal"},
        {"MyValues", "id,TextOne,TextTwo,TextThree"},
    };
    QStringList expectedTables;
    for (const auto &table : expected) {
        expectedTables << table.first;
        // Comparing the joined names fixes the order of the columns as well as their presence.
        QCOMPARE(columnsOf(table.first).join(QLatin1Char(',')), table.second);
    }
    // Comparing the whole list also fails on a table that is not expected, which the loop above
    // would not notice.
    QCOMPARE(tableNames(), expectedTables);

    // the seeds: one administrator, three categories, nothing else
    QCOMPARE(dumpTable("goods_category"), QStringLiteral("1|食品|0|\n2|家电|0|\n3|日用品|0|"));
    QCOMPARE(TestDatabase::count("staff"), 1);
    QSqlQuery admin(QStringLiteral("SELECT staff_name,login_name,login_pwd,role,phone,"
                                   "create_time,remark FROM staff"));
    QVERIFY(admin.next());
    QCOMPARE(admin.value(0).toString(), QStringLiteral("系统管理员"));
    QCOMPARE(admin.value(1).toString(), QStringLiteral("admin"));
    // This holds because hashing the same password twice gives the same text. A hash with a random
    // salt per call would need a different check here.
    QCOMPARE(admin.value(2).toString(), hashPassword(TestSession::adminPassword()));
    QCOMPARE(admin.value(3).toString(), QStringLiteral("admin"));
    QCOMPARE(admin.value(4).toString(), QStringLiteral("13800138000"));
    // The time depends on when the test runs, so it is just required to be there.
    QVERIFY(!admin.value(5).toString().isEmpty());
    QVERIFY(admin.value(6).isNull());
    for (const auto &table : expected) {
        if (table.first != "staff" && table.first != "goods_category")
            QCOMPARE(TestDatabase::count(table.first), 0);
    }

    // the lines of every document are looked up through an index; the goods,
    // supplier and customer lists and the goods to restock page through one
    // each, the documents are counted through one each; the sales and return
    // lines are summed in goods order, the overview's sums over orders and
    // returns read narrow copies of their columns and an arrears search finds
    // the orders of its customers
    QCOMPARE(TestDatabase::scalar("SELECT group_concat(tbl_name) FROM sqlite_master "
                                  "WHERE type='index' AND name LIKE 'idx_%'")
                 .toString(),
             QStringLiteral("purchase_detail,sale_detail,sale_detail,purchase_return_item,"
                            "customer_return_item,goods,supplier,customer,purchase_order,"
                            "purchase_return,sale_order,customer_return,goods,customer_return_item,"
                            "sale_order,customer_return,sale_order"));
    // A partial index holds just the rows that meet its WHERE: goods with stock 3 and minimum 5
    // are in it, goods with stock 6 and minimum 5 are not. SQLite uses it for queries whose own
    // condition implies this one, so a change to the expression can silently turn it off for them.
    QCOMPARE(TestDatabase::scalar("SELECT sql FROM sqlite_master WHERE name='idx_goods_restock'")
                 .toString(),
             QStringLiteral("CREATE INDEX idx_goods_restock ON goods(id) WHERE stock_num<=min_stock"));
    // The setting belongs to the connection. With it off SQLite does not enforce references, and
    // readRealsWithIdsLeavesOutNull relies on that freedom when it stores sale lines for an order
    // that was never inserted.
    QCOMPARE(TestDatabase::scalar("PRAGMA foreign_keys").toInt(), 0);
    // A new file gets its indexes without the notice that an earlier file shows while they are
    // built.
    QVERIFY(interaction.busyNotices.isEmpty());
}

void TestDbHelper::secondStartChangesNothing()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // The changed password makes the test sharp: a start that wrote the administrator again would
    // bring back the seeded hash, and the dumps would differ.
    DbHelper::instance()->execute("UPDATE staff SET login_pwd=? WHERE login_name='admin'",
                                  {hashPassword("changed")});
    const QString staff = dumpTable("staff");
    const QString categories = dumpTable("goods_category");

    QVERIFY(database.restart());
    QCOMPARE(dumpTable("staff"), staff);
    QCOMPARE(dumpTable("goods_category"), categories);
    QVERIFY(interaction.boxes.isEmpty());
    QVERIFY(interaction.busyNotices.isEmpty());
}

void TestDbHelper::seedsComeBackOnlyWhereTheirKeysAreFree()
{
    TestDatabase database;
    // one of the three names gone: the one-statement seed inserts none
    DbHelper::instance()->execute("DELETE FROM goods_category WHERE id=2");
    QVERIFY(database.restart());
    // The names are unique, so the two rows still present make the whole insert fail and id 2
    // stays missing. The failure must not stop the start.
    QCOMPARE(dumpTable("goods_category"), QStringLiteral("1|食品|0|\n3|日用品|0|"));

    // all gone: the three come back with ids after the highest ever used
    DbHelper::instance()->execute("DELETE FROM goods_category");
    DbHelper::instance()->execute("DELETE FROM staff");
    QVERIFY(database.restart());
    // Ids 1 to 3 were used before, so the new rows get 4 to 6 although the table was empty. The
    // ids of deleted rows are not handed out again.
    QCOMPARE(dumpTable("goods_category"), QStringLiteral("4|食品|0|\n5|家电|0|\n6|日用品|0|"));
    // The first administrator had id 1, so the one seeded again gets 2.
    QCOMPARE(TestDatabase::scalar("SELECT id FROM staff WHERE login_name='admin'").toInt(), 2);
}

void TestDbHelper::unopenableFileShowsCriticalBoxAndEndsWithZero()
{
    ScriptedInteraction interaction;
    // The argument keeps the fixture from opening the file itself, which leaves the opening to
    // runProgram below.
    TestDatabase database(false);
    // a folder where the file should be: SQLite cannot open it, even for root
    QVERIFY(QDir(database.folder()).mkdir(QStringLiteral("MyDb.db")));

    // The program ends with 0 even though it could not start; the critical box is what tells the
    // user.
    QCOMPARE(runProgram(), 0);
    interaction.expectOnlyBox(Interaction::BoxKind::Critical, nullptr,
                              QStringLiteral("错误"), QStringLiteral("无法打开数据库！"));
    // No window may remain, hidden or shown, once the program has given up.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDbHelper::earlierFileGetsAllItsIndexesOrNone_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("takenName");
    // An empty takenName means that no table stands in the way.
    QTest::newRow("room for them") << false << QString();
    QTest::newRow("a full disk: room for two pages") << true << QString();
    // The clash comes at the last index, after the others could be built, so this row shows that
    // the earlier ones are taken back too.
    QTest::newRow("the last name taken by a table") << false << "idx_sale_order_customer";
}

// A file made before the indexes gets them at its first start, with a notice
// while they are built, all of them or none: a start that cannot build them
// goes on without them and says nothing, and the next start tries again.
void TestDbHelper::earlierFileGetsAllItsIndexesOrNone()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, takenName);
#ifndef Q_OS_UNIX
    if (fullDisk)
        QSKIP("needs a file size limit");
#endif

    ScriptedInteraction interaction;
    TestDatabase database;
    // This row stands for the user's data, which has to survive a failed build as well as a
    // successful one.
    DbHelper::instance()->execute("INSERT INTO customer(customer_name) VALUES('张三商行')");
    // The first member of each pair is the name of the index; dropping them all turns the new file
    // into an earlier one.
    for (const auto &index : Schema::indexStatements())
        QVERIFY(DbHelper::instance()->execute("DROP INDEX " + index.first));
    // the file as it was before the indexes, without the pages they freed
    QVERIFY(DbHelper::instance()->execute("VACUUM"));
    // Tables and indexes share one set of names in SQLite, so creating an index of this name fails
    // while the table exists.
    if (!takenName.isEmpty())
        QVERIFY(DbHelper::instance()->execute("CREATE TABLE " + takenName + "(x)"));
    // The file is closed before its size is read and the limit is set, so the build happens during
    // the next opening.
    database.close();

    // The lambda bounds the life of the size limit: it ends when open() has returned. Otherwise
    // the later checks and the restarts would still run on a full disk.
    const bool opened = [&] {
#ifdef Q_OS_UNIX
        // each index takes a page at least: one at a time two would fit
        const qint64 size = QFileInfo(database.filePath(DbHelper::databaseFileName())).size();
        // The limit is the present size plus 8192 bytes. That leaves room for two indexes of one
        // page, far fewer than the list needs, so a build that kept what fitted would leave some
        // behind.
        const std::unique_ptr<FileSizeLimit> disk(fullDisk ? new FileSizeLimit(size + 2 * 4096)
                                                           : nullptr);
#endif
        return database.open();
    }();
    QVERIFY(opened);
    QVERIFY(interaction.boxes.isEmpty());
    // The notice appears in the failing rows too, because it is shown before the outcome is known.
    QCOMPARE(interaction.busyNotices, QStringList{"正在更新数据库，请稍候……"});
    // The busy state has to end after a failed build as well, or the program would seem to hang.
    QVERIFY(!interaction.busy);
    const bool built = !fullDisk && takenName.isEmpty();
    QCOMPARE(programIndexes(), built ? Schema::indexStatements().size() : 0);
    // no transaction is left open, the file is sound and the program starts on it
    QVERIFY(sqlite3_get_autocommit(DbHelper::instance()->sqliteHandle()));
    QCOMPARE(TestDatabase::scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(TestDatabase::scalar("SELECT customer_name FROM customer").toString(),
             QStringLiteral("张三商行"));
    std::unique_ptr<MainWindow> main(TestSession::openAsAdmin());
    QVERIFY(main && main->isVisible());
    // The window goes before the restarts below replace the connection it was opened on.
    main.reset();

    if (!takenName.isEmpty())
        QVERIFY(DbHelper::instance()->execute("DROP TABLE " + takenName));
    QVERIFY(database.restart());
    // The first restart builds what is missing, and the second has to find nothing to do. A build
    // repeated at every start would show up in the count of notices.
    QVERIFY(database.restart());
    QCOMPARE(programIndexes(), Schema::indexStatements().size());
    // Where the first opening succeeded its notice stays the only one. Where it failed, the next
    // successful start adds a second.
    QCOMPARE(interaction.busyNotices.size(), built ? 1 : 2);
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDbHelper::instanceIsOneObject()
{
    QCOMPARE(DbHelper::instance(), DbHelper::instance());
}

void TestDbHelper::queryBindsValuesAndReportsNothing()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    // The value carries a quote and a whole statement. Bound as a parameter it is stored as plain
    // text and never parsed as SQL.
    QVERIFY(db->execute("INSERT INTO supplier (supplier_name,phone) VALUES (?,?)",
                        {QStringLiteral("O'Neil; DROP TABLE supplier;--"), QStringLiteral("1")}));

    // The values are given by position even where the statement names its placeholder, so the
    // first value goes to :p.
    QSqlQuery found = db->query("SELECT supplier_name FROM supplier WHERE phone=:p", {"1"});
    QVERIFY(found.next());
    QCOMPARE(found.value(0).toString(), QStringLiteral("O'Neil; DROP TABLE supplier;--"));
    QVERIFY(!found.next());

    // A failed read comes back as an inactive query and shows no box, unlike execute. Callers have
    // to check isActive() or simply find no rows.
    QSqlQuery broken = db->query("SELECT nothing FROM nowhere");
    QVERIFY(!broken.isActive());
    QVERIFY(!broken.next());
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDbHelper::forwardQueryWalksOnce()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    // Of the seeded ids 1, 2 and 3 the condition leaves 2 and 3, which gives two steps forward. A
    // forward-only query lets the driver skip keeping the rows already read.
    QSqlQuery rows = db->forwardQuery("SELECT category_name FROM goods_category WHERE id > ?", {1});
    QVERIFY(rows.isForwardOnly());
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toString(), QStringLiteral("家电"));
    QVERIFY(rows.next());
    // There is an earlier row, but a forward-only query cannot go back to it.
    QVERIFY(!rows.previous());

    QSqlQuery broken = db->forwardQuery("SELECT nothing FROM nowhere");
    QVERIFY(!broken.isActive());
    QVERIFY(!broken.next());
    QVERIFY(interaction.boxes.isEmpty());
}
namespace {
// the readers straight from SQLite, and the same readers where the driver's
// SQLite is not the program's: every reader then goes through the driver
void addBothWays()
{
    QTest::addColumn<bool>("throughDriver");
    QTest::newRow("straight from SQLite where the build does") << false;
    QTest::newRow("through the driver") << true;
}

// Call this after the database is open, since opening decides the route again and would undo the
// choice. It fetches the column that addBothWays adds, so it works just in tests whose data slot
// calls that.
void chooseWay()
{
    QFETCH(bool, throughDriver);
    if (throughDriver)
        DbHelper::instance()->readThroughDriver();
}
}

// Debian's driver links the shared library, so the check says yes wherever
// the build tries; it looks again each time the program opens the database
void TestDbHelper::directReadsOnlyWhereTheDriverUsesTheProgramsSqlite()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    // The build defines the macro according to how it expects the driver to be linked; the handle
    // is the result of the check made at run time, and the two must agree.
    QCOMPARE(db->directSqliteHandle() != nullptr, bool(DRIVER_SHARES_SQLITE));

    db->readThroughDriver();
    QVERIFY(!db->directSqliteHandle());
    // Switching to the driver withdraws just the direct handle. The connection's own handle is
    // still there for those who ask for it.
    QVERIFY(db->sqliteHandle());
    QVERIFY(database.restart());
    QCOMPARE(db->directSqliteHandle() != nullptr, bool(DRIVER_SHARES_SQLITE));

    // a backup opens the connection again on the same driver
    QVERIFY(db->backupDatabase(database.filePath("copy.db")));
    QCOMPARE(db->directSqliteHandle() != nullptr, bool(DRIVER_SHARES_SQLITE));
    QCOMPARE(interaction.boxTitles(), QStringList{"成功"});
}

// another copy of the very same library file, loaded beside the program's own,
// opens connections of its own: the same version, not the same library
void TestDbHelper::ownSqliteMeansTheSameLibraryInMemory()
{
    // Opens a connection through the SQLite this program is linked with. The caller has to close
    // it.
    const auto openOwn = [] {
        sqlite3 *connection = nullptr;
        sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE, nullptr);
        return connection;
    };
    sqlite3 *opened = nullptr;
    // The callable runs inside the check, which therefore sees whether the program's own library
    // opens a connection during the call. The handle is kept in opened for the next check and for
    // closing.
    QVERIFY(DbHelper::madeByOwnSqlite([&] { return opened = openOwn(); }));
    // made before the look, or none at all
    QVERIFY(!DbHelper::madeByOwnSqlite([&] { return opened; }));
    // A callable that returns no connection counts as not made by the own library.
    QVERIFY(!DbHelper::madeByOwnSqlite([] { return nullptr; }));
    sqlite3_close(opened);

    Dl_info ownLibrary;
    // The address of a function leads to the file it was loaded from, so the test needs no fixed
    // path.
    QVERIFY(dladdr(reinterpret_cast<void *>(&sqlite3_libversion), &ownLibrary)
            && ownLibrary.dli_fname);
    // A plain dlopen of the same path would hand back the library already loaded. The new
    // namespace forces a second copy with its own code and its own globals.
    void *copy = dlmopen(LM_ID_NEWLM, ownLibrary.dli_fname, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(copy, dlerror());
    using Open = int (*)(const char *, sqlite3 **, int, const char *);
    using Close = int (*)(sqlite3 *);
    using Version = const char *(*)();
    const auto copyOpen = reinterpret_cast<Open>(dlsym(copy, "sqlite3_open_v2"));
    const auto copyClose = reinterpret_cast<Close>(dlsym(copy, "sqlite3_close"));
    const auto copyVersion = reinterpret_cast<Version>(dlsym(copy, "sqlite3_libversion"));
    QVERIFY(copyOpen && copyClose && copyVersion);
    // Different addresses prove that the copy really is separate; without this the final check
    // could fail for the wrong reason.
    QVERIFY(copyOpen != &sqlite3_open_v2);
    // Both copies report the same version, so comparing version strings could not tell them apart.
    QCOMPARE(copyVersion(), sqlite3_libversion());
    sqlite3 *foreign = nullptr;
    const bool madeByOwn = DbHelper::madeByOwnSqlite([&] {
        copyOpen(":memory:", &foreign, SQLITE_OPEN_READWRITE, nullptr);
        return foreign;
    });
    QVERIFY(foreign);
    // The connection must be closed by the library that opened it, and before that library is
    // unloaded. The verdict waits in madeByOwn because a failing QVERIFY returns at once and would
    // skip both steps.
    copyClose(foreign);
    dlclose(copy);
    QVERIFY(!madeByOwn);
}

void TestDbHelper::readIdNamesReadsWhatTheBoxesList_data()
{
    addBothWays();
}

// what a choice box lists: every row in the statement's order, wide ids,
// Chinese names and a NULL name as they are; a failed statement reads nothing
void TestDbHelper::readIdNamesReadsWhatTheBoxesList()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    chooseWay();
    DbHelper *db = DbHelper::instance();
    // The id 4294967298 is 2 to the power of 32 plus 2. Cut to 32 bits it would become 2, the id
    // of the row next to it.
    QVERIFY(db->execute("INSERT INTO customer (id, customer_name) VALUES "
                        "(4294967298, '大客户'), (2, ''), (6901234567890, 'Ann, \"A\"')"));
    QVERIFY(db->execute("INSERT INTO supplier (id, supplier_name) VALUES (7, 'x')"));

    // The lists start with the entry a choice box shows first. The reader must append to them and
    // leave what is there.
    QVector<qint64> ids{-1};
    QStringList names{QStringLiteral("请选择---")};
    QVERIFY(db->readIdNames("select id,customer_name from customer", ids, names));
    QCOMPARE(ids, (QVector<qint64>{-1, 2, 4294967298, 6901234567890}));
    QCOMPARE(names, (QStringList{"请选择---", "", "大客户", "Ann, \"A\""}));

    ids.clear();
    names.clear();
    // A NULL name still adds an entry, which keeps the two lists equally long so that one position
    // fits both.
    QVERIFY(db->readIdNames("select id,NULL from supplier", ids, names));
    QCOMPARE(ids, (QVector<qint64>{7}));
    QCOMPARE(names, (QStringList{QString()}));

    ids.clear();
    names.clear();
    QVERIFY(!db->readIdNames("select id,name from no_such_table", ids, names));
    // After a failure the lists are as the caller left them, and no box is shown; the return value
    // is the sign.
    QVERIFY(ids.isEmpty() && names.isEmpty());
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDbHelper::readRealsWithIdsLeavesOutNull_data()
{
    addBothWays();
}

void TestDbHelper::readRealsWithIdsLeavesOutNull()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    chooseWay();
    DbHelper *db = DbHelper::instance();
    QVERIFY(db->execute("INSERT INTO sale_detail (id, sale_id, goods_id, sale_num, sale_price) "
                        "VALUES (6901234567890, 1, 1, 1, 0.1), (2, 1, 1, 1, -2.5), (3, 1, 1, 1, 7)"));
    std::vector<std::pair<qint64, double>> rows;
    // The statement gives the number first and the id second, while the pairs hold the id first.
    // Row 3 yields NULL and is left out altogether, not read as 0.
    QVERIFY(db->readRealsWithIds("SELECT CASE WHEN id = 3 THEN NULL ELSE sale_price END, id "
                                 "FROM sale_detail ORDER BY id",
                                 rows));
    // The numbers are compared exactly, which works because SQLite stores a real as the same
    // 8-byte double.
    QCOMPARE(rows, (std::vector<std::pair<qint64, double>>{{2, -2.5}, {6901234567890, 0.1}}));
    rows.clear();
    QVERIFY(!db->readRealsWithIds("SELECT x, id FROM no_such_table", rows));
    QVERIFY(rows.empty());
}

void TestDbHelper::boundStatementStoresTextsAsTheyAre_data()
{
    addBothWays();
}

// each run binds afresh; a refused row is told in the driver's words and the
// next row still goes in
void TestDbHelper::boundStatementStoresTextsAsTheyAre()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    chooseWay();
    BoundStatement insert("INSERT INTO goods_category (id, category_name, remark) VALUES (?,?,?)");
    // The musical sign lies beyond U+FFFF: four bytes in UTF-8 and two units in a QString. The
    // length passed on is the count of bytes, not of characters.
    const QByteArray name = QStringLiteral("零食𝄞, \"甜\"").toUtf8();
    // Positions start at 0 here, while SQLite's own bind functions count from 1.
    insert.bindInt64(0, 6901234567890);
    insert.bindText(1, name.constData(), name.size());
    // A null pointer with length 0 stores an empty text, not NULL; the typeof column below shows
    // it. NULL has a call of its own, bindNull.
    insert.bindText(2, nullptr, 0);
    QVERIFY2(insert.exec(), qPrintable(insert.errorText()));

    // A NULL id lets SQLite choose the next one. It stays bound for the runs that follow.
    insert.bindNull(0);
    insert.bindText(1, "食品", int(qstrlen("食品")));
    QVERIFY(!insert.exec());
    QSqlQuery driver;
    // The same duplicate name goes through the driver, so that the expected message comes from the
    // driver itself instead of being written out here.
    QVERIFY(!driver.exec("INSERT INTO goods_category (category_name) VALUES ('食品')"));
    QCOMPARE(insert.errorText(), driver.lastError().text());

    // The length decides, not the end of the string: of "ab" just "a" is stored, hex 61. The id
    // and the remark are not bound again and keep NULL and the empty text from before, also across
    // the refused run.
    insert.bindText(1, "ab", 1);
    QVERIFY2(insert.exec(), qPrintable(insert.errorText()));
    // a text that opens with what reads as a byte-order mark keeps it as it is
    const QByteArray swapped = QStringLiteral("\uFFFE名").toUtf8();
    // This text is nothing but the mark, so a conversion that swallowed it would store an empty
    // text.
    const QByteArray mark = QStringLiteral("\uFEFF").toUtf8();
    insert.bindText(1, swapped.constData(), swapped.size());
    insert.bindText(2, mark.constData(), mark.size());
    QVERIFY2(insert.exec(), qPrintable(insert.errorText()));
    // the bytes stored, which reading through the driver might hide
    const auto hex = [](const QByteArray &text) { return QString::fromLatin1(text.toHex().toUpper()); };
    // Ids above 3 skip the seeds. The refused row used up no id: the rows after 6901234567890
    // follow with 891 and 892 at the end.
    QCOMPARE(TestDatabase::rows("SELECT id, hex(category_name), typeof(remark), hex(remark) "
                                "FROM goods_category WHERE id > 3 ORDER BY id"),
             (QList<QVariantList>{{qint64(6901234567890), hex(name), "text", ""},
                                  {qint64(6901234567891), "61", "text", ""},
                                  {qint64(6901234567892), hex(swapped), "text", hex(mark)}}));
    QVERIFY(interaction.boxes.isEmpty());
}

// the cache is a setting of the connection, which backup and restore reopen;
// the journal stays SQLite's default, so the one file holds every commit
void TestDbHelper::pageCacheSurvivesReopening()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    const auto checkSettings = [] {
        // A negative cache_size counts KiB instead of pages, so -32768 means 32 MiB whatever the
        // page size is. The setting is not stored in the file and has to be made again on each new
        // connection.
        QCOMPARE(TestDatabase::scalar("PRAGMA cache_size").toInt(), -32768);
        QCOMPARE(TestDatabase::scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    };
    checkSettings();
    const QString copy = database.filePath("copy.db");
    QVERIFY(db->backupDatabase(copy));
    checkSettings();
    QVERIFY(db->restoreDatabase(copy));
    checkSettings();
    QCOMPARE(interaction.boxTitles(), (QStringList{"成功", "成功"}));
}

void TestDbHelper::executeWarnsWithDriverText()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // Two placeholders get one value, so the statement is refused before it runs.
    QVERIFY(!DbHelper::instance()->execute("INSERT INTO supplier (supplier_name,phone) VALUES (?,?)",
                                           {QStringLiteral("only one")}));
    QCOMPARE(interaction.boxes.size(), 1);
    const RecordedBox box = interaction.boxes.first();
    QCOMPARE(box.kind, Interaction::BoxKind::Warning);
    QCOMPARE(box.parent, nullptr);
    QCOMPARE(box.title, QStringLiteral("警告！"));
    QVERIFY2(box.text.startsWith(QStringLiteral("执行失败：：")), qPrintable(box.text));
    QVERIFY(box.text.contains(QStringLiteral("Parameter count mismatch")));
    QCOMPARE(TestDatabase::count("supplier"), 0);
}

void TestDbHelper::transactions()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    const QString insert = QStringLiteral("INSERT INTO supplier (supplier_name) VALUES (?)");

    QVERIFY(db->beginTransaction());
    QVERIFY(db->execute(insert, {"kept out"}));
    QVERIFY(db->rollbackTransaction());
    QCOMPARE(TestDatabase::count("supplier"), 0);

    QVERIFY(db->beginTransaction());
    QVERIFY(db->execute(insert, {"kept"}));
    QVERIFY(db->commitTransaction());
    // Reading over a new connection shows that the commit reached the file. The old connection
    // would see the row even without it.
    QVERIFY(database.restart());
    QCOMPARE(TestDatabase::count("supplier"), 1);
    QVERIFY(interaction.boxes.isEmpty());

    // No transaction is open any more, so this commit fails, and it reports that with a box.
    QVERIFY(!db->commitTransaction());
    QCOMPARE(interaction.boxTitles(), QStringList{QStringLiteral("警告！")});
}

void TestDbHelper::lastInsertId()
{
    TestDatabase database;
    // a second start inserts nothing, so the connection has no insert yet
    QVERIFY(database.restart());
    DbHelper *db = DbHelper::instance();
    // The value belongs to the connection, not to the file: the seeds of the first start do not
    // count after the restart.
    QCOMPARE(db->lastInsertId(), 0);
    db->execute("INSERT INTO supplier (supplier_name) VALUES ('a')");
    db->execute("INSERT INTO supplier (supplier_name) VALUES ('b')");
    QCOMPARE(db->lastInsertId(), 2);
    QVERIFY(db->lastErrorText().isEmpty());
    // a file imported with barcodes for ids leaves ids beyond 32 bits
    db->execute("INSERT INTO supplier (id, supplier_name) VALUES (6901234567890, 'c')");
    QCOMPARE(db->lastInsertId(), 6901234567890LL);
    db->execute("INSERT INTO supplier (supplier_name) VALUES ('d')");
    // The next id follows the highest one in the table, so a single imported barcode moves all
    // later ids beyond 32 bits.
    QCOMPARE(db->lastInsertId(), 6901234567891LL);
}

// a stock update of a goods id that no row has changes nothing, and says so
// without a statement of its own
void TestDbHelper::lastChangedRows()
{
    TestDatabase database;
    ScriptedInteraction seam;
    DbHelper *db = DbHelper::instance();
    db->execute("INSERT INTO supplier (supplier_name) VALUES ('a'), ('b')");
    // One statement with two rows counts as two changes.
    QCOMPARE(db->lastChangedRows(), 2);
    QVERIFY(db->execute("UPDATE supplier SET remark = 'x' WHERE id = ?", {99}));
    QCOMPARE(db->lastChangedRows(), 0);
    QVERIFY(db->execute("UPDATE supplier SET remark = 'x' WHERE id = ?", {1}));
    QCOMPARE(db->lastChangedRows(), 1);
    QVERIFY(!db->execute("UPDATE no_such_table SET remark = 'x'"));
    // The count of 1 from the update before must not linger. SQLite's own counter is left as it
    // was by a statement that fails to prepare, so a failure has to be told apart from it.
    QCOMPARE(db->lastChangedRows(), 0);
}

namespace {
// how often SQLite has run the statement the query holds
int runsOf(const QSqlQuery &query)
{
    // With the SQLite driver the variant holds a sqlite3_stmt pointer, and constData() points to
    // that pointer, hence the double indirection. The query must hold a prepared statement when
    // this is called.
    const QVariant handle = query.result()->handle();
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    // The final 0 reads the counter without resetting it, so repeated calls see the running total.
    return sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_RUN, 0);
}
}

// The lines of a save run one statement, prepared once: SQLite counts the
// runs of the one statement while the values change. A failure shows
// execute's box and lastErrorText, and the next run prepares afresh.
void TestDbHelper::executeRebindsOneStatement()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    const QString insert = QStringLiteral("INSERT INTO supplier (id,supplier_name) VALUES (?,?)");
    QSqlQuery statement;
    // The caller's empty query receives the prepared statement here, and the next call with the
    // same text binds new values to it.
    QVERIFY(db->execute(statement, insert, {1, "a"}));
    QVERIFY(db->execute(statement, insert, {2, "b"}));
    QCOMPARE(db->lastChangedRows(), 1);
    // Two runs on one handle prove the reuse; a statement prepared again would report 1.
    QCOMPARE(runsOf(statement), 2);

    QVERIFY(!db->execute(statement, insert, {2, "twice"}));
    QCOMPARE(db->lastChangedRows(), 0);
    QCOMPARE(interaction.boxTitles(), QStringList{QStringLiteral("警告！")});
    QCOMPARE(interaction.boxes.first().text, QStringLiteral("执行失败：：") + db->lastErrorText());
    QVERIFY2(db->lastErrorText().contains("UNIQUE"), qPrintable(db->lastErrorText()));
    // The id is 2 to the power of 32 plus 1. Cut to 32 bits it would be 1 and collide with the
    // first row.
    QVERIFY(db->execute(statement, insert, {4294967297LL, "c"}));
    // The count starts over at 1, which shows that the failure discarded the old statement.
    QCOMPARE(runsOf(statement), 1);
    QCOMPARE(TestDatabase::scalar("SELECT group_concat(id || ':' || supplier_name) FROM supplier")
                 .toString(),
             QStringLiteral("1:a,2:b,4294967297:c"));
}

// The driver leaves the connection's error empty after a failed statement;
// what the save boxes show must still name the reason.
void TestDbHelper::lastErrorTextTellsWhyTheLastStatementFailed()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    QVERIFY(db->lastErrorText().isEmpty());

    QVERIFY(db->beginTransaction());
    QVERIFY(!db->execute("INSERT INTO supplier (supplier_name) VALUES (NULL)"));
    const QString reason = db->lastErrorText();
    QVERIFY2(reason.contains("NOT NULL constraint failed: supplier.supplier_name"),
             qPrintable(reason));
    // The box and lastErrorText give the same reason, with the box adding its own words in front.
    QVERIFY(interaction.boxes.last().text.endsWith(reason));
    // the rollback that follows a failure does not wipe its reason
    QVERIFY(db->rollbackTransaction());
    QCOMPARE(db->lastErrorText(), reason);

    // A failed read replaces the remembered reason too, but it shows no box: the count below is
    // still the one from the insert.
    QVERIFY(!db->query("SELECT id FROM nowhere").isActive());
    QVERIFY2(db->lastErrorText().contains("no such table: nowhere"),
             qPrintable(db->lastErrorText()));
    QCOMPARE(interaction.boxes.size(), 1);

    // a new connection starts without the old one's failures
    QVERIFY(database.restart());
    QVERIFY(db->lastErrorText().isEmpty());
}

void TestDbHelper::batchDelete()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    DbHelper *db = DbHelper::instance();
    for (int i = 0; i < 5; ++i)
        db->execute("INSERT INTO customer (customer_name) VALUES (?)", {QString::number(i)});

    // An empty list is refused with false and deletes nothing. It must not turn into a DELETE
    // without a condition.
    QVERIFY(!db->batchDelete("customer", {}));
    QCOMPARE(TestDatabase::count("customer"), 5);
    QVERIFY(db->batchDelete("customer", {2, 4}));
    QCOMPARE(TestDatabase::scalar("SELECT group_concat(id) FROM customer").toString(),
             QStringLiteral("1,3,5"));
    // Ids that no longer exist are no failure: true means that the statement ran, not that rows
    // went.
    QVERIFY(db->batchDelete("customer", {2, 4}));
    QCOMPARE(TestDatabase::count("customer"), 3);

    // ids beyond 32 bits are deleted by their own value, never by a cut one
    db->execute("INSERT INTO customer (id, customer_name) VALUES (4294967297, 'w'), (6901234567890, 'b')");
    // Cut to 32 bits, 4294967297 would be 1 and the wrong customer would go; the check below still
    // finds 1.
    QVERIFY(db->batchDelete("customer", {4294967297LL, 6901234567890LL}));
    QCOMPARE(TestDatabase::scalar("SELECT group_concat(id) FROM customer").toString(),
             QStringLiteral("1,3,5"));
    QVERIFY(interaction.boxes.isEmpty());
}

void TestDbHelper::batchDeleteFailureShowsThreeBoxes()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    QVERIFY(!DbHelper::instance()->batchDelete("no_such_table", {1, 2}));
    // The order is fixed: the driver's error, the statement that was sent, then the error once
    // more.
    QCOMPARE(interaction.boxTitles(),
             (QStringList{"批量删除失败", "命令错误", "命令错误"}));
    const QStringList texts = interaction.boxTexts();
    QVERIFY(texts.at(0).contains("no such table"));
    // The ids are written into the statement itself instead of being bound, so the box shows
    // exactly what was run.
    QCOMPARE(texts.at(1), QStringLiteral("DELETE FROM no_such_table WHERE id IN (1,2)"));
    QCOMPARE(texts.at(2), texts.at(0));
    for (const RecordedBox &box : interaction.boxes) {
        QCOMPARE(box.kind, Interaction::BoxKind::Warning);
        QCOMPARE(box.parent, nullptr);
    }
}

void TestDbHelper::makeBillNo_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("number");
    // Year to millisecond takes 17 digits: 2025 01 02 03 04 05 678.
    const QString moment = QStringLiteral("20250102030405678");
    // The draw is padded to two digits, so 7 becomes 07 and the number keeps its length.
    QTest::newRow("receipt") << "RKD-" << 7 << "RKD-" + moment + "07";
    QTest::newRow("purchase return") << "CGTHD-" << 99 << "CGTHD-" + moment + "99";
    QTest::newRow("sales order") << "XSD-" << 0 << "XSD-" + moment + "00";
    QTest::newRow("customer return") << "KHTHD-" << 42 << "KHTHD-" + moment + "42";
}

void TestDbHelper::makeBillNo()
{
    QFETCH(QString, prefix);
    QFETCH(int, draw);
    QFETCH(QString, number);
    const QDateTime at(QDate(2025, 1, 2), QTime(3, 4, 5, 678));
    QCOMPARE(DbHelper::makeBillNo(prefix, at, draw), number);
    // 17 digits of time and two of the draw make 19, whatever the prefix is.
    QCOMPARE(number.size(), prefix.size() + 19);
}

void TestDbHelper::makeBillNoNow()
{
    // The clock is read on both sides of the call. The texts have a fixed width with the largest
    // unit first, so comparing them as strings compares the times.
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz");
    const QString number = DbHelper::makeBillNo(QStringLiteral("RKD-"));
    const QString after = QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz");
    QVERIFY(QRegularExpression("^RKD-\\d{19}$").match(number).hasMatch());
    QCOMPARE(number.size(), 23);
    // Skips the four characters of the prefix and leaves out the two drawn digits, which are
    // random and cannot be foretold.
    const QString moment = number.mid(4, 17);
    QVERIFY(moment >= before && moment <= after);
}

// Supplies main() with the application object that the windows and QApplication calls above need.
// The moc output is included after it because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(TestDbHelper)
#include "tst_dbhelper.moc"
