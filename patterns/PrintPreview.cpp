#include "patterns/PrintPreview.h"

#include "interaction/Interaction.h"
#include "interaction/PrintQueue.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace PrintPreview {

void showA4Landscape(QWidget *parent, const std::function<void(QPrinter *)> &paintPages)
{
    // the printer looks up the default printer, which waits minutes on a
    // print service that does not answer
    if (PrintQueue::ask(QString()).service() == PrintQueue::Service::Silent) {
        Interaction::warning(parent, QStringLiteral("提示"),
                             QStringLiteral("打印服务没有响应，现在无法打印！"));
        return;
    }
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    dialog.setFixedSize(1024, 768);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paintPages);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    Interaction::instance()->printPreview(dialog);
}

}
