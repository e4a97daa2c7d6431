#include "reports/Ybp_Form.h"
#include "ui_Ybp_Form.h"

#include "db/DbHelper.h"
#include "patterns/Money.h"
#include "patterns/PrintPreview.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QSqlQuery>
#include <QVector>

namespace {
enum class Kind { Count, Money };

struct Figure
{
    QLabel *Ui::Ybp_Form::*label;
    const char *text;
    Kind kind;
};

// One statement and the figures it yields, a column each. The figures of a
// table come from one pass over it: its rows are read once, not once a figure.
struct Pass
{
    const char *sql;
    QVector<Figure> figures;
};

const Pass passes[] = {
    {"SELECT COUNT(*) FROM supplier", {{&Ui::Ybp_Form::gyssl_Label, "供应商数量：%1 个", Kind::Count}}},
    {"SELECT COUNT(*) FROM customer", {{&Ui::Ybp_Form::khsl_Label, "客户数量：%1 个", Kind::Count}}},
    {"SELECT COUNT(*) FROM goods_category",
     {{&Ui::Ybp_Form::ksplbsl_Label, "商品类别数量：%1 个类别", Kind::Count}}},
    {"SELECT COUNT(*),SUM(purchase_price*stock_num),SUM(sale_price*stock_num) FROM goods",
     {{&Ui::Ybp_Form::spsl_Label, "库存商品记录数量：%1 条记录", Kind::Count},
      {&Ui::Ybp_Form::spjj_Label, "当前库存商品成本价值共：%1 元", Kind::Money},
      {&Ui::Ybp_Form::spsj_Label, "当前库存商品销售价值共：%1 元", Kind::Money}}},
    {"SELECT COUNT(*) FROM purchase_order",
     {{&Ui::Ybp_Form::lrcgd_Label, "录入采购单据共：%1 张", Kind::Count}}},
    {"SELECT COUNT(*) FROM purchase_return",
     {{&Ui::Ybp_Form::cgth_Label, "录入采购退货单据共：%1 张", Kind::Count}}},
    // a CASE without ELSE is NULL for the other orders, and SUM passes NULL by
    {"SELECT COUNT(*),SUM(total_money),"
     "SUM(CASE WHEN pay_status IN ('未收款','部分收款') THEN total_money-yfje_money END),"
     "SUM(CASE WHEN pay_status IN ('已结清','部分收款') THEN yfje_money END) "
     "FROM sale_order",
     {{&Ui::Ybp_Form::xsdsl_Label, "录入销售单据共：%1 张", Kind::Count},
      {&Ui::Ybp_Form::zxse_Label, "总销售额共：%1 元", Kind::Money},
      {&Ui::Ybp_Form::khqk_Label, "客户欠款共：%1 元", Kind::Money},
      {&Ui::Ybp_Form::yjxsk_Label, "已结销售款共：%1 元", Kind::Money}}},
    {"SELECT COUNT(*),SUM(total_amount) FROM customer_return",
     {{&Ui::Ybp_Form::xsthdsl_Label, "录入销售退货单据共：%1 张", Kind::Count},
      {&Ui::Ybp_Form::khthzje_Label, "客户退货总金额：%1 元", Kind::Money}}},
};
const char *const grossProfitText = "毛利润：%1 元";
const char *const netProfitText = "净利润：%1 元";

// The profit of every line, added up by the database in the order the lines
// are read: TOTAL adds in floating point and passes NULL by, so a line whose
// goods row is gone adds nothing. Read through the index on
// sale_detail(goods_id, ...) the sales lines come in goods order, so each
// goods row is met in turn instead of at random.
const char *const saleProfitSql =
    "SELECT TOTAL((sd.sale_price - g.purchase_price)*sd.sale_num) AS item_profit "
    "FROM sale_detail sd "
    "LEFT JOIN goods g ON sd.goods_id = g.id";
const char *const returnProfitSql =
    "SELECT TOTAL((cri.price - g.purchase_price)*cri.return_qty) AS ret_profit "
    "FROM customer_return_item cri "
    "LEFT JOIN goods g "
    "ON cri.goods_id = g.id";

QString figureText(const QVariant &value, Kind kind)
{
    return kind == Kind::Count ? QString::number(value.toInt()) : Money::text(value.toDouble());
}

// the first column of the first row; no row (a failed statement) or NULL (a
// sum over no rows) gives 0
double sumOf(const char *sql)
{
    QSqlQuery sum = DbHelper::instance()->forwardQuery(QString::fromUtf8(sql));
    return sum.next() ? sum.value(0).toDouble() : 0;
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
    for (const Pass &pass : passes) {
        QSqlQuery row = DbHelper::instance()->forwardQuery(QString::fromUtf8(pass.sql));
        // a failed statement has no row, and its figures show 0
        const bool found = row.next();
        for (int column = 0; column < pass.figures.size(); ++column) {
            const Figure &figure = pass.figures.at(column);
            const QVariant value = found ? row.value(column) : QVariant(0);
            (ui->*figure.label)
                ->setText(QString::fromUtf8(figure.text).arg(figureText(value, figure.kind)));
        }
    }
    const double gross = grossProfit();
    ui->mlr_Label->setText(QString::fromUtf8(grossProfitText).arg(Money::text(gross)));
    ui->jlr_Label->setText(QString::fromUtf8(netProfitText).arg(Money::text(netProfit(gross))));
}

double Ybp_Form::grossProfit()
{
    return sumOf(saleProfitSql);
}

double Ybp_Form::netProfit(double gross)
{
    return gross - sumOf(returnProfitSql);
}

void Ybp_Form::on_prn_Btn_clicked()
{
    PrintPreview::showA4Landscape(this, [this](QPrinter *printer) { renderOverview(printer); });
}

void Ybp_Form::renderOverview(QPrinter *printer)
{
    QPainter painter(printer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // the painter starts at the top-left of the printable area, so the
    // middle of that area is half its size away
    const QSize page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    painter.translate(page.width() / 2, page.height() / 2);

    const int width = ui->print_widget->width();
    const int height = ui->print_widget->height();
    const double scale = qMin(double(page.width()) / width, double(page.height()) / height);
    painter.scale(scale, scale);
    painter.translate(-((width - 1) / 2), -((height - 1) / 2));
    // Rendered straight onto a printer, a widget arrives as a screen-sized
    // bitmap that blurs when scaled; recorded first, it prints as lines and text.
    QPicture boxes;
    ui->print_widget->render(&boxes, QPoint(), QRegion(),
                             QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.drawPicture(0, 0, boxes);
}
