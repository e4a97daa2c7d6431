/*
 * Opens each given window with the partner table in full, deletes the partners with ids above 10,
 * opens the windows again and prints how the first figures compare with the second, window by
 * window.
 */
#include "PartnerBoxBench.h"

#include "ActionStep.h"
#include "BenchData.h"
#include "Measure.h"
#include "support/TestDatabase.h"

#include <QMainWindow>

#include <cstdio>

namespace {
const int fewPartners = 10;

Measure::Figures opening(const PartnerBoxBench::Window &window)
{
    QMainWindow *opened = nullptr;
    return Measure::windowOnly(openingStep(opened, window.create));
}
}

namespace PartnerBoxBench {

void run(const QList<Window> &windows, const QString &partnerTable)
{
    const int partners =
        TestDatabase::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(partnerTable)).toInt();
    std::printf("\nopening with %d against %d rows in %s (target: within 1.2x)\n", partners,
                fewPartners, qPrintable(partnerTable));
    // The full-table figures must all be in hand before the delete below, which is not undone
    // here.
    QList<Measure::Figures> many;
    for (const Window &window : windows)
        many << opening(window);
    BenchData::exec(QStringLiteral("DELETE FROM %1 WHERE id > ?").arg(partnerTable), {fewPartners});
    for (int i = 0; i < windows.size(); ++i)
        Measure::reportRatio(windows.at(i).name, many.at(i), opening(windows.at(i)));
}

}
