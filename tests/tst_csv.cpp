/*
 * Checks CSV export and import from the bytes of a file up to the windows' actions. CsvReader and
 * CsvWriter are first tried on memory buffers; the database tests then write files with exportCsv
 * or by hand, read them back through importCsv or the import action, and compare rows, message
 * boxes and the page label. An import replaces the contents of the table, so tests of a refused
 * file put a row there first and look for it afterwards. Answers to file dialogs are scripted
 * before an action is triggered, because the dialog opens inside that call.
 */
#include "db/DbHelper.h"
#include "masterdata/Gysgl_Form.h"
#include "masterdata/Kehu_Form.h"
#include "masterdata/Spkgl_Form.h"
#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace {
// The names stand in table order, as SELECT * returns them. Exports must begin with exactly this
// line, and an import recognises a file of another table by it.
const QString supplierHeader =
    QStringLiteral("id,supplier_name,contact_person,phone,address,tax_no,remark,create_time");
const QString goodsHeader = QStringLiteral(
    "id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,stock_num,"
    "min_stock,is_delete,create_time");

// a text as the reader finds it in a file: its UTF-8 bytes
class Utf8Device : public QBuffer
{
public:
    explicit Utf8Device(const QString &text)
    {
        // The data must be set before opening: QBuffer ignores setData on an open device.
        setData(text.toUtf8());
        open(QIODevice::ReadOnly);
    }
};

// Replaces whatever the file held. A failed check marks the running test as failed but returns
// only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Binds the values by position to the question marks, on the default connection, which must be
// open. The statement is the failure message.
void run(const QString &sql, const QList<QVariant> &values = {})
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    QVERIFY2(q.exec(), qPrintable(sql));
}

// every row of a table in id order, each value as the database holds it
QList<QVariantList> rowsOf(const QString &table)
{
    QList<QVariantList> rows;
    // A table name cannot be bound as a value, so it is put into the statement as text.
    QSqlQuery q(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

// every value of every row in id order as its type and its bytes
QList<QStringList> storedValues(const QString &table)
{
    QList<QStringList> rows;
    QStringList columns;
    // Asks the driver for the column names and builds one expression for each. SQLite's hex()
    // turns a number into its text first, so the integer 1 reads integer:31 while the text 1 reads
    // text:31; comparing plain values would not tell them apart.
    const QSqlRecord record = DbHelper::instance()->db.record(table);
    for (int i = 0; i < record.count(); ++i)
        columns << QStringLiteral("typeof(%1) || ':' || hex(%1)").arg(record.fieldName(i));
    QSqlQuery q(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(','), table));
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i).toString();
        rows << row;
    }
    return rows;
}

// what a NULL becomes after a trip through a file: an empty text
QList<QVariantList> withNullsAsEmpty(QList<QVariantList> rows)
{
    // Works on its own copy of the list; the caller's rows keep their NULLs. The replacement is
    // empty but not null, since the import stores an empty field as an empty text.
    for (QVariantList &row : rows) {
        for (QVariant &value : row) {
            if (value.isNull())
                value = QStringLiteral("");
        }
    }
    return rows;
}

// Any name other than supplier and customer opens the goods window. The caller owns the window and
// must let it go before the database of the test.
std::unique_ptr<QMainWindow> openWindow(const QString &table)
{
    if (table == QLatin1String("supplier"))
        return std::make_unique<Gysgl_Form>(nullptr);
    if (table == QLatin1String("customer"))
        return std::make_unique<Kehu_Form>(nullptr);
    return std::make_unique<Spkgl_Form>(nullptr);
}

// The action's slot runs inside trigger(), with its file dialog and boxes, so their answers have
// to be scripted first.
void trigger(QMainWindow *window, const char *action)
{
    window->findChild<QAction *>(QLatin1String(action))->trigger();
}

QString pageLabel(QMainWindow *window)
{
    return window->findChild<QLabel *>(QStringLiteral("page_label"))->text();
}

// one row that an import must not take away
void addRowToKeep(const QString &table)
{
    // Goods need a unit and a category besides the name. The other tables follow the pattern of
    // the table name plus _name, so supplier becomes supplier_name.
    if (table == QLatin1String("goods"))
        run(QStringLiteral("INSERT INTO goods(goods_name,unit,category_id) VALUES('留下','个',1)"));
    else
        run(QStringLiteral("INSERT INTO %1(%1_name) VALUES('留下')").arg(table));
}

// The inner query sorts by id so that group_concat meets the names in that order. The bar
// separates them because a name may hold a comma: 甲|乙,丙|丁 is three names.
QString namesOf(const QString &table)
{
    return TestDatabase::scalar(QStringLiteral("SELECT group_concat(%1_name, '|') FROM "
                                               "(SELECT %1_name FROM %1 ORDER BY id)")
                                    .arg(table))
        .toString();
}

// a goods line of the program's own layout, with the given 规格型号 (goods.spec)
QString goodsLine(int id, const QString &model)
{
    // For id 3 and model m this gives 3,商品3,m,个,1,693,1.5,2,10,0,0 and the time. The id is part of
    // the barcode because barcodes must be unique. The model goes in unquoted, which lets a test
    // plant a stray quote.
    return QStringLiteral("%1,商品%1,%2,个,1,69%1,1.5,2,10,0,0,2024-01-01 00:00:00").arg(id).arg(model);
}

void addTrickySuppliers()
{
    const QString sql = QStringLiteral(
        "INSERT INTO supplier(supplier_name,contact_person,phone,address,tax_no,remark,create_time) "
        "VALUES(?,?,?,?,?,?,?)");
    // Each column holds another character that matters to the format: a comma, quotes, a line
    // feed, an apostrophe. A QVariant of type String without a value is stored as NULL, which is
    // not the same as an empty text.
    run(sql, {QStringLiteral("北京,华联"), QStringLiteral("他说\"好\""), QStringLiteral("010-1234"),
              QStringLiteral("第一行\n第二行"), QStringLiteral("O'Brien"), QVariant(QVariant::String),
              QStringLiteral("2024-05-06 07:08:09")});
    run(sql, {QStringLiteral("\"引号开头"), QVariant(QVariant::String), QStringLiteral("13800000000"),
              QStringLiteral("a\rb"), QStringLiteral(",,"), QStringLiteral("备注"),
              QStringLiteral("2024-01-01T10:00:00")});
    // The phone is an empty text and the fields after it are NULL; both leave nothing in the file,
    // so both come back as empty texts.
    run(sql, {QStringLiteral("普通供应商"), QStringLiteral("张三"), QStringLiteral(""),
              QVariant(QVariant::String), QVariant(QVariant::String), QVariant(QVariant::String),
              QVariant(QVariant::String)});
    // blanks at the ends of a value, the last one of its line above all
    run(sql, {QStringLiteral(" 前后空格 "), QStringLiteral("\t张三"), QStringLiteral("010 "),
              QStringLiteral("\u3000"), QStringLiteral(""), QStringLiteral("备注"),
              QStringLiteral("2024-05-06 07:08:09 ")});
}

void addTrickyCustomers()
{
    const QString sql = QStringLiteral(
        "INSERT INTO customer(customer_name,contact_person,phone,address,level,remark,create_time) "
        "VALUES(?,?,?,?,?,?,?)");
    run(sql, {QStringLiteral("上海\"大\"客户"), QStringLiteral("李四,王五"), QStringLiteral("021"),
              QStringLiteral("路\n号"), QStringLiteral("VIP"), QStringLiteral("it's"),
              QStringLiteral("2023-02-03 04:05:06")});
    // Nothing but a name: the line ends in a run of commas, and the import must still count all
    // its fields.
    run(sql, {QStringLiteral("散客"), QVariant(QVariant::String), QVariant(QVariant::String),
              QVariant(QVariant::String), QVariant(QVariant::String), QVariant(QVariant::String),
              QVariant(QVariant::String)});
    // a remark typed with Windows line ends
    run(sql, {QStringLiteral("老客户"), QStringLiteral("赵六"), QStringLiteral("022"),
              QStringLiteral("街"), QStringLiteral("A"), QStringLiteral("第一行\r\n第二行\r\n"),
              QStringLiteral("2023-02-03T04:05:06")});
    // A tab alone in the last column would be trimmed away with the end of the line unless the
    // export quotes it.
    run(sql, {QStringLiteral("新客户"), QStringLiteral("钱七"), QStringLiteral(""),
              QStringLiteral(""), QStringLiteral("B"), QStringLiteral("\t"),
              QStringLiteral("\t")});
}

void addTrickyGoods()
{
    const QString sql = QStringLiteral(
        "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
        "stock_num,min_stock,is_delete,create_time) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    // 3.0 is written as 3; the column's real affinity makes it a real again on import.
    run(sql, {QStringLiteral("可乐,罐装"), QStringLiteral("330\"ml\""), QStringLiteral("罐"), 1,
              QStringLiteral("6901"), 12.5, 3.0, 40, 5, 0, QStringLiteral("2024-03-04 05:06:07")});
    // Marked as deleted, to show that the export leaves no row out, and priced with more digits
    // than a short format would keep.
    run(sql, {QStringLiteral("Kid's 饼干"), QStringLiteral("多\n行"), QStringLiteral("盒"), 0,
              QStringLiteral("6902"), 0.1, 1234567.891, 0, 0, 1, QStringLiteral("2024-03-04T05:06:07")});
}
}

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void splitsRecords_data();
    void splitsRecords();
    void readsRecordsAcrossLines();
    void readsRecords_data();
    void readsRecords();
    void crLfSplitBetweenReadsIsOneLineEnd();
    void trimsEveryKindOfWhiteSpace();
    void writerKeepsLineBreaksInValues();
    void exportWritesThePlainLayout();
    void exportQuotesOnlyWhatNeedsIt();
    void exportWritesEachValueAsItsText();
    void exportWritesRealsAsTheirShortestText();
    void failingExportLeavesFileAlone();
    void exportOntoDatabaseIsRefused_data();
    void exportOntoDatabaseIsRefused();
    void exportCutShortIsNoSuccess();
    void roundTripKeepsEveryValue_data();
    void roundTripKeepsEveryValue();
    void importAcceptsByteOrderMarkAndSkipsShortLines();
    void refusedLineIsReportedAndSkipped();
    void refusedRowShowsTheDriversText();
    void importStoresEachFieldAsABoundText();
    void importKeepsIdsOnce();
    void numberTooLargeForARealRefusesItsLine_data();
    void numberTooLargeForARealRefusesItsLine();
    void headerLineIsDroppedAsItStands_data();
    void headerLineIsDroppedAsItStands();
    void unopenableFileLeavesTableAlone();
    void importUndoneByDatabaseLeavesOldRows();
    void emptyFileEmptiesTable();
    void lineEndsOfOtherPrograms_data();
    void lineEndsOfOtherPrograms();
    void strayQuoteTakesOnlyItsLine_data();
    void strayQuoteTakesOnlyItsLine();
    void refusedFileKeepsTable_data();
    void refusedFileKeepsTable();
};

// The last column tells whether the record is finished. It is false when a quote is still open at
// the end, in which case more lines may belong to the record.
void TestCsv::splitsRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("complete");

    QTest::newRow("plain") << "1,a,b" << QStringList{"1", "a", "b"} << true;
    // Three commas make four fields: a comma at the end is followed by one more empty field.
    QTest::newRow("empty fields") << ",,x," << QStringList{"", "", "x", ""} << true;
    QTest::newRow("apostrophe") << "O'Brien,x" << QStringList{"O'Brien", "x"} << true;
    // A quote opens a quoted field only at the field's start; further in it is an ordinary
    // character.
    QTest::newRow("quote inside a plain field") << "a\"b,c" << QStringList{"a\"b", "c"} << true;
    QTest::newRow("quoted comma") << "1,\"a,b\",c" << QStringList{"1", "a,b", "c"} << true;
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x"
                                    << QStringList{"say \"hi\"", "x"} << true;
    QTest::newRow("quoted empty") << "\"\",x" << QStringList{"", "x"} << true;
    // The open field is still handed out with what it has so far, its comma included.
    QTest::newRow("open quote") << "1,\"a,b" << QStringList{"1", "a,b"} << false;
}

void TestCsv::splitsRecords()
{
    QFETCH(QString, record);
    QFETCH(QStringList, fields);
    QFETCH(bool, complete);
    QStringList got;
    QCOMPARE(CsvReader::splitRecord(record, got), complete);
    QCOMPARE(got, fields);
    // Checked apart because QString compares a null string equal to an empty one. Bound to a
    // query, a null string would be stored as NULL rather than as an empty text.
    for (const QString &field : qAsConst(got))
        QVERIFY(!field.isNull());
}

void TestCsv::readsRecordsAcrossLines()
{
    // The text holds a byte-order mark, blanks around a record, an empty line, line breaks inside
    // quotes and a field that is one doubled quote. The escape for the mark ends before h, which
    // is no hex digit.
    QString text = QStringLiteral("\xFEFFh1,h2\n  a , b  \n\n\"x\ny\",\"1,\n2\"\nlast,\"\"\"\"\n");
    Utf8Device device(text);
    CsvReader reader(device);
    QStringList fields;
    QVERIFY(reader.readRecord(fields));
    QCOMPARE(fields, (QStringList{"h1", "h2"}));
    QVERIFY(reader.readRecord(fields));
    // Blanks are removed at the two ends of the record only; those beside the inner comma belong
    // to the fields.
    QCOMPARE(fields, (QStringList{"a ", " b"}));
    QVERIFY(reader.readRecord(fields));
    // The empty line before this one gives no record at all.
    QCOMPARE(fields, (QStringList{"x\ny", "1,\n2"}));
    QVERIFY(reader.readRecord(fields));
    QCOMPARE(fields, (QStringList{"last", "\""}));
    QVERIFY(!reader.readRecord(fields));
}

void TestCsv::exportWritesThePlainLayout()
{
    TestDatabase database;
    run(QStringLiteral("INSERT INTO supplier(id,supplier_name,contact_person,phone,address,tax_no,"
                       "remark,create_time) VALUES(3,'甲公司','张三','0101',NULL,'',NULL,"
                       "'2024-01-02 03:04:05')"));
    run(QStringLiteral("INSERT INTO goods(id,goods_name,spec,unit,category_id,barcode,purchase_price,"
                       "sale_price,stock_num,min_stock,is_delete,create_time) "
                       "VALUES(7,'笔','','支',1,'69',12.5,3,10,2,0,'2024-01-02T03:04:05')"));
    const QString suppliers = database.filePath(QStringLiteral("s.csv"));
    const QString goods = database.filePath(QStringLiteral("g.csv"));
    QVERIFY(DbHelper::instance()->exportCsv(suppliers, QStringLiteral("SELECT *  FROM supplier")));
    QVERIFY(DbHelper::instance()->exportCsv(goods, QStringLiteral("SELECT *  FROM goods")));

    // Address, tax number and remark are NULL, an empty text and NULL, and all three leave nothing
    // between the commas. The phone keeps its leading zero because it is a text.
    QCOMPARE(QString::fromUtf8(readFile(suppliers)),
             supplierHeader + QStringLiteral("\n3,甲公司,张三,0101,,,,2024-01-02 03:04:05\n"));
    QCOMPARE(QString::fromUtf8(readFile(goods)),
             goodsHeader + QStringLiteral("\n7,笔,,支,1,69,12.5,3,10,2,0,2024-01-02T03:04:05\n"));
}

void TestCsv::exportQuotesOnlyWhatNeedsIt()
{
    TestDatabase database;
    const QString sql = QStringLiteral("INSERT INTO supplier(id,supplier_name,contact_person,phone,"
                                       "address,tax_no,remark,create_time) VALUES(?,?,?,?,?,?,?,?)");
    run(sql, {1, QStringLiteral("a,b"), QStringLiteral("say \"x\""), QStringLiteral("l1\nl2"),
              QStringLiteral("c\rr"), QStringLiteral("it's"), QStringLiteral(" spaced "),
              QStringLiteral("t")});
    // white space inside a value needs nothing; at either end the reader would trim it
    run(sql, {2, QStringLiteral("a b"), QStringLiteral("tab\t"), QStringLiteral("\u3000全角"),
              QStringLiteral(""), QVariant(QVariant::String), QStringLiteral("x"),
              QStringLiteral("t ")});
    const QString path = database.filePath(QStringLiteral("q.csv"));
    QVERIFY(DbHelper::instance()->exportCsv(path, QStringLiteral("SELECT *  FROM supplier")));
    // Quotes appear around a comma, a quote, either kind of line break and white space at an end.
    // A quote inside is doubled, so say "x" is written as "say ""x""", while the apostrophe and
    // the inner blank of a b change nothing.
    QCOMPARE(readFile(path),
             (supplierHeader
              + QStringLiteral("\n1,\"a,b\",\"say \"\"x\"\"\",\"l1\nl2\",\"c\rr\",it's,\" spaced \",t\n"
                               "2,a b,\"tab\t\",\"\u3000全角\",,,x,\"t \"\n"))
                 .toUtf8());
}

// The text of every kind of value SQLite hands back, as the file has always
// held it: a real in its shortest form (the sign of a zero dropped), an
// integer beyond 32 bits in full, NULL as nothing.
void TestCsv::exportWritesEachValueAsItsText()
{
    TestDatabase database;
    // A column without a type has no affinity, so every value stays the kind it was bound as.
    run(QStringLiteral("CREATE TABLE mixed(value)"));
    const QList<QVariant> values{
        0.1, 1e20, 3.0, -0.0, 1e-5, 0.0001, 1e15, 123456789012345678.0, 1.0 / 3, 0.1 + 0.2, -12.5,
        100000.0, 1e6, 2.5e-300, 1.7976931348623157e308, 5e-324,
        QVariant(QVariant::String), qlonglong(1) << 40, std::numeric_limits<qlonglong>::min(),
        QStringLiteral("北京,华联"), QStringLiteral("他说\"好\""), QStringLiteral("l1\r\nl2"),
        QStringLiteral(" 前后 "), QStringLiteral("中文，标点"), QStringLiteral("\U0001F600"),
        QByteArray("blob")};
    for (const QVariant &value : values)
        run(QStringLiteral("INSERT INTO mixed VALUES(?)"), {value});
    // Written in the statement itself, since SQLite reads a literal beyond the range of a real as
    // an infinity.
    run(QStringLiteral("INSERT INTO mixed VALUES(1e999), (-1e999)"));
    const QString path = database.filePath(QStringLiteral("mixed.csv"));
    QVERIFY(DbHelper::instance()->exportCsv(path, QStringLiteral("SELECT * FROM mixed")));
    // The lines follow the order of insertion, in which SQLite walks the table. The empty line
    // after 5e-324 is the NULL. 123456789012345678.0 comes out as 123456789012345680: the shortest
    // digits that identify the real, filled up with a zero.
    QCOMPARE(QString::fromUtf8(readFile(path)),
             QStringLiteral("value\n0.1\n1e+20\n3\n0\n1e-05\n0.0001\n1e+15\n123456789012345680\n"
                            "0.3333333333333333\n0.30000000000000004\n-12.5\n100000\n1e+06\n"
                            "2.5e-300\n1.7976931348623157e+308\n5e-324\n\n1099511627776\n"
                            "-9223372036854775808\n\"北京,华联\"\n\"他说\"\"好\"\"\"\n"
                            "\"l1\r\nl2\"\n\" 前后 \"\n中文，标点\n\U0001F600\nblob\ninf\n-inf\n"));
}

// Reals of every size and shape come out as QVariant writes them.
void TestCsv::exportWritesRealsAsTheirShortestText()
{
    TestDatabase database;
    run(QStringLiteral("CREATE TABLE reals(value REAL)"));
    QList<double> reals;
    // A fixed start and a simple generator give the same numbers on each run, so a failure can be
    // repeated. Unsigned arithmetic wraps, which is well defined.
    quint64 bits = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 4000; ++i) {
        bits = bits * 6364136223846793005ULL + 1442695040888963407ULL;
        double real = 0;
        // Taking the bits as a double reaches exponents and digits that no list of chosen numbers
        // would. Some patterns are infinities or NaN and are left out; SQLite would store a NaN as
        // NULL.
        std::memcpy(&real, &bits, sizeof real);
        if (std::isfinite(real))
            reals << real;
        // prices, counts and round numbers of every magnitude
        reals << double(qint64(bits >> 20) % 100000000) / std::pow(10.0, int(bits % 9));
        // Powers from 10^-30 to 10^29 times 0 to 999, so zero is among them.
        reals << std::pow(10.0, int(bits % 60) - 30) * double(bits % 1000);
    }
    QSqlQuery insert;
    insert.prepare(QStringLiteral("INSERT INTO reals VALUES(?)"));
    // Without a transaction SQLite would commit each of the thousands of inserts on its own, which
    // is very slow.
    DbHelper::instance()->beginTransaction();
    for (double real : qAsConst(reals)) {
        insert.bindValue(0, real);
        QVERIFY(insert.exec());
    }
    DbHelper::instance()->commitTransaction();
    const QString path = database.filePath(QStringLiteral("reals.csv"));
    QVERIFY(DbHelper::instance()->exportCsv(path, QStringLiteral("SELECT * FROM reals")));
    const QList<QByteArray> lines = readFile(path).split('\n');
    // The two extra pieces are the header line and the empty piece that split() yields after the
    // last line end.
    QCOMPARE(lines.size(), reals.size() + 2);
    // Index i + 1 steps over the header. QVariant's own text serves as the reference, so the
    // export may use another way to format reals as long as the result is the same.
    for (int i = 0; i < reals.size(); ++i)
        QCOMPARE(QString::fromLatin1(lines.at(i + 1)), QVariant(reals.at(i)).toString());
}

void TestCsv::failingExportLeavesFileAlone()
{
    TestDatabase database;
    const QString path = database.filePath(QStringLiteral("old.csv"));
    writeFile(path, "keep me\n");
    // The query has to fail before the target is opened for writing, because opening would already
    // have emptied the old file.
    QVERIFY(!DbHelper::instance()->exportCsv(path, QStringLiteral("SELECT * FROM no_such_table")));
    QCOMPARE(readFile(path), QByteArray("keep me\n"));
    QVERIFY(!DbHelper::instance()->exportCsv(database.filePath(QStringLiteral("no/such/dir.csv")),
                                             QStringLiteral("SELECT *  FROM supplier")));

    // through the window: no success box
    ScriptedInteraction interaction;
    Gysgl_Form window(nullptr);
    // The folder does not exist, so the window's export cannot create the file.
    interaction.answerFile(database.filePath(QStringLiteral("no/such/dir.csv")));
    trigger(&window, "action_Excel");
    QCOMPARE(interaction.fileDialogs.size(), 1);
    QCOMPARE(interaction.fileDialogs.at(0).caption, QStringLiteral("导出Excel文件"));
    QCOMPARE(interaction.fileDialogs.at(0).filter, QStringLiteral("Excel文件(*.csv)"));
    // No box at all is expected here, neither a success nor a warning.
    QVERIFY(interaction.boxes.isEmpty());
}

void TestCsv::exportCutShortIsNoSuccess()
{
    // On Linux this device can be opened, but every write to it fails as if the disk were full.
    // The error may show only when buffered bytes are flushed, so success must not be reported
    // before that.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full");
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO supplier(supplier_name) VALUES('甲')"));
    QVERIFY(!DbHelper::instance()->exportCsv(QStringLiteral("/dev/full"),
                                             QStringLiteral("SELECT *  FROM supplier")));

    // through the window: the disk was full, so no "数据已导出"
    Gysgl_Form window(nullptr);
    interaction.answerFile(QStringLiteral("/dev/full"));
    trigger(&window, "action_Excel");
    QVERIFY(interaction.boxes.isEmpty());
}

void TestCsv::roundTripKeepsEveryValue_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("supplier") << "supplier";
    QTest::newRow("customer") << "customer";
    QTest::newRow("goods") << "goods";
}

void TestCsv::roundTripKeepsEveryValue()
{
    QFETCH(QString, table);
    TestDatabase database;
    ScriptedInteraction interaction;
    if (table == QLatin1String("supplier"))
        addTrickySuppliers();
    else if (table == QLatin1String("customer"))
        addTrickyCustomers();
    else
        addTrickyGoods();
    // a gap in the ids, as deletions leave them
    run(QStringLiteral("DELETE FROM %1 WHERE id = 1").arg(table));
    // Read after the deletion, so the comparison covers the rows that are exported, with their ids
    // no longer starting at 1.
    const QList<QVariantList> before = rowsOf(table);
    QVERIFY(!before.isEmpty());

    // The window is opened after the rows are in place and then serves both the export and the
    // import.
    auto window = openWindow(table);
    const QString path = database.filePath(QStringLiteral("round.csv"));
    interaction.answerFile(path);
    trigger(window.get(), "action_Excel");
    QCOMPARE(interaction.boxes.size(), 1);
    QCOMPARE(interaction.boxes.at(0).parent, window.get());
    QCOMPARE(interaction.boxes.at(0).title, QStringLiteral("成功"));
    QCOMPARE(interaction.boxes.at(0).text, QStringLiteral("数据已导出"));
    // The file starts with the header itself; an import accepts a byte-order mark, but the export
    // writes none.
    QVERIFY(!readFile(path).startsWith("\xEF\xBB\xBF"));

    interaction.clear();
    // the import must bring every row back, under its old id
    run(QStringLiteral("DELETE FROM %1").arg(table));
    interaction.answerFile(path);
    trigger(window.get(), "action_ExcelFrom");
    QCOMPARE(interaction.fileDialogs.last().caption, QStringLiteral("导入Excel文件"));
    // Two boxes belong to one import. The first has no parent and also appears when importCsv is
    // called directly; the second comes from the window's action.
    QCOMPARE(interaction.boxTitles(), (QStringList{"成功", "导入成功"}));
    QCOMPARE(interaction.boxTexts(), (QStringList{"导入完成", "数据已导入。"}));
    QCOMPARE(interaction.boxes.at(0).parent, nullptr);
    QCOMPARE(interaction.boxes.at(1).parent, window.get());

    // Ids, kinds of number, line breaks and blanks must all return; the one change allowed is NULL
    // becoming an empty text.
    QCOMPARE(rowsOf(table), withNullsAsEmpty(before));
    // The table was emptied in between, so the right count shows that the label was refreshed
    // after the import.
    QCOMPARE(pageLabel(window.get()),
             QStringLiteral("当前状态：全部显示  共有： %1 条记录").arg(before.size()));
}

void TestCsv::importAcceptsByteOrderMarkAndSkipsShortLines()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO supplier(supplier_name) VALUES('旧')"));
    const QString path = database.filePath(QStringLiteral("bom.csv"));
    // The second data line has 7 fields where a supplier needs 8 and is dropped, as are the empty
    // line and the one of blanks. The last line has 10: the surplus is ignored, and since x is no
    // number the row takes a new id.
    writeFile(path, QByteArray("\xEF\xBB\xBF") + supplierHeader.toUtf8()
                        + "\r\n1,甲,c,p,a,t,r,2024-01-01\r\n"
                          "2,too,short,1,2,3,4\r\n"
                          "\r\n"
                          "   \r\n"
                          "x,乙,,,,,,,extra,fields\r\n");
    Gysgl_Form window(nullptr);
    // Calls the import directly, without the file dialog and without the action's closing box.
    QVERIFY(window.importCsv(path));
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier")), 2);
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT create_time FROM supplier WHERE id = 1")),
             QVariant(QStringLiteral("2024-01-01")));
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT contact_person FROM supplier "
                                                 "WHERE supplier_name = '乙'")),
             QVariant(QStringLiteral("")));
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier WHERE supplier_name = '旧'")), 0);
}

void TestCsv::refusedLineIsReportedAndSkipped()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO goods(goods_name,unit,category_id,barcode) VALUES('旧','个',1,'0')"));
    const QString path = database.filePath(QStringLiteral("dup.csv"));
    writeFile(path, goodsHeader.toUtf8()
                        + "\n1,甲,,个,1,111,1,2,3,0,0,t\n"
                          "2,乙,,个,1,111,1,2,3,0,0,t\n"
                          "3,丙,,个,1,333,1,2,3,0,0,t\n");
    Spkgl_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    QCOMPARE(interaction.boxes.size(), 2);
    QCOMPARE(interaction.boxes.at(0).kind, Interaction::BoxKind::Warning);
    QCOMPARE(interaction.boxes.at(0).parent, nullptr);
    QCOMPARE(interaction.boxes.at(0).title, QStringLiteral("警告！"));
    QVERIFY(interaction.boxes.at(0).text.startsWith(QStringLiteral("执行失败：：")));
    QVERIFY(interaction.boxes.at(0).text.contains(QStringLiteral("UNIQUE")));
    QCOMPARE(interaction.boxTexts().at(1), QStringLiteral("导入完成"));

    // the lines around the refused one are stored, and stored for good
    DbHelper::instance()->closeDatabase();
    // Reopening reads what reached the disk. Rows of a transaction that was not committed would
    // have been lost when the database was closed.
    QVERIFY(database.open());
    QCOMPARE(TestDatabase::count(QStringLiteral("goods")), 2);
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(goods_name) FROM "
                                                 "(SELECT goods_name FROM goods ORDER BY id)")),
             QVariant(QStringLiteral("甲,丙")));
}

// Every field is bound as a text and stored with its column's affinity, as
// the file holds it: a U+FEFF or U+FFFE that starts a field is kept, and what
// follows it is not read byte-swapped.
void TestCsv::importStoresEachFieldAsABoundText()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    // Kept as an array because the text holds a zero byte, at which a QByteArray made from the
    // pointer alone would stop. Its size less one leaves out the terminator the compiler adds.
    static const char withNul[] = "3,a\0b,\"q\"\"x\",\"多\r\n行\",,,,,,,,\n";
    const QString path = database.filePath(QStringLiteral("types.csv"));
    writeFile(path, goodsHeader.toUtf8() + "\n"
                    "1,\xEF\xBB\xBF\xEF\xBB\xBF名, \xEF\xBB\xBF ,个,01,b1,1.5, 3 ,1e2,0x10,-0,\n"
                    "2,\xEF\xBF\xBE\xE5\x90\x8D,\xEF\xBB\xBF,\xF0\x9F\x98\x80,1.0,b2,NaN,"
                    "9223372036854775808,007,1_0,,2024-01-01\n"
                    + QByteArray(withNul, sizeof(withNul) - 1));
    Spkgl_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    QCOMPARE(interaction.boxTexts(), QStringList{"导入完成"});
    // Affinity decides the stored kind: 01 becomes the integer 1, 3 with blanks in a price column
    // the real 3.0, and 1e2 the integer 100. What SQLite does not take for a number, such as 0x10,
    // NaN or 1_0, stays a text. An integer one above the 64-bit range turns into a real. Empty
    // fields are empty texts even in number columns.
    QCOMPARE(storedValues(QStringLiteral("goods")),
             (QList<QStringList>{
                 {"integer:31", "text:EFBBBFEFBBBFE5908D", "text:20EFBBBF20", "text:E4B8AA", "integer:31",
                  "text:6231", "real:312E35", "real:332E30", "integer:313030", "text:30783130",
                  "integer:30", "text:"},
                 {"integer:32", "text:EFBFBEE5908D", "text:EFBBBF", "text:F09F9880", "integer:31", "text:6232",
                  "text:4E614E", "real:392E3232333337323033363835343738652B3138", "integer:37",
                  "text:315F30", "text:", "text:323032342D30312D3031"},
                 {"integer:33", "text:610062", "text:712278", "text:E5A49A0D0AE8A18C", "text:",
                  "text:", "text:", "text:", "text:", "text:", "text:", "text:"}}));
}

// a refused row shows the driver's own words, as it always did
void TestCsv::refusedRowShowsTheDriversText()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    // ABORT undoes only the insert that raised it, so the rows before it stay and the import can
    // go on.
    run(QStringLiteral("CREATE TRIGGER nope BEFORE INSERT ON goods WHEN NEW.goods_name = 'nope' "
                       "BEGIN SELECT RAISE(ABORT, '不要这行'); END"));
    const QString path = database.filePath(QStringLiteral("refused.csv"));
    writeFile(path, goodsHeader.toUtf8() + "\n"
                    "1,甲,,个,1,111,1,2,3,0,0,t\n"
                    "2,乙,,个,1,111,1,2,3,0,0,t\n"
                    "3,nope,,个,1,333,1,2,3,0,0,t\n");
    Spkgl_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    // One warning for each refused line, in file order, then the completion. Each text joins the
    // message from SQLite and the one from Qt's driver.
    QCOMPARE(interaction.boxTitles(), (QStringList{"警告！", "警告！", "成功"}));
    QCOMPARE(interaction.boxTexts(),
             (QStringList{"执行失败：：UNIQUE constraint failed: goods.barcode Unable to fetch row",
                          "执行失败：：不要这行 Unable to fetch row", "导入完成"}));
}

void TestCsv::importKeepsIdsOnce()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO customer(id,customer_name) VALUES(50,'旧')"));
    const QString path = database.filePath(QStringLiteral("ids.csv"));
    // The header need not name the columns; an unknown first line is accepted and dropped. The 7
    // on the first row and the 60 are kept, while abc, the second 7, 0 and -3 cannot serve as ids.
    writeFile(path, "header\n"
                    "7,七,,,,,,\n"
                    "abc,无号,,,,,,\n"
                    "7,重号,,,,,,\n"
                    "0,零,,,,,,\n"
                    "-3,负,,,,,,\n"
                    "60,六十,,,,,,\n");
    Kehu_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT customer_name FROM customer WHERE id = 7")),
             QVariant(QStringLiteral("七")));
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT customer_name FROM customer WHERE id = 60")),
             QVariant(QStringLiteral("六十")));
    // the rest take new ids above every id the table has used
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(customer_name) FROM "
                                                 "(SELECT customer_name FROM customer "
                                                 "WHERE id > 60 ORDER BY id)")),
             QVariant(QStringLiteral("无号,重号,零,负")));
    // Six lines give six rows, so the old row 50 is gone and no line was lost over its id.
    QCOMPARE(TestDatabase::count(QStringLiteral("customer")), 6);
}

void TestCsv::numberTooLargeForARealRefusesItsLine_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    // A one and 400 zeros is the same number as 1e400, written without an exponent.
    const QString manyDigits = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    QTest::newRow("price") << "purchase_price" << "1e400" << true;
    QTest::newRow("negative, signed exponent, blanks") << "sale_price" << " -1E+400 " << true;
    QTest::newRow("400 digits") << "stock_num" << manyDigits << true;
    // .1e310 is 1e309, still above the largest real of about 1.8e308, so looking at the exponent
    // alone is not enough; the next row exceeds that limit by its digits.
    QTest::newRow("a fraction's exponent") << "min_stock" << ".1e310" << true;
    QTest::newRow("just above the largest real") << "is_delete" << "1.8e308" << true;
    // This column also turns numeric texts into numbers, so a huge one would end up as an infinity
    // here too.
    QTest::newRow("date-time column") << "create_time" << "1e400" << true;
    QTest::newRow("category") << "category_id" << "1e400" << true;
    // A text column stores the characters as they are, so nothing can overflow.
    QTest::newRow("text column") << "spec" << "1e400" << false;
    // With a letter behind it the value is not a number as a whole and is stored as a text.
    QTest::newRow("no number") << "purchase_price" << "1e400元" << false;
    QTest::newRow("largest real") << "purchase_price" << "1.7976931348623157e308" << false;
    // 401 digits with e-100 come to 1e300, which fits. The length of a number does not decide, its
    // value does.
    QTest::newRow("digits brought down") << "purchase_price" << manyDigits + "e-100" << false;
    // Underflow is not refused: the value is stored as 0.
    QTest::newRow("too small is 0") << "sale_price" << "1e-400" << false;
}

// A number too large for a real would be stored as an infinity: its line is
// refused with its number, and the lines around it are imported.
void TestCsv::numberTooLargeForARealRefusesItsLine()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    TestDatabase database;
    ScriptedInteraction interaction;
    QStringList fields = goodsLine(3, QStringLiteral("m")).split(',');
    // The header and the line have the same order, so the position of the name is the position of
    // the field.
    fields[goodsHeader.split(',').indexOf(column)] = value;
    const QString path = database.filePath(QStringLiteral("huge.csv"));
    // The changed row stands third in the file, after the header and 商品1, which is the line number
    // the warning must give. 商品2 follows it to show that the import goes on.
    writeFile(path, (goodsHeader + '\n' + goodsLine(1, "m") + '\n' + fields.join(',') + '\n'
                     + goodsLine(2, "m") + '\n')
                        .toUtf8());
    Spkgl_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    QCOMPARE(interaction.boxTexts(),
             (refused ? QStringList{"第3行的数字超出范围，未导入。", "导入完成"}
                      : QStringList{"导入完成"}));
    if (refused)
        QCOMPARE(interaction.boxTitles().at(0), QStringLiteral("警告！"));
    QCOMPARE(namesOf(QStringLiteral("goods")),
             refused ? QStringLiteral("商品1|商品2") : QStringLiteral("商品1|商品2|商品3"));
    const QString numbers = QStringLiteral(
        "(category_id,purchase_price,sale_price,stock_num,min_stock,is_delete,create_time)");
    // 9e999 is read by SQLite as infinity, so this counts the rows with an infinity in a number
    // column. It must be 0 in both kinds of case.
    QCOMPARE(TestDatabase::count(QStringLiteral("goods WHERE 9e999 IN %1 OR -9e999 IN %1")
                                     .arg(numbers)),
             0);
}

void TestCsv::headerLineIsDroppedAsItStands_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("names");
    const QByteArray rows = "1,甲,,,,,,\n2,乙,,,,,,\n";
    QTest::newRow("header") << QByteArray("id,name\n") + rows << "甲,乙";
    // the first line goes whatever it holds, so the next one is data
    QTest::newRow("blank first line") << QByteArray("\n") + rows << "甲,乙";
    // The header is skipped as one raw line. Read as a record, its open quote could take the
    // following rows into the header.
    QTest::newRow("header with an open quote") << QByteArray("\"id,name\n") + rows << "甲,乙";
    QTest::newRow("mark and CR LF") << QByteArray("\xEF\xBB\xBFid\r\n1,甲,,,,,,\r\n") << "甲";
}

// The table starts empty, so the names found are exactly the rows taken from the file: one too few
// would mean that data was dropped as header, one too many that the header was stored.
void TestCsv::headerLineIsDroppedAsItStands()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, names);
    TestDatabase database;
    ScriptedInteraction interaction;
    const QString path = database.filePath(QStringLiteral("head.csv"));
    writeFile(path, bytes);
    Gysgl_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(supplier_name) FROM "
                                                 "(SELECT supplier_name FROM supplier ORDER BY id)")),
             QVariant(names));
    QCOMPARE(interaction.boxTexts(), QStringList{"导入完成"});
}

void TestCsv::unopenableFileLeavesTableAlone()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO supplier(supplier_name) VALUES('留下')"));
    Gysgl_Form window(nullptr);
    const QString labelBefore = pageLabel(&window);
    // The file does not exist. It has to be opened before the old rows are removed, or the one row
    // here would be lost.
    interaction.answerFile(database.filePath(QStringLiteral("missing.csv")));
    trigger(&window, "action_ExcelFrom");
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr,
                              QStringLiteral("错误"), QStringLiteral("文件打开失败"));
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier")), 1);
    QCOMPARE(pageLabel(&window), labelBefore);

    // no file chosen: nothing at all
    interaction.clear();
    // No answer is scripted this time, which stands for a cancelled dialog.
    trigger(&window, "action_ExcelFrom");
    QVERIFY(interaction.boxes.isEmpty());
}

void TestCsv::importUndoneByDatabaseLeavesOldRows()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO supplier(id,supplier_name) VALUES(1,'旧一'),(2,'旧二')"));
    // a failure that undoes the whole transaction, as a full disk would
    run(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON supplier WHEN NEW.supplier_name = 'boom' "
                       "BEGIN SELECT RAISE(ROLLBACK, 'disk gone'); END"));
    const QString path = database.filePath(QStringLiteral("boom.csv"));
    // The first row is already inserted when boom ends the transaction. ROLLBACK takes it back and
    // restores the deleted old rows. The import must then stop, because 新三 would otherwise be
    // stored outside any transaction, beside the old rows.
    writeFile(path, "h\n1,新一,,,,,,\n2,boom,,,,,,\n3,新三,,,,,,\n");
    Gysgl_Form window(nullptr);
    const QString labelBefore = pageLabel(&window);
    interaction.answerFile(path);
    trigger(&window, "action_ExcelFrom");
    // The warning is the only box: neither of the two success boxes may follow once the import was
    // undone.
    QCOMPARE(interaction.boxTitles(), QStringList{"警告！"});
    QVERIFY(interaction.boxTexts().at(0).contains(QStringLiteral("disk gone")));
    QCOMPARE(rowsOf(QStringLiteral("supplier")).size(), 2);
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(supplier_name) FROM supplier")),
             QVariant(QStringLiteral("旧一,旧二")));
    QCOMPARE(pageLabel(&window), labelBefore);
}

void TestCsv::emptyFileEmptiesTable()
{
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO goods(goods_name,unit,category_id) VALUES('旧','个',1)"));
    const QString path = database.filePath(QStringLiteral("empty.csv"));
    // A header without rows is a valid file with no data, so the import succeeds and leaves the
    // table empty.
    writeFile(path, goodsHeader.toUtf8() + "\n");
    Spkgl_Form window(nullptr);
    QVERIFY(window.importCsv(path));
    QCOMPARE(TestDatabase::count(QStringLiteral("goods")), 0);
    QCOMPARE(interaction.boxTexts(), QStringList{"导入完成"});
}

void TestCsv::readsRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");
    // The line numbers are those of the file, counted from 1, at which each record begins. Empty
    // lines and line breaks inside quotes count as well.
    QTest::addColumn<QList<int>>("startLines");
    QTest::addColumn<QList<int>>("plainLines");   // read as they stand, for their quote

    QTest::newRow("LF, CR LF and a lone CR")
        << "a,b\r\nc,d\re,f\n\rg,h"
        << QList<QStringList>{{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}
        << QList<int>{1, 2, 3, 5} << QList<int>{};
    QTest::newRow("a lone CR inside quotes is kept")
        << "\"x\ry\",z\rw\r" << QList<QStringList>{{"x\ry", "z"}, {"w"}} << QList<int>{1, 3}
        << QList<int>{};
    QTest::newRow("quoted line break, doubled quotes")
        << "1,\"a\"\"\n\"\"b\",c\n2,d"
        << QList<QStringList>{{"1", "a\"\n\"b", "c"}, {"2", "d"}} << QList<int>{1, 3}
        << QList<int>{};
    // The blank between a closing quote and the comma joins the field, so " c" followed by a blank
    // is read with blanks on both sides. At the ends of the record such blanks are dropped.
    QTest::newRow("blanks inside quotes stay, outside they go")
        << "  a,\" b \"  \n\t\" c\" , d\t\n"
        << QList<QStringList>{{"a", " b "}, {" c ", " d"}} << QList<int>{1, 2} << QList<int>{};
    // No quote closes the first one. The reader goes back and takes only that line as plain text,
    // quote included, so the lines after it are records of their own.
    QTest::newRow("quote open to the end")
        << "1,\"12寸,b\n2,c\n3,d\n"
        << QList<QStringList>{{"1", "\"12寸", "b"}, {"2", "c"}, {"3", "d"}} << QList<int>{1, 2, 3}
        << QList<int>{1};
    QTest::newRow("quote open on the last line")
        << "1,a\n2,\"b" << QList<QStringList>{{"1", "a"}, {"2", "\"b"}} << QList<int>{1, 2}
        << QList<int>{2};
    // the second stray quote closes the first one, and text goes on after it
    QTest::newRow("two stray quotes")
        << "1,\"12寸,x\n2,y\n3,\"8寸,z\n4,w\n"
        << QList<QStringList>{{"1", "\"12寸", "x"}, {"2", "y"}, {"3", "\"8寸", "z"}, {"4", "w"}}
        << QList<int>{1, 2, 3, 4} << QList<int>{1, 3};
    QTest::newRow("stray quote before a real quoted line break")
        << "1,\"12寸\n2,\"多\n行\",x\n3,y\n"
        << QList<QStringList>{{"1", "\"12寸"}, {"2", "多\n行", "x"}, {"3", "y"}}
        << QList<int>{1, 2, 4} << QList<int>{1};
    // Each quote is followed by text and so cannot close the one before; falling back on one line
    // must not disturb the next.
    QTest::newRow("a stray quote on every line")
        << "\"a\n\"b,\n\"c\n"
        << QList<QStringList>{{"\"a"}, {"\"b", ""}, {"\"c"}} << QList<int>{1, 2, 3}
        << QList<int>{1, 2, 3};
}

void TestCsv::readsRecords()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, startLines);
    QFETCH(QList<int>, plainLines);
    Utf8Device device(text);
    CsvReader reader(device);
    QList<QStringList> read;
    QList<int> lines;
    QList<int> plain;
    QStringList fields;
    // The line number and the plain-line flag describe the record read last, so they are taken
    // before the next call.
    while (reader.readRecord(fields)) {
        read << fields;
        lines << reader.recordLineNumber();
        if (reader.recordReadAsPlainLine())
            plain << reader.recordLineNumber();
    }
    QCOMPARE(read, records);
    QCOMPARE(lines, startLines);
    QCOMPARE(plain, plainLines);
}

// The reader takes the stream in pieces; a CR LF may fall on either side.
void TestCsv::crLfSplitBetweenReadsIsOneLineEnd()
{
    // The lengths 65533 to 65537 move the line end across byte 65536. With 65535 letters the CR is
    // byte 65536 and the LF the first one after it.
    for (int length = (1 << 16) - 3; length <= (1 << 16) + 1; ++length) {
        QString text = QString(length, QLatin1Char('x')) + QStringLiteral("\r\n\"a\r\nb\"\r\nc\r\n");
        Utf8Device device(text);
        CsvReader reader(device);
        QStringList fields;
        QVERIFY(reader.readRecord(fields));
        QCOMPARE(fields.value(0).size(), length);
        QVERIFY(reader.readRecord(fields));
        QCOMPARE(fields, QStringList{"a\r\nb"});
        QCOMPARE(reader.recordLineNumber(), 2);
        QVERIFY(reader.readRecord(fields));
        QCOMPARE(fields, QStringList{"c"});
        QCOMPARE(reader.recordLineNumber(), 4);
        QVERIFY(!reader.readRecord(fields));
    }
}

// A record loses at its ends, and only there, what QChar::isSpace calls white
// space, whatever its length in UTF-8 (the ideographic space of a Chinese
// spreadsheet above all).
void TestCsv::trimsEveryKindOfWhiteSpace()
{
    QStringList lines;
    for (uint code = 1; code <= 0xFFFF; ++code) {
        const QChar c(code);
        // Commas, quotes and line ends would change the shape of the record, and a surrogate on
        // its own has no UTF-8 form.
        if (c.isSurrogate() || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || c == QLatin1Char(',') || c == QLatin1Char('"'))
            continue;
        // The character stands at both ends and on both sides of the comma. For U+3000 the outer
        // two must go and the inner two stay.
        lines << QString(c) + QStringLiteral("a") + c + QLatin1Char(',') + c + QStringLiteral("b") + c;
    }
    Utf8Device device(lines.join(QLatin1Char('\n')));
    CsvReader reader(device);
    QStringList fields;
    for (const QString &line : qAsConst(lines)) {
        QVERIFY(reader.readRecord(fields));
        // QString::trimmed is the reference, as it goes by QChar::isSpace. Reading one record for
        // each line also shows that no character tested here ends a line.
        QCOMPARE(fields, line.trimmed().split(QLatin1Char(',')));
    }
    QVERIFY(!reader.readRecord(fields));
}

// What the export writes on Windows: the records end in CR LF, and a value
// keeps the line breaks it was stored with.
void TestCsv::writerKeepsLineBreaksInValues()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // The line end is handed to the writer, so the Windows form can be tested on any platform.
    CsvWriter writer(buffer, QStringLiteral("\r\n"));
    writer.writeRecord({QStringLiteral("id"), QStringLiteral("remark")});
    writer.writeRecord({1, QStringLiteral("a\nb")});
    writer.writeRecord({2, QStringLiteral("c\r\nd")});
    QVERIFY(writer.finish());
    // The first value keeps its bare LF: the chosen line end applies between records, not inside
    // values. A text-mode device on Windows would have turned that LF into CR LF.
    QCOMPARE(buffer.data(), QByteArray("id,remark\r\n1,\"a\nb\"\r\n2,\"c\r\nd\"\r\n"));

    Utf8Device device(QString::fromUtf8(buffer.data()));
    CsvReader reader(device);
    // skipLine returns the header as text and leaves the reader at the first data line.
    QCOMPARE(reader.skipLine(), QStringLiteral("id,remark"));
    QStringList fields;
    QVERIFY(reader.readRecord(fields));
    QCOMPARE(fields, (QStringList{"1", "a\nb"}));
    QVERIFY(reader.readRecord(fields));
    QCOMPARE(fields, (QStringList{"2", "c\r\nd"}));
    QVERIFY(!reader.readRecord(fields));
}

// Each row names a way to reach the same database file, turned into a path by the test. Comparing
// the typed text alone would recognise only one of them.
void TestCsv::exportOntoDatabaseIsRefused_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("its name") << "name";
    QTest::newRow("its whole path") << "path";
    QTest::newRow("another spelling") << "dots";
    QTest::newRow("a symbolic link") << "symlink";
    QTest::newRow("a hard link") << "hardlink";
}

void TestCsv::exportOntoDatabaseIsRefused()
{
    QFETCH(QString, spelling);
    TestDatabase database;
    ScriptedInteraction interaction;
    run(QStringLiteral("INSERT INTO supplier(supplier_name) VALUES('甲')"));
    const QString live = database.filePath(QStringLiteral("MyDb.db"));
    QString target = live;
    if (spelling == QLatin1String("name")) {
        target = QStringLiteral("MyDb.db");
    } else if (spelling == QLatin1String("dots")) {
        // The folder must really exist, since the file system may refuse a path that goes through
        // a missing folder even when it comes straight back out.
        QVERIFY(QDir(database.folder()).mkdir(QStringLiteral("sub")));
        target = database.folder() + QStringLiteral("/sub/..//./MyDb.db");
    } else if (spelling == QLatin1String("symlink")) {
        target = database.filePath(QStringLiteral("link.csv"));
        QVERIFY(QFile::link(live, target));
    } else if (spelling == QLatin1String("hardlink")) {
        // A hard link is a second name with no target to follow, so even resolved paths differ.
        // Only the identity of the file itself shows that both are the same.
        target = database.filePath(QStringLiteral("hard.csv"));
        std::error_code error;
        // This overload reports failure through the error code instead of throwing, so the check
        // below can fail the test in the normal way.
        std::filesystem::create_hard_link(QFile::encodeName(live).toStdString(),
                                          QFile::encodeName(target).toStdString(), error);
        QVERIFY(!error);
    }
    // Taken before the export so that the bytes can be compared afterwards: opening the target for
    // writing would already have emptied the live database.
    const QByteArray before = readFile(live);

    Gysgl_Form window(nullptr);
    interaction.answerFile(target);
    trigger(&window, "action_Excel");
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr, QStringLiteral("错误"),
                              QStringLiteral("所选文件是正在使用的数据库文件，不能导出到这里。\n"
                                             "请另选一个文件名。"));
    QCOMPARE(readFile(live), before);
    QCOMPARE(TestDatabase::count(QStringLiteral("supplier")), 1);
}

void TestCsv::lineEndsOfOtherPrograms_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR alone") << QByteArray("\r");
}

// As a spreadsheet saves it: a byte-order mark, its own line ends, a quoted
// comma and a quoted line break.
void TestCsv::lineEndsOfOtherPrograms()
{
    QFETCH(QByteArray, lineEnd);
    TestDatabase database;
    ScriptedInteraction interaction;
    // This import succeeds, so the row has to give way to those of the file.
    addRowToKeep(QStringLiteral("supplier"));
    const QString path = database.filePath(QStringLiteral("sheet.csv"));
    writeFile(path, "\xEF\xBB\xBF" + supplierHeader.toUtf8() + lineEnd
                        + "1,甲,张三,,,,,2024-01-01" + lineEnd
                        + "2,\"乙,丙\",\"多" + lineEnd + "行\",,,,,2024-01-02" + lineEnd
                        + "3,丁,,,,,," + lineEnd);
    Gysgl_Form window(nullptr);
    interaction.answerFile(path);
    trigger(&window, "action_ExcelFrom");
    QCOMPARE(interaction.boxTexts(), (QStringList{"导入完成", "数据已导入。"}));
    QCOMPARE(namesOf(QStringLiteral("supplier")), QStringLiteral("甲|乙,丙|丁"));
    // The line break inside the quotes is stored as the file wrote it, be it LF, CR LF or CR; only
    // line ends between records are consumed.
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT contact_person FROM supplier WHERE id = 2")),
             QVariant(QStringLiteral("多") + QString::fromLatin1(lineEnd) + QStringLiteral("行")));
}

void TestCsv::strayQuoteTakesOnlyItsLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("specs");
    QTest::addColumn<QStringList>("boxes");
    QStringList tenLines;
    for (int id = 1; id <= 10; ++id)
        tenLines << goodsLine(id, QStringLiteral("规格"));
    const QString allTen = QStringLiteral("商品1|商品2|商品3|商品4|商品5|商品6|商品7|商品8|商品9|商品10");
    const QStringList done{"导入完成", "数据已导入。"};

    QStringList lines = tenLines;
    // Index 1 is the row with id 2. The model starts with a quote that nothing closes, so the
    // reader has to take that line as plain text and keep the quote as part of the value.
    lines[1] = goodsLine(2, QStringLiteral("\"12寸"));
    QTest::newRow("hand-edited value on line 2")
        << lines << allTen << "规格|\"12寸|规格|规格|规格|规格|规格|规格|规格|规格" << done;
    // Changes the list of the case before, so both stray quotes are present: the second one must
    // not be taken as the end of the first.
    lines[4] = goodsLine(5, QStringLiteral("\"8寸"));
    QTest::newRow("two of them")
        << lines << allTen << "规格|\"12寸|规格|规格|\"8寸|规格|规格|规格|规格|规格" << done;
    lines = tenLines;
    lines[9] = goodsLine(10, QStringLiteral("\"12寸"));
    QTest::newRow("on the last line")
        << lines << allTen << "规格|规格|规格|规格|规格|规格|规格|规格|规格|\"12寸" << done;
    // an inch mark at a line end closes it: the lines between are rows of their own
    lines = tenLines;
    lines[1] = goodsLine(2, QStringLiteral("\"12寸"));
    // The quote ends the last field, where a closing quote may stand. Joined from id 2 to here,
    // the record would have 3 fields instead of 12, and the rows 3 and 4 would disappear inside
    // it.
    lines[4] = QStringLiteral("5,商品5,规格,个,1,695,1.5,2,10,0,0,15寸\"");
    QTest::newRow("closed by a quote lines later")
        << lines << allTen << "规格|\"12寸|规格|规格|规格|规格|规格|规格|规格|规格" << done;
    lines = tenLines;
    lines[2] = QStringLiteral("3,\"12寸电视 说明见附件");
    lines[6] = QStringLiteral("7,\"8寸");
    QTest::newRow("lines that are short as they stand")
        << lines << QStringLiteral("商品1|商品2|商品4|商品5|商品6|商品8|商品9|商品10")
        << "规格|规格|规格|规格|规格|规格|规格|规格"
        << QStringList{"第4、8行的引号没有配对，按原样读取后字段不足，未导入。", "导入完成",
                       "数据已导入。"};
}

void TestCsv::strayQuoteTakesOnlyItsLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, names);
    QFETCH(QString, specs);
    QFETCH(QStringList, boxes);
    TestDatabase database;
    ScriptedInteraction interaction;
    addRowToKeep(QStringLiteral("goods"));
    const QString path = database.filePath(QStringLiteral("goods.csv"));
    // The lines are joined without any quoting, so the stray quotes reach the file as they are.
    writeFile(path, (goodsHeader + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))
                     + QLatin1Char('\n')).toUtf8());
    Spkgl_Form window(nullptr);
    interaction.answerFile(path);
    trigger(&window, "action_ExcelFrom");
    QCOMPARE(interaction.boxTexts(), boxes);
    QCOMPARE(namesOf(QStringLiteral("goods")), names);
    // a line is stored as it stands, quote and all
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(spec, '|') FROM "
                                                 "(SELECT spec FROM goods ORDER BY id)")),
             QVariant(specs));
}

void TestCsv::refusedFileKeepsTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString notUtf8 = QStringLiteral("文件不是UTF-8编码，未导入。\n"
                                           "请将文件另存为UTF-8编码的CSV文件后再导入。");
    const QByteArray customerHeader =
        "id,customer_name,contact_person,phone,address,level,remark,create_time";
    // "甲公司,乙" as a spreadsheet on a Chinese desktop saves it
    QTest::newRow("GBK") << "supplier"
                         << supplierHeader.toUtf8() + "\r\n1,\xbc\xd7\xb9\xab\xcb\xbe,\xd2\xd2,,,,,\r\n"
                         << notUtf8;
    // The length is given because every second byte is zero. The first byte, FF, cannot occur in
    // UTF-8, so the file is refused from its start.
    QTest::newRow("UTF-16") << "customer"
                            << QByteArray("\xff\xfei\0d\0,\0a\0\r\0\n\0", 14) << notUtf8;
    // E5 opens a character of three bytes, but the file ends after two. The fault lies behind a
    // good header, so the encoding must be judged to the last byte.
    QTest::newRow("UTF-8 cut inside a character") << "goods"
                                                  << goodsHeader.toUtf8() + "\n1,\xe5\x95" << notUtf8;
    QTest::newRow("goods file in the supplier list")
        << "supplier" << goodsHeader.toUtf8() + "\n" + goodsLine(1, "规格").toUtf8() + "\n"
        << QStringLiteral("所选文件是商品数据的导出文件，不能导入到供应商数据中。");
    // The data line has enough fields for a goods row, so the number of fields would not stop it;
    // the header has to.
    QTest::newRow("supplier file in the goods list")
        << "goods" << supplierHeader.toUtf8() + "\n1,甲,,,,,,,,,,,\n"
        << QStringLiteral("所选文件是供应商数据的导出文件，不能导入到商品数据中。");
    // Neither the byte-order mark nor the CR LF may hide the header from the comparison.
    QTest::newRow("customer file saved again by a spreadsheet")
        << "supplier" << "\xEF\xBB\xBF" + customerHeader + "\r\n1,甲,,,,,,\r\n"
        << QStringLiteral("所选文件是客户数据的导出文件，不能导入到供应商数据中。");
    // There is not even a line end after the header. A file with the table's own header and no
    // rows would empty the table, so another table's header has to be recognised here too.
    QTest::newRow("header of another table only") << "customer" << supplierHeader.toUtf8()
        << QStringLiteral("所选文件是供应商数据的导出文件，不能导入到客户数据中。");
}

void TestCsv::refusedFileKeepsTable()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    TestDatabase database;
    ScriptedInteraction interaction;
    addRowToKeep(table);
    const QString path = database.filePath(QStringLiteral("other.csv"));
    writeFile(path, bytes);
    auto window = openWindow(table);
    const QString labelBefore = pageLabel(window.get());
    interaction.answerFile(path);
    trigger(window.get(), "action_ExcelFrom");
    // One warning, and no box about completion after it.
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, nullptr, QStringLiteral("错误"), text);
    // The kept row is still there and is the only one, so a refused file must neither remove old
    // rows nor leave any of its own.
    QCOMPARE(namesOf(table), QStringLiteral("留下"));
    QCOMPARE(pageLabel(window.get()), labelBefore);
}

QTEST_MAIN(TestCsv)
#include "tst_csv.moc"
