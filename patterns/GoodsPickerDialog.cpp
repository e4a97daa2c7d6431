#include "patterns/GoodsPickerDialog.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVector>

#include <array>

namespace {
template <typename T>
T *part(QObject *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(found, "GoodsPickerDialog", name);
    return found;
}
}

GoodsPickerDialog::GoodsPickerDialog(QWidget *parent, const QString &listSql)
    : QDialog(parent)
    , dbHelper(DbHelper::instance())
    , listSql(listSql)
{
}

// Trims the text and wraps it for LIKE: " tea " becomes "%%tea%". An empty search box gives "%%%",
// which matches any text that is not NULL, so it does not narrow the list.
QString GoodsPickerDialog::searchPattern(const QString &text)
{
    return QStringLiteral("%%") + text.trimmed() + QLatin1Char('%');
}

void GoodsPickerDialog::startPicker(const QString &title, const QString &priceHeader)
{
    findEdit = part<QLineEdit>(this, "find_lineEdit");
    goodsTable = part<QTableWidget>(this, "tw_goods");
    setWindowTitle(title);
    goodsTable->setColumnCount(3);
    goodsTable->setHorizontalHeaderLabels(
        {QStringLiteral("商品ID"), QStringLiteral("商品名称"), priceHeader});
    goodsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    goodsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // the goods are handed back as stored, never as typed over
    goodsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    loadGoodsList(searchPattern(findEdit->text()));
    goodsTable->installEventFilter(this);
    connect(part<QPushButton>(this, "btn_Ok"), &QPushButton::clicked, this,
            &GoodsPickerDialog::onSelectConfirm);
}

// The rows are read first and the table is sized once: growing it row by row
// and repainting meanwhile is what makes a large goods table slow to open.
void GoodsPickerDialog::loadGoodsList(const QString &pattern)
{
    // Dropping the old rows also drops their selection, so a goods item chosen before a search
    // cannot be confirmed after it.
    goodsTable->setRowCount(0);
    QVector<std::array<QString, 3>> rows;
    // The pattern is bound twice because the statement has two placeholders.
    QSqlQuery goods = dbHelper->forwardQuery(listSql, {pattern, pattern});
    while (goods.next())
        rows.append({goods.value(0).toString(), goods.value(1).toString(),
                     goods.value(2).toString()});

    goodsTable->setUpdatesEnabled(false);
    goodsTable->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            goodsTable->setItem(row, column, new QTableWidgetItem(rows.at(row)[column]));
    }
    goodsTable->setUpdatesEnabled(true);
}

// The table leaves Enter to the dialog, whose default button is "查询": that
// would list the goods again and lose the row the operator is on.
bool GoodsPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == goodsTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onSelectConfirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GoodsPickerDialog::on_find_Btn_clicked()
{
    loadGoodsList(searchPattern(findEdit->text()));
}

void GoodsPickerDialog::onSelectConfirm()
{
    const int row = goodsTable->currentRow();
    if (row < 0) {
        Interaction::warning(this, QStringLiteral("提示"), QStringLiteral("请先选中一行商品"));
        return;
    }
    selectedId = goodsTable->item(row, 0)->text().toLongLong();
    selectedName = goodsTable->item(row, 1)->text();
    selectedPrice = goodsTable->item(row, 2)->text().toDouble();
    accept();
}
