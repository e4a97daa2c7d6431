#include "reports/KhqkReport.h"
#include "ui_KhqkReport.h"

#include "db/DbHelper.h"
#include "patterns/ListQueryModel.h"
#include "patterns/Money.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>

namespace {
// every order is a row, also one whose customer row is gone
const char *const listSql =
    "select c.customer_name AS `客户名称`,c.contact_person AS `联系人`,c.phone AS `电话`,"
    "so.pay_status AS `结帐状态`,so.total_money AS `金额`, so.yfje_money AS `已付金额`, "
    "so.fwqk_money AS `剩余未付金额` from sale_order so left join customer c on c.id=so.customer_id ";
const char *const countSql = "select count(*) from sale_order";
const char *const pageSql = " %1 LIMIT %2,%3";
// A customer matches when its name, contact person or telephone is LIKE the
// search pattern, bound to each "?". Two ways to find the same orders: walk
// every order testing its customer, or look the matching customers' orders up
// through their index, in the orders' own sequence. Looking an order up costs
// about five times what testing it in the walk does, so the walk suits a text
// that matches more than one customer in five; the look-up any other, which it
// finds in milliseconds.
struct CustomerCondition
{
    const char *list;  // %1 the list statement, %2 the pay status condition
    const char *sums;
};
const CustomerCondition everyOrderWalked = {
    "%1WHERE %2(c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?)",
    // The three sums in one pass over the orders of the matching customers;
    // each sum takes the pay statuses that its figure counts, whatever the filter.
    "SELECT SUM(so.total_money),"
    "SUM(CASE WHEN so.pay_status IN ('已结清','部分收款') THEN so.yfje_money END),"
    "SUM(CASE WHEN so.pay_status IN ('部分收款','未收款') THEN so.total_money-so.yfje_money END) "
    "FROM sale_order so INNER JOIN customer c ON so.customer_id=c.id "
    "WHERE c.customer_name LIKE ? OR c.contact_person LIKE ? OR c.phone LIKE ?",
};
// the orders in the sequence the walk meets them, so that the rows and the
// sums of reals come out the same to the last digit; %3 the ids of the
// matching customers, as the count of them found them
const CustomerCondition customersLookedUp = {
    "%1WHERE %2so.id IN (SELECT s.id FROM sale_order s WHERE s.customer_id IN (%3)) "
    "ORDER BY so.id",
    "SELECT SUM(total_money),"
    "SUM(CASE WHEN pay_status IN ('已结清','部分收款') THEN yfje_money END),"
    "SUM(CASE WHEN pay_status IN ('部分收款','未收款') THEN total_money-yfje_money END) "
    "FROM (SELECT so.total_money,so.yfje_money,so.pay_status FROM sale_order so "
    "WHERE so.id IN (SELECT s.id FROM sale_order s WHERE s.customer_id IN (%1)) "
    "ORDER BY so.id)",
};
// The matching customers, up to one more than one in five: one walk over the
// customers that stops as soon as it has found more. Each row also holds how
// many one in five is.
const char *const matchingCustomersSql =
    "SELECT id,(SELECT COUNT(*) FROM customer) / 5 FROM customer "
    "WHERE customer_name LIKE ? OR contact_person LIKE ? OR phone LIKE ? "
    "LIMIT (SELECT COUNT(*) FROM customer) / 5 + 1";

// The ids of the customers the pattern matches, comma-separated for the
// look-up, where at most one in five matches; no value where more do, or
// where the pattern is nothing but "%" and matches every customer uncounted.
std::optional<QString> narrowMatchOf(const QString &pattern, const QList<QVariant> &values)
{
    if (QString(pattern).remove(QLatin1Char('%')).isEmpty())
        return std::nullopt;
    QSqlQuery matching =
        DbHelper::instance()->forwardQuery(QString::fromUtf8(matchingCustomersSql), values);
    QStringList ids;
    qint64 oneInFive = 0;
    while (matching.next()) {
        ids << QString::number(matching.value(0).toLongLong());
        oneInFive = matching.value(1).toLongLong();
    }
    if (!matching.isActive() || ids.size() > oneInFive)
        return std::nullopt;
    return ids.join(QLatin1Char(','));
}
const char *const sumsText = "总销售额：%1 元, 已付金额： %2 元 ， 未付金额：%3 元";
const char *const noChoiceText = "请选择---";

// The filter combo: item data 1 to 4 in this order. A partly paid order has
// money received and money owed, so it is listed under both.
struct PayFilter
{
    const char *word;
    const char *condition;
};
const PayFilter payFilters[] = {
    {"已结清", "so.pay_status IN ('已结清','部分收款') AND "},
    {"未收款", "so.pay_status IN ('未收款','部分收款') AND "},
    {"部分收款", "so.pay_status='部分收款' AND "},
    {"全部", ""},
};
const int filterCount = int(sizeof payFilters / sizeof payFilters[0]);

// 金额, 已付金额 and 剩余未付金额
const QList<int> moneyColumns = {4, 5, 6};
}

KhqkReport::KhqkReport(QWidget *parent)
    : PagedListWindow(parent)
    , ui(new Ui::KhqkReport)
    , masterSql(QString::fromUtf8(listSql))
{
    ui->setupUi(this);
    model->setTwoDecimalColumns(moneyColumns);
    updateSearchPattern();
    fillStatusCombo();
    startList();
    runSearch();
}

KhqkReport::~KhqkReport()
{
    delete ui;
}

QString KhqkReport::countStatement() const
{
    return QString::fromUtf8(countSql);
}

QString KhqkReport::pageStatement(int offset) const
{
    return QString::fromUtf8(pageSql).arg(masterSql).arg(offset).arg(pageSize);
}

QString KhqkReport::allStatement() const
{
    return masterSql;
}

QString KhqkReport::countAllStatement() const
{
    return QString::fromUtf8(countSql);
}

void KhqkReport::fillStatusCombo()
{
    ui->jzzt_comboBox->addItem(QString::fromUtf8(noChoiceText), -1);
    for (int filter = 0; filter < filterCount; ++filter)
        ui->jzzt_comboBox->addItem(QString::fromUtf8(payFilters[filter].word), filter + 1);
}

void KhqkReport::updateSearchPattern()
{
    searchPattern = QLatin1Char('%') + ui->find_lineEdit->text() + QLatin1Char('%');
}

QList<QVariant> KhqkReport::patternValues() const
{
    return {searchPattern, searchPattern, searchPattern};
}

void KhqkReport::on_find_Btn_clicked()
{
    runSearch();
}

// With no pay status chosen the list stays as it is; the sums always follow the text.
void KhqkReport::runSearch()
{
    updateSearchPattern();
    // the walk binds the pattern; the look-up names the customers it found
    const std::optional<QString> narrow = narrowMatchOf(searchPattern, patternValues());
    const QList<QVariant> values = narrow ? QList<QVariant>() : patternValues();
    const CustomerCondition &customers = narrow ? customersLookedUp : everyOrderWalked;
    const int filter = ui->jzzt_comboBox->currentData().toInt();
    if (filter >= 1 && filter <= filterCount) {
        const QString condition = QString::fromUtf8(payFilters[filter - 1].condition);
        QString list = QString::fromUtf8(customers.list);
        list = narrow ? list.arg(masterSql, condition, *narrow) : list.arg(masterSql, condition);
        showStatement(list, values);
    }
    QString sumsSql = QString::fromUtf8(customers.sums);
    if (narrow)
        sumsSql = sumsSql.arg(*narrow);
    const Sums found = sums(sumsSql, values);
    ui->tj_label->setText(QString::fromUtf8(sumsText)
                              .arg(Money::text(found.salesTotal), Money::text(found.paidTotal),
                                   Money::text(found.unpaidTotal)));
}

KhqkReport::Sums KhqkReport::sums(const QString &sql, const QList<QVariant> &values) const
{
    QSqlQuery totals = DbHelper::instance()->forwardQuery(sql, values);
    Sums found;
    if (totals.next()) {
        // a sum over no orders is NULL, which reads as 0
        found.salesTotal = totals.value(0).toDouble();
        found.paidTotal = totals.value(1).toDouble();
        found.unpaidTotal = totals.value(2).toDouble();
    }
    return found;
}
