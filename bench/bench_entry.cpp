// Times the goods picker on a large goods table and the save of a long
// purchase receipt, each beside the same SQL run alone. Build on request:
// cmake --build <dir> --target bench_entry
#include "db/DbHelper.h"
#include "purchasing/Cgrkd_Form.h"
#include "purchasing/SelectGoodsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {
const int receiptLines = 200;

double millis(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Nanoseconds over 1e6 give milliseconds with a fraction: 2,500,000 ns is 2.5 ms.
    return clock.nsecsElapsed() / 1e6;
}

void report(const QString &operation, double window, double sqlAlone)
{
    std::printf("%-40s window %9.1f ms   SQL alone %9.1f ms\n", qPrintable(operation), window,
                sqlAlone);
}

// Uses the default connection, so the database must be open first. A failing statement is printed
// and the run goes on.
void exec(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql))
        std::printf("failed: %s\n", qPrintable(sql));
}

// goods up to the given count; every 50th is marked deleted
void growGoodsTo(int count)
{
    // Numbering goes on from the rows already there: with 100,000 goods stored, growing to
    // 1,000,000 starts at i = 100,001 and adds 900,000. The count has to exceed what is stored,
    // because the first row of n is produced before the limit is tested, so one row would be added
    // even at the limit.
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT (SELECT COUNT(*) FROM goods) + 1 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO goods(goods_name,unit,category_id,barcode,purchase_price,sale_price,"
        "stock_num,is_delete) "
        "SELECT '商品' || i, '个', 1, 'BC' || i, i * 0.5, i * 0.75, 1000, i % 50 = 0 FROM n")
             .arg(count));
    exec(QStringLiteral("COMMIT"));
}

double pickerSqlAlone()
{
    return millis([] {
        QSqlQuery rows;
        // Forward-only keeps Qt from caching the rows it has passed, which would add to the plain
        // SQL figure.
        rows.setForwardOnly(true);
        rows.prepare(QStringLiteral(
            "SELECT id, goods_name, purchase_price,barcode FROM goods "
            "WHERE (goods_name LIKE ? OR barcode LIKE ? ) AND is_delete = 0"));
        // Percent signs alone match text of any length, so only the deletion mark filters: of
        // goods 1 to 100, numbers 50 and 100 drop out.
        rows.addBindValue(QStringLiteral("%%%"));
        rows.addBindValue(QStringLiteral("%%%"));
        rows.exec();
        while (rows.next()) {
            for (int i = 0; i < 3; ++i)
                rows.value(i).toString();
        }
    });
}

// Replays a receipt as one transaction: a header, then for each of the 200 lines an insert, a
// stock update and a read of changes().
double receiptSqlAlone()
{
    return millis([] {
        exec(QStringLiteral("BEGIN TRANSACTION;"));
        QSqlQuery header;
        header.prepare(QStringLiteral(
            "INSERT INTO purchase_order (purchase_no,supplier_id,staff_id,total_money,yfje_money,"
            "wfqk_money,order_status,order_time,remark) VALUES (?,?,?,?,?,?,?,?,?);"));
        for (const QVariant &value :
             QVariantList{QStringLiteral("SQL-ALONE"), 1, 1, 100.0, 0.0, 100.0,
                          QStringLiteral("待入库"), QDateTime::currentDateTime(), QString()})
            header.addBindValue(value);
        header.exec();
        // Read right after the header insert, because the detail inserts below would replace it
        // with their own row ids.
        const int id = DbHelper::instance()->lastInsertId();
        QSqlQuery line;
        line.prepare(QStringLiteral("INSERT INTO purchase_detail (purchase_id,goods_id,buy_num,"
                                    "buy_price,sub_total) VALUES(?,?,?,?,?)"));
        QSqlQuery stock;
        stock.prepare(QStringLiteral("UPDATE goods SET stock_num = stock_num + ? WHERE id = ?"));
        for (int i = 1; i <= receiptLines; ++i) {
            // exec rewinds the positional binding, so addBindValue starts again at the first
            // marker on each pass. The subtotal 3.0 is 2 pieces at 1.5.
            for (const QVariant &value : QVariantList{id, i, 2, 1.5, 3.0})
                line.addBindValue(value);
            line.exec();
            stock.addBindValue(2);
            stock.addBindValue(i);
            stock.exec();
            QSqlQuery changed(QStringLiteral("SELECT changes()"));
            changed.next();
        }
        exec(QStringLiteral("COMMIT;"));
    });
}

void fillReceipt(Cgrkd_Form &window)
{
    auto *lines = window.findChild<QTableWidget *>(QStringLiteral("ddmx_tableWidget"));
    auto *add = window.findChild<QPushButton *>(QStringLiteral("addItem_Btn"));
    for (int i = 1; i <= receiptLines; ++i) {
        // The click has to add a row with its cells before they can be filled. The new row is
        // taken to be the last, so after the first click on an empty table row is 0.
        add->click();
        const int row = lines->rowCount() - 1;
        lines->item(row, 0)->setText(QString::number(i));
        lines->item(row, 1)->setText(QStringLiteral("商品%1").arg(i));
        lines->item(row, 2)->setText(QStringLiteral("2"));
        lines->item(row, 3)->setText(QStringLiteral("1.50"));
    }
    for (const char *name : {"gysmc_comboBox", "djzt_comboBox", "czy_comboBox"})
        window.findChild<QComboBox *>(QLatin1String(name))->setCurrentIndex(1);
}
}

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // From here on relative paths resolve in the temporary folder, which is removed with its
    // contents when main returns.
    QDir::setCurrent(folder.path());
    if (!DbHelper::instance()->openDatabase())
        return 1;
    exec(QStringLiteral("INSERT INTO supplier (supplier_name) VALUES ('供应商')"));

    // Ascending, since growGoodsTo can only add goods.
    for (int goods : {100000, 1000000}) {
        growGoodsTo(goods);
        const double sqlAlone = pickerSqlAlone();
        const double window = millis([] { SelectGoodsDialog picker(nullptr); });
        report(QStringLiteral("open the goods picker (%1 goods)").arg(goods), window, sqlAlone);
    }

    // Saving shows its success box through the default interaction, so the
    // window's save is timed up to the commit by the rows it leaves.
    Cgrkd_Form window(nullptr);
    fillReceipt(window);
    const double sqlAlone = receiptSqlAlone();
    auto *save = window.findChild<QPushButton *>(QStringLiteral("save_Btn"));
    // Queued before the click, because click() does not return while a modal box it opened is
    // still running; the timer fires inside that box's own event loop and closes it.
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    const double saving = millis([&] { save->click(); });
    report(QStringLiteral("save a %1-line receipt").arg(receiptLines), saving, sqlAlone);
    return 0;
}
