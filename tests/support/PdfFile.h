#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

// Reads a printed PDF file back with the poppler tools, as a person would
// look at it: its pages, their size, their text and their picture.
namespace PdfFile {
// the number of pages, -1 when the file cannot be read
int pageCount(const QString &file);
// the size of the first page in points
QSizeF pageSize(const QString &file);
// the text of one page (counted from 1) in reading order
QString pageText(const QString &file, int page);
// one page rendered at the given resolution, in pixels per inch
QImage pageImage(const QString &file, int page, int dpi);
// the smallest rectangle holding every pixel that is not white
QRect inkBounds(const QImage &image);
}
