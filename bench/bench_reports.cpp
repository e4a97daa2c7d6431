// Times the three reports on a large database: each window operation beside
// the same SQL run alone, with the statements it runs.
// Build on request: cmake --build <dir> --target bench_reports
#include "BenchData.h"
#include "BenchSession.h"
#include "Measure.h"

#include "db/DbHelper.h"
#include "reports/KhqkReport.h"
#include "reports/Xjhspb_Form.h"
#include "reports/Ybp_Form.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <cstdio>
#include <functional>

namespace {
using BenchData::exec;
using BenchData::read;
using Measure::millis;

const int goodsRows = 1000000;
const int orderRows = 1000000;
const int linesPerOrder = 2;
const int partnerRows = 10000;
const int documentRows = 500000;
const int linesPerDocument = 2;

// Goods: every ninth at or below its minimum. Orders: one in a hundred has
// lost its customer row; the pay statuses take turns.
const char *const goodsSelect =
    "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
    "stock_num,min_stock,is_delete) "
    "SELECT '商品' || i, '规格', '个', i % 5, 'BC' || i, i % 1000 * 0.5, i % 1000 * 0.75, "
    "i % 90, 10, i % 50 = 0 FROM n";
const char *const customerSelect =
    "INSERT INTO customer(customer_name,contact_person,phone) "
    "SELECT '客户' || i, '联系人' || i, '138' || printf('%08d', i) FROM n";
const char *const orderSelect =
    "INSERT INTO sale_order(sale_no,customer_id,staff_id,total_money,yfje_money,fwqk_money,"
    "pay_status,order_status,order_time) "
    "SELECT 'XSD-' || i, CASE WHEN i % 100 = 0 THEN 0 ELSE i % 10000 + 1 END, 1, "
    "i % 997 * 1.25, CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN i % 997 * 1.25 ELSE i % 997 * 0.5 END, "
    "CASE i % 3 WHEN 0 THEN i % 997 * 1.25 WHEN 1 THEN 0 ELSE i % 997 * 0.75 END, "
    "CASE i % 3 WHEN 0 THEN '未收款' WHEN 1 THEN '已结清' ELSE '部分收款' END, '已出库', "
    "'2024-05-01T10:00:00' FROM n";
const char *const orderLineSelect =
    "INSERT INTO sale_detail(sale_id,goods_id,sale_num,sale_price,sub_total) "
    "SELECT (i + 1) / 2, i * 7919 % 1000000 + 1, i % 7 + 1, i % 1000 * 0.8, 0 FROM n";
const char *const returnSelect =
    "INSERT INTO customer_return(return_no,customer_id,total_amount,status) "
    "SELECT 'KHTHD-' || i, i % 10000 + 1, i % 97 * 2.5, '已确认' FROM n";
const char *const returnLineSelect =
    "INSERT INTO customer_return_item(customer_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) SELECT (i + 1) / 2, i * 104729 % 1000000 + 1, '商品', 1, i % 1000 * 0.7, 0 FROM n";
const char *const supplierSelect =
    "INSERT INTO supplier(supplier_name,contact_person,phone) "
    "SELECT '供应商' || i, '联系人' || i, '139' || printf('%08d', i) FROM n";
const char *const purchaseSelect =
    "INSERT INTO purchase_order(purchase_no,supplier_id,staff_id,total_money) "
    "SELECT 'RKD-' || i, i % 10000 + 1, 1, i FROM n";
const char *const purchaseLineSelect =
    "INSERT INTO purchase_detail(purchase_id,goods_id,buy_num,buy_price,sub_total) "
    "SELECT (i + 1) / 2, i * 7919 % 1000000 + 1, 3, 1.5, 4.5 FROM n";
const char *const purchaseReturnSelect =
    "INSERT INTO purchase_return(return_no,supplier_id,staff_id,total_amount,status) "
    "SELECT 'CGTHD-' || i, i % 10000 + 1, 1, i % 89 * 1.5, '已确认' FROM n";
const char *const purchaseReturnLineSelect =
    "INSERT INTO purchase_return_item(purchase_return_id,goods_id,goods_name,return_qty,price,"
    "subtotal) SELECT (i + 1) / 2, i * 7919 % 1000000 + 1, '商品', 1, 1.5, 1.5 FROM n";

void fillDatabase()
{
    BenchData::series("goods", 1, goodsRows, QString::fromUtf8(goodsSelect));
    BenchData::series("suppliers", 1, partnerRows, QString::fromUtf8(supplierSelect));
    BenchData::series("customers", 1, partnerRows, QString::fromUtf8(customerSelect));
    BenchData::series("sales orders", 1, orderRows, QString::fromUtf8(orderSelect));
    BenchData::series("order lines", 1, orderRows * linesPerOrder, QString::fromUtf8(orderLineSelect));
    BenchData::series("customer returns", 1, documentRows, QString::fromUtf8(returnSelect));
    BenchData::series("return lines", 1, documentRows * linesPerDocument,
                      QString::fromUtf8(returnLineSelect));
    BenchData::series("purchase receipts", 1, documentRows, QString::fromUtf8(purchaseSelect));
    BenchData::series("receipt lines", 1, documentRows * linesPerDocument,
                      QString::fromUtf8(purchaseLineSelect));
    BenchData::series("purchase returns", 1, documentRows, QString::fromUtf8(purchaseReturnSelect));
    BenchData::series("purchase return lines", 1, documentRows * linesPerDocument,
                      QString::fromUtf8(purchaseReturnLineSelect));
}

double scalar(const QString &sql, const QList<QVariant> &values = {})
{
    return TestDatabase::scalar(sql, values).toDouble();
}

// the window built and shown, as a click in the main window opens it
template <typename Window>
Measure::Action openWindow(Window *&window)
{
    return Measure::window([&] {
        window = new Window(nullptr);
        Measure::showWindow(window);
    });
}

template <typename Window>
Measure::Action trigger(Window *window, const char *action)
{
    return Measure::window(
        [&] { window->template findChild<QAction *>(QLatin1String(action))->trigger(); });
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

void overviewSqlAlone()
{
    for (const char *sql : overviewSums)
        read(QString::fromUtf8(sql));
    read(QStringLiteral("SELECT (sd.sale_price - g.purchase_price)*sd.sale_num AS item_profit, sd.id "
                        "FROM sale_detail sd LEFT JOIN goods g ON sd.goods_id = g.id"));
    read(QStringLiteral("SELECT (cri.price - g.purchase_price)*cri.return_qty AS ret_profit, cri.id "
                        "FROM customer_return_item cri LEFT JOIN goods g ON cri.goods_id = g.id"));
}

// the quickest of three openings
Measure::Action openOverview()
{
    Measure::Action best;
    for (int run = 0; run < 3; ++run) {
        Ybp_Form *overview = nullptr;
        const Measure::Action opened = openWindow(overview);
        delete overview;
        if (run == 0 || opened.millis < best.millis)
            best = opened;
    }
    return best;
}

void measureOverview()
{
    // warm the file cache once, as a second opening of a report would find it
    overviewSqlAlone();
    std::printf("\ndata overview (best of three)\n");
    Measure::report("open (sixteen figures)", openOverview(), Measure::bestMillis(overviewSqlAlone));
    exec(QStringLiteral("DROP INDEX idx_customer_return_item_goods"));
    overviewSqlAlone();
    Measure::reportSqlAlone("  the same without the return lines' goods-order index",
                            millis(overviewSqlAlone));
    exec(QStringLiteral("CREATE INDEX idx_customer_return_item_goods "
                        "ON customer_return_item(goods_id, price, return_qty)"));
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
        read(QString::fromUtf8(restockCount));
        read(page(offset));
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

void measureRestock()
{
    const int restockRows = int(scalar(QString::fromUtf8(restockCount)));
    std::printf("\ngoods to restock (%d of %d goods)\n", restockRows, goodsRows);
    const int lastOffset = (restockRows - 1) / 20 * 20;
    Xjhspb_Form *restock = nullptr;
    Measure::report("open (count, page 1)", openWindow(restock), restockSqlAlone(restockPage, 0));
    Measure::report("下一页 (page 2)", trigger(restock, "down_action"),
                    restockSqlAlone(restockPage, 20));
    Measure::report("尾页 (last page)", trigger(restock, "end_action"),
                    restockSqlAlone(restockPage, lastOffset));
    Measure::report("首页 (page 1)", trigger(restock, "home_action"),
                    restockSqlAlone(restockPage, 0));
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
    Measure::reportSqlAlone("  count, page 1 (no partial index)",
                            restockSqlAlone(plainRestockPage, 0));
    Measure::reportSqlAlone("  count, last page (no partial index)",
                            restockSqlAlone(plainRestockPage, lastOffset));
    exec(QStringLiteral("CREATE INDEX idx_goods_restock ON goods(id) WHERE stock_num<=min_stock"));
}

// ---- customer arrears

const char *const arrearsList =
    "select c.customer_name AS `客户名称`,c.contact_person AS `联系人`,c.phone AS `电话`,"
    "so.pay_status AS `结帐状态`,so.total_money AS `金额`, so.yfje_money AS `已付金额`, "
    "so.fwqk_money AS `剩余未付金额` from sale_order so left join customer c on c.id=so.customer_id ";
const char *const arrearsCount = "select count(*) from sale_order";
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

// a search for a customer looks the matching customers' orders up
const char *const matchingOrders =
    "so.id IN (SELECT s.id FROM sale_order s WHERE s.customer_id IN "
    "(SELECT id FROM customer WHERE customer_name LIKE ? OR contact_person LIKE ? OR phone LIKE ?))";
const char *const lookedUpSums =
    "SELECT SUM(total_money),"
    "SUM(CASE WHEN pay_status IN ('已结清','部分收款') THEN yfje_money END),"
    "SUM(CASE WHEN pay_status IN ('部分收款','未收款') THEN total_money-yfje_money END) "
    "FROM (SELECT so.total_money,so.yfje_money,so.pay_status FROM sale_order so WHERE %1 "
    "ORDER BY so.id)";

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
        read(QString::fromUtf8(arrearsCount));
        read(QStringLiteral(" %1 LIMIT %2,20").arg(QString::fromUtf8(arrearsList)).arg(offset));
        if (withSums)
            sumsOnePass(QString());
    });
}

double arrearsShowAllSqlAlone()
{
    return millis([] {
        read(QString::fromUtf8(arrearsList), {}, BenchData::countedListRows);
        read(QString::fromUtf8(arrearsCount));
    });
}

double arrearsSearchSqlAlone(const QString &text)
{
    return millis([&] {
        read(QString::fromUtf8(arrearsList) + QStringLiteral("WHERE ") + QLatin1String(matchingOrders)
                 + QStringLiteral(" ORDER BY so.id"),
             pattern(text), BenchData::uncountedListRows);
        read(QString::fromUtf8(lookedUpSums).arg(QLatin1String(matchingOrders)), pattern(text));
    });
}

void measureArrears()
{
    std::printf("\ncustomer arrears (%d orders)\n", orderRows);
    const int arrearsLast = (orderRows - 1) / 20 * 20;
    KhqkReport *arrears = nullptr;
    Measure::report("open (count, page 1, sums)", openWindow(arrears), arrearsPageSqlAlone(0, true));
    Measure::report("下一页 (page 2)", trigger(arrears, "down_action"),
                    arrearsPageSqlAlone(20, false));
    Measure::report("尾页 (last page)", trigger(arrears, "end_action"),
                    arrearsPageSqlAlone(arrearsLast, false));
    Measure::report("分页/全显 (show all)", trigger(arrears, "showAll_action"),
                    arrearsShowAllSqlAlone());
    const QString customer = QStringLiteral("客户123");
    const Measure::Action search = Measure::window([&] {
        arrears->findChild<QComboBox *>(QStringLiteral("jzzt_comboBox"))->setCurrentIndex(4);
        arrears->findChild<QLineEdit *>(QStringLiteral("find_lineEdit"))->setText(customer);
        arrears->findChild<QPushButton *>(QStringLiteral("find_Btn"))->click();
    });
    Measure::report("查询 全部 \"客户123\" (list and sums)", search, arrearsSearchSqlAlone(customer));
    delete arrears;

    QList<double> separate;
    QList<double> onePass;
    const double separateTime = millis([&] { separate = sumsSeparately(QString()); });
    const double onePassTime = millis([&] { onePass = sumsOnePass(QString()); });
    std::printf("    sums over every customer: one pass %.1f ms, three statements %.1f ms, "
                "same figures: %s (%.2f / %.2f / %.2f)\n",
                onePassTime, separateTime, onePass == separate ? "yes" : "NO", onePass.value(0),
                onePass.value(1), onePass.value(2));
}
}

int main(int argc, char **argv)
{
    BenchSession session(argc, argv);
    if (!session.ready())
        return 1;
    fillDatabase();
    session.printDatabaseSize();
    measureOverview();
    measureRestock();
    measureArrears();
    return 0;
}
