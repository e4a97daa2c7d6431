/*
 * Runs one set of tests over four query windows that differ only in tables, columns, object names
 * and words, all held in a QueryKind. The data functions hand over a window's name; the test looks
 * up its QueryKind, creates a TestDatabase, inserts rows and then opens the window through a
 * QueryView, which reads and drives it by object names. That order matters, because a window loads
 * its list while it is being created. Scripted answers and dialog drivers must likewise be in
 * place before the action that raises a box or dialog.
 */
#include "purchasing/Cgrkdcx_Form.h"
#include "purchasing/Cgthcx_Form.h"
#include "sales/KhthCx_Form.h"
#include "sales/Xsdcx_Form.h"
#include "patterns/StatusWords.h"
#include "support/DocumentRows.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/StatementTrace.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Chained arg() calls fill the lowest marker left, so the order is page size, page, page count:
// arg(10).arg(2).arg(3) reads "每页 10 条数据    第 2 页 / 共 3 页".
const QString pagedText = QStringLiteral("当前状态：分页显示   每页 %1 条数据    第 %2 页 / 共 %3 页");
const QString allText = QStringLiteral("当前状态：全部显示  共有： %1 条记录");

// What sets one query window apart from the others: its tables, columns,
// object names and words.
struct QueryKind
{
    // A factory rather than a window, so that filling the table of kinds opens nothing and each
    // QueryView gets a fresh window on the database of its own test.
    std::function<std::unique_ptr<QMainWindow>()> create;
    QString title;
    int pageSize;
    QStringList headers;
    // The document's total must come first: moneyShowsTwoDecimals compares that column with the
    // inserted totals and expects 0.00 in the columns after it, which insertDocument never fills.
    QList<int> moneyColumns;
    int statusColumn;
    QString missingPartner;   // shown for a partner row that is gone
    QString statusDialog;     // the class a double click opens
    // Not necessarily the column behind the status filter: in Xsdcx_Form the filter works on
    // order_status, while the dialog sets pay_status, shown in list column 7.
    int dialogColumn;         // the list column that shows the word the dialog sets
    QString dialogField;      // and the table's column that holds it
    QStringList statusWords;
    // the documents
    QString table, numberColumn, partnerColumn, staffColumn, statusColumn_, timeColumn,
        totalColumn;
    QString partnerTable, partnerNameColumn;
    // their lines
    QString lineTable, documentColumn, quantityColumn, priceColumn, subtotalColumn, lineIndex;
    // object names
    const char *documentsView, *linesView, *numberEdit, *partnerCombo, *statusCombo,
        *staffCombo, *firstDay, *lastDay;

    // An empty staffColumn marks a window without operators. Its staffCombo is then null, so the
    // two must be set or left out together: some tests ask this method and others test the pointer
    // before they look up the box.
    bool hasStaff() const { return !staffColumn.isEmpty(); }
};


// Built on the first call and kept until the program ends. QMap iterates in key order, so test
// rows come out sorted by window name whatever the order of the entries below. The entries are
// positional: a new field in QueryKind has to be added at the same place in each of the four.
const QMap<QString, QueryKind> &kinds()
{
    static const QMap<QString, QueryKind> all{
        {QStringLiteral("Cgrkdcx_Form"),
         {[] { return std::make_unique<Cgrkdcx_Form>(nullptr); },
          QStringLiteral("采购入库单查询管理"), 10,
          {"编号", "入库单号", "供应商名称", "操作员姓名", "总金额", "已付款金额", "未付款金额",
           "状态", "开单时间", "备注"},
          {4, 5, 6}, 7, QStringLiteral("未知供应商"), "EditRkd_Zhuangtai", 7, "order_status", StatusWords::purchaseOrder(),
          "purchase_order", "purchase_no", "supplier_id", "staff_id", "order_status",
          "order_time", "total_money", "supplier", "supplier_name",
          "purchase_detail", "purchase_id", "buy_num", "buy_price", "sub_total",
          "idx_purchase_detail_purchase_id",
          "tableView", "ddxq_tableView", "rkdbh_lineEdit", "gysh_comboBox", "djzt_comboBox",
          "czy_comboBox", "kssj_Dt", "jssj_Dt"}},
        {QStringLiteral("Cgthcx_Form"),
         {[] { return std::make_unique<Cgthcx_Form>(nullptr); },
          QStringLiteral("采购入库单查询管理"), 20,
          {"编号", "退货单号", "供应商名称", "操作员姓名", "退货日期", "总金额", "状态", "备注"},
          {5}, 6, QStringLiteral("未知供应商"), "EditCgthd_Zhuangtai", 6, "status", StatusWords::returnProgress(),
          "purchase_return", "return_no", "supplier_id", "staff_id", "status", "return_date",
          "total_amount", "supplier", "supplier_name",
          "purchase_return_item", "purchase_return_id", "return_qty", "price", "subtotal",
          "idx_purchase_return_item_return_id",
          "zb_tableView", "mx_tableView", "return_no_lineEdit", "supplier_id_comboBox",
          "status_comboBox", "staff_id_comboBox", "return_date_dateEdit",
          "end_return_date_dateEdit"}},
        {QStringLiteral("Xsdcx_Form"),
         {[] { return std::make_unique<Xsdcx_Form>(nullptr); },
          QStringLiteral("销售单查询管理"), 20,
          {"编号", "销售单号", "客户名称", "操作员姓名", "总金额", "已付款金额", "未付款金额",
           "付款状态", "状态", "开单时间", "备注"},
          {4, 5, 6}, 8, QStringLiteral("未知客户"), "EditXsd_Zhuangtai", 7, "pay_status", StatusWords::saleOrder(),
          "sale_order", "sale_no", "customer_id", "staff_id", "order_status", "order_time",
          "total_money", "customer", "customer_name",
          "sale_detail", "sale_id", "sale_num", "sale_price", "sub_total",
          "idx_sale_detail_sale_id",
          "tableView", "ddxq_tableView", "rkdbh_lineEdit", "gysh_comboBox", "djzt_comboBox",
          "czy_comboBox", "kssj_Dt", "jssj_Dt"}},
        {QStringLiteral("KhthCx_Form"),
         {[] { return std::make_unique<KhthCx_Form>(nullptr); },
          QStringLiteral("客户退货单查询管理"), 20,
          {"编号", "货单号", "客户名称", "退货日期", "总金额", "状态", "退货原因", "备注"},
          {4}, 5, QString(), "EditKhth_Zhuangtai", 5, "status", StatusWords::returnEntry(),
          "customer_return", "return_no", "customer_id", QString(), "status", "return_date",
          "total_amount", "customer", "customer_name",
          "customer_return_item", "customer_return_id", "return_qty", "price", "subtotal",
          "idx_customer_return_item_return_id",
          "zb_tableView", "ddxq_tableView", "return_no_lineEdit", "customer_id_comboBox",
          "status_comboBox", nullptr, "kssj_Dt", "jssj_Dt"}},
    };
    return all;
}

// Every test fetches its window under the column name "kind". Qt Test wants the columns before the
// first row, so data functions with more columns call this first and then add their own.
void addKindColumn()
{
    QTest::addColumn<QString>("kind");
}

void addRowPerKind()
{
    addKindColumn();
    // The row carries only the name, which doubles as the row's tag; the test fetches the rest
    // from kinds().
    for (const QString &name : kinds().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// What a test chooses about one document. The partner and staff ids need not exist in their
// tables, which missingPartnerAndOperator uses with id 99, and the total is stored as given,
// without regard to the document's lines.
struct Document
{
    QString number;
    qint64 partner;
    qint64 staff;
    QString status;
    QString time;
    double total;
};

// id 0: the table gives the next id
qint64 insertDocument(const QueryKind &kind, const Document &d, qint64 id = 0)
{
    QStringList columns{kind.numberColumn, kind.partnerColumn, kind.statusColumn_, kind.timeColumn,
                        kind.totalColumn};
    // Columns and values are bound by position, so whatever is appended to one list must be
    // appended to the other at the same point.
    QList<QVariant> values{d.number, d.partner, d.status, d.time, d.total};
    if (id != 0) {
        columns << QStringLiteral("id");
        values << id;
    }
    if (kind.hasStaff()) {
        columns << kind.staffColumn;
        values << d.staff;
    }
    QSqlQuery q;
    // One placeholder for each column: "?" comes from the text and ",?" is repeated once less than
    // there are columns. With the id and an operator there are seven columns, hence "?" and six
    // times ",?".
    q.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(?%3)")
                  .arg(kind.table, columns.join(QLatin1Char(',')),
                       QStringLiteral(",?").repeated(columns.size() - 1)));
    for (const QVariant &value : values)
        q.addBindValue(value);
    // A fixture that cannot be stored ends the whole program at once, because checks on a
    // half-filled database would only mislead.
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    // Kept at 64 bits, since some tests insert ids far above the range of int.
    return q.lastInsertId().toLongLong();
}

// The subtotal is worked out here, so 2 pieces at 12.5 store 25. The goods id may belong to no
// goods row; clickShowsTheDocumentsLines passes 42 for just that case.
void insertLine(const QueryKind &kind, qint64 document, int goods, int quantity, double price)
{
    DocumentRows::exec(QStringLiteral("INSERT INTO %1(%2,goods_id,%3,%4,%5) VALUES(?,?,?,?,?)")
                           .arg(kind.lineTable, kind.documentColumn, kind.quantityColumn,
                                kind.priceColumn, kind.subtotalColumn),
                       {document, goods, quantity, price, quantity * price});
}

void insertDocuments(const QueryKind &kind, int count)
{
    // One transaction around all the inserts; otherwise SQLite would commit each row on its own,
    // which is slow for the 300 documents of one test.
    DocumentRows::exec(QStringLiteral("BEGIN"));
    // In a fresh table document i gets id i, the number padded to four digits (7 gives "NO-0007")
    // and the total i. pagesOfDocuments relies on the id being the position when it checks the
    // first row of a page.
    for (int i = 1; i <= count; ++i)
        insertDocument(kind, {QStringLiteral("NO-%1").arg(i, 4, 10, QLatin1Char('0')), 1, 1,
                              kind.statusWords.first(), "2024-01-01T08:00:00.000", double(i)});
    DocumentRows::exec(QStringLiteral("COMMIT"));
}

// partners 1 and 2, operators 1 (the seeded administrator) and 2, goods 1 to 3
void insertMasterData()
{
    DocumentRows::exec(QStringLiteral(
        "INSERT INTO supplier(id,supplier_name) VALUES(1,'甲供应商'),(2,'乙供应商')"));
    DocumentRows::exec(QStringLiteral(
        "INSERT INTO customer(id,customer_name) VALUES(1,'甲客户'),(2,'乙客户')"));
    DocumentRows::exec(QStringLiteral("INSERT INTO staff(id,staff_name,login_name,login_pwd,role) "
                                      "VALUES(2,'张三','zhangsan','x','user')"));
    // The stock figures 50, 60 and 70 are compared again in deleteAsks as "50,60,70", so change
    // both together.
    DocumentRows::exec(QStringLiteral(
        "INSERT INTO goods(id,goods_name,unit,category_id,barcode,stock_num) "
        "VALUES(1,'铅笔','支',1,'G1',50),(2,'橡皮','块',1,'G2',60),(3,'尺子','把',1,'G3',70)"));
}

// One query window seen through its object names.
struct QueryView
{
    // The window is created here and reads its list at once, so documents inserted later do not
    // show until something reloads it. The kind is held by reference and must outlive the view.
    // Declare the view after the TestDatabase, so that the window is destroyed while the database
    // still exists.
    QueryView(const QueryKind &kind)
        : kind(kind)
        , window(kind.create())
    {
    }
    template <typename T>
    T *part(const char *name) const
    {
        // Searches all descendants for both the type and the object name. A wrong name stops the
        // program with that name in the message, instead of a null pointer failing somewhere in
        // the caller.
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    QAction *action(const char *name) const { return part<QAction>(name); }
    // Takes a QString because pagesOfDocuments gets its action names from data rows.
    void trigger(const QString &name) const { action(name.toLatin1().constData())->trigger(); }
    QSpinBox *spin() const { return part<QSpinBox>("page_SpinBox"); }
    QString label() const { return part<QLabel>("page_label")->text(); }
    QTableView *documents() const { return part<QTableView>(kind.documentsView); }
    QTableView *lines() const { return part<QTableView>(kind.linesView); }
    // Counts the rows the model has fetched so far, which for a long list can be fewer than the
    // documents there are. Use the label to check the full count, as showAllCountsEveryDocument
    // does.
    int rows() const { return documents()->model()->rowCount(); }
    // Gives the display text, so money comes with its two decimals; a test that needs the stored
    // number asks the model for Qt::EditRole instead. Without a view it reads the document list.
    // The lines view has no model until a document was clicked or a deletion was asked for, so it
    // cannot be read before that.
    QStringList column(int column, QTableView *view = nullptr) const
    {
        QAbstractItemModel *model = (view ? view : documents())->model();
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, column).data().toString();
        return values;
    }
    QStringList numbers() const { return column(1); }
    QStringList headers(QTableView *view) const
    {
        QAbstractItemModel *model = view->model();
        QStringList headers;
        for (int column = 0; column < model->columnCount(); ++column)
            headers << model->headerData(column, Qt::Horizontal).toString();
        return headers;
    }
    // home, up, down, end
    QList<bool> pagerEnabled() const
    {
        return {action("home_action")->isEnabled(), action("up_action")->isEnabled(),
                action("down_action")->isEnabled(), action("end_action")->isEnabled()};
    }
    void choose(const char *combo, const QString &text) const
    {
        auto *box = part<QComboBox>(combo);
        const int index = box->findText(text);
        // QVERIFY2 returns from this helper only. The failure is recorded, but the calling test
        // runs on with the box unchanged, so later failures in the same test may be mere
        // consequences.
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }
    QStringList items(const char *combo) const
    {
        auto *box = part<QComboBox>(combo);
        QStringList items;
        // Joins each text with its item data, so one comparison covers both: the entry for no
        // choice reads "请选择---=-1".
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
        return items;
    }
    // The first day gets 23:59 and the last day 0:00, the worst times for a search that used them.
    // For 2024-03-01 to 2024-03-01 the literal range would end before it starts, yet the "one day"
    // row expects the document stored at midnight of that day.
    void setDays(const QDate &first, const QDate &last) const
    {
        // the times of day in the edits do not count
        part<QDateTimeEdit>(kind.firstDay)->setDateTime(QDateTime(first, QTime(23, 59)));
        part<QDateTimeEdit>(kind.lastDay)->setDateTime(QDateTime(last, QTime(0, 0)));
    }
    void search(const QString &number) const
    {
        // The text goes in exactly as given, blanks included; a data row checks that " AAA" finds
        // nothing.
        part<QLineEdit>(kind.numberEdit)->setText(number);
        part<QPushButton>("find_Btn")->click();
    }
    void click(int row) const
    {
        const QModelIndex index = documents()->model()->index(row, 2);
        // Making the cell current may scroll the list, so its rectangle is taken only afterwards.
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the view.
        documents()->setCurrentIndex(index);
        const QRect cell = documents()->visualRect(index);
        QTest::mouseClick(documents()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Tests write "const QueryKind &k = kinds()[kind]". On a const QMap operator[] returns a copy,
    // and the reference k keeps that copy alive to the end of the test; this member refers to it.
    // An unknown name would give an empty QueryKind, whose create cannot be called.
    const QueryKind &kind;
    std::unique_ptr<QMainWindow> window;
};
}

// Qt Test runs each function once for every row that its _data partner adds. The class has no
// members: each row starts with its own database and window, so the tests do not depend on one
// another or on their order.
class TestQueryWindows final : public QObject
{
    Q_OBJECT

private slots:
    void opensWithEveryDocument_data();
    void opensWithEveryDocument();
    void missingPartnerAndOperator_data();
    void missingPartnerAndOperator();
    void moneyShowsTwoDecimals_data();
    void moneyShowsTwoDecimals();
    void pagesOfDocuments_data();
    void pagesOfDocuments();
    void emptyTable_data();
    void emptyTable();
    void endOnOnePage_data();
    void endOnOnePage();
    void showAllCountsEveryDocument_data();
    void showAllCountsEveryDocument();
    void filterBoxes_data();
    void filterBoxes();
    void searchJoinsFiltersByOr_data();
    void searchJoinsFiltersByOr();
    void clickShowsTheDocumentsLines_data();
    void clickShowsTheDocumentsLines();
    void deleteAsks_data();
    void deleteAsks();
    void failedDeleteKeepsDocumentAndLines_data();
    void failedDeleteKeepsDocumentAndLines();
    void failedStatementsLeaveViewsEmpty_data();
    void failedStatementsLeaveViewsEmpty();
    void doubleClickOpensTheStatusDialog_data();
    void doubleClickOpensTheStatusDialog();
    void wideIdClickAndStatusDialog_data();
    void wideIdClickAndStatusDialog();
    void wideIdDelete_data();
    void wideIdDelete();
    void wideIdFilters_data();
    void wideIdFilters();
    void filterBoxesTakeTheirWidthFromTheLayout_data();
    void filterBoxesTakeTheirWidthFromTheLayout();
};

void TestQueryWindows::opensWithEveryDocument_data()
{
    addRowPerKind();
}

void TestQueryWindows::opensWithEveryDocument()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    insertDocuments(k, 3);
    QueryView view(k);

    QCOMPARE(view.window->windowTitle(), k.title);
    QCOMPARE(view.headers(view.documents()), k.headers);
    QCOMPARE(view.documents()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(view.numbers(), (QStringList{"NO-0001", "NO-0002", "NO-0003"}));
    QCOMPARE(view.label(), allText.arg(3));
    // the pager is untouched until the page first changes
    QCOMPARE(view.spin()->minimum(), 0);
    // 0 to 99 is the default range of QSpinBox. Real pages count from 1, so the value 0 means that
    // no page has been loaded yet.
    QCOMPARE(view.spin()->maximum(), 99);
    QCOMPARE(view.spin()->value(), 0);
    QCOMPARE(view.pagerEnabled(), (QList<bool>{true, true, true, true}));
    // The whole list is on show although the action is unchecked. The first trigger of
    // showAll_action therefore checks it and shows the whole list again; only the second one goes
    // over to pages.
    QVERIFY(!view.action("showAll_action")->isChecked());
    QCOMPARE(view.action("showAll_action")->text(), QStringLiteral("显示所有"));
    QCOMPARE(view.action("del_action")->text(), QStringLiteral("删除订单"));
    // The lines view gets a model only once a document is chosen, so a null model is the expected
    // start.
    QCOMPARE(view.lines()->model(), nullptr);
    QVERIFY(view.window->findChild<QStatusBar *>());
}

void TestQueryWindows::missingPartnerAndOperator_data()
{
    addRowPerKind();
}

// the partner and the operator are joined optionally: a document whose
// partner or operator is gone is still listed, counted and found
void TestQueryWindows::missingPartnerAndOperator()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    insertDocument(k, {"A-1", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    // Partner 99 does not exist, and neither does operator 99 in the next document. The customer
    // returns have no operator column, so for them only the partner makes a difference.
    insertDocument(k, {"A-2", 99, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    insertDocument(k, {"A-3", 2, 99, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    QueryView view(k);

    const QStringList partners{k.partnerTable == "supplier" ? "甲供应商" : "甲客户", k.missingPartner,
                               k.partnerTable == "supplier" ? "乙供应商" : "乙客户"};
    const QStringList staff{"系统管理员", "系统管理员", "未知员工"};
    // The same three documents must come out of three statements: the whole list, the page and the
    // search. QVERIFY2 leaves only the lambda, so the later checks still run after a failure, and
    // the label passed in tells which list it was.
    const auto check = [&](const char *where) {
        QVERIFY2(view.numbers() == (QStringList{"A-1", "A-2", "A-3"}), where);
        QVERIFY2(view.column(2) == partners, where);
        if (k.hasStaff())
            QVERIFY2(view.column(3) == staff, where);
    };
    check("whole list");
    view.trigger("down_action");
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(1).arg(1));
    check("page");
    // An empty number matches every document, so the search must return all three, whatever the
    // other filters hold.
    view.search(QString());
    check("search");
}

void TestQueryWindows::moneyShowsTwoDecimals_data()
{
    addRowPerKind();
}

void TestQueryWindows::moneyShowsTwoDecimals()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    // Each total stands for one rounding case: 1234.5 needs a zero added, 0.1 + 0.2 is slightly
    // more than 0.3, -0.004 must appear as 0.00 without a minus sign, 12345678.905 goes up to .91
    // without an exponent, and 3 gets its decimals.
    const QList<double> totals{1234.5, 0.1 + 0.2, -0.004, 12345678.905, 3};
    for (double total : totals)
        insertDocument(k, {QString::number(total), 1, 1, k.statusWords[0],
                           "2024-01-01T08:00:00.000", total});
    QueryView view(k);

    const int totalColumn = k.moneyColumns.first();
    QCOMPARE(view.column(totalColumn),
             (QStringList{"1234.50", "0.30", "0.00", "12345678.91", "3.00"}));
    // The return windows have a single money column, so for them mid(1) is empty and the loop does
    // nothing.
    for (int column : k.moneyColumns.mid(1))
        QCOMPARE(view.column(column).join(QLatin1Char(' ')), QStringLiteral("0.00 0.00 0.00 0.00 0.00"));
    // only the display: the model and the file keep the stored value
    QCOMPARE(view.documents()->model()->index(1, totalColumn).data(Qt::EditRole).toDouble(),
             0.1 + 0.2);
    // Model row 1 and id 2 are the same document, because rows count from 0 and ids from 1.
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id=2")
                                      .arg(k.totalColumn, k.table))
                 .toDouble(),
             0.1 + 0.2);
    // the id is no money
    QCOMPARE(view.column(0).first(), QStringLiteral("1"));
}

void TestQueryWindows::pagesOfDocuments_data()
{
    addKindColumn();
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("firstDocument");
    QTest::addColumn<QList<bool>>("enabled");

    // The order is that of pagerEnabled(): home, up, down, end. On the first page there is nothing
    // to go back to, on the last nothing to go on to, and a page in between allows all four.
    const QList<bool> all{true, true, true, true};
    const QList<bool> first{false, false, true, true};
    const QList<bool> last{true, true, false, false};
    for (const QString &name : kinds().keys()) {
        // The first document of page p has the id (p - 1) * size + 1. With 10 a page the pages
        // start at 1, 11 and 21, with 20 a page at 1, 21 and 41.
        const int size = kinds()[name].pageSize;
        const auto row = [&](const char *what) {
            // QTestData cannot be copied, so the lambda returns a pointer to the row, which Qt
            // Test owns, and the caller streams the values into it.
            return &QTest::newRow(qPrintable(name + QLatin1String(": ") + QLatin1String(what)));
        };
        // right after opening, 上一页 and 首页 leave the spin box on 0
        *row("up and home at start") << name << QStringList{"up_action", "home_action"} << 0 << 1
                                     << all;
        *row("down at start") << name << QStringList{"down_action"} << 1 << 1 << first;
        *row("down twice") << name << QStringList{"down_action", "down_action"} << 2 << size + 1
                           << all;
        *row("end") << name << QStringList{"end_action"} << 3 << 2 * size + 1 << last;
        *row("end, down stays") << name << QStringList{"end_action", "down_action"} << 3
                                << 2 * size + 1 << last;
        *row("end, up") << name << QStringList{"end_action", "up_action"} << 2 << size + 1 << all;
        *row("end, home") << name << QStringList{"end_action", "home_action"} << 1 << 1 << first;
    }
}

// 2 pages and 5 documents over
void TestQueryWindows::pagesOfDocuments()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, actions);
    QFETCH(int, page);
    QFETCH(int, firstDocument);
    QFETCH(QList<bool>, enabled);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    // 25 documents for 10 a page and 45 for 20: two full pages and a third with 5, so a page count
    // that dropped the remainder would give 2 instead of 3.
    insertDocuments(k, 2 * k.pageSize + 5);
    QueryView view(k);

    for (const QString &name : actions)
        view.trigger(name);
    QCOMPARE(view.spin()->value(), page);
    QCOMPARE(view.pagerEnabled(), enabled);
    QCOMPARE(view.column(0).first(), QString::number(firstDocument));
    // Page 0 means that the actions loaded no page. The whole list is still there with its own
    // label, and the checks on the page range below do not apply.
    if (page == 0) {
        QCOMPARE(view.label(), allText.arg(2 * k.pageSize + 5));
        return;
    }
    QCOMPARE(view.spin()->maximum(), 3);
    QCOMPARE(view.rows(), page == 3 ? 5 : k.pageSize);
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(page).arg(3));
}

void TestQueryWindows::emptyTable_data()
{
    addRowPerKind();
}

void TestQueryWindows::emptyTable()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    // Not even partners have been inserted here, so the window must open with nothing to list and
    // still have its headers.
    QueryView view(k);
    QCOMPARE(view.rows(), 0);
    QCOMPARE(view.headers(view.documents()), k.headers);
    QCOMPARE(view.label(), allText.arg(0));

    view.trigger("down_action");
    // No documents still make one page, not none: the range becomes 1 to 1 and the label reads
    // page 1 of 1. Page 1 is then the first and the last at once, which disables all four actions.
    QCOMPARE(view.spin()->minimum(), 1);
    QCOMPARE(view.spin()->maximum(), 1);
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(1).arg(1));
    QCOMPARE(view.pagerEnabled(), (QList<bool>{false, false, false, false}));
}

void TestQueryWindows::endOnOnePage_data()
{
    addRowPerKind();
}

// 尾页 moves the spin box past the one page, and the range pulls it back
void TestQueryWindows::endOnOnePage()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    insertDocuments(k, 3);
    QueryView view(k);

    // With 3 documents there is one page for either page size, so going to the end has to come
    // back to page 1 with its rows loaded.
    view.trigger("end_action");
    QCOMPARE(view.spin()->value(), 1);
    QCOMPARE(view.rows(), 3);
    QCOMPARE(view.pagerEnabled(), (QList<bool>{false, false, false, false}));
}

void TestQueryWindows::showAllCountsEveryDocument_data()
{
    addRowPerKind();
}

// the list model fetches lazily; the label still counts every document
void TestQueryWindows::showAllCountsEveryDocument()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    insertDocuments(k, 300);
    QueryView view(k);
    QCOMPARE(view.label(), allText.arg(300));

    QAction *showAll = view.action("showAll_action");
    // The action is checkable and each trigger turns it over: the first shows everything, the
    // second goes to page 1. Its text follows what is on show, so it changes to "分页显示" only after
    // the second trigger.
    showAll->trigger();
    QVERIFY(showAll->isChecked());
    QCOMPARE(showAll->text(), QStringLiteral("显示所有"));
    QCOMPARE(showAll->toolTip(), QStringLiteral("显示所有记录"));
    QCOMPARE(view.label(), allText.arg(300));
    showAll->trigger();
    QCOMPARE(showAll->text(), QStringLiteral("分页显示"));
    // 300 divides evenly by both page sizes, which gives 30 pages of 10 or 15 pages of 20 with no
    // page left over.
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(1).arg(300 / k.pageSize));
    QCOMPARE(view.rows(), k.pageSize);
}

void TestQueryWindows::filterBoxes_data()
{
    addRowPerKind();
}

void TestQueryWindows::filterBoxes()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    QueryView view(k);

    QStringList words{QStringLiteral("请选择---=-1")};
    // The item data of a status word is its place counted from 1, while the entry for no choice
    // holds -1. For partners and operators the data is the row's id.
    for (int i = 0; i < k.statusWords.size(); ++i)
        words << k.statusWords[i] + QLatin1Char('=') + QString::number(i + 1);
    QCOMPARE(view.items(k.statusCombo), words);
    const QString prefix = k.partnerTable == "supplier" ? "供应商" : "客户";
    QCOMPARE(view.items(k.partnerCombo),
             (QStringList{"请选择---=-1", "甲" + prefix + "=1", "乙" + prefix + "=2"}));
    // Without an operator filter, the partner and status boxes must be the only combo boxes in the
    // window.
    if (k.hasStaff())
        QCOMPARE(view.items(k.staffCombo), (QStringList{"请选择---=-1", "系统管理员=1", "张三=2"}));
    else
        QCOMPARE(view.window->findChildren<QComboBox *>().size(), 2);

    // the search starts from today
    QCOMPARE(view.part<QDateTimeEdit>(k.firstDay)->date(), QDate::currentDate());
    // the purchase return's end day waits for the operator
    const QDate lastDay = kind == "Cgthcx_Form" ? QDate(2000, 1, 1) : QDate::currentDate();
    QCOMPARE(view.part<QDateTimeEdit>(k.lastDay)->date(), lastDay);
    QCOMPARE(view.part<QLineEdit>(k.numberEdit)->placeholderText(),
             QStringLiteral("请输入单号,支持模糊查询，不输入即查询全部"));
}

void TestQueryWindows::searchJoinsFiltersByOr_data()
{
    addKindColumn();
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("partner");   // -1: "请选择---"
    QTest::addColumn<int>("status");    // index into the window's words, -1: "请选择---"
    QTest::addColumn<int>("staff");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QDate>("lastDay");
    QTest::addColumn<QStringList>("found");

    // the documents: see searchJoinsFiltersByOr
    const QString none = QStringLiteral("no such number");
    // Used as the first day, with the earlier date as the last one. The range holds no day, so the
    // date filter, which cannot be switched off, adds nothing.
    const QDate never(2030, 1, 2);
    const QDate before(2030, 1, 1);
    const QStringList all{"RK-AAA-1", "RK-BBB-2", "rk-ccc-3", "RK-D_D%4"};
    // In "any one filter" the number "aaa" finds RK-AAA-1, partner 2 finds RK-BBB-2 and rk-ccc-3,
    // and the days 5 to 9 March find RK-D_D%4: all four together. Joined by AND the same choices
    // would find none. The number rows follow SQL LIKE, where "_" and "%" match other characters
    // and ASCII case does not count.
    for (const QString &name : kinds().keys()) {
        const auto row = [&](const char *what) {
            return &QTest::newRow(qPrintable(name + QLatin1String(": ") + QLatin1String(what)));
        };
        *row("nothing chosen") << name << none << -1 << -1 << -1 << never << before << QStringList();
        *row("empty number lists all") << name << "" << -1 << -1 << -1 << never << before << all;
        *row("number part") << name << "BBB" << -1 << -1 << -1 << never << before
                            << QStringList{"RK-BBB-2"};
        *row("number ignores ascii case") << name << "CcC" << -1 << -1 << -1 << never << before
                                          << QStringList{"rk-ccc-3"};
        *row("underscore is a wildcard") << name << "D_D" << -1 << -1 << -1 << never << before
                                         << QStringList{"RK-D_D%4"};
        *row("percent is a wildcard") << name << "A%1" << -1 << -1 << -1 << never << before
                                      << QStringList{"RK-AAA-1"};
        *row("number not trimmed") << name << " AAA" << -1 << -1 << -1 << never << before
                                   << QStringList();
        *row("quote is a plain character") << name << "'" << -1 << -1 << -1 << never << before
                                           << QStringList();
        *row("partner") << name << none << 2 << -1 << -1 << never << before
                        << QStringList{"RK-BBB-2", "rk-ccc-3"};
        *row("status") << name << none << -1 << 1 << -1 << never << before
                       << QStringList{"RK-BBB-2"};
        *row("first status") << name << none << -1 << 0 << -1 << never << before
                             << QStringList{"RK-AAA-1", "RK-D_D%4"};
        // Operator 2 is on the second and the fourth document. A window without operators has no
        // such box, so it gets no such row.
        if (kinds()[name].hasStaff())
            *row("operator") << name << none << -1 << -1 << 2 << never << before
                             << QStringList{"RK-BBB-2", "RK-D_D%4"};
        *row("days whole") << name << none << -1 << -1 << -1 << QDate(2024, 3, 2)
                           << QDate(2024, 3, 3) << QStringList{"RK-BBB-2", "rk-ccc-3"};
        *row("one day") << name << none << -1 << -1 << -1 << QDate(2024, 3, 1) << QDate(2024, 3, 1)
                        << QStringList{"RK-AAA-1"};
        *row("start after end") << name << none << -1 << -1 << -1 << QDate(2024, 3, 3)
                                << QDate(2024, 3, 1) << QStringList();
        *row("any one filter") << name << "aaa" << 2 << -1 << -1 << QDate(2024, 3, 5)
                               << QDate(2024, 3, 9) << all;
    }
}

void TestQueryWindows::searchJoinsFiltersByOr()
{
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(int, partner);
    QFETCH(int, status);
    QFETCH(int, staff);
    QFETCH(QDate, firstDay);
    QFETCH(QDate, lastDay);
    QFETCH(QStringList, found);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    // the third document's status word is none the filter offers (no choice
    // finds it); its time has a blank before the time of day, as
    // CURRENT_TIMESTAMP writes it
    const QString otherWord = QStringLiteral("其他状态");
    // RK-AAA-1 lies on the first instant of 1 March and rk-ccc-3 in the last second of 3 March.
    // The rows "one day" and "days whole" fail if a range starts after midnight or stops before
    // the end of its last day.
    insertDocument(k, {"RK-AAA-1", 1, 1, k.statusWords[0], "2024-03-01T00:00:00.000", 1});
    insertDocument(k, {"RK-BBB-2", 2, 2, k.statusWords[1], "2024-03-02T23:59:59.999", 2});
    insertDocument(k, {"rk-ccc-3", 2, 1, otherWord, "2024-03-03 23:59:59", 3});
    insertDocument(k, {"RK-D_D%4", 1, 2, k.statusWords[0], "2024-03-05T12:00:00.000", 4});
    QueryView view(k);
    // Both steps prepare the check that a search leaves things alone: the pager goes to page 1,
    // and the click gives the lines view its model. Without the click, linesBefore would be null
    // and could not be asked for its columns.
    view.trigger("down_action");
    view.click(0);
    const QString labelBefore = view.label();
    QAbstractItemModel *linesBefore = view.lines()->model();
    const int linesColumns = linesBefore->columnCount();

    const QString partnerName = k.partnerTable == "supplier" ? "乙供应商" : "乙客户";
    // The data rows use only 2 or -1 for the partner and the operator. Any other id added there
    // would count as no choice here until these two lines handle it.
    view.choose(k.partnerCombo, partner == 2 ? partnerName : QStringLiteral("请选择---"));
    view.choose(k.statusCombo, status >= 0 ? k.statusWords[status] : QStringLiteral("请选择---"));
    if (k.hasStaff())
        view.choose(k.staffCombo, staff == 2 ? QStringLiteral("张三") : QStringLiteral("请选择---"));
    view.setDays(firstDay, lastDay);
    view.search(number);

    QCOMPARE(view.numbers(), found);
    // a search leaves the pager and the lines as they were
    QCOMPARE(view.label(), labelBefore);
    QCOMPARE(view.spin()->value(), 1);
    QVERIFY(!view.action("showAll_action")->isChecked());
    // Compares the model's address: the search must neither replace nor drop the model of the
    // lines.
    QCOMPARE(view.lines()->model(), linesBefore);
    QCOMPARE(linesBefore->columnCount(), linesColumns);
}

void TestQueryWindows::clickShowsTheDocumentsLines_data()
{
    addRowPerKind();
}

void TestQueryWindows::clickShowsTheDocumentsLines()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    const int first = insertDocument(k, {"L-1", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    const int second = insertDocument(k, {"L-2", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    // Expected on screen: 2 at 12.5 gives 12.50 and 25.00, and 1 at 0.1 + 0.2 gives 0.30 twice.
    // The second document has 7 at 3, which gives 21.00.
    insertLine(k, first, 1, 2, 12.5);
    insertLine(k, first, 3, 1, 0.1 + 0.2);
    // a line whose goods row is gone is not shown
    insertLine(k, first, 42, 5, 1);
    insertLine(k, second, 2, 7, 3);
    // the lines show the goods' current name
    DocumentRows::exec(QStringLiteral("UPDATE goods SET goods_name='新尺子' WHERE id=3"));
    QueryView view(k);
    view.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.window.get()));

    // Tracing starts once the window is open and loaded, so that the list's own statements stay
    // out and take() holds just what the click ran.
    StatementTrace trace;
    view.click(0);
    const QStringList clicked = trace.take();
    QTableView *lines = view.lines();
    QVERIFY(lines->model());
    QCOMPARE(view.headers(lines), (QStringList{"商品名称", "数量", "单价", "小计"}));
    QCOMPARE(lines->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(view.column(0, lines), (QStringList{"铅笔", "新尺子"}));
    QCOMPARE(view.column(1, lines), (QStringList{"2", "1"}));
    QCOMPARE(view.column(2, lines), (QStringList{"12.50", "0.30"}));
    QCOMPARE(view.column(3, lines), (QStringList{"25.00", "0.30"}));
    QCOMPARE(lines->model()->index(1, 2).data(Qt::EditRole).toDouble(), 0.1 + 0.2);

    // the lines are found through the index on their document id
    QCOMPARE(clicked.size(), 1);
    QSqlQuery plan;
    // SQLite answers with its plan instead of running the statement. The fourth column, index 3,
    // holds the readable step: SEARCH with the index used, or SCAN for a table read from end to
    // end. No step may be a SCAN, which covers the goods table as well.
    QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + clicked.first()));
    QString steps;
    while (plan.next())
        steps += plan.value(3).toString() + QLatin1Char('\n');
    QVERIFY2(steps.contains(k.lineIndex), qPrintable(steps));
    QVERIFY2(!steps.contains(QLatin1String("SCAN")), qPrintable(steps));

    // The second click has to replace the lines, not add to them.
    view.click(1);
    QCOMPARE(view.column(0, lines), (QStringList{"橡皮"}));
    QCOMPARE(view.column(3, lines), (QStringList{"21.00"}));
}

void TestQueryWindows::deleteAsks_data()
{
    addKindColumn();
    QTest::addColumn<bool>("current");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // Three cases for each window. In "no current row" the question is still asked and answered
    // with Yes, yet nothing may be deleted.
    for (const QString &name : kinds().keys()) {
        QTest::newRow(qPrintable(name + ": Yes")) << name << true << int(QMessageBox::Yes) << true;
        QTest::newRow(qPrintable(name + ": No")) << name << true << int(QMessageBox::No) << false;
        QTest::newRow(qPrintable(name + ": no current row"))
            << name << false << int(QMessageBox::Yes) << false;
    }
}

// After the question, whatever the answer, the list shows the current page
// and the lines view is emptied. Stock stays as it is.
void TestQueryWindows::deleteAsks()
{
    QFETCH(QString, kind);
    QFETCH(bool, current);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    ScriptedInteraction interaction;
    insertMasterData();
    const int kept = insertDocument(k, {"D-1", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    const int doomed = insertDocument(k, {"D-2", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    insertLine(k, kept, 1, 1, 1);
    insertLine(k, doomed, 1, 3, 1);
    insertLine(k, doomed, 2, 4, 1);
    QueryView view(k);
    view.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.window.get()));
    view.click(1);
    QCOMPARE(view.lines()->model()->rowCount(), 2);
    // Clears the current row only after the click, so the second document's lines are still on
    // show while no document is chosen.
    if (!current)
        view.documents()->setCurrentIndex(QModelIndex());

    // Has to be set before the action is triggered, because the question is asked inside
    // trigger().
    interaction.answer(QMessageBox::StandardButton(answer));
    view.trigger("del_action");

    interaction.expectOnlyBox(Interaction::BoxKind::Question, view.window.get(),
                              QStringLiteral("提示！"), QStringLiteral("确认删除此单据吗？"));
    // The two-argument arg() fills the table and the column and leaves %3, which the checks below
    // fill with one document's id or the other's.
    const QString lineOf = QStringLiteral("%1 WHERE %2=%3").arg(k.lineTable, k.documentColumn);
    QCOMPARE(TestDatabase::count(QStringLiteral("%1 WHERE id=%2").arg(k.table).arg(doomed)),
             deleted ? 0 : 1);
    QCOMPARE(TestDatabase::count(lineOf.arg(doomed)), deleted ? 0 : 2);
    QCOMPARE(TestDatabase::count(lineOf.arg(kept)), 1);
    // The deleted lines held 3 and 4 pieces; neither quantity may find its way back into the
    // stock.
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT group_concat(stock_num) FROM goods")).toString(),
             QStringLiteral("50,60,70"));

    // The list was whole before, and even after a No it has changed to page 1 of 1.
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(1).arg(1));
    QCOMPARE(view.numbers(), deleted ? QStringList{"D-1"} : (QStringList{"D-1", "D-2"}));
    // The model must remain, with its headers and without rows; a view without a model would fail
    // on the next line.
    QCOMPARE(view.lines()->model()->rowCount(), 0);
    QCOMPARE(view.headers(view.lines()), (QStringList{"商品名称", "数量", "单价", "小计"}));
    QVERIFY(!view.action("showAll_action")->isChecked());
}

void TestQueryWindows::failedDeleteKeepsDocumentAndLines_data()
{
    addKindColumn();
    QTest::addColumn<bool>("linesFail");
    for (const QString &name : kinds().keys()) {
        QTest::newRow(qPrintable(name + ": lines")) << name << true;
        QTest::newRow(qPrintable(name + ": document")) << name << false;
    }
}

void TestQueryWindows::failedDeleteKeepsDocumentAndLines()
{
    QFETCH(QString, kind);
    QFETCH(bool, linesFail);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    ScriptedInteraction interaction;
    insertMasterData();
    const int id = insertDocument(k, {"F-1", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    insertLine(k, id, 1, 3, 1);
    insertLine(k, id, 2, 4, 1);
    // RAISE(ABORT) undoes only the refused statement and leaves the surrounding transaction open,
    // so the window itself has to roll back. Whichever of the two deletes is refused, the other
    // one must not remain done.
    DocumentRows::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(linesFail ? k.lineTable : k.table));
    QueryView view(k);
    // Makes the row current without a click; the deletion goes by the current row and needs no
    // lines on show.
    view.documents()->setCurrentIndex(view.documents()->model()->index(0, 1));

    interaction.answer(QMessageBox::Yes);
    view.trigger("del_action");

    QCOMPARE(TestDatabase::count(k.table), 1);
    QCOMPARE(TestDatabase::count(k.lineTable), 2);
    // One answer is enough for three boxes: the question, then a warning with the text of the
    // failed statement, then the window's own message that nothing was deleted.
    QCOMPARE(interaction.boxTitles(), (QStringList{"提示！", "警告！", "警告！"}));
    QVERIFY2(interaction.boxes[1].text.startsWith(QStringLiteral("执行失败：：")),
             qPrintable(interaction.boxes[1].text));
    QVERIFY(interaction.boxes[1].text.contains(QStringLiteral("refused")));
    QCOMPARE(int(interaction.boxes[2].kind), int(Interaction::BoxKind::Warning));
    QCOMPARE(interaction.boxes[2].parent, view.window.get());
    QCOMPARE(interaction.boxes[2].text, QStringLiteral("单据删除失败，单据及其明细均未删除！"));
    // rolled back: no transaction is left open
    QSqlQuery begin;
    // SQLite refuses BEGIN inside a transaction, so its success proves that none was left open.
    // The ROLLBACK after it ends the one started here.
    QVERIFY2(begin.exec(QStringLiteral("BEGIN")), qPrintable(begin.lastError().text()));
    QVERIFY(begin.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(1).arg(1));
    QCOMPARE(view.numbers(), QStringList{"F-1"});
}

void TestQueryWindows::failedStatementsLeaveViewsEmpty_data()
{
    addRowPerKind();
}

// a list, page, search or lines statement that cannot run empties its view
// and says nothing
void TestQueryWindows::failedStatementsLeaveViewsEmpty()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    ScriptedInteraction interaction;
    insertMasterData();
    const int id = insertDocument(k, {"E-1", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 1});
    insertLine(k, id, 1, 2, 3);
    QueryView view(k);
    view.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.window.get()));

    // The goods table goes first, since only the lines need it: the document list still works and
    // can be clicked. Renaming the partner table afterwards breaks the search, the page and the
    // whole list, which all join it.
    DocumentRows::exec(QStringLiteral("ALTER TABLE goods RENAME TO goods_aside"));
    view.click(0);
    QCOMPARE(view.lines()->model()->rowCount(), 0);

    DocumentRows::exec(
        QStringLiteral("ALTER TABLE %1 RENAME TO partners_aside").arg(k.partnerTable));
    view.search(QString());
    QCOMPARE(view.rows(), 0);
    view.trigger("down_action");
    QCOMPARE(view.rows(), 0);
    // the count needs no partner
    QCOMPARE(view.label(), pagedText.arg(k.pageSize).arg(1).arg(1));
    view.trigger("showAll_action");
    QCOMPARE(view.rows(), 0);
    // Any box shown along the way would have been recorded, so an empty list proves that the
    // failures stayed silent.
    QVERIFY2(interaction.boxes.isEmpty(), qPrintable(interaction.boxTexts().join(QLatin1Char('|'))));
}

void TestQueryWindows::doubleClickOpensTheStatusDialog_data()
{
    addRowPerKind();
}

// the dialog gets the document's id; afterwards the whole list is shown,
// whatever it showed before, with the word the dialog stored
void TestQueryWindows::doubleClickOpensTheStatusDialog()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    ScriptedInteraction interaction;
    insertMasterData();
    insertDocument(k, {"S-1", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 10});
    insertDocument(k, {"S-2", 1, 1, k.statusWords[0], "2024-01-01T08:00:00.000", 20});
    QueryView view(k);
    view.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.window.get()));
    // Leaves the window in page mode with a search result of one row, the state that the dialog's
    // end must replace by the whole list.
    view.trigger("down_action");
    view.search(QStringLiteral("S-2"));
    QCOMPARE(view.numbers(), QStringList{"S-2"});

    QString seenClass;
    QWidget *seenParent = nullptr;
    bool seenModal = false;
    QStringList seenTexts;
    QString chosen;
    ModalDriver<QDialog> driver([&](QDialog *dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        seenParent = dialog->parentWidget();
        seenModal = dialog->isModal();
        // The number may stand in any of the dialog's line edits, so all the texts are collected.
        for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            seenTexts << edit->text();
        auto *status = dialog->findChild<QComboBox *>(QStringLiteral("zt_comboBox"));
        // Takes the last word, because the documents were stored with the first one, and reads it
        // before the click, which may close the dialog.
        status->setCurrentIndex(status->count() - 1);
        chosen = status->currentText();
        dialog->findChild<QPushButton *>(QStringLiteral("ok_Btn"))->click();
        // If the button did not close the dialog, it is rejected here. Otherwise it would stay
        // open and the test would hang instead of failing.
        if (dialog->isVisible())
            dialog->reject();
    });
    const QRect cell = view.documents()->visualRect(view.documents()->model()->index(0, 1));
    // An item view accepts a double click only on the item that was pressed last and treats any
    // other as a plain press. The single click on the same cell therefore has to come first.
    QTest::mouseClick(view.documents()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view.documents()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    QVERIFY(driver.wasHandled());
    QCOMPARE(seenClass, k.statusDialog);
    QCOMPARE(seenParent, view.window.get());
    QVERIFY(seenModal);
    QVERIFY2(seenTexts.contains(QStringLiteral("S-2")), qPrintable(seenTexts.join(QLatin1Char('|'))));
    QCOMPARE(view.label(), allText.arg(2));
    QCOMPARE(view.numbers(), (QStringList{"S-1", "S-2"}));
    // S-2 was inserted second and so has id 2, although it was in row 0 of the search result.
    QCOMPARE(TestDatabase::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id=2")
                                      .arg(k.dialogField, k.table))
                 .toString(),
             chosen);
    QCOMPARE(view.column(k.dialogColumn).at(1), chosen);
    QVERIFY(!view.action("showAll_action")->isChecked());
}

namespace {
void addWideIdRows()
{
    addKindColumn();
    QTest::addColumn<qint64>("id");
    for (const QString &name : kinds().keys()) {
        // 4294967297 is 2^32 + 1, so its low 32 bits are 1; those of 6901234567890 read as a
        // signed int give -777876782. The 3 is an ordinary id for comparison, written as qint64
        // because all the values in the braces must have one type. Each id has to be in
        // wideFixtureIds, where the tests look it up.
        for (qint64 id : {qint64(3), 4294967297LL, 6901234567890LL})
            QTest::addRow("%s %lld", qPrintable(name), id) << name << id;
    }
}

// document "W-<id>" for each fixture id, with one line of quantity <id's place + 1>
void insertWideIdDocuments(const QueryKind &kind)
{
    insertMasterData();
    // wideFixtureIds must be in ascending order: the tests set an id's place in it against results
    // sorted by id. The quantity i + 1 is different for each document, so the lines view shows
    // whose line it holds.
    for (int i = 0; i < wideFixtureIds.size(); ++i) {
        const qint64 id = wideFixtureIds.at(i);
        insertDocument(kind, {QStringLiteral("W-%1").arg(id), 1, 1, kind.statusWords[0],
                              "2024-01-01T08:00:00.000", 1},
                       id);
        insertLine(kind, id, 1, i + 1, 1);
    }
}

// The numbers expected once the document with the id left is gone, in the order of the fixture. An
// id that is not in the fixture removes nothing.
QStringList fixtureNumbersWithout(qint64 left)
{
    QStringList numbers;
    for (qint64 id : wideFixtureIds) {
        if (id != left)
            numbers << QStringLiteral("W-%1").arg(id);
    }
    return numbers;
}
}

void TestQueryWindows::wideIdClickAndStatusDialog_data()
{
    addWideIdRows();
}

// the lines shown and the status dialog opened are those of the row chosen,
// and the dialog writes that document alone
void TestQueryWindows::wideIdClickAndStatusDialog()
{
    QFETCH(QString, kind);
    QFETCH(qint64, id);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    ScriptedInteraction interaction;
    insertWideIdDocuments(k);
    QueryView view(k);
    view.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.window.get()));
    // The row is searched by number, while place below is the position in the fixture. The row
    // serves the clicks, the place the expected values, and they are kept apart so that the list
    // may be sorted differently.
    const int row = view.numbers().indexOf(QStringLiteral("W-%1").arg(id));
    QVERIFY(row >= 0);
    const int place = wideFixtureIds.indexOf(id);
    // the words the dialog sets, by document id
    const auto storedWords = [&] {
        QStringList words;
        QSqlQuery q(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(k.dialogField, k.table));
        while (q.next())
            words << q.value(0).toString();
        return words;
    };
    const QStringList before = storedWords();

    view.click(row);
    // A click that cut the id to 32 bits would show another document's quantity, or no line at
    // all.
    QCOMPARE(view.column(1, view.lines()), QStringList{QString::number(place + 1)});

    QString shownNumber;
    QString chosen;
    ModalDriver<QDialog> driver([&](QDialog *dialog) {
        shownNumber = dialog->findChild<QLineEdit *>(QStringLiteral("dh_lineEdit"))->text();
        auto *status = dialog->findChild<QComboBox *>(QStringLiteral("zt_comboBox"));
        status->setCurrentIndex(status->count() - 1);
        chosen = status->currentText();
        dialog->findChild<QPushButton *>(QStringLiteral("ok_Btn"))->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    // The same cell that view.click() pressed, in column 2; without that press the double click
    // would not count as one.
    const QRect cell = view.documents()->visualRect(view.documents()->model()->index(row, 2));
    QTest::mouseDClick(view.documents()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    QVERIFY(driver.wasHandled());
    QCOMPARE(shownNumber, QStringLiteral("W-%1").arg(id));
    QStringList expected = before;
    // If the chosen word were the stored one already, the comparison below could not tell a write
    // from no write.
    QVERIFY(expected.at(place) != chosen);
    expected[place] = chosen;
    // Compares the words of all the documents, so a write that landed on another id, such as 1 for
    // 4294967297, shows up as well.
    QCOMPARE(storedWords(), expected);
}

void TestQueryWindows::wideIdDelete_data()
{
    addWideIdRows();
}

// the document deleted, with its lines, is the one of the current row
void TestQueryWindows::wideIdDelete()
{
    QFETCH(QString, kind);
    QFETCH(qint64, id);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    ScriptedInteraction interaction;
    insertWideIdDocuments(k);
    QueryView view(k);
    const int row = view.numbers().indexOf(QStringLiteral("W-%1").arg(id));
    QVERIFY(row >= 0);
    view.documents()->setCurrentIndex(view.documents()->model()->index(row, 1));

    interaction.answer(QMessageBox::Yes);
    view.trigger("del_action");

    // The question alone: a failed deletion would have added its warnings here.
    QCOMPARE(interaction.boxTexts(), QStringList{"确认删除此单据吗？"});
    // The inner SELECT sorts by id so that the numbers are joined in the order of the fixture.
    QCOMPARE(TestDatabase::scalar(
                 QStringLiteral("SELECT group_concat(%1) FROM (SELECT %1 FROM %2 ORDER BY id)")
                     .arg(k.numberColumn, k.table))
                 .toString(),
             fixtureNumbersWithout(id).join(QLatin1Char(',')));
    QCOMPARE(TestDatabase::count(QStringLiteral("%1 WHERE %2=%3").arg(k.lineTable, k.documentColumn).arg(id)), 0);
    // Every document has one line, so exactly one line may be gone.
    QCOMPARE(TestDatabase::count(k.lineTable), wideFixtureIds.size() - 1);
    // After a deletion the list is on page 1, so it shows at most one page of the numbers left;
    // mid() returns them all if there are fewer.
    QCOMPARE(view.numbers(), fixtureNumbersWithout(id).mid(0, k.pageSize));
}

void TestQueryWindows::wideIdFilters_data()
{
    addKindColumn();
    QTest::addColumn<QString>("filter");
    QTest::addColumn<qint64>("id");
    for (const QString &name : kinds().keys()) {
        QStringList filters{QStringLiteral("partner")};
        if (kinds()[name].hasStaff())
            filters << QStringLiteral("operator");
        // One row for each window, filter and id: 6 for a window with operators and 3 for the one
        // without, 21 in all.
        for (const QString &filter : filters) {
            for (qint64 id : {qint64(3), 4294967297LL, 6901234567890LL})
                QTest::addRow("%s %s %lld", qPrintable(name), qPrintable(filter), id)
                    << name << filter << id;
        }
    }
}

// A partner or an operator chosen in the filter finds the documents of that
// id alone, not of the id its low 32 bits would give (4294967297 is 1 there).
void TestQueryWindows::wideIdFilters()
{
    QFETCH(QString, kind);
    QFETCH(QString, filter);
    QFETCH(qint64, id);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    for (qint64 each : wideFixtureIds) {
        // Ids 1 and 2 are there already as partners and operators, and inserting them again would
        // break the primary key.
        if (each > 2) {
            DocumentRows::exec(QStringLiteral("INSERT INTO %1(id,%2) VALUES(?,?)")
                                   .arg(k.partnerTable, k.partnerNameColumn),
                               {each, QStringLiteral("伙伴%1").arg(each)});
            DocumentRows::exec(QStringLiteral("INSERT INTO staff(id,staff_name,login_name,"
                                              "login_pwd,role) VALUES(?,?,?,'x','user')"),
                               {each, QStringLiteral("员工%1").arg(each),
                                QStringLiteral("user%1").arg(each)});
        }
        // Partner and operator both get the id that the number carries, so the number found tells
        // which id was searched. The document's own id is left to the table and may be a different
        // one.
        insertDocument(k, {QStringLiteral("W-%1").arg(each), each, each, k.statusWords[0],
                           "2024-01-01T08:00:00.000", 1});
    }
    QueryView view(k);
    auto *box = view.part<QComboBox>(filter == QLatin1String("partner") ? k.partnerCombo
                                                                         : k.staffCombo);
    const int index = box->findData(id);
    // Index 0 is the entry for no choice and -1 means that the id is not in the box; either would
    // leave the filter without effect.
    QVERIFY(index > 0);
    box->setCurrentIndex(index);
    // no other filter finds anything
    view.setDays(QDate(2030, 1, 2), QDate(2030, 1, 1));
    view.search(QStringLiteral("no such number"));

    QCOMPARE(view.numbers(), QStringList{QStringLiteral("W-%1").arg(id)});
}

void TestQueryWindows::filterBoxesTakeTheirWidthFromTheLayout_data()
{
    addRowPerKind();
}

// a long partner or operator name neither widens its box nor squeezes the
// filters beside it: the boxes are not sized by measuring their names
void TestQueryWindows::filterBoxesTakeTheirWidthFromTheLayout()
{
    QFETCH(QString, kind);
    const QueryKind &k = kinds()[kind];
    TestDatabase database;
    insertMasterData();
    // Every call opens a new window, because the boxes are filled when a window is created, and
    // always at the same size, so that only the names can make a difference. It is closed again on
    // return.
    const auto widths = [&] {
        QueryView view(k);
        view.window->resize(1100, 650);
        view.window->show();
        // QVERIFY cannot be used in a lambda that returns a list, since it returns without a
        // value.
        if (!QTest::qWaitForWindowExposed(view.window.get()))
            qFatal("the window was not shown");
        QList<int> widths{view.part<QLineEdit>(k.numberEdit)->width(),
                          view.part<QComboBox>(k.partnerCombo)->width(),
                          view.part<QComboBox>(k.statusCombo)->width()};
        if (k.staffCombo)
            widths << view.part<QComboBox>(k.staffCombo)->width();
        return widths;
    };
    // Must be measured before the updates below, as the basis for the comparison.
    const QList<int> shortNames = widths();
    const QString longName = QStringLiteral("名").repeated(60);
    DocumentRows::exec(QStringLiteral("UPDATE %1 SET %2=? WHERE id=2").arg(k.partnerTable, k.partnerNameColumn),
                       {longName});
    DocumentRows::exec(QStringLiteral("UPDATE staff SET staff_name=? WHERE id=2"), {longName});
    // The number edit and the status box are in the list too: they would become narrower if a long
    // name pushed its own box wider.
    QCOMPARE(widths(), shortNames);
}

QTEST_MAIN(TestQueryWindows)
#include "tst_querywindows.moc"
