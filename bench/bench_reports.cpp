// Times the three reports on a large database: each window operation beside
// the same SQL run alone. Build on request: cmake --build <dir> --target bench_reports
#include "db/DbHelper.h"
#include "reports/KhqkReport.h"
#include "reports/Xjhspb_Form.h"
#include "reports/Ybp_Form.h"
#include "support/BenchRun.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace BenchRun;

namespace {
const int goodsRows = 1000000;
const int customerRows = 10000;
const int orderRows = 1000000;
const int linesPerOrder = 2;
const int returnRows = 10000;

QString numbers(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(count);
}

// Goods: every ninth at or below its minimum. Orders: one in a hundred has
// lost its customer row; the pay statuses take turns.
void fillDatabase()
{
    exec(QStringLiteral("BEGIN"));
    exec(numbers(goodsRows) + QStringLiteral(
             "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
             "stock_num,min_stock,is_delete) "
             "SELECT '商品' || i, '规格', '个', i % 5, 'BC' || i, i % 1000 * 0.5, i % 1000 * 0.75, "
             "i % 90, 10, i % 50 = 0 FROM n"));
    exec(numbers(customerRows) + QStringLiteral(
             "INSERT INTO customer(customer_name,contact_person,phone) "
             "SELECT '客户' || i, '联系人' || i, '138' || printf('%08d', i) FROM n"));
    exec(numbers(orderRows) + QStringLiteral(
             "INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
             "pay_status,order_status,order_time) "
             "SELECT 'XSD-' || i, CASE WHEN i % 100 = 0 THEN 0 ELSE i % %1 + 1 END, 1, "
             "i % 997 * 1.25, CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN i % 997 * 1.25 ELSE i % 997 * 0.5 END, "
             "CASE i % 3 WHEN 0 THEN i % 997 * 1.25 WHEN 1 THEN 0 ELSE i % 997 * 0.75 END, "
             "CASE i % 3 WHEN 0 THEN '未收款' WHEN 1 THEN '已结清' ELSE '部分收款' END, '已出库', "
             "'2024-05-01T10:00:00' FROM n")
             .arg(customerRows));
    exec(numbers(orderRows * linesPerOrder) + QStringLiteral(
             "INSERT INTO sale_detail(sale_id,goods_id,sale_num,sale_price,sub_total) "
             "SELECT (i + 1) / 2, i * 7919 % %1 + 1, i % 7 + 1, i % 1000 * 0.8, 0 FROM n")
             .arg(goodsRows));
    exec(numbers(returnRows) + QStringLiteral(
             "INSERT INTO customer_return(return_no,customer_id,total_amount,status) "
             "SELECT 'KHTHD-' || i, i % %1 + 1, i % 97 * 2.5, '已确认' FROM n")
             .arg(customerRows));
    exec(numbers(returnRows * 2) + QStringLiteral(
             "INSERT INTO customer_return_item(customer_return_id,goods_id,goods_name,return_qty,price,"
             "subtotal) SELECT (i + 1) / 2, i * 104729 % %1 + 1, '商品', 1, i % 1000 * 0.7, 0 FROM n")
             .arg(goodsRows));
    exec(numbers(10000) + QStringLiteral(
             "INSERT INTO purchase_order(purchase_no,supplier_id,staff_id,total_money) "
             "SELECT 'RKD-' || i, 1, 1, i FROM n"));
    exec(QStringLiteral("COMMIT"));
}

void walk(const QString &sql, const QList<QVariant> &values = {})
{
    QSqlQuery rows = DbHelper::instance()->forwardQuery(sql, values);
    while (rows.next())
        rows.value(0);
}

double scalar(const QString &sql, const QList<QVariant> &values = {})
{
    QSqlQuery q = DbHelper::instance()->forwardQuery(sql, values);
    return q.next() ? q.value(0).toDouble() : 0;
}

double sumOfRows(const QString &sql)
{
    QSqlQuery rows = DbHelper::instance()->forwardQuery(sql);
    double sum = 0;
    while (rows.next())
        sum += rows.value(0).toDouble();
    return sum;
}

// ---- data overview

const char *const overviewSums[] = {
    "SELECT COUNT(*) FROM supplier", "SELECT COUNT(*) FROM customer",
    "SELECT COUNT(*) FROM goods_category", "SELECT COUNT(*) FROM goods",
    "SELECT SUM(purchase_price*stock_num) FROM goods", "SELECT SUM(sale_price*stock_num) FROM goods",
    "SELECT COUNT(*) FROM purchase_order", "SELECT COUNT(*) FROM purchase_return",
    "SELECT COUNT(*) FROM sale_order", "SELECT COUNT(*) FROM customer_return",
    "SELECT SUM(total_money) FROM sale_order",
    "SELECT SUM(total_money-yfje_money) FROM sale_order WHERE pay_status='未收款' OR pay_status='部分收款'",
    "SELECT SUM(yfje_money) FROM sale_order WHERE pay_status='已结清' OR pay_status='部分收款'",
    "SELECT SUM(total_amount) FROM customer_return ",
};

double bestOfThree(const std::function<void()> &work)
{
    return std::min({millis(work), millis(work), millis(work)});
}

double overviewSqlAlone()
{
    return millis([] {
        for (const char *sql : overviewSums)
            scalar(QString::fromUtf8(sql));
        sumOfRows(QStringLiteral("SELECT (sd.sale_price - g.purchase_price)*sd.sale_num "
                                 "FROM sale_detail sd LEFT JOIN goods g ON sd.goods_id = g.id"));
        sumOfRows(QStringLiteral("SELECT (cri.price - g.purchase_price)*cri.return_qty "
                                 "FROM customer_return_item cri LEFT JOIN goods g ON cri.goods_id = g.id"));
    });
}

// ---- goods to restock

const char *const restockColumns =
    "g.id,g.goods_name,g.spec,g.unit,IFNULL(c.category_name, '未分类'),g.purchase_price,"
    "g.sale_price,g.stock_num,g.min_stock";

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
    return QStringLiteral("SELECT %1 FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
                          "WHERE stock_num<=min_stock LIMIT %2,20;")
        .arg(QLatin1String(restockColumns))
        .arg(offset);
}

const char *const restockCount = "SELECT COUNT(*) FROM goods WHERE stock_num<=min_stock";

double restockSqlAlone(const std::function<QString(int)> &page, int offset)
{
    return millis([&] {
        scalar(QString::fromUtf8(restockCount));
        walk(page(offset));
    });
}

QList<qlonglong> ids(const QString &sql)
{
    QList<qlonglong> found;
    QSqlQuery rows = DbHelper::instance()->forwardQuery(sql);
    while (rows.next())
        found << rows.value(0).toLongLong();
    return found;
}

// ---- customer arrears

const char *const arrearsList =
    "select c.customer_name AS `客户名称`,c.contact_person AS `联系人`,c.phone AS `电话`,"
    "so.pay_status AS `结帐状态`,so.total_money AS `金额`, so.yfje_money AS `已付金额`, "
    "so.fwqk_money AS `剩余未付金额` from sale_order so left join customer c on c.id=so.customer_id ";
const char *const arrearsMatch =
    "c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?";
const char *const onePassSums =
    "SELECT SUM(so.total_money),"
    "SUM(CASE WHEN so.pay_status IN ('已结清','部分收款') THEN so.yfje_money END),"
    "SUM(CASE WHEN so.pay_status IN ('部分收款','未收款') THEN so.total_money-so.yfje_money END) "
    "FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id WHERE %1";
const char *const separateSums[] = {
    "SELECT SUM(total_money) FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE %1",
    "SELECT SUM(so.yfje_money) FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE so.pay_status IN ('已结清','部分收款') AND (%1)",
    "SELECT SUM(total_money-yfje_money) FROM sale_order so INNER JOIN customer c "
    "ON so.customer_id=c.id WHERE so.pay_status IN ('部分收款','未收款') AND (%1)",
};

QList<QVariant> pattern(const QString &text)
{
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    return {like, like, like};
}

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

double arrearsPageSqlAlone(int offset, bool withSums)
{
    return millis([&] {
        scalar(QStringLiteral("select count(*) from sale_order"));
        walk(QStringLiteral(" %1 LIMIT %2,20").arg(QString::fromUtf8(arrearsList)).arg(offset));
        if (withSums)
            sumsOnePass(QString());
    });
}

double arrearsShowAllSqlAlone()
{
    return millis([] {
        QSqlQuery all(QString::fromUtf8(arrearsList));
        for (int i = 0; i < 256 && all.next(); ++i) {
        }
        scalar(QStringLiteral("select count(*) from sale_order"));
    });
}

double arrearsSearchSqlAlone(const QString &text)
{
    return millis([&] {
        QSqlQuery found = DbHelper::instance()->query(
            QString::fromUtf8(arrearsList) + QStringLiteral("WHERE ") + QLatin1String(arrearsMatch),
            pattern(text));
        for (int i = 0; i < 256 && found.next(); ++i) {
        }
        sumsOnePass(text);
    });
}

template <typename Window>
double trigger(Window *window, const char *action)
{
    return millis([&] { window->template findChild<QAction *>(QLatin1String(action))->trigger(); });
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Session session;
    if (!session.opened())
        return 1;

    std::printf("building %d goods, %d orders, %d lines...\n", goodsRows, orderRows,
                orderRows * linesPerOrder);
    std::printf("  took %.0f ms\n", millis(fillDatabase));

    // warm the file cache once, as a second opening of a report would find it
    overviewSqlAlone();

    // the best of three: a second ago the machine may have been busy elsewhere
    std::printf("\ndata overview (best of three)\n");
    const auto openOverview = [] { delete new Ybp_Form(nullptr); };
    report("open (sixteen figures)", bestOfThree(openOverview), bestOfThree(overviewSqlAlone));
    exec(QStringLiteral("DROP INDEX idx_sale_detail_goods"));
    overviewSqlAlone();
    reportSqlOnly("  the same without the goods-order index", overviewSqlAlone());
    exec(QStringLiteral("CREATE INDEX idx_sale_detail_goods "
                        "ON sale_detail(goods_id, sale_price, sale_num)"));

    std::printf("\ngoods to restock (%.0f of %d goods)\n", scalar(QString::fromUtf8(restockCount)),
                goodsRows);
    const int restockRows = int(scalar(QString::fromUtf8(restockCount)));
    const int lastOffset = (restockRows - 1) / 20 * 20;
    Xjhspb_Form *restock = nullptr;
    const double restockOpen = millis([&] { restock = new Xjhspb_Form(nullptr); });
    report("open (count, page 1)", restockOpen, restockSqlAlone(restockPage, 0));
    report("下一页 (page 2)", trigger(restock, "down_action"), restockSqlAlone(restockPage, 20));
    report("尾页 (last page)", trigger(restock, "end_action"), restockSqlAlone(restockPage, lastOffset));
    report("首页 (page 1)", trigger(restock, "home_action"), restockSqlAlone(restockPage, 0));
    delete restock;

    // the same rows in the same order as the plain statement over the table
    const QList<int> offsets{0, restockRows / 2 / 20 * 20, lastOffset};
    QList<QList<qlonglong>> indexed;
    for (int offset : offsets)
        indexed << ids(restockPage(offset));
    exec(QStringLiteral("DROP INDEX idx_goods_restock"));
    bool same = true;
    for (int i = 0; i < offsets.size(); ++i)
        same = same && ids(plainRestockPage(offsets.at(i))) == indexed.at(i);
    std::printf("    without the partial index, plain statement: same rows and order: %s\n",
                same ? "yes" : "NO");
    reportSqlOnly("  count, page 1 (no partial index)", restockSqlAlone(plainRestockPage, 0));
    reportSqlOnly("  count, last page (no partial index)",
                  restockSqlAlone(plainRestockPage, lastOffset));
    exec(QStringLiteral("CREATE INDEX idx_goods_restock ON goods(id) WHERE stock_num<=min_stock"));

    std::printf("\ncustomer arrears (%d orders)\n", orderRows);
    const int arrearsLast = (orderRows - 1) / 20 * 20;
    KhqkReport *arrears = nullptr;
    const double arrearsOpen = millis([&] { arrears = new KhqkReport(nullptr); });
    report("open (count, page 1, sums)", arrearsOpen, arrearsPageSqlAlone(0, true));
    report("下一页 (page 2)", trigger(arrears, "down_action"), arrearsPageSqlAlone(20, false));
    report("尾页 (last page)", trigger(arrears, "end_action"), arrearsPageSqlAlone(arrearsLast, false));
    report("分页/全显 (show all)", trigger(arrears, "showAll_action"), arrearsShowAllSqlAlone());
    const QString customer = QStringLiteral("客户123");
    const double search = millis([&] {
        arrears->findChild<QComboBox *>(QStringLiteral("jzzt_comboBox"))->setCurrentIndex(4);
        arrears->findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->setText(customer);
        arrears->findChild<QPushButton *>(QStringLiteral("find_Btn"))->click();
    });
    report("查询 全部 \"客户123\" (list and sums)", search, arrearsSearchSqlAlone(customer));
    delete arrears;

    QList<double> separate;
    QList<double> onePass;
    const double separateTime = millis([&] { separate = sumsSeparately(QString()); });
    const double onePassTime = millis([&] { onePass = sumsOnePass(QString()); });
    std::printf("    sums over every customer: one pass %.1f ms, three statements %.1f ms, "
                "same figures: %s (%.2f / %.2f / %.2f)\n",
                onePassTime, separateTime, onePass == separate ? "yes" : "NO", onePass.value(0),
                onePass.value(1), onePass.value(2));

    return 0;
}
