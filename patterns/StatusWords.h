#pragma once

#include <QStringList>

// The words a document's status columns hold. They are stored as the word
// itself; the combo boxes offer them after "请选择---".
namespace StatusWords {
// purchase_order.order_status
const QStringList &purchaseOrder();
// sale_order.order_status
const QStringList &saleOrder();
// sale_order.pay_status
const QStringList &pay();
// written by the return entry windows into purchase_return/customer_return.status
const QStringList &returnEntry();
// written by the return status dialogs into the same columns
const QStringList &returnProgress();
}
