/*
 * Times one subsystem's windows while the database grows: the picker on 100000 goods, then, once
 * goods, staff and documents are filled up, the query windows, a document save and the picker
 * again.
 */
#include "DocumentsBench.h"

#include "BenchData.h"
#include "BenchSession.h"
#include "PickerBench.h"

namespace DocumentsBench {

namespace {
// the picker is timed on these first, then on the whole goods table
const int pickerGoods = 100000;
const int goodsRows = 1000000;
const int operators = 10;
// The last line's goods id is 1050 + 199 * 5000 = 996050, inside goodsRows; a 201st line would ask
// for 1001050.
const int savedLines = 200;

void pickerOn(const Picker &picker, int goods)
{
    PickerBench::run(picker.name, goods, picker.create, picker.listSql);
}

void fill(const QList<Fill> &fills)
{
    BenchData::fillStaff(operators);
    for (const Fill &table : fills)
        BenchData::series(table.what, 1, table.rows, table.insertSelect);
}
}

int run(int &argc, char **argv, const Subsystem &subsystem)
{
    BenchSession session(argc, argv);
    if (!session.ready())
        return 1;

    BenchData::fillGoods(1, pickerGoods);
    pickerOn(subsystem.picker, pickerGoods);
    BenchData::fillGoods(pickerGoods + 1, goodsRows);
    fill(subsystem.fills);
    session.printDatabaseSize();

    for (const Query &query : subsystem.queries)
        QueryWindowBench(query.title, query.create, query.statements, query.names)
            .run(query.oneNumber, query.partnerId);

    const Entry &entry = subsystem.entry;
    // The query windows above got the default Yes to their questions, so this must stay after
    // them.
    session.interaction().setAnswer(entry.afterSave);
    EntrySaveBench(entry.title, entry.create, entry.statements, entry.names)
        .run(EntrySaveBench::linesOfDistinctGoods(savedLines));

    pickerOn(subsystem.picker, goodsRows);
    return 0;
}

}
