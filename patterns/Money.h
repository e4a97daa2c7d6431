#pragma once

#include <QString>

// Money is kept as a real in the database and shown the same way everywhere:
// fixed notation, two decimals, a point, no grouping, rounded to the fen.
namespace Money {
// the amount rounded to the fen (0.1 + 0.2 gives 0.3)
double round(double amount);
// "1234567.80"; a negative residue that rounds to nothing is "0.00"
QString text(double amount);
}
