#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The print preview of the reports: an A4 landscape page with 10 mm margins
// at screen resolution, in a preview of fixed size. paintPages draws the pages
// whenever the preview builds them and when the operator prints from it.
// A print service that does not answer gets a warning in place of the preview.
namespace PrintPreview {
void showA4Landscape(QWidget *parent, const std::function<void(QPrinter *)> &paintPages);
}
