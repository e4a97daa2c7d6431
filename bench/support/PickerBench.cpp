/*
 * Opens a picker dialog, reads its list by SQL alone while the dialog is still open, then closes
 * it, printing the resident memory before, during and after.
 */
#include "PickerBench.h"

#include "BenchData.h"
#include "Measure.h"

#include <QDialog>
#include <QTableWidget>

#include <cstdio>

#include <malloc.h>

namespace {
// what an empty search text makes of the pattern
const char *const everyGoods = "%%%";

// The list statement must take two values; both get the same pattern.
double listAlone(const QString &listSql)
{
    const QString pattern = QString::fromUtf8(everyGoods);
    return Measure::millis([&] { BenchData::read(listSql, {pattern, pattern}); });
}
}

namespace PickerBench {

void run(const char *picker, int goods, const std::function<QDialog *()> &create,
         const QString &listSql)
{
    std::printf("\n%s on %d goods\n", picker, goods);
    QDialog *dialog = nullptr;
    const double before = Measure::residentMegabytes();
    const Measure::Action opened = Measure::window([&] {
        dialog = create();
        // show() returns at once, where exec() would wait for someone to close the dialog.
        dialog->show();
    });
    const auto *listed = dialog->findChild<QTableWidget *>(QStringLiteral("tw_goods"));
    // A count of -1 means the dialog has no table named tw_goods.
    const QString operation =
        QStringLiteral("open (%1 rows listed)").arg(listed ? listed->rowCount() : -1);
    Measure::report(operation.toUtf8().constData(), opened, listAlone(listSql));
    std::printf("        resident %.0f MB before, %.0f MB while open\n", before,
                Measure::residentMegabytes());
    // Destroying the listed rows is part of the time to close.
    const Measure::Action closed = Measure::window([&] { delete dialog; });
    Measure::reportWindowOnly("close", closed);
    // hand the freed table back, so the peaks measured later are their own
    malloc_trim(0);
    std::printf("        resident %.0f MB after closing\n", Measure::residentMegabytes());
}

}
