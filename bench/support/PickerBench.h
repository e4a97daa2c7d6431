#pragma once

#include <functional>

class QDialog;
class RawConnection;

// Opens a goods picker on the goods table as it stands, beside its list
// statement run raw, and closes it again.
namespace PickerBench {

void run(const char *picker, const std::function<QDialog *()> &create, RawConnection &raw);

}
