/*
 * Times a goods picker's opening beside its traced statements on the raw connection, then its
 * closing alone, with one dialog pointer shared by the open and close lambdas.
 */
#include "PickerBench.h"

#include "Measure.h"
#include "RawConnection.h"

#include <QDialog>
#include <QTableWidget>

#include <cstdio>

#include <malloc.h>

namespace PickerBench {

void run(const char *picker, const std::function<QDialog *()> &create, RawConnection &raw)
{
    QDialog *dialog = nullptr;
    // Stays -1, and shows so in the report, when no table named tw_goods is found.
    int listed = -1;
    const auto open = [&] {
        dialog = create();
        dialog->show();
    };
    // hand the freed table back, so that each run's peak is its own
    const auto close = [&] {
        delete dialog;
        dialog = nullptr;
        malloc_trim(0);
    };
    std::printf("\n%s\n", picker);
    const Measure::Step opening{open, [] {}, [&] {
                                    if (const auto *table =
                                            dialog->findChild<QTableWidget *>(QStringLiteral("tw_goods")))
                                        listed = table->rowCount();
                                    close();
                                }};
    const Measure::Figures opened = Measure::compare(opening, {Measure::replay(raw)});
    Measure::reportRaw(QStringLiteral("open (%1 rows listed)").arg(listed).toUtf8().constData(),
                       opened);
    // The parts swap here: close is timed, malloc_trim included, and open runs untimed before it.
    Measure::report("close", Measure::windowOnly({[&] { close(); }, open}), {});
}

}
