// Times the goods list on a large table: each window operation beside the
// same SQL run alone. Build on request: cmake --build <dir> --target bench_goods
#include "BenchSession.h"
#include "Measure.h"

#include "db/DbHelper.h"
#include "masterdata/Spkgl_Form.h"

#include <QAction>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {
using Measure::millis;

const int goodsRows = 1000000;
const int importLines = 100000;

void report(const char *operation, double window, double sqlAlone)
{
    std::printf("%-34s window %9.1f ms   SQL alone %9.1f ms\n", operation, window, sqlAlone);
}

void exec(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql))
        std::printf("failed: %s\n", qPrintable(sql));
}

void fillGoods()
{
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO goods(goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
        "stock_num,min_stock,is_delete) "
        "SELECT '商品' || i, '规格', '个', i % 5, 'BC' || i, i * 0.5, i * 0.75, i % 100, 10, 0 FROM n")
             .arg(goodsRows));
    exec(QStringLiteral("COMMIT"));
}

// a page as the window shows it: the statement and the rows the view reads
double pageSqlAlone(int offset, int rows)
{
    return millis([&] {
        QSqlQuery count(QStringLiteral("select count(*) from goods"));
        count.next();
        QSqlQuery page(QStringLiteral(
            "SELECT g.id,g.goods_name,g.spec,g.unit,IFNULL(c.category_name, '未分类'),g.barcode,"
            "g.purchase_price,g.sale_price,g.stock_num,g.min_stock,"
            "CASE g.is_delete WHEN 0 THEN '正常'WHEN 1 THEN '已删除' END,g.create_time "
            "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id "
            "WHERE g.id IN (SELECT id FROM goods ORDER BY id LIMIT %1,%2) ORDER BY g.id")
                           .arg(offset)
                           .arg(rows));
        while (page.next()) {
        }
    });
}

double showAllSqlAlone()
{
    return millis([] {
        QSqlQuery all(QStringLiteral(
            "SELECT g.id,g.goods_name,g.spec,g.unit,IFNULL(c.category_name, '未分类'),g.barcode,"
            "g.purchase_price,g.sale_price,g.stock_num,g.min_stock,"
            "CASE g.is_delete WHEN 0 THEN '正常'WHEN 1 THEN '已删除' END,g.create_time "
            "FROM goods g LEFT JOIN goods_category c ON g.category_id = c.id"));
        for (int i = 0; i < 256 && all.next(); ++i) {
        }
        QSqlQuery count(QStringLiteral("select count(*) from goods"));
        count.next();
    });
}

void writeImportFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,stock_num,"
           "min_stock,is_delete,create_time\n";
    for (int i = 1; i <= importLines; ++i)
        out << i << ",导入商品" << i << ",规格,个,1,IM" << i << ",1.5,2.25,10,1,0,2024-01-01 00:00:00\n";
}

double importSqlAlone()
{
    return millis([] {
        exec(QStringLiteral("BEGIN TRANSACTION;"));
        exec(QStringLiteral("DELETE FROM goods"));
        QSqlQuery insert;
        insert.prepare(QStringLiteral(
            "INSERT INTO goods (id,goods_name,spec,unit,category_id,barcode,purchase_price,sale_price,"
            "stock_num,min_stock,is_delete,create_time) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 1; i <= importLines; ++i) {
            const QVariantList values{i, QStringLiteral("导入商品%1").arg(i), QStringLiteral("规格"),
                                      QStringLiteral("个"), QStringLiteral("1"),
                                      QStringLiteral("IM%1").arg(i), QStringLiteral("1.5"),
                                      QStringLiteral("2.25"), QStringLiteral("10"),
                                      QStringLiteral("1"), QStringLiteral("0"),
                                      QStringLiteral("2024-01-01 00:00:00")};
            for (int v = 0; v < values.size(); ++v)
                insert.bindValue(v, values.at(v));
            insert.exec();
        }
        exec(QStringLiteral("COMMIT;"));
    });
}

double exportSqlAlone()
{
    return millis([] {
        QSqlQuery rows;
        rows.setForwardOnly(true);
        rows.exec(QStringLiteral("SELECT *  FROM goods"));
        while (rows.next()) {
            for (int i = 0; i < 12; ++i)
                rows.value(i).toString();
        }
    });
}
}

int main(int argc, char **argv)
{
    BenchSession session(argc, argv);
    if (!session.ready())
        return 1;
    DbHelper *db = DbHelper::instance();

    std::printf("building %d goods rows...\n", goodsRows);
    std::printf("  took %.0f ms\n", millis(fillGoods));

    Spkgl_Form *window = nullptr;
    const double open = millis([&] { window = new Spkgl_Form(nullptr); });
    report("open the goods list (page 1)", open, pageSqlAlone(0, 20));
    const auto pageAction = [&](const char *name) {
        return millis([&] { window->findChild<QAction *>(QLatin1String(name))->trigger(); });
    };
    const int lastOffset = (goodsRows - 1) / 20 * 20;
    report("下一页 (page 2)", pageAction("down_action"), pageSqlAlone(20, 20));
    report("尾页 (last page)", pageAction("end_action"), pageSqlAlone(lastOffset, 20));
    report("上一页 (last page - 1)", pageAction("up_action"), pageSqlAlone(lastOffset - 20, 20));
    report("首页 (page 1)", pageAction("home_action"), pageSqlAlone(0, 20));
    report("分页/全显 (show all)", pageAction("showAll_action"), showAllSqlAlone());

    const QString exported = session.filePath(QStringLiteral("goods.csv"));
    const long before = Measure::peakMegabytes();
    const double exportTime = millis([&] { db->exportCsv(exported, QStringLiteral("SELECT *  FROM goods")); });
    const long exportPeak = Measure::peakMegabytes();
    report("export 1,000,000 rows", exportTime, exportSqlAlone());
    std::printf("    file %.1f MB, peak memory %ld MB before, %ld MB after the export\n",
                QFile(exported).size() / 1e6, before, exportPeak);

    const QString importFile = session.filePath(QStringLiteral("import.csv"));
    writeImportFile(importFile);
    const double importTime = millis([&] { window->importCsv(importFile); });
    report("import 100,000 lines", importTime, importSqlAlone());

    delete window;
    return 0;
}
