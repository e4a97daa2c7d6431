/*
 * Runs the poppler command-line tools as child processes and turns what they produce into Qt
 * values. Page count and size are picked out of pdfinfo's report, a page's text comes from
 * pdftotext's standard output, and a page's picture goes through a temporary PNG. A tool that
 * fails leaves a warning and empty output, which the callers turn into -1, an invalid size or an
 * empty text.
 */
#include "support/PdfFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// the tool's standard output, empty when it cannot run or fails
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // A program that cannot be started also makes waitForFinished() return false, so a missing
    // tool ends here like a timeout or a crash.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), tool.readAllStandardError().constData());
        return QByteArray();
    }
    return tool.readAllStandardOutput();
}

QString info(const QString &file, const QString &field)
{
    const QString text = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {file}));
    // MultilineOption lets ^ and $ match at each line of the report: "Pages" finds "Pages: 3" and
    // yields "3", but not "Page size:". Without a match the captured text is empty.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.+)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1).trimmed();
}
}

namespace PdfFile {

int pageCount(const QString &file)
{
    bool ok = false;
    const int pages = info(file, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

QSizeF pageSize(const QString &file)
{
    // "842 x 595 pts (A4)"
    const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"));
    // The pattern is open at its end, so the paper name may be absent; the sample gives
    // QSizeF(842, 595).
    const QRegularExpressionMatch match = size.match(info(file, QStringLiteral("Page size")));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

QString pageText(const QString &file, int page)
{
    // The same number as first and last page limits the output to that page; the final "-" sends
    // it to standard output.
    const QString number = QString::number(page);
    return QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                  QStringLiteral("-layout"), file, QStringLiteral("-")}));
}

QImage pageImage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // With -singlefile the tool adds no page number to the stem, so the name loaded below is known
    // beforehand. The image is read before dir deletes the folder.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"),
         QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), file, stem});
    return QImage(stem + QStringLiteral(".png"));
}

QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // One channel under 250 makes a pixel ink; near-white such as 252, 252, 252 does not
            // count. Ink at (3, 5) and (10, 7) gives QRect(3, 5, 8, 3), and a blank image gives a
            // null rectangle.
            if (qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

}
