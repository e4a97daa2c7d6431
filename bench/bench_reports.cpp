// Times the three reports on the shop: each window operation beside the
// same statements run raw, the quick ones also beside the same page in a
// bare view, with the statements each runs.
// Build on request: cmake --build <dir> --target bench_reports
#include "ActionStep.h"
#include "BareView.h"
#include "BenchData.h"
#include "BenchSession.h"
#include "Measure.h"
#include "RawConnection.h"

#include "db/DbHelper.h"
#include "reports/KhqkReport.h"
#include "reports/Xjhspb_Form.h"
#include "reports/Ybp_Form.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include <cstdio>
#include <functional>

namespace {
using BenchData::exec;
using Measure::millis;

double scalar(const QString &sql, const QList<QVariant> &values = {})
{
    return TestDatabase::scalar(sql, values).toDouble();
}

// the window built and shown, as a click in the main window opens it, and
// closed after each run
template <typename Window>
Measure::Step opening(Window *&window)
{
    // Window has to be named here, because a lambda cannot be used to deduce the std::function
    // parameter. The step keeps a reference to the caller's pointer, which must therefore outlive
    // it.
    return openingStep<Window>(window, [] { return new Window(nullptr); });
}

// Unlike opening, this leaves one window standing, so that several actions can be run on it. The
// caller owns it and deletes it.
template <typename Window>
Window *shown()
{
    auto *window = new Window(nullptr);
    Measure::showWindow(window);
    return window;
}

// ---- data overview

void measureOverview(RawConnection &raw)
{
    std::printf("\ndata overview (target: under 1.5 s, within 1.2x raw)\n");
    Ybp_Form *overview = nullptr;
    Measure::reportRaw("open (sixteen figures)",
                       Measure::compare(opening(overview), {Measure::replay(raw)}));
}

// ---- goods to restock

const char *const restockColumns =
    "g.id,g.goods_name,g.spec,g.unit,IFNULL(c.category_name, '未分类'),g.purchase_price,"
    "g.sale_price,g.stock_num,g.min_stock";

// The inner query picks the page's twenty ids first, so the category join touches only those rows.
// IN keeps no order, hence the second ORDER BY. An offset of 40 gives the 41st to the 60th
// matching goods.
QString restockPage(int offset)
{
    return QStringLiteral("SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
                          "WHERE g.id IN (SELECT id FROM goods WHERE stock_num<=min_stock "
                          "ORDER BY id LIMIT %2,20) ORDER BY g.id")
        .arg(QLatin1String(restockColumns))
        .arg(offset);
}

// the plain statement, paging the joined rows
QString plainRestockPage(int offset)
{
    // No order is asked for, so the rows come as the database walks the joined tables;
    // measureRestock compares that order with restockPage's.
    return QStringLiteral("SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
                          "WHERE stock_num<=min_stock LIMIT %2,20;")
        .arg(QLatin1String(restockColumns))
        .arg(offset);
}

const char *const restockCount = "SELECT COUNT(*) FROM goods WHERE stock_num<=min_stock";

// Reads only the first column, so a statement passed here must select the id first. The rows'
// order is kept, which lets two lists be compared for order as well as content.
QList<qlonglong> ids(const QString &sql)
{
    QList<qlonglong> found;
    QSqlQuery rows = DbHelper::instance()->forwardQuery(sql);
    while (rows.next())
        found << rows.value(0).toLongLong();
    return found;
}

// The window is measured while idx_goods_restock exists; the index is then dropped for the
// comparison with the plain statement and created again at the end. Keep that order, or the
// window's figures would be taken without the index.
void measureRestock(RawConnection &raw, BareView &view)
{
    const int restockRows = int(scalar(QString::fromUtf8(restockCount)));
    std::printf("\ngoods to restock (%d of %d goods)\n", restockRows, BenchData::goodsRows);
    Xjhspb_Form *restock = nullptr;
    measureWithFloor("open (count, page 1)", opening(restock), raw, view);
    // The opening step deletes its window after each run and nulls the pointer, so the paging
    // actions need a new one.
    restock = shown<Xjhspb_Form>();
    measureQuick("下一页 (page 2)", restock, "down_action", "home_action", raw, view);
    measureQuick("尾页 (last page)", restock, "end_action", "home_action", raw, view);
    // Put back with the last page rather than the first, since otherwise the window would already
    // be on the page being measured.
    measureQuick("首页 (page 1)", restock, "home_action", "end_action", raw, view);
    delete restock;

    // the same rows in the same order as the plain statement over the table
    const int lastOffset = (restockRows - 1) / 20 * 20;
    // Integer division rounds down to a page start. With 45 rows the offsets are 0, 22 / 20 * 20 =
    // 20 and 44 / 20 * 20 = 40. The 1 taken off for the last page matters at exact multiples: 40
    // rows give 20, where 40 would be an empty page.
    const QList<int> offsets{0, restockRows / 2 / 20 * 20, lastOffset};
    QList<QList<qlonglong>> indexed;
    for (int offset : offsets)
        indexed << ids(restockPage(offset));
    // The indexed lists must be complete before this, as they are what the plain statement is
    // checked against.
    exec(QStringLiteral("DROP INDEX idx_goods_restock"));
    bool same = true;
    for (int i = 0; i < offsets.size(); ++i)
        same = same && ids(plainRestockPage(offsets.at(i))) == indexed.at(i);
    std::printf("    without the partial index, plain statement: same rows and order: %s\n",
                same ? "yes" : "NO");
    const double firstPage = millis([&] {
        raw.run(QString::fromUtf8(restockCount));
        raw.run(plainRestockPage(0));
    });
    // The last page has to step over all the rows before its offset, so it is timed apart from
    // page 1.
    const double lastPage = millis([&] {
        raw.run(QString::fromUtf8(restockCount));
        raw.run(plainRestockPage(lastOffset));
    });
    std::printf("    raw without the partial index: count and page 1 %.1f ms, count and last "
                "page %.1f ms (one run each)\n",
                firstPage, lastPage);
    // A partial index serves only queries whose condition implies its own, so this WHERE must stay
    // in step with the stock condition in the restock statements.
    exec(QStringLiteral("CREATE INDEX idx_goods_restock ON goods(id) WHERE stock_num<=min_stock"));
}

// ---- customer arrears

const char *const arrearsMatch =
    "c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?";
// A CASE without ELSE yields NULL, which SUM skips, so one walk fills all three figures. A 部分收款
// order of 100 with 30 paid adds 100, 30 and 70; a 已结清 one adds to the first two only, a 未收款 one
// to the first and third.
const char *const onePassSums =
    "SELECT SUM(so.total_money),"
    "SUM(CASE WHEN so.pay_status IN ('已结清','部分收款') THEN so.yfje_money END),"
    "SUM(CASE WHEN so.pay_status IN ('部分收款','未收款') THEN so.total_money-so.yfje_money END) "
    "FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id WHERE %1";
// In the same order as the columns of onePassSums, so the results can be compared place by place.
// The brackets round %1 are needed where AND precedes it: AND binds tighter than the ORs in the
// search condition.
const char *const separateSums[] = {
    "SELECT SUM(total_money) FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE %1",
    "SELECT SUM(so.yfje_money) FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE so.pay_status IN ('已结清','部分收款') AND (%1)",
    "SELECT SUM(total_money-yfje_money) FROM sale_order so INNER JOIN customer c "
    "ON so.customer_id=c.id WHERE so.pay_status IN ('部分收款','未收款') AND (%1)",
};

// One copy for each of the three placeholders in arrearsMatch. Empty text gives "%%", which
// matches any value that is not NULL.
QList<QVariant> pattern(const QString &text)
{
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    return {like, like, like};
}

// An aggregate without GROUP BY gives one row even when nothing matches, so no row means the query
// failed. The empty list then differs from the three separate sums, and the report prints NO.
QList<double> sumsOnePass(const QString &text)
{
    QSqlQuery q = DbHelper::instance()->forwardQuery(
        QString::fromUtf8(onePassSums).arg(QLatin1String(arrearsMatch)), pattern(text));
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

QList<double> sumsSeparately(const QString &text)
{
    QList<double> sums;
    for (const char *sql : separateSums)
        sums << scalar(QString::fromUtf8(sql).arg(QLatin1String(arrearsMatch)), pattern(text));
    return sums;
}

// The two ways of finding a search's orders, its list (pay status 全部) and
// its sums, each written out as one statement with the customers' condition:
// each is set beside the window, whichever way the window chose (its look-up
// names the customers its first walk over them found).
struct SearchStatements
{
    const char *list;
    const char *sums;
};
// The condition tests the joined customer's columns, so an order without a customer drops out
// despite the left join, as it does in the sums' inner join.
const SearchStatements walkedStatements = {
    "select c.customer_name AS `客户名称`,c.contact_person AS `联系人`,c.phone AS `电话`,"
    "so.pay_status AS `结帐状态`,so.total_money AS `金额`, so.yfje_money AS `已付金额`, "
    "so.fwqk_money AS `剩余未付金额` from sale_order so left join customer c on c.id=so.customer_id "
    "WHERE (c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?)",
    "SELECT SUM(so.total_money),"
    "SUM(CASE WHEN so.pay_status IN ('已结清','部分收款') THEN so.yfje_money END),"
    "SUM(CASE WHEN so.pay_status IN ('部分收款','未收款') THEN so.total_money-so.yfje_money END) "
    "FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?",
};
// Goes from matching customers to their order ids and only then to the orders. IN tests
// membership, so an order appears once however the ids were found.
const SearchStatements lookedUpStatements = {
    "select c.customer_name AS `客户名称`,c.contact_person AS `联系人`,c.phone AS `电话`,"
    "so.pay_status AS `结帐状态`,so.total_money AS `金额`, so.yfje_money AS `已付金额`, "
    "so.fwqk_money AS `剩余未付金额` from sale_order so left join customer c on c.id=so.customer_id "
    "WHERE so.id IN (SELECT s.id FROM sale_order s WHERE s.customer_id IN "
    "(SELECT id FROM customer WHERE customer_name LIKE ? OR contact_person LIKE ? OR phone LIKE ?)) "
    "ORDER BY so.id",
    "SELECT SUM(total_money),"
    "SUM(CASE WHEN pay_status IN ('已结清','部分收款') THEN yfje_money END),"
    "SUM(CASE WHEN pay_status IN ('部分收款','未收款') THEN total_money-yfje_money END) "
    "FROM (SELECT so.total_money,so.yfje_money,so.pay_status FROM sale_order so "
    "WHERE so.id IN (SELECT s.id FROM sale_order s WHERE s.customer_id IN "
    "(SELECT id FROM customer WHERE customer_name LIKE ? OR contact_person LIKE ? OR phone LIKE ?)) "
    "ORDER BY so.id)",
};

// One way's statements for the text, reading as many list rows as the window
// read of its own list, and counting the list where the window counted its
// own; without the walk over the customers that chose the window's way.
Measure::Yardstick searchedBy(RawConnection &raw, const SearchStatements &way, const QString &text)
{
    // Only %1 is replaced and the outer percent signs stay: 客户1 becomes '%客户1%'. A percent sign
    // inside the text remains a wildcard.
    const QString like = QStringLiteral("'%%1%'").arg(text);
    const QString list = QString::fromUtf8(way.list).replace(QLatin1Char('?'), like);
    const QString sums = QString::fromUtf8(way.sums).replace(QLatin1Char('?'), like);
    // The statements are copied into the yardstick but raw is held by reference, so the connection
    // must outlive it.
    return [&raw, list, sums](const QList<ActionTrace::Run> &runs) {
        QList<ActionTrace::Run> again;
        for (const ActionTrace::Run &run : runs) {
            // The match is case-sensitive and tells the window's list from its other statements.
            // The list is put first and a count after it; anything else the window ran is left
            // out, and the sums are added once below.
            if (run.sql.startsWith(QLatin1String("select c.customer_name")))
                again.prepend({list, run.rows});
            else if (run.sql.startsWith(QLatin1String("SELECT COUNT(*) FROM (")))
                again.append({QStringLiteral("SELECT COUNT(*) FROM (\n%1\n)").arg(list), 1});
        }
        again.append({sums, 1});
        raw.replay(again);
    };
}

// Only the click is the measured action; the status and text are set beforehand. The widgets are
// found by object name, so a renamed widget in the form must be renamed here too.
Measure::Step searching(KhqkReport *arrears, const QString &text)
{
    return {[=] { arrears->findChild<QPushButton *>(QStringLiteral("find_Btn"))->click(); },
            [=] {
                // 全部: every pay status
                arrears->findChild<QComboBox *>(QStringLiteral("jzzt_comboBox"))->setCurrentIndex(4);
                arrears->findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->setText(text);
            }};
}

void measureArrears(RawConnection &raw, BareView &view)
{
    std::printf("\ncustomer arrears (%d orders)\n", BenchData::salesOrders);
    KhqkReport *arrears = nullptr;
    measureWithFloor("open (count, page 1, sums)", opening(arrears), raw, view);
    arrears = shown<KhqkReport>();
    measureQuick("下一页 (page 2)", arrears, "down_action", "home_action", raw, view);
    measureQuick("尾页 (last page)", arrears, "end_action", "home_action", raw, view);
    // With no action to put it back, this switch is triggered a second time after each run, so the
    // searches below start from the paged view.
    measureQuick("分页/全显 (show all)", arrears, "showAll_action", nullptr, raw, view);
    const auto search = [&](const char *operation, const QString &text) {
        const Measure::Figures found =
            Measure::compare(searching(arrears, text), {Measure::replay(raw)});
        // The label is built after the runs because the row count comes from the model the last
        // search left in the table.
        const QString label = QStringLiteral("%1: %2 rows").arg(QString::fromUtf8(operation))
                                  .arg(arrears->findChild<QTableView *>(QStringLiteral("tableView"))->model()->rowCount());
        Measure::reportRaw(label.toUtf8().constData(), found);
    };
    search("查询 全部 \"客户1234\" (target: under 50 ms)", QStringLiteral("客户1234"));
    // Matches 客户123 and 客户1230 to 客户1239, hence eleven.
    search("查询 全部 \"客户123\" (11 customers)", QStringLiteral("客户123"));
    // texts either side of one customer in five, and two that every customer
    // matches: the window's statements beside each way of finding the orders
    const auto eitherWay = [&](const char *operation, const QString &text) {
        // The yardsticks and the titles given to the report below are paired by position, so
        // change both together.
        const Measure::Figures found = Measure::compare(
            searching(arrears, text),
            {Measure::replay(raw), searchedBy(raw, walkedStatements, text),
             searchedBy(raw, lookedUpStatements, text)});
        Measure::report(operation, found,
                        {QStringLiteral("SQL alone"), QStringLiteral("walk"),
                         QStringLiteral("look-up")});
    };
    // For names numbered 1 to 10,000 without padding, those starting with 1 come to 1 + 10 + 100 +
    // 1,000 + 1 = 1,112.
    eitherWay("查询 全部 \"客户1\" (1,112 customers)", QStringLiteral("客户1"));
    // The inner percent sign allows anything before the 1, so a 1 anywhere in the number matches:
    // 10,000 less the 6,560 numbers without one leaves 3,440.
    eitherWay("查询 全部 \"客户%1\" (3,440 customers)", QStringLiteral("客户%1"));
    eitherWay("查询 全部 \"客户\" (every name; target: within 1.2x the walk)",
              QStringLiteral("客户"));
    eitherWay("查询 全部 \"138\" (every telephone)", QStringLiteral("138"));
    delete arrears;

    QList<double> separate;
    QList<double> onePass;
    const double separateTime = millis([&] { separate = sumsSeparately(QString()); });
    const double onePassTime = millis([&] { onePass = sumsOnePass(QString()); });
    // The figures are compared as exact doubles, so even a rounding difference prints NO. value()
    // gives 0 for a missing entry, which keeps the printing valid if the one-pass query failed.
    std::printf("    sums over every customer: one pass %.1f ms, three statements %.1f ms, "
                "same figures: %s (%.2f / %.2f / %.2f)\n",
                onePassTime, separateTime, onePass == separate ? "yes" : "NO", onePass.value(0),
                onePass.value(1), onePass.value(2));
}
}

int main(int argc, char **argv)
{
    // Declared first and so destroyed last, after the raw connection and the bare view. The shop
    // is opened only if the session is ready; a failure of either ends the run with 1.
    BenchSession session(argc, argv);
    if (!session.ready() || !session.openShop())
        return 1;
    session.printDatabaseSize();
    RawConnection raw;
    // Made at the desk's size, the size the measured windows are shown at, so that both draw
    // comparable pages.
    BareView view(Measure::deskSize());
    measureOverview(raw);
    measureRestock(raw, view);
    measureArrears(raw, view);
    std::printf("\n%d pairs each\n", Measure::pairs());
    return 0;
}
