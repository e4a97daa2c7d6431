#pragma once

#include <QString>

// How the number in a line table cell reads. Full-width digits, signs and
// points, which a Chinese input method types, read as the characters they
// show; a text that is not a number reads as 0.
namespace CellNumber {
// a whole number in 64 bits (a goods id); 0 for any other text
qint64 integer(const QString &text);
// a whole number that fits an int (a quantity); 0 for any other text
int quantity(const QString &text);
// a whole number too large or too small for a quantity: refused, never read as 0
bool beyondQuantity(const QString &text);
// a finite real (a price, a subtotal); 0 for any other text, "inf" and "nan" too
double real(const QString &text);
// typed, but no whole number ("2.5", "abc"): the 0 it reads as is not what
// was meant. A blank cell is no such text; it counts as 0.
bool notWhole(const QString &text);
// typed, but no finite real ("abc", "inf"); a blank cell counts as 0
bool notReal(const QString &text);
}
