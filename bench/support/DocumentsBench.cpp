#include "DocumentsBench.h"

#include "BareView.h"
#include "BenchSession.h"
#include "Measure.h"
#include "PickerBench.h"
#include "RawConnection.h"

#include <QElapsedTimer>

#include <cstdio>

namespace DocumentsBench {

namespace {
const int savedLines = 200;
}

int run(int &argc, char **argv, const Subsystem &subsystem)
{
    BenchSession session(argc, argv);
    if (!session.ready() || !session.openShop())
        return 1;
    session.printDatabaseSize();
    QElapsedTimer clock;
    clock.start();
    RawConnection raw;
    BareView view(Measure::deskSize());

    for (const Query &query : subsystem.queries)
        QueryWindowBench(query.title, query.create, query.documentTable, query.names, raw, view)
            .run(query.oneNumber, query.partnerId);

    const Entry &entry = subsystem.entry;
    session.interaction().setAnswer(entry.afterSave);
    EntrySaveBench(entry.title, entry.create, entry.statements, entry.names, raw).run(savedLines);

    PickerBench::run(subsystem.picker.name, subsystem.picker.create, raw);
    PartnerBoxBench::run(subsystem.partnerWindows, subsystem.partnerTable);
    std::printf("\nmeasured in %.0f s, %d pairs each\n", clock.elapsed() / 1000.0, Measure::pairs());
    return 0;
}

}
