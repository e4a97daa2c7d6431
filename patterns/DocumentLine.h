#pragma once

#include <QString>

// One line of an entry window's table at save time.
struct DocumentLine
{
    int goodsId = 0;
    QString goodsName;
    int quantity = 0;
    double unitPrice = 0.0;
    double subtotal = 0.0;
};
