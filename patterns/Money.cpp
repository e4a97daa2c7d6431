#include "patterns/Money.h"

#include <cmath>

namespace Money {

double round(double amount)
{
    const double fen = std::round(amount * 100.0) / 100.0;
    // -0.0 would be written with its sign
    return fen == 0.0 ? 0.0 : fen;
}

QString text(double amount)
{
    return QString::number(round(amount), 'f', 2);
}

}
