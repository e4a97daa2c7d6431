#include "PickerBench.h"

#include "Measure.h"
#include "db/DbHelper.h"

#include <QDialog>
#include <QSqlQuery>
#include <QTableWidget>

#include <cstdio>

#include <malloc.h>

namespace {
// what an empty search text makes of the pattern
const char *const everyGoods = "%%%";

double listAlone(const QString &listSql)
{
    const QString pattern = QString::fromUtf8(everyGoods);
    return Measure::millis([&] {
        QSqlQuery goods = DbHelper::instance()->forwardQuery(listSql, {pattern, pattern});
        while (goods.next()) {
            for (int column = 0; column < 3; ++column)
                goods.value(column).toString();
        }
    });
}
}

namespace PickerBench {

void run(const char *title, const std::function<QDialog *()> &create, const QString &listSql)
{
    QDialog *picker = nullptr;
    const long before = Measure::residentMegabytes();
    const Measure::Action opened = Measure::window([&] {
        picker = create();
        picker->show();
    });
    const auto *goods = picker->findChild<QTableWidget *>(QStringLiteral("tw_goods"));
    const QString operation = QStringLiteral("%1: open (%2 rows listed)")
                                  .arg(QString::fromUtf8(title))
                                  .arg(goods ? goods->rowCount() : -1);
    Measure::report(operation.toUtf8().constData(), opened, listAlone(listSql));
    std::printf("        resident %ld MB before, %ld MB while open\n", before,
                Measure::residentMegabytes());
    const Measure::Action closed = Measure::window([&] { delete picker; });
    Measure::reportWindowOnly("  close it", closed);
    // hand the freed table back, so the peaks measured later are their own
    malloc_trim(0);
    std::printf("        resident %ld MB after closing\n", Measure::residentMegabytes());
}

}
