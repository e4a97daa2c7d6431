#include "db/DbHelper.h"
#include "sales/Kjxsd_Form.h"
#include "sales/SalesReceipt.h"
#include "support/EntryDriver.h"
#include "support/PdfFile.h"
#include "support/PrivateCups.h"
#include "support/RealPrinting.h"
#include "support/ScriptedInteraction.h"
#include "support/ServicePause.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>
#include <optional>

class TestSalesReceipt final : public QObject
{
    Q_OBJECT

public:
    // Qt's printing support reads CUPS_SERVER once: the private service's
    // socket is set before the application starts.
    static void initMain();

private slots:
    void oneLineWithAndWithoutShop_data();
    void oneLineWithAndWithoutShop();
    void manyLinesContinueOnANewPage();
    void wideLinesNarrowALittleOrWrap_data();
    void wideLinesNarrowALittleOrWrap();
    void emptyShopTextsKeepTheirLines();
    void moneyHasTwoDecimals_data();
    void moneyHasTwoDecimals();
    void goodsNameIsPrintedAsTyped();
    void layoutIsTheSameAtEveryResolution_data();
    void layoutIsTheSameAtEveryResolution();
    void shopComesFromRowOne_data();
    void shopComesFromRowOne();
    void notPrintedWarns_data();
    void notPrintedWarns();
    void rejectingQueueWarns();
    void unreadyServiceWarnsAtOnce_data();
    void unreadyServiceWarnsAtOnce();
    void savedOrderPrintsItsReceipt();
    void printsOnTheReceiptQueue_data();
    void printsOnTheReceiptQueue();

private:
    bool startPrintService();

    // Null until a test first asks for the service, then kept for the rest of the run. The tests
    // therefore share one server, and a queue left on it would be seen by the tests that follow.
    std::unique_ptr<PrivateCups> cups;
};

namespace {
// A point is 1/72 inch, so 1 mm is about 2.835 pt and the 58 mm paper about 164.4 pt wide. Taking
// a 2 mm margin off both ends of 200 mm leaves 196 mm, which is 1568 units of 1/8 mm.
constexpr double pointsPerMm = 72.0 / 25.4;
constexpr double marginMm = 2.0;
constexpr double paperWidthMm = 58.0;
constexpr double paperHeightMm = 200.0;
// below the printable area's top, in 1/8 mm
constexpr int printableHeight = int((paperHeightMm - 2 * marginMm) * 8);

const QString orderNo = QStringLiteral("XSD-2024030512304512307");
const QDateTime orderTime(QDate(2024, 3, 5), QTime(12, 30, 45));

const SalesReceipt::Shop shop{QStringLiteral("维尔莫拉商店"), QStringLiteral("0731-1234567"),
                              QStringLiteral("欢迎再次光临")};

// The names are numbered from 1, so that a test can tell which lines were printed, while each line
// has the same amounts: 2 at 3.50 make 7.00.
QList<DocumentLine> cola(int count = 1)
{
    QList<DocumentLine> lines;
    for (int i = 0; i < count; ++i)
        lines.append({7, QStringLiteral("可口可乐%1").arg(i + 1), 2, 3.5, 7.0});
    return lines;
}

// The three amounts are taken as given and not summed from the lines. The defaults fit one line of
// cola(); another count needs its own, as 40 lines need 40 * 7.00 = 280.00.
SalesReceipt receiptOf(const QList<DocumentLine> &lines, double total = 7.0,
                       double received = 5.0, double owed = 2.0)
{
    return SalesReceipt(orderNo, QStringLiteral("张三"), orderTime, lines, total, received, owed);
}

// what a line of the receipt should be: its baseline (1/8 mm) and text
struct Expected
{
    int y;
    QString text;
};

// The six lines above the goods. Baselines start at 20 and go down in steps of 40, which is 5 mm,
// so the first goods line comes at 260.
QList<Expected> headerLines(const QString &number = orderNo, const QString &customer = "张三",
                            const QDateTime &time = orderTime)
{
    return {{20, "===销售小票==="},
            {60, "单据号：" + number},
            {100, "客户：" + customer},
            {140, "时间：" + time.toString("yyyy-MM-dd HH:mm:ss")},
            {180, "--------------"},
            {220, "商品名称  单价  小计"}};
}

// Texts at successive steps from the top of the page; a line whose baseline
// would lie below the printable area starts the next page.
QList<QList<Expected>> paged(const QStringList &texts)
{
    QList<QList<Expected>> pages{{}};
    int y = 20;
    for (const QString &text : texts) {
        if (y > printableHeight) {
            pages.append(QList<Expected>());
            y = 20;
        }
        pages.last() << Expected{y, text};
        y += 40;
    }
    return pages;
}

QStringList textsOf(const QList<Expected> &lines)
{
    QStringList texts;
    for (const Expected &line : lines)
        texts << line.text;
    return texts;
}

QStringList colaLines(int count)
{
    QStringList texts;
    for (int k = 1; k <= count; ++k)
        texts << QStringLiteral("可口可乐%1  3.50  7.00 ").arg(k);
    return texts;
}

const QStringList shopLines{"公司名称：维尔莫拉商店", "电话：0731-1234567", "欢迎再次光临"};

// One line of cola at 3.50, total 7.00, received 5.00, still owed 2.00.
QList<Expected> oneLineReceipt(bool withShop)
{
    QList<Expected> lines = headerLines();
    lines << Expected{260, "可口可乐1  3.50  7.00 "} << Expected{300, "-------------"}
          << Expected{340, "总金额：7.00 "} << Expected{380, "已付:5.00 未付:2.00 "};
    // The three shop lines push the closing dashes from 420 down to 540; without them the dashes
    // follow the amounts directly.
    if (withShop)
        lines << Expected{420, "公司名称：维尔莫拉商店"} << Expected{460, "电话：0731-1234567"}
              << Expected{500, "欢迎再次光临"} << Expected{540, "---------"};
    else
        lines << Expected{420, "---------"};
    return lines;
}

// A text line as pdftotext finds it, in points from the page's top left.
struct PdfLine
{
    QString text;
    QRectF box;
};

struct PdfPage
{
    QSizeF size;
    QList<PdfLine> lines;
};

// Runs a tool to its end and returns its standard output. A tool that cannot start, needs more
// than 30 seconds or exits with a nonzero code gives an empty string, which the tests then meet as
// no pages, an unmatched pattern or an image that does not load.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the XML that pdftotext writes with -bbox-layout, where pages hold lines and lines hold
// words. Empty or broken XML ends the loop early, so a failed tool gives an empty list and the
// page count check of the calling test fails.
QList<PdfPage> readPdf(const QString &file)
{
    QList<PdfPage> pages;
    QXmlStreamReader xml(runTool("pdftotext", {"-bbox-layout", file, "-"}));
    PdfLine line;
    // Reads from the element the reader stands on, so it has to be called before the reader moves
    // on.
    const auto number = [&](const char *name) {
        return xml.attributes().value(QLatin1String(name)).toDouble();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.isStartElement() && xml.name() == QLatin1String("line")) {
            // Starts the line afresh, dropping the text gathered for the one before. The box comes
            // from the line element itself, not from its words.
            line = {QString(), QRectF(QPointF(number("xMin"), number("yMin")),
                                      QPointF(number("xMax"), number("yMax")))};
        } else if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            // Words are joined by one blank, whatever the gap was on paper. readElementText() also
            // consumes the word's end tag, so the reader is ready for the next word or the line's
            // end.
            line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("line")) {
            pages.last().lines.append(line);
        }
    }
    return pages;
}

// Turns a baseline below the printable area's top into points from the page's top. For y = 20 that
// is 2 + 2.5 = 4.5 mm, or about 12.76 pt.
double baselinePoints(int y)
{
    return (marginMm + y / 8.0) * pointsPerMm;
}

// The receipt drawn alone on a PDF printer set up as the receipt printer is.
QString drawPdf(const SalesReceipt &receipt, const QString &file, int resolution = 0)
{
    QPrinter printer(QPrinter::HighResolution);
    receipt.setUpPage(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (resolution)
        printer.setResolution(resolution);
    QPainter painter;
    if (!painter.begin(&printer))
        return QString();
    receipt.draw(painter, printer);
    painter.end();
    return file;
}

// Every expected line at its place: in order, its text, its baseline inside
// its box (the text above it), 10 pt high, starting at the left margin and
// ending inside the paper's printable width.
void expectLayout(const PdfPage &page, const QList<Expected> &expected)
{
    // A difference of up to 1.5 pt, about half a millimetre, is allowed for rounding of the page
    // size. A failed check leaves this function only; the calling test runs on and is still
    // reported as failed.
    QVERIFY2(qAbs(page.size.width() - paperWidthMm * pointsPerMm) < 1.5,
             qPrintable(QString::number(page.size.width())));
    QVERIFY2(qAbs(page.size.height() - paperHeightMm * pointsPerMm) < 1.5,
             qPrintable(QString::number(page.size.height())));
    QStringList found;
    for (const PdfLine &line : page.lines)
        found << line.text;
    // simplified() trims the ends and turns runs of blanks into one, which matches how readPdf
    // joins words. \"可口可乐1  3.50  7.00 \" is thus compared as \"可口可乐1 3.50 7.00\".
    QStringList wanted;
    for (const Expected &line : expected)
        wanted << line.text.simplified();
    // Has to come before the loop: it returns on a mismatch, so below it both lists are equally
    // long and page.lines[i] exists.
    QCOMPARE(found, wanted);
    const double right = (paperWidthMm - marginMm) * pointsPerMm;
    for (int i = 0; i < expected.size(); ++i) {
        const QRectF box = page.lines[i].box;
        const double baseline = baselinePoints(expected[i].y);
        const QString where = QStringLiteral("line %1 \"%2\" at %3..%4 pt, baseline %5")
                                  .arg(i).arg(found[i]).arg(box.top()).arg(box.bottom()).arg(baseline);
        QVERIFY2(box.top() < baseline && baseline < box.bottom(), qPrintable(where));
        // More of the box lies above the baseline than below it, as with upright text. This
        // catches a y that was taken for the top or the middle of a line.
        QVERIFY2(box.bottom() - baseline < baseline - box.top(), qPrintable(where));
        QVERIFY2(box.height() > 9.0 && box.height() < 16.0, qPrintable(where));
        // Text starts 0.25 mm inside the margin, about 6.4 pt from the paper's edge. A line that
        // begins with a blank is left out, as its first visible character stands further right.
        if (!expected[i].text.startsWith(' '))
            QVERIFY2(qAbs(box.left() - (marginMm + 0.25) * pointsPerMm) < 1.5, qPrintable(where));
        QVERIFY2(box.right() <= right + 0.5, qPrintable(where));
    }
}

void storeShop(const SalesReceipt::Shop &texts)
{
    QVERIFY(DbHelper::instance()->execute(
        "INSERT INTO MyValues (id,TextOne,TextTwo,TextThree) VALUES (1,?,?,?)",
        {texts.name, texts.phone, texts.slogan}));
}

// The ink of a page rendered at 8 dots to the millimetre, as bands of rows
// with ink, top to bottom, and the columns that hold any ink.
struct Ink
{
    QList<QPair<int, int>> bands;
    int left = -1;
    int right = -1;
    QSize size;
};

// Scans the rows from the top; a pixel darker than mid grey counts as ink. A band runs from the
// first inked row to the last one before a blank row, both included, so ink in rows 10 to 14 gives
// {10, 14}. A blank page gives no bands and leaves left and right at -1.
Ink inkOf(const QImage &image)
{
    Ink ink;
    ink.size = image.size();
    int bandTop = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                any = true;
                ink.left = ink.left < 0 ? x : qMin(ink.left, x);
                ink.right = qMax(ink.right, x);
            }
        }
        if (any && bandTop < 0)
            bandTop = y;
        if (!any && bandTop >= 0) {
            ink.bands.append({bandTop, y - 1});
            bandTop = -1;
        }
    }
    // Ink that reaches the bottom row has no blank row after it to close its band.
    if (bandTop >= 0)
        ink.bands.append({bandTop, image.height() - 1});
    return ink;
}

struct StoredOrder
{
    QString number;
    QDateTime time;
};

const QStringList twoLines{"1|可口可乐|2|3.50", "2|洗衣粉|1|12.50"};

// An order of the given lines ("id|name|quantity|price", each goods in stock),
// saved through its window with the shop's lines stored; the print question
// is answered Yes.
StoredOrder saveOrderAndPrint(ScriptedInteraction &interaction,
                              const QStringList &lines = twoLines, double received = 10.0)
{
    storeShop(shop);
    EntryDriver::run("INSERT INTO customer (id,customer_name) VALUES (1,'老客户')");
    for (const QString &line : lines) {
        const QStringList cells = line.split('|');
        DbHelper::instance()->execute(
            "INSERT INTO goods (id,goods_name,unit,category_id,sale_price,stock_num) "
            "VALUES (?,?,'个',1,?,100)",
            {cells.at(0).toInt(), cells.at(1), cells.at(3).toDouble()});
    }
    Kjxsd_Form window(nullptr);
    const EntryDriver drive(window, "ddmx_tableWidget", "addItem_Btn", "save_Btn");
    drive.child<QComboBox>("customer_id_comboBox")->setCurrentIndex(1);
    drive.child<QComboBox>("staff_id_comboBox")->setCurrentIndex(1);
    drive.child<QComboBox>("order_status_comboBox")->setCurrentIndex(1);
    drive.child<QComboBox>("pay_status_comboBox")->setCurrentIndex(3);
    drive.typeLines(lines);
    drive.child<QDoubleSpinBox>("yfje_doubleSpinBox")->setValue(received);
    interaction.answer(QMessageBox::Yes);
    drive.save();
    QSqlQuery stored("SELECT sale_no, order_time FROM sale_order");
    if (!stored.next())
        return {};
    return {stored.value(0).toString(),
            QDateTime::fromString(stored.value(1).toString(), Qt::ISODateWithMs)};
}

// The PDF that cups-pdf wrote for the order, moved into the folder.
QString printedPdf(PrivateCups &cups, const QString &orderNo, const QTemporaryDir &folder)
{
    const QString pdf = cups.waitForPdf(orderNo);
    if (pdf.isEmpty())
        return QString();
    const QString kept = folder.filePath("printed.pdf");
    QFile::copy(pdf, kept);
    QFile::remove(pdf);
    return kept;
}
}

void TestSalesReceipt::initMain()
{
    PrivateCups::isolate();
}

bool TestSalesReceipt::startPrintService()
{
    // a test that ended the service leaves it to be started again
    if (cups && cups->failure().isEmpty() && !cups->running())
        cups.reset();
    if (!cups) {
        cups = std::make_unique<PrivateCups>();
        if (!cups->start())
            qWarning("no private print service here: %s", qPrintable(cups->failure()));
    }
    return cups->failure().isEmpty();
}

void TestSalesReceipt::oneLineWithAndWithoutShop_data()
{
    QTest::addColumn<bool>("withShop");
    QTest::newRow("settings row") << true;
    QTest::newRow("no settings row") << false;
}

void TestSalesReceipt::oneLineWithAndWithoutShop()
{
    QFETCH(bool, withShop);
    QTemporaryDir folder;
    SalesReceipt receipt = receiptOf(cola());
    if (withShop)
        receipt.setShop(shop);
    const QList<PdfPage> pages = readPdf(drawPdf(receipt, folder.filePath("receipt.pdf")));
    QCOMPARE(pages.size(), 1);
    expectLayout(pages[0], oneLineReceipt(withShop));
}

// 40 lines reach below the paper: the line that would fall below the
// printable area starts a second page, with the same margins, where the
// rest follows at the same steps from the top.
void TestSalesReceipt::manyLinesContinueOnANewPage()
{
    QTemporaryDir folder;
    SalesReceipt receipt = receiptOf(cola(40), 280.0, 280.0, 0.0);
    receipt.setShop(shop);
    const QList<PdfPage> pages = readPdf(drawPdf(receipt, folder.filePath("receipt.pdf")));
    const QList<QList<Expected>> expected =
        paged(textsOf(headerLines()) + colaLines(40)
              + QStringList{"-------------", "总金额：280.00 ", "已付:280.00 未付:0.00 "}
              + shopLines + QStringList{"---------"});
    QCOMPARE(expected.size(), 2);
    QCOMPARE(expected[0].last().text, QStringLiteral("可口可乐33  3.50  7.00 "));
    QCOMPARE(pages.size(), 2);
    expectLayout(pages[0], expected[0]);
    expectLayout(pages[1], expected[1]);
}

void TestSalesReceipt::wideLinesNarrowALittleOrWrap_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<int>("addedLines");   // by wrapping
    QTest::newRow("name a little too wide: narrowed on its line")
        << "湖南长沙维尔莫拉商贸有限公司" << "可口可乐" << 0;
    QTest::newRow("name far too wide: wrapped")
        << "湖南省长沙市岳麓区维尔莫拉商贸有限公司" << "可口可乐" << 1;
    QTest::newRow("goods line far too wide: wrapped")
        << "张三" << "蓝月亮深层洁净护理洗衣液薰衣草香型3kg" << 1;
}

// A line is narrowed to no less than 80% of its width; a longer one goes on
// over the next line positions, and everything after it moves down.
void TestSalesReceipt::wideLinesNarrowALittleOrWrap()
{
    QFETCH(QString, customer);
    QFETCH(QString, goods);
    QFETCH(int, addedLines);
    QTemporaryDir folder;
    SalesReceipt receipt(orderNo, customer, orderTime, {{7, goods, 2, 3.5, 7.0}}, 7.0, 5.0, 2.0);
    receipt.setShop(shop);
    const QList<PdfPage> pages = readPdf(drawPdf(receipt, folder.filePath("receipt.pdf")));
    QCOMPARE(pages.size(), 1);
    const QList<PdfLine> &printed = pages[0].lines;
    const QList<SalesReceipt::Row> rows = receipt.rows();
    QCOMPARE(printed.size(), rows.size() + addedLines);

    // each row, in order, over one printed line or more at successive steps
    QList<Expected> expected;
    for (const SalesReceipt::Row &row : rows) {
        const QString whole = row.text.simplified().remove(' ');
        QString joined;
        while (expected.size() < printed.size() && joined.size() < whole.size()) {
            joined += QString(printed[expected.size()].text).remove(' ');
            expected << Expected{20 + 40 * expected.size(), printed[expected.size()].text};
        }
        QCOMPARE(joined, whole);
    }
    expectLayout(pages[0], expected);

    // the glyphs keep at least 80% of their width (lines without blanks,
    // whose width pdftotext gives from the first glyph to the last)
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QFontMetricsF metrics(QFont("SimSun", 10), &printer);
    for (const PdfLine &line : printed) {
        if (line.text.contains(' '))
            continue;
        const double natural = metrics.horizontalAdvance(line.text) * 72.0 / printer.resolution();
        QVERIFY2(line.box.width() >= 0.79 * natural,
                 qPrintable(QStringLiteral("\"%1\": %2 of %3 pt")
                                .arg(line.text).arg(line.box.width()).arg(natural)));
    }
}

void TestSalesReceipt::emptyShopTextsKeepTheirLines()
{
    QTemporaryDir folder;
    SalesReceipt receipt = receiptOf(cola());
    receipt.setShop(SalesReceipt::Shop{});
    const QList<PdfPage> pages = readPdf(drawPdf(receipt, folder.filePath("receipt.pdf")));
    QCOMPARE(pages.size(), 1);
    // the captions stand alone and the empty slogan keeps its place
    QList<Expected> expected = oneLineReceipt(false);
    // Removes the dashes at 420, whose place the shop's name takes. They come back at 540, the
    // same place as with a filled shop.
    expected.removeLast();
    expected << Expected{420, "公司名称："} << Expected{460, "电话："}
             << Expected{540, "---------"};
    expectLayout(pages[0], expected);
    // An empty line leaves nothing for pdftotext to find, so the slogan is looked up in the rows.
    // Expected now holds 13 lines without the slogan, which makes index 12 the slogan's own row,
    // between the phone at 11 and the dashes at 13.
    QCOMPARE(receipt.rows().at(expected.size() - 1).text, QString());
    QCOMPARE(receipt.rows().at(expected.size() - 1).y, 500);
}

void TestSalesReceipt::moneyHasTwoDecimals_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("one decimal") << 12.5 << "12.50";
    QTest::newRow("whole") << 3.0 << "3.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    // The sum is slightly above 0.3 in binary floating point and must not show it.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30";
    // Rounding gives zero here, and the minus sign must go with the lost digits: \"0.00\", not
    // \"-0.00\".
    QTest::newRow("below a fen, negative") << -0.004 << "0.00";
    QTest::newRow("large, no grouping") << 1234567.891 << "1234567.89";
}

// unit price, subtotal and the three amounts alike
void TestSalesReceipt::moneyHasTwoDecimals()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    const SalesReceipt receipt = receiptOf({{1, "糖", 1, amount, amount}}, amount, amount, amount);
    // The header fills rows 0 to 5, so the single goods line is row 6, the dashes are row 7 and
    // the amounts are rows 8 and 9.
    const QList<SalesReceipt::Row> rows = receipt.rows();
    QCOMPARE(rows.at(6).text, QStringLiteral("糖  %1  %1 ").arg(text));
    QCOMPARE(rows.at(8).text, QStringLiteral("总金额：%1 ").arg(text));
    QCOMPARE(rows.at(9).text, QStringLiteral("已付:%1 未付:%1 ").arg(text));
}

// An empty row of the line table, and a name holding placeholder marks.
void TestSalesReceipt::goodsNameIsPrintedAsTyped()
{
    // Filling a pattern with chained arg() calls would replace marks inside a name already
    // inserted, so the \"%1\" typed here could turn into a price. The default line shows an empty
    // name and zero amounts, with the separating blanks kept.
    const SalesReceipt receipt = receiptOf({{}, {3, "特价%2%1", 1, 1.0, 1.0}});
    QCOMPARE(receipt.rows().at(6).text, QStringLiteral("  0.00  0.00 "));
    QCOMPARE(receipt.rows().at(7).text, QStringLiteral("特价%2%1  1.00  1.00 "));
}

void TestSalesReceipt::layoutIsTheSameAtEveryResolution_data()
{
    QTest::addColumn<int>("resolution");
    // 203 dpi is about 8 dots to the millimetre, so here a layout unit is close to one dot; the
    // higher resolutions need the scale to grow with them.
    QTest::newRow("roll printer, 203 dpi") << 203;
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
    QTest::newRow("1200 dpi") << 1200;
}

void TestSalesReceipt::layoutIsTheSameAtEveryResolution()
{
    QFETCH(int, resolution);
    QTemporaryDir folder;
    SalesReceipt receipt = receiptOf(cola());
    receipt.setShop(shop);
    const QList<PdfPage> pages =
        readPdf(drawPdf(receipt, folder.filePath("receipt.pdf"), resolution));
    QCOMPARE(pages.size(), 1);
    expectLayout(pages[0], oneLineReceipt(true));
}

void TestSalesReceipt::shopComesFromRowOne_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("found");
    QTest::newRow("row 1") << "INSERT INTO MyValues (id,TextOne,TextTwo,TextThree) "
                              "VALUES (1,'维尔莫拉商店','0731-1234567','欢迎再次光临')"
                           << true;
    QTest::newRow("no row") << "" << false;
    QTest::newRow("only another row") << "INSERT INTO MyValues (id,TextOne,TextTwo,TextThree) "
                                         "VALUES (2,'别的店','1','2')"
                                      << false;
    QTest::newRow("no table") << "DROP TABLE MyValues" << false;
}

void TestSalesReceipt::shopComesFromRowOne()
{
    QFETCH(QString, setUp);
    QFETCH(bool, found);
    ScriptedInteraction interaction;
    TestDatabase database;
    if (!setUp.isEmpty())
        QVERIFY(DbHelper::instance()->execute(setUp));
    // A missing row and a missing table give the same empty result, and the check of the boxes
    // below makes sure that neither raises a message.
    const std::optional<SalesReceipt::Shop> read = SalesReceipt::readShop();
    QCOMPARE(read.has_value(), found);
    if (found) {
        QCOMPARE(read->name, shop.name);
        QCOMPARE(read->phone, shop.phone);
        QCOMPARE(read->slogan, shop.slogan);
    }
    QVERIFY(interaction.boxes.isEmpty());
}

void TestSalesReceipt::notPrintedWarns_data()
{
    QTest::addColumn<QString>("queue");  // the print service's one queue, if any
    QTest::addColumn<bool>("refuses");   // the printer does not take the page
    QTest::addColumn<QString>("text");
    const QString notFound = QStringLiteral("未找到小票打印机【POS-58】，小票未打印！");
    QTest::newRow("no print service") << "" << false << notFound;
    QTest::newRow("only another printer") << "POS-80" << false << notFound;
    QTest::newRow("printer refuses the page")
        << "POS-58" << true << "小票打印机【POS-58】无法打印，小票未打印！";
}

// The user learns the receipt was not printed, and nothing reaches a printer.
void TestSalesReceipt::notPrintedWarns()
{
    QFETCH(QString, queue);
    QFETCH(bool, refuses);
    QFETCH(QString, text);
    if (!queue.isEmpty()) {
        if (!startPrintService())
            QSKIP("no private print service here: this case needs a print queue");
        QVERIFY2(cups->addQueue(queue), qPrintable(cups->failure()));
    }
    ScriptedInteraction interaction;
    // The queue exists in the refusing case, so print() gets past the search for the printer and
    // fails one step later.
    interaction.printerAvailable = !refuses;
    TestDatabase database;
    QWidget window;
    SalesReceipt receipt = receiptOf(cola());
    QVERIFY(!receipt.print(&window));
    interaction.expectOnlyBox(Interaction::BoxKind::Warning, &window, "提示", text);
    // A missing printer ends print() before an attempt is made, while a refusing one leaves one
    // attempt on record.
    QCOMPARE(interaction.prints.size(), refuses ? 1 : 0);
    // The service outlives this row, so the queue must not be there for the next one to find.
    if (!queue.isEmpty())
        QVERIFY2(cups->removeQueue(queue), qPrintable(cups->failure()));
}

// A queue that refuses jobs (cupsreject) drops the page while Qt reports it
// sent: the user learns the receipt was not printed, and the order stays saved.
void TestSalesReceipt::rejectingQueueWarns()
{
    if (!startPrintService())
        QSKIP("no private print service here: no queue can refuse the receipt");
    QVERIFY2(cups->addQueue("POS-58"), qPrintable(cups->failure()));
    QVERIFY2(cups->rejectJobs("POS-58"), qPrintable(cups->failure()));
    ScriptedInteraction interaction;
    RealPrinting printing(interaction);
    TestDatabase database;
    const StoredOrder order = saveOrderAndPrint(interaction);
    QVERIFY(!order.number.isEmpty());
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "提示", "成功"}));
    QCOMPARE(interaction.boxes.at(1).kind, Interaction::BoxKind::Warning);
    QCOMPARE(interaction.boxes.at(1).text, QStringLiteral("小票打印机【POS-58】无法打印，小票未打印！"));
    QCOMPARE(cups->jobs("POS-58"), QStringList());
    QVERIFY2(cups->removeQueue("POS-58"), qPrintable(cups->failure()));
}

void TestSalesReceipt::unreadyServiceWarnsAtOnce_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("text");
    QTest::newRow("queue paused for paper")
        << "paused" << "小票打印机【POS-58】已暂停（paper out），小票未打印！";
    QTest::newRow("service stopped") << "stopped" << "打印服务没有响应，小票未打印！";
    QTest::newRow("service stopped while the page is painted, then gone")
        << "stopped while painting" << "小票打印机【POS-58】无法打印，小票未打印！";
}

// A print service that does not answer, a queue that would hold the receipt
// and a service that goes away with the page: the user learns at once that
// the receipt was not printed, and the order stays saved.
void TestSalesReceipt::unreadyServiceWarnsAtOnce()
{
    QFETCH(QString, trouble);
    QFETCH(QString, text);
    if (!startPrintService())
        QSKIP("no private print service here: the service cannot fall silent");
    QVERIFY2(cups->addQueue("POS-58"), qPrintable(cups->failure()));
    if (trouble == "paused")
        QVERIFY2(cups->pauseQueue("POS-58", "paper out"), qPrintable(cups->failure()));
    ScriptedInteraction interaction;
    RealPrinting printing(interaction);
    QElapsedTimer clock;
    QList<qint64> shownAt;
    interaction.onBox = [&](const RecordedBox &) { shownAt << clock.elapsed(); };
    // a window that waits on the service is let go after 6 s, to fail on the time
    std::optional<ServicePause> pause;
    if (trouble == "stopped")
        pause.emplace(cups->processId(), 6000);
    if (trouble == "stopped while painting") {
        printing.beforePainting = [&] {
            pause.emplace(cups->processId(), 1000, ServicePause::AtLimit::End);
        };
    }
    TestDatabase database;
    clock.start();
    const StoredOrder order = saveOrderAndPrint(interaction);
    pause.reset();
    QVERIFY(!order.number.isEmpty());
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "提示", "成功"}));
    QCOMPARE(interaction.boxes.at(1).kind, Interaction::BoxKind::Warning);
    QCOMPARE(interaction.boxes.at(1).text, text);
    QVERIFY2(shownAt.at(1) - shownAt.at(0) < 3000,
             qPrintable(QStringLiteral("the warning came %1 ms after the question")
                            .arg(shownAt.at(1) - shownAt.at(0))));
    if (cups->running()) {
        QCOMPARE(cups->jobs("POS-58"), QStringList());
        QVERIFY2(cups->removeQueue("POS-58"), qPrintable(cups->failure()));
    }
}

// The receipt of a saved order shows what was stored: its number, the
// customer, the moment of saving, its lines and amounts, the shop's lines.
void TestSalesReceipt::savedOrderPrintsItsReceipt()
{
    if (!startPrintService())
        QSKIP("no private print service here: the receipt printer cannot be installed");
    QVERIFY2(cups->addQueue("POS-58"), qPrintable(cups->failure()));
    ScriptedInteraction interaction;
    TestDatabase database;
    const StoredOrder order = saveOrderAndPrint(interaction);
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "成功"}));
    QCOMPARE(interaction.prints.size(), 1);
    QCOMPARE(interaction.prints[0].printerName, QStringLiteral("POS-58"));

    const QString pdf = interaction.prints[0].pdfFile;
    QVERIFY(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Title:\\s+" + order.number)));
    const QList<PdfPage> pages = readPdf(pdf);
    QCOMPARE(pages.size(), 1);
    QList<Expected> expected = headerLines(order.number, "老客户", order.time);
    // The second goods line moves what follows down by one step of 40. The amounts are 2 * 3.50 +
    // 12.50 = 19.50 in total and 19.50 - 10.00 = 9.50 still owed.
    expected << Expected{260, "可口可乐  3.50  7.00 "} << Expected{300, "洗衣粉  12.50  12.50 "}
             << Expected{340, "-------------"} << Expected{380, "总金额：19.50 "}
             << Expected{420, "已付:10.00 未付:9.50 "} << Expected{460, "公司名称：维尔莫拉商店"}
             << Expected{500, "电话：0731-1234567"} << Expected{540, "欢迎再次光临"}
             << Expected{580, "---------"};
    expectLayout(pages[0], expected);
    QFile::remove(pdf);
    QVERIFY2(cups->removeQueue("POS-58"), qPrintable(cups->failure()));
}

void TestSalesReceipt::printsOnTheReceiptQueue_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("received");
    QTest::addColumn<QStringList>("goodsLines");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<int>("pageCount");

    QTest::newRow("two lines on one page")
        << twoLines << 10.0 << QStringList{"可口可乐  3.50  7.00 ", "洗衣粉  12.50  12.50 "}
        << QStringList{"总金额：19.50 ", "已付:10.00 未付:9.50 "} << 1;
    QStringList typed;
    QStringList goodsLines;
    for (int i = 1; i <= 60; ++i) {
        const QString name = QStringLiteral("商品%1").arg(i, 2, 10, QLatin1Char('0'));
        typed << QStringLiteral("%1|%2|1|2.00").arg(i).arg(name);
        goodsLines << name + QStringLiteral("  2.00  2.00 ");
    }
    QTest::newRow("60 lines go on to a second page")
        << typed << 100.0 << goodsLines
        << QStringList{"总金额：120.00 ", "已付:100.00 未付:20.00 "} << 2;
}

// Through the window, Qt and CUPS to the cups-pdf backend: pages of 58 x 200 mm
// named after the order that hold every line in order, each whole at its
// place inside the printable area.
void TestSalesReceipt::printsOnTheReceiptQueue()
{
    QFETCH(QStringList, typed);
    QFETCH(double, received);
    QFETCH(QStringList, goodsLines);
    QFETCH(QStringList, amounts);
    QFETCH(int, pageCount);
    if (!startPrintService())
        QSKIP("no private print service here: the receipt is not printed for real");
    if (!cups->addPdfQueue("POS-58"))
        QSKIP(qPrintable("the receipt is not printed for real: " + cups->failure()));
    ScriptedInteraction interaction;
    RealPrinting printing(interaction);
    TestDatabase database;
    const StoredOrder order = saveOrderAndPrint(interaction, typed, received);
    QCOMPARE(interaction.boxTitles(), (QStringList{"打印小票", "成功"}));

    // cups-pdf names its file after the job, and the job after the order
    QTemporaryDir folder;
    const QString printed = printedPdf(*cups, order.number, folder);
    QVERIFY2(!printed.isEmpty(), qPrintable(cups->failure()));
    // cups-pdf keeps the glyphs as pictures only: the texts and their places
    // are read from the document the queue received, the ink from what it printed
    const QList<PdfPage> sent = readPdf(cups->jobDocument("POS-58"));
    const QList<QList<Expected>> expected =
        paged(textsOf(headerLines(order.number, "老客户", order.time)) + goodsLines
              + QStringList{"-------------"} + amounts + shopLines + QStringList{"---------"});
    QCOMPARE(expected.size(), pageCount);
    QCOMPARE(sent.size(), pageCount);
    QCOMPARE(PdfFile::pageCount(printed), pageCount);

    // rendered at the roll printer's 8 dots to the millimetre
    const int dpi = 203;
    const double dotsPerPoint = dpi / 72.0;
    const int margin = qCeil(marginMm / 25.4 * dpi);
    for (int page = 0; page < pageCount; ++page) {
        expectLayout(sent[page], expected[page]);
        const Ink ink = inkOf(PdfFile::pageImage(printed, page + 1, dpi));
        QVERIFY(qAbs(ink.size.width() - paperWidthMm * pointsPerMm * dotsPerPoint) < 1.5 * dotsPerPoint);
        QVERIFY(qAbs(ink.size.height() - paperHeightMm * pointsPerMm * dotsPerPoint) < 1.5 * dotsPerPoint);
        QVERIFY2(ink.left >= margin && ink.right < ink.size.width() - margin,
                 qPrintable(QStringLiteral("ink from %1 to %2").arg(ink.left).arg(ink.right)));
        // One band of ink per line, inside the line's own box and above the
        // bottom margin. A page's first baseline lies 2.5 mm below the top
        // margin, as on the first page, so its tallest glyphs reach into it.
        QCOMPARE(ink.bands.size(), sent[page].lines.size());
        for (int i = 0; i < ink.bands.size(); ++i) {
            const PdfLine &line = sent[page].lines[i];
            const QString where = QStringLiteral("page %1, \"%2\": ink %3..%4, box %5..%6")
                                      .arg(page + 1).arg(line.text).arg(ink.bands[i].first)
                                      .arg(ink.bands[i].second).arg(line.box.top() * dotsPerPoint)
                                      .arg(line.box.bottom() * dotsPerPoint);
            QVERIFY2(ink.bands[i].first >= line.box.top() * dotsPerPoint - 2
                         && ink.bands[i].second <= line.box.bottom() * dotsPerPoint + 2,
                     qPrintable(where));
            QVERIFY2(ink.bands[i].first > 0 && ink.bands[i].second < ink.size.height() - margin,
                     qPrintable(where));
        }
    }
    QVERIFY2(cups->removeQueue("POS-58"), qPrintable(cups->failure()));
}

QTEST_MAIN(TestSalesReceipt)
#include "tst_salesreceipt.moc"
