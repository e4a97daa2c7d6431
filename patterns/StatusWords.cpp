/*
 * Builds each word list on the first call of its function and returns a reference to that same
 * list from then on, valid until the program ends.
 */
#include "patterns/StatusWords.h"

namespace StatusWords {

const QStringList &purchaseOrder()
{
    static const QStringList words = {QStringLiteral("待入库"), QStringLiteral("已入库"),
                                      QStringLiteral("作废")};
    return words;
}

const QStringList &saleOrder()
{
    static const QStringList words = {QStringLiteral("待出库"), QStringLiteral("已出库"),
                                      QStringLiteral("作废")};
    return words;
}

const QStringList &pay()
{
    // As the words themselves are stored, changing one here leaves older rows with a word that no
    // combo box entry matches. The order is that in which the boxes offer them.
    static const QStringList words = {QStringLiteral("未收款"), QStringLiteral("已结清"),
                                      QStringLiteral("部分收款")};
    return words;
}

const QStringList &returnEntry()
{
    static const QStringList words = {QStringLiteral("待审核"), QStringLiteral("已确认"),
                                      QStringLiteral("已取消")};
    return words;
}

const QStringList &returnProgress()
{
    static const QStringList words = {QStringLiteral("未退货"), QStringLiteral("已退货"),
                                      QStringLiteral("退货完成")};
    return words;
}

}
