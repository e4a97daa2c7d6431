#include "patterns/DocumentEntryWindow.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"
#include "patterns/CellNumber.h"
#include "patterns/ComboFill.h"
#include "patterns/GoodsPickerDialog.h"
#include "patterns/Money.h"
#include "patterns/ReadOnlyTabPass.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <limits>

namespace {
const char *const staffSql = "select id,staff_name from staff";
const char *const stockSql = "SELECT stock_num FROM goods WHERE id = ?";
const char *const addStockSql = "UPDATE goods SET stock_num = stock_num + ? WHERE id = ?";
const char *const subtractStockSql = "UPDATE goods SET stock_num = stock_num - ? WHERE id = ?";

const char *const shortfallText = "商品【%1】库存不足！\n现有库存：%2，销售数量：%3";
const char *const negativeText = "商品【%1】的数量不能为负数！";
const char *const tooLargeText = "商品【%1】的数量不能超过%2！";
const char *const negativePriceText = "商品【%1】的单价不能为负数！";
const char *const notWholeText = "商品【%1】的数量必须是整数！";
const char *const notNumberText = "商品【%1】的单价必须是数字！";
const char *const subtotalNotNumberText = "商品【%1】的小计必须是数字！";
const char *const noGoodsText = "第%1行没有选择商品，请双击商品ID选择商品！";
const char *const lineBeyondTotalText = "商品【%1】的金额超出单据总金额的范围（0.00～%2）！";
const char *const linesBeyondTotalText = "明细金额合计%1超出单据总金额的范围（0.00～%2）！";
const char *const paidAboveTotalText = "已付金额不能大于单据总金额！";
const char *const numberTakenText = "单据编号【%1】已存在，请新开一单！";
const char *const missingGoodsText = "商品ID【%1】没有对应的商品！";
const char *const notSavedText = "单据没有保存。";

// A QDoubleSpinBox starts with a maximum of 99.99 and cuts larger values down to its maximum, so
// the amount boxes need this wider limit before a total is set.
const double largestAmount = 999999999.99;

// The order is that of the table's columns, and DocumentLine::fromRow reads the same columns as
// plain 0 to 4, so a reordering has to be made in both. ColumnCount stays last: addLine uses it as
// the number of cells to create.
enum Column { GoodsId, GoodsName, Quantity, Price, Subtotal, ColumnCount };

// a goods id's quantity over all lines of the document, in the order the
// goods first appear
// (64 bits: lines of the largest quantity may not run over)
struct GoodsQuantity
{
    qint64 goodsId;
    QString goodsName;
    qint64 quantity;
};

QList<GoodsQuantity> quantitiesByGoods(const QList<DocumentLine> &lines)
{
    QList<GoodsQuantity> sums;
    QHash<qint64, int> indexOfGoods;
    for (const DocumentLine &line : lines) {
        const auto known = indexOfGoods.constFind(line.goodsId);
        if (known == indexOfGoods.constEnd()) {
            indexOfGoods.insert(line.goodsId, sums.size());
            sums.append({line.goodsId, line.goodsName, qint64(line.quantity)});
        } else {
            sums[known.value()].quantity += line.quantity;
        }
    }
    return sums;
}

// the goods as a box names them: its name, or its id where no name was typed
QString goodsLabel(const DocumentLine &line)
{
    return line.goodsName.isEmpty() ? QString::number(line.goodsId) : line.goodsName;
}
}

// The widget pointers stay null here: the derived window creates its form only after this
// constructor, and hands it over through startEntry.
DocumentEntryWindow::DocumentEntryWindow(QWidget *parent, const Document &document)
    : QMainWindow(parent)
    , dbHelper(DbHelper::instance())
    , document(document)
{
}

DocumentEntryWindow::~DocumentEntryWindow() = default;

bool DocumentEntryWindow::isChosen(const QComboBox *statusBox)
{
    const QString text = statusBox->currentText();
    // A combo box without a current item gives an empty text, so it counts as not chosen too.
    return !text.isEmpty() && text != ComboFill::placeholder();
}

void DocumentEntryWindow::startEntry(const Widgets &formWidgets)
{
    widgets = formWidgets;
    // the goods name takes the width the numbers leave
    widgets.lines->horizontalHeader()->setSectionResizeMode(GoodsName, QHeaderView::Stretch);
    widgets.number->setText(DbHelper::makeBillNo(document.billPrefix));
    widgets.created->setDateTime(QDateTime::currentDateTime());
    ReadOnlyTabPass::install(widgets.created);
    for (QDoubleSpinBox *amount : {widgets.total, widgets.paid, widgets.unpaid}) {
        if (amount)
            amount->setRange(0.0, largestAmount);
    }
}

void DocumentEntryWindow::fillStaffCombo()
{
    ComboFill::records(widgets.staff, QString::fromUtf8(staffSql));
}

bool DocumentEntryWindow::choicesMade(const Header &header) const
{
    return header.partnerId != -1 && header.staffId != -1 && isChosen(widgets.status);
}

void DocumentEntryWindow::documentSaved(const Header &, const QList<DocumentLine> &)
{
}

// Lines and totals

void DocumentEntryWindow::addLine()
{
    QTableWidget *table = widgets.lines;
    // Each setItem would otherwise emit cellChanged and run the window's slot on a row that is
    // only partly filled.
    const QSignalBlocker quiet(table);
    const int row = table->rowCount();
    table->insertRow(row);
    // Every cell gets an item, even an empty one, because DocumentLine::fromTable leaves out a row
    // that lacks any.
    for (int column = 0; column < ColumnCount; ++column)
        table->setItem(row, column, new QTableWidgetItem(QString()));
}

void DocumentEntryWindow::deleteLine()
{
    const int row = widgets.lines->currentRow();
    if (row < 0)
        return;
    widgets.lines->removeRow(row);
    // Removing a row emits no cellChanged, so the totals have to be brought up to date here.
    updateTotals();
}

void DocumentEntryWindow::applyCellChange(int row, int column)
{
    // a subtotal typed over stays as typed, and the total follows it at once:
    // the header saved next is the sum of the lines beside it
    if (column == Subtotal) {
        updateTotals();
        return;
    }
    if (column != Quantity && column != Price)
        return;
    const QTableWidgetItem *quantity = widgets.lines->item(row, Quantity);
    const QTableWidgetItem *price = widgets.lines->item(row, Price);
    if (!quantity || !price)
        return;
    {
        // the totals are recomputed once, below
        const QSignalBlocker quiet(widgets.lines);
        setCell(row, Subtotal,
                Money::text(CellNumber::quantity(quantity->text()) * CellNumber::real(price->text())));
    }
    updateTotals();
}

void DocumentEntryWindow::updateTotals()
{
    double total = 0.0;
    for (int row = 0; row < widgets.lines->rowCount(); ++row) {
        if (const QTableWidgetItem *subtotal = widgets.lines->item(row, Subtotal))
            total += CellNumber::real(subtotal->text());
    }
    widgets.total->setValue(Money::round(total));
    // the box keeps to its range: a payment above the total leaves 0 unpaid
    if (widgets.unpaid)
        widgets.unpaid->setValue(Money::round(total - widgets.paid->value()));
}

// Goods picking

void DocumentEntryWindow::pickGoods(int row, int column)
{
    if (column != GoodsId)
        return;
    const std::unique_ptr<GoodsPickerDialog> picker = createGoodsPicker();
    if (picker->exec() != QDialog::Accepted)
        return;

    // Goods already in the table are looked for before the clicked row is considered: if row 2
    // holds them and row 5 was clicked, row 2 gets one more and row 5 stays as it is.
    const int holding = rowOfGoods(picker->selectedId);
    if (holding >= 0) {
        // the row keeps its own price; its subtotal follows the quantity
        raiseQuantity(holding);
        moveToQuantity(holding);
        return;
    }
    const QTableWidgetItem *id = widgets.lines->item(row, GoodsId);
    // A free row is filled in place, over any quantity or price typed there; a row with another
    // goods id is kept and the pick goes to a new last row.
    const bool rowIsFree = !id || id->text().isEmpty() || id->text() == QLatin1String("0");
    int target = row;
    if (!rowIsFree) {
        target = widgets.lines->rowCount();
        widgets.lines->insertRow(target);
    }
    fillRow(target, *picker);
    // fillRow sets the subtotal last, and applyCellChange ignores that column, so the sum is made
    // here.
    updateTotals();
    moveToQuantity(target);
}

// The double click goes on to open an editor on the goods id once the picker
// has closed, where the next key typed would replace the id just picked: that
// editor is not opened, and the quantity is next to type instead.
void DocumentEntryWindow::moveToQuantity(int row)
{
    QTableWidget *table = widgets.lines;
    const QAbstractItemView::EditTriggers triggers = table->editTriggers();
    table->setEditTriggers(triggers & ~QAbstractItemView::DoubleClicked);
    // A zero timer fires once control is back in the event loop, after the double click has been
    // handled. With the table as context the call is dropped if the table is gone by then, and the
    // row is tested again because rows may have been removed.
    QTimer::singleShot(0, table, [table, row, triggers] {
        table->setEditTriggers(triggers);
        if (row < table->rowCount())
            table->setCurrentCell(row, Quantity);
    });
}

int DocumentEntryWindow::rowOfGoods(qint64 goodsId) const
{
    for (int row = 0; row < widgets.lines->rowCount(); ++row) {
        const QTableWidgetItem *id = widgets.lines->item(row, GoodsId);
        if (id && CellNumber::integer(id->text()) == goodsId)
            return row;
    }
    return -1;
}

void DocumentEntryWindow::raiseQuantity(int row)
{
    const QTableWidgetItem *quantity = widgets.lines->item(row, Quantity);
    // a quantity too large to save stays so, to be refused by the save
    const qint64 held = quantity ? CellNumber::integer(quantity->text()) : 0;
    const qint64 raised = held < std::numeric_limits<qint64>::max() ? held + 1 : held;
    widgets.lines->setItem(row, Quantity, new QTableWidgetItem(QString::number(raised)));
}

// The signals stay on: setting the quantity and the price runs the
// cell-change rule, which comes to the same subtotal.
void DocumentEntryWindow::fillRow(int row, const GoodsPickerDialog &picker)
{
    QTableWidget *table = widgets.lines;
    table->setItem(row, GoodsId, new QTableWidgetItem(QString::number(picker.selectedId)));
    table->setItem(row, GoodsName, new QTableWidgetItem(picker.selectedName));
    // On a new row the price item is still missing at this point, so the cell-change rule waits
    // for the next line. On a reused row it multiplies by the old price until the new one is set.
    table->setItem(row, Quantity, new QTableWidgetItem(QStringLiteral("1")));
    table->setItem(row, Price, new QTableWidgetItem(Money::text(picker.selectedPrice)));
    table->setItem(row, Subtotal, new QTableWidgetItem(Money::text(1 * picker.selectedPrice)));
}

// Changes an existing item in place, so its alignment and flags stay; a new one is made only where
// the cell has none.
void DocumentEntryWindow::setCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *cell = widgets.lines->item(row, column))
        cell->setText(text);
    else
        widgets.lines->setItem(row, column, new QTableWidgetItem(text));
}

// A new document

void DocumentEntryWindow::newDocument()
{
    widgets.number->setText(DbHelper::makeBillNo(document.billPrefix));
    resetChoices();
    widgets.created->setDateTime(QDateTime::currentDateTime());
    widgets.remark->clear();
    // The rows go before the amounts: setting the paid amount may run updateTotals, which would
    // add rows still present back into the total.
    widgets.lines->setRowCount(0);
    widgets.total->setValue(0.0);
    if (widgets.paid)
        widgets.paid->setValue(0.0);
    if (widgets.unpaid)
        widgets.unpaid->setValue(0.0);
}

// Saving

DocumentEntryWindow::Header DocumentEntryWindow::readHeader() const
{
    Header header;
    header.number = widgets.number->text().trimmed();
    header.partnerId = widgets.partner->currentData().toLongLong();
    header.staffId = widgets.staff->currentData().toLongLong();
    header.total = widgets.total->value();
    if (widgets.paid)
        header.paid = widgets.paid->value();
    if (widgets.unpaid)
        header.unpaid = widgets.unpaid->value();
    header.status = widgets.status->currentText();
    header.savedAt = QDateTime::currentDateTime();
    header.remark = widgets.remark->toPlainText();
    return header;
}

// Every refusal after the begin rolls back, so a refused document leaves the
// header and line tables and the stock as they were.
bool DocumentEntryWindow::saveDocument()
{
    if (widgets.lines->rowCount() == 0) {
        Interaction::warning(this, QStringLiteral("提示"), document.noLinesText);
        return false;
    }
    const QList<DocumentLine> lines = DocumentLine::fromTable(*widgets.lines);
    if (refuseUnsoundEntry(lines))
        return false;
    // DbHelper has shown why the transaction could not begin
    if (!dbHelper->beginTransaction())
        return false;

    const Header header = readHeader();
    if (!choicesMade(header)) {
        Interaction::warning(this, QStringLiteral("提示！"), document.chooseText);
        dbHelper->rollbackTransaction();
        return false;
    }
    if (refuseTakenNumber(header.number))
        return false;
    if (!dbHelper->execute(document.headerInsert, headerValues(header))) {
        Interaction::warning(this, QStringLiteral("主表保存失败"), dbHelper->lastErrorText());
        dbHelper->rollbackTransaction();
        return false;
    }
    const qint64 documentId = dbHelper->lastInsertId();
    if (!insertLines(documentId, lines))
        return false;
    if (document.stockMove == StockMove::Out && !checkStock(lines))
        return false;
    if (!updateStock(lines) || !commit())
        return false;

    documentSaved(header, lines);
    Interaction::information(this, QStringLiteral("成功"), document.savedText);
    return true;
}

// What would be stored otherwise than it shows is refused before anything
// runs: a line that moves no stock, a quantity read as another, a header
// total or unpaid amount that the lines do not add up to.
bool DocumentEntryWindow::refuseUnsoundEntry(const QList<DocumentLine> &lines)
{
    QString refusal;
    for (int row = 0; row < widgets.lines->rowCount() && refusal.isEmpty(); ++row) {
        if (const std::optional<DocumentLine> line = DocumentLine::fromRow(*widgets.lines, row))
            refusal = unsoundLineText(row, *line);
    }
    if (refusal.isEmpty())
        refusal = unsoundAmountText(lines);
    if (refusal.isEmpty())
        return false;
    Interaction::warning(this, QStringLiteral("提示！"), refusal);
    return true;
}

// empty where the line may be stored; a wholly empty row may. Each cell is
// first asked whether it reads as a number at all, then whether that number
// may be stored.
QString DocumentEntryWindow::unsoundLineText(int row, const DocumentLine &line) const
{
    const QString quantityText = widgets.lines->item(row, Quantity)->text();
    const QString priceText = widgets.lines->item(row, Price)->text();
    const bool beyond = CellNumber::beyondQuantity(quantityText);
    // text that is no whole number reads as 0, and would be stored so
    const bool notWhole = CellNumber::notWhole(quantityText);
    if (line.goodsId == 0 && (line.quantity != 0 || beyond || notWhole))
        return QString::fromUtf8(noGoodsText).arg(row + 1);
    if (notWhole)
        return QString::fromUtf8(notWholeText).arg(goodsLabel(line));
    // a number beyond even 64 bits still shows its sign
    if (line.quantity < 0 || (beyond && CellNumber::real(quantityText) < 0))
        return QString::fromUtf8(negativeText).arg(goodsLabel(line));
    if (beyond)
        return QString::fromUtf8(tooLargeText)
            .arg(goodsLabel(line))
            .arg(std::numeric_limits<int>::max());
    if (CellNumber::notReal(priceText))
        return QString::fromUtf8(notNumberText).arg(goodsLabel(line));
    if (line.price < 0.0)
        return QString::fromUtf8(negativePriceText).arg(goodsLabel(line));
    // an amount beyond the total's range can never be summed into it; one
    // far beyond rounds to the fen as infinity, which its subtotal would
    // show as no number and the total count as 0
    if (!(Money::round(line.quantity * line.price) <= largestAmount))
        return QString::fromUtf8(lineBeyondTotalText)
            .arg(goodsLabel(line), Money::text(largestAmount));
    // a subtotal typed over is stored as typed: text that is no number would
    // be stored, and summed, as 0
    if (CellNumber::notReal(widgets.lines->item(row, Subtotal)->text()))
        return QString::fromUtf8(subtotalNotNumberText).arg(goodsLabel(line));
    return QString();
}

// The total box keeps to its range and the unpaid box to 0 and above, so
// what they would store must lie within them.
QString DocumentEntryWindow::unsoundAmountText(const QList<DocumentLine> &lines) const
{
    double sum = 0.0;
    for (const DocumentLine &line : lines)
        sum += line.subtotal;
    sum = Money::round(sum);
    if (sum < 0.0 || sum > largestAmount)
        return QString::fromUtf8(linesBeyondTotalText)
            .arg(Money::text(sum), Money::text(largestAmount));
    if (widgets.paid && widgets.paid->value() > widgets.total->value())
        return QString::fromUtf8(paidAboveTotalText);
    return QString();
}

bool DocumentEntryWindow::refuseTakenNumber(const QString &number)
{
    if (document.numberCount.isEmpty())
        return false;
    QSqlQuery count = dbHelper->query(document.numberCount, {number});
    // No row and a count of 0 both let the save go on to the header insert.
    if (!count.next() || count.value(0).toInt() == 0)
        return false;
    Interaction::warning(this, QStringLiteral("主表保存失败"),
                         QString::fromUtf8(numberTakenText).arg(number));
    dbHelper->rollbackTransaction();
    return true;
}

// One statement, prepared once, takes every line.
bool DocumentEntryWindow::insertLines(qint64 documentId, const QList<DocumentLine> &lines)
{
    QSqlQuery insert;
    for (const DocumentLine &line : lines) {
        if (!dbHelper->execute(insert, document.lineInsert, lineValues(documentId, line))) {
            dbHelper->rollbackTransaction();
            Interaction::warning(this, QStringLiteral("明细保存失败"), dbHelper->lastErrorText());
            return false;
        }
    }
    return true;
}

// Lines of one goods are counted together: two lines that each fit the stock
// may not take more than it holds between them.
bool DocumentEntryWindow::checkStock(const QList<DocumentLine> &lines)
{
    QSqlQuery stock;
    stock.setForwardOnly(true);
    // prepared once, run once per goods
    const bool prepared = stock.prepare(QString::fromUtf8(stockSql));
    for (const GoodsQuantity &goods : quantitiesByGoods(lines)) {
        bool ok = prepared;
        if (ok) {
            stock.bindValue(0, goods.goodsId);
            ok = stock.exec();
        }
        if (!ok) {
            const QString error = stock.lastError().text();
            dbHelper->rollbackTransaction();
            Interaction::warning(this, QStringLiteral("查询库存失败"), error);
            return false;
        }
        const qint64 onHand = stock.next() ? stock.value(0).toLongLong() : 0;
        stock.finish();
        if (goods.quantity > onHand) {
            dbHelper->rollbackTransaction();
            Interaction::warning(this, QStringLiteral("库存不足"),
                                 QString::fromUtf8(shortfallText)
                                     .arg(goods.goodsName)
                                     .arg(onHand)
                                     .arg(goods.quantity));
            return false;
        }
    }
    return true;
}

// A line with a goods id that no goods row has would move no stock and still
// be stored: that is a failed update. Empty lines (goods id 0) move nothing.
bool DocumentEntryWindow::updateStock(const QList<DocumentLine> &lines)
{
    const QString update = QString::fromUtf8(
        document.stockMove == StockMove::In ? addStockSql : subtractStockSql);
    const QString title = QStringLiteral("库存商品数量更新失败！");
    QSqlQuery statement;
    for (const DocumentLine &line : lines) {
        if (!dbHelper->execute(statement, update, {line.quantity, line.goodsId})) {
            Interaction::warning(this, title, dbHelper->lastErrorText());
            dbHelper->rollbackTransaction();
            return false;
        }
        if (line.goodsId == 0)
            continue;
        if (dbHelper->lastChangedRows() == 0) {
            Interaction::warning(this, title, QString::fromUtf8(missingGoodsText).arg(line.goodsId));
            dbHelper->rollbackTransaction();
            return false;
        }
    }
    return true;
}

// A commit that fails leaves the transaction open; it is rolled back so that
// nothing of the document stays, and no success is reported.
bool DocumentEntryWindow::commit()
{
    // False ends the save with the form still filled, so the operator can press save again.
    if (dbHelper->commitTransaction())
        return true;
    dbHelper->rollbackTransaction();
    Interaction::warning(this, QStringLiteral("保存失败"), QString::fromUtf8(notSavedText));
    return false;
}
