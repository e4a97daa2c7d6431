#include "reports/Ybp_Form.h"
#include "ui_Ybp_Form.h"

#include "db/DbHelper.h"
#include "patterns/Money.h"
#include "patterns/PrintPreview.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
enum class Kind { Count, Money };

// One line of the overview. The label is a pointer to a member of the Ui class, so the table can
// be built before any window exists; fillOverview applies it to its own ui.
struct Figure
{
    QLabel *Ui::Ybp_Form::*label;
    const char *text;
    const char *sql;
    Kind kind;
};

// in the order the labels are filled
const Figure figures[] = {
    {&Ui::Ybp_Form::gyssl_Label, "供应商数量：%1 个", "SELECT COUNT(*) FROM supplier", Kind::Count},
    {&Ui::Ybp_Form::khsl_Label, "客户数量：%1 个", "SELECT COUNT(*) FROM customer", Kind::Count},
    {&Ui::Ybp_Form::ksplbsl_Label, "商品类别数量：%1 个类别", "SELECT COUNT(*) FROM goods_category",
     Kind::Count},
    {&Ui::Ybp_Form::spsl_Label, "库存商品记录数量：%1 条记录", "SELECT COUNT(*) FROM goods",
     Kind::Count},
    {&Ui::Ybp_Form::spjj_Label, "当前库存商品成本价值共：%1 元",
     "SELECT SUM(purchase_price*stock_num) FROM goods", Kind::Money},
    {&Ui::Ybp_Form::spsj_Label, "当前库存商品销售价值共：%1 元",
     "SELECT SUM(sale_price*stock_num) FROM goods", Kind::Money},
    {&Ui::Ybp_Form::lrcgd_Label, "录入采购单据共：%1 张", "SELECT COUNT(*) FROM purchase_order",
     Kind::Count},
    {&Ui::Ybp_Form::cgth_Label, "录入采购退货单据共：%1 张", "SELECT COUNT(*) FROM purchase_return",
     Kind::Count},
    {&Ui::Ybp_Form::xsdsl_Label, "录入销售单据共：%1 张", "SELECT COUNT(*) FROM sale_order",
     Kind::Count},
    {&Ui::Ybp_Form::xsthdsl_Label, "录入销售退货单据共：%1 张", "SELECT COUNT(*) FROM customer_return",
     Kind::Count},
    {&Ui::Ybp_Form::zxse_Label, "总销售额共：%1 元", "SELECT SUM(total_money) FROM sale_order",
     Kind::Money},
    {&Ui::Ybp_Form::khqk_Label, "客户欠款共：%1 元",
     "SELECT SUM(total_money-yfje_money) FROM sale_order "
     "WHERE pay_status='未收款' OR pay_status='部分收款'",
     Kind::Money},
    {&Ui::Ybp_Form::yjxsk_Label, "已结销售款共：%1 元",
     "SELECT SUM(yfje_money) FROM sale_order WHERE pay_status='已结清' OR pay_status='部分收款'",
     Kind::Money},
    {&Ui::Ybp_Form::khthzje_Label, "客户退货总金额：%1 元",
     "SELECT SUM(total_amount) FROM customer_return ", Kind::Money},
};
const char *const grossProfitText = "毛利润：%1 元";
const char *const netProfitText = "净利润：%1 元";

// A line whose goods row is gone yields NULL and adds nothing. The lines
// come in goods order through their covering index, so that each goods row is
// met in turn; their id puts them back in the table's order for the sum.
const char *const saleProfitSql =
    "SELECT (sd.sale_price - g.purchase_price)*sd.sale_num AS item_profit, sd.id "
    "FROM sale_detail sd "
    "LEFT JOIN goods g ON sd.goods_id = g.id";
const char *const returnProfitSql =
    "SELECT (cri.price - g.purchase_price)*cri.return_qty AS ret_profit, cri.id "
    "FROM customer_return_item cri "
    "LEFT JOIN goods g "
    "ON cri.goods_id = g.id";

// the first column of the first row; no row (a failed statement) gives 0
QVariant firstValue(const char *sql)
{
    QSqlQuery figure = DbHelper::instance()->forwardQuery(QString::fromUtf8(sql));
    return figure.next() ? figure.value(0) : QVariant(0);
}

QString figureText(const QVariant &value, Kind kind)
{
    return kind == Kind::Count ? QString::number(value.toInt()) : Money::text(value.toDouble());
}

// Reals added in another order can differ in the last digits, so the profits
// are put back in the order of the lines' ids, as the table holds them. An id
// without a profit holds 0, which changes no sum.
std::vector<double> profitsInLineOrder(const char *sql)
{
    std::vector<std::pair<qint64, double>> lines;
    DbHelper::instance()->readRealsWithIds(QString::fromUtf8(sql), lines);
    if (lines.empty())
        return {};
    const auto [first, last] = std::minmax_element(lines.begin(), lines.end());
    const quint64 span = quint64(last->first - first->first);
    std::vector<double> profits;
    if (span < 4 * lines.size()) {
        // ids with few gaps: each profit goes straight to its place
        profits.assign(span + 1, 0.0);
        for (const auto &line : lines)
            profits[line.first - first->first] = line.second;
    } else {
        std::sort(lines.begin(), lines.end());
        for (const auto &line : lines)
            profits.push_back(line.second);
    }
    return profits;
}
}

Ybp_Form::Ybp_Form(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Ybp_Form)
{
    ui->setupUi(this);
    fillOverview();
}

Ybp_Form::~Ybp_Form()
{
    delete ui;
}

void Ybp_Form::fillOverview()
{
    for (const Figure &figure : figures) {
        const QString value = figureText(firstValue(figure.sql), figure.kind);
        (ui->*figure.label)->setText(QString::fromUtf8(figure.text).arg(value));
    }
    // Computed once and passed on, so that both labels rest on the same gross figure and the sales
    // lines are read only once.
    const double gross = grossProfit();
    ui->mlr_Label->setText(QString::fromUtf8(grossProfitText).arg(Money::text(gross)));
    ui->jlr_Label->setText(QString::fromUtf8(netProfitText).arg(Money::text(netProfit(gross))));
}

double Ybp_Form::grossProfit()
{
    double gross = 0;
    for (double profit : profitsInLineOrder(saleProfitSql))
        gross += profit;
    return gross;
}

// each return line is taken off the gross profit in turn
double Ybp_Form::netProfit(double gross)
{
    double net = gross;
    for (double profit : profitsInLineOrder(returnProfitSql))
        net -= profit;
    return net;
}

void Ybp_Form::on_prn_Btn_clicked()
{
    PrintPreview::showA4Landscape(this, [this](QPrinter *printer) { renderOverview(printer); });
}

void Ybp_Form::renderOverview(QPrinter *printer)
{
    // The print job begins with this painter and ends when it is destroyed at the end of the
    // function.
    QPainter painter(printer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // the painter starts at the top-left of the printable area, so the
    // middle of that area is half its size away
    const QSize page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    painter.translate(page.width() / 2, page.height() / 2);

    const int width = ui->print_widget->width();
    const int height = ui->print_widget->height();
    // The smaller ratio lets the whole widget fit without distortion. A page of 3000 by 2000 and a
    // widget of 1000 by 800 give 3 and 2.5, so 2.5 is used: the picture is 2500 wide and fills the
    // height. The casts prevent integer division.
    const double scale = qMin(double(page.width()) / width, double(page.height()) / height);
    painter.scale(scale, scale);
    // This shift is in widget units because it follows the scaling. In the same example 499 units
    // become 1247.5 pixels, so the left edge lies at 1500 - 1247.5 = 252.5.
    painter.translate(-((width - 1) / 2), -((height - 1) / 2));
    // Rendered straight onto a printer, a widget arrives as a screen-sized
    // bitmap that blurs when scaled; recorded first, it prints as lines and text.
    QPicture boxes;
    // An empty region stands for the whole widget, and DrawChildren brings in the labels with
    // their current texts.
    ui->print_widget->render(&boxes, QPoint(), QRegion(),
                             QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.drawPicture(0, 0, boxes);
}
