#include "sales/SalesReceipt.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/Money.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlQuery>

namespace {
const QString shopSql = QStringLiteral("SELECT * FROM MyValues WHERE id=1");

// A 203-dpi roll printer has 8 dots to the millimetre.
constexpr double eighthsPerInch = 203.2;
constexpr int left = 2;
constexpr int firstLine = 20;
constexpr int lineStep = 40;

const QString noPrinterText = QStringLiteral("未找到小票打印机【%1】，小票未打印！");
const QString notPrintedText = QStringLiteral("小票打印机【%1】无法打印，小票未打印！");
}

SalesReceipt::SalesReceipt(const QString &saleNo, const QString &customer,
                           const QDateTime &orderTime, const QList<DocumentLine> &lines,
                           double total, double received, double owed)
    : saleNo(saleNo)
    , customer(customer)
    , orderTime(orderTime)
    , lines(lines)
    , total(total)
    , received(received)
    , owed(owed)
{
}

QString SalesReceipt::printerName()
{
    return QStringLiteral("POS-58");
}

double SalesReceipt::scaleFor(int dotsPerInch)
{
    return dotsPerInch / eighthsPerInch;
}

std::optional<SalesReceipt::Shop> SalesReceipt::readShop()
{
    QSqlQuery row = DbHelper::instance()->query(shopSql);
    if (!row.next())
        return std::nullopt;
    return Shop{row.value(1).toString(), row.value(2).toString(), row.value(3).toString()};
}

void SalesReceipt::setShop(const std::optional<Shop> &shopLines)
{
    shop = shopLines;
}

void SalesReceipt::setUpPage(QPrinter &printer) const
{
    printer.setPrinterName(printerName());
    printer.setPageSize(QPageSize(QSizeF(58, 200), QPageSize::Millimeter, QString(),
                                  QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    printer.setPageOrientation(QPageLayout::Portrait);
    // the print queue lists the job by its order number
    printer.setDocName(saleNo);
}

QList<SalesReceipt::Row> SalesReceipt::rows() const
{
    QList<Row> rows;
    int y = firstLine;
    const auto add = [&](const QString &text) {
        rows.append({y, text});
        y += lineStep;
    };
    add(QStringLiteral("===销售小票==="));
    add(QStringLiteral("单据号：") + saleNo);
    add(QStringLiteral("客户：") + customer);
    add(QStringLiteral("时间：") + orderTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    add(QStringLiteral("--------------"));
    add(QStringLiteral("商品名称  单价  小计"));
    // one pass over the placeholders: a "%2" in a goods name stays as typed
    for (const DocumentLine &line : lines)
        add(QStringLiteral("%1  %2  %3 ").arg(line.goodsName, Money::text(line.price),
                                               Money::text(line.subtotal)));
    add(QStringLiteral("-------------"));
    add(QStringLiteral("总金额：%1 ").arg(Money::text(total)));
    add(QStringLiteral("已付:%1 未付:%2 ").arg(Money::text(received), Money::text(owed)));
    if (shop) {
        add(QStringLiteral("公司名称：") + shop->name);
        add(QStringLiteral("电话：") + shop->phone);
        add(shop->slogan);
    }
    add(QStringLiteral("---------"));
    return rows;
}

void SalesReceipt::draw(QPainter &painter, double scale) const
{
    // the font keeps its size in points; only the positions are scaled
    painter.setFont(QFont(QStringLiteral("SimSun"), 10));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double room = painter.device()->width() - left * scale;
    for (const Row &row : rows()) {
        // one page: lines below the printable area are left out, not cut in half
        if (row.y * scale + metrics.descent() > painter.device()->height())
            break;
        painter.save();
        painter.translate(left * scale, row.y * scale);
        // A line wider than the paper (the order number at 10 pt) is narrowed
        // to fit rather than cut off at the edge.
        const double width = metrics.horizontalAdvance(row.text);
        if (width > room)
            painter.scale(room / width, 1.0);
        painter.drawText(QPointF(0, 0), row.text);
        painter.restore();
    }
}

bool SalesReceipt::print(QWidget *parent)
{
    if (QPrinterInfo::printerInfo(printerName()).isNull()) {
        Interaction::warning(parent, QStringLiteral("提示"), noPrinterText.arg(printerName()));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    setShop(readShop());
    bool painted = false;
    const bool sent = Interaction::instance()->print(printer, [&](QPrinter &device) {
        QPainter painter;
        if (!painter.begin(&device))
            return;
        draw(painter, scaleFor(device.resolution()));
        // ending the painter hands the page to the printer
        painted = painter.end();
    });
    if (!sent || !painted) {
        Interaction::warning(parent, QStringLiteral("提示"), notPrintedText.arg(printerName()));
        return false;
    }
    return true;
}
