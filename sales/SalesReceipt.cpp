#include "sales/SalesReceipt.h"

#include "interaction/Interaction.h"
#include "interaction/PrintQueue.h"
#include "db/DbHelper.h"
#include "patterns/Money.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlQuery>
#include <QTextLayout>

namespace {
const QString shopSql = QStringLiteral("SELECT * FROM MyValues WHERE id=1");

// A 203-dpi roll printer has 8 dots to the millimetre.
constexpr double eighthsPerInch = 203.2;
constexpr int left = 2;
constexpr int firstLine = 20;
constexpr int lineStep = 40;

// A line is narrowed to fit the paper down to this share of its width, so
// that the glyphs never run together; a longer line wraps instead.
constexpr double narrowestFit = 0.8;

const QString noPrinterText = QStringLiteral("未找到小票打印机【%1】，小票未打印！");
const QString notPrintedText = QStringLiteral("小票打印机【%1】无法打印，小票未打印！");
const QString pausedText = QStringLiteral("小票打印机【%1】已暂停，小票未打印！");
const QString pausedForText = QStringLiteral("小票打印机【%1】已暂停（%2），小票未打印！");
const QString silentServiceText = QStringLiteral("打印服务没有响应，小票未打印！");

// device units per 1/8 mm at the given resolution
double scaleFor(int dotsPerInch)
{
    return dotsPerInch / eighthsPerInch;
}

// the width a line takes on the paper; blanks at its end leave no ink
double inkWidth(const QFontMetricsF &metrics, QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return metrics.horizontalAdvance(text);
}

// A line that fits when narrowed a little stays whole; a longer one breaks
// where Unicode lets it, between words or between two Chinese characters.
QStringList wrapped(const QString &text, const QFont &font, QPaintDevice *device, double room)
{
    if (inkWidth(QFontMetricsF(font, device), text) * narrowestFit <= room)
        return {text};
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList pieces;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        pieces << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return pieces;
}

// one line, its baseline at the given point, narrowed when wider than the room
void drawLine(QPainter &painter, const QPointF &baseline, const QString &text, double room)
{
    const double width = inkWidth(QFontMetricsF(painter.font(), painter.device()), text);
    painter.save();
    painter.translate(baseline);
    if (width > room)
        painter.scale(room / width, 1.0);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}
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

// Wrapped lines move what follows down; a line that would fall below the
// printable area starts a new page of the same size and margins, so that
// every line is printed in its order (a roll printer simply goes on).
void SalesReceipt::draw(QPainter &painter, QPrinter &printer) const
{
    const double scale = scaleFor(printer.resolution());
    // the font keeps its size in points; only the positions are scaled
    painter.setFont(QFont(QStringLiteral("SimSun"), 10));
    const QFontMetricsF metrics(painter.font(), &printer);
    const double room = printer.width() - left * scale;
    int shift = 0;   // in 1/8 mm, how far wrapping and new pages moved the lines
    for (const Row &row : rows()) {
        const QStringList pieces = wrapped(row.text, painter.font(), &printer, room);
        for (int i = 0; i < pieces.size(); ++i) {
            int y = row.y + shift + i * lineStep;
            if (y * scale + metrics.descent() > printer.height()) {
                printer.newPage();
                shift -= y - firstLine;
                y = firstLine;
            }
            drawLine(painter, QPointF(left * scale, y * scale), pieces.at(i), room);
        }
        shift += (pieces.size() - 1) * lineStep;
    }
}

bool SalesReceipt::print(QWidget *parent)
{
    // Qt's look-up below waits minutes on a print service that does not answer
    const PrintQueue queue = PrintQueue::ask(printerName());
    if (queue.service() == PrintQueue::Service::Silent) {
        Interaction::warning(parent, QStringLiteral("提示"), silentServiceText);
        return false;
    }
    // a stopped queue would hold the receipt and print it when it goes on again
    if (queue.isStopped()) {
        const QString text = queue.stateMessage().isEmpty()
                                 ? pausedText.arg(printerName())
                                 : pausedForText.arg(printerName(), queue.stateMessage());
        Interaction::warning(parent, QStringLiteral("提示"), text);
        return false;
    }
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
        draw(painter, device);
        // ending the painter hands the page to the printer
        painted = painter.end();
    });
    if (!sent || !painted) {
        Interaction::warning(parent, QStringLiteral("提示"), notPrintedText.arg(printerName()));
        return false;
    }
    return true;
}
