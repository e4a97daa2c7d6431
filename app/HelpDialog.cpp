/*
 * Fills a read-only text view with help.html from the executable's directory while the dialog is
 * being built; if the file cannot be opened, the dialog still appears, without the page.
 */
#include "app/HelpDialog.h"
#include "ui_HelpDialog.h"

#include <QCoreApplication>
#include <QFile>

HelpDialog::HelpDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HelpDialog)
{
    ui->setupUi(this);
    ui->textEdit->setReadOnly(true);
    resize(1024, 768);

    QFile page(QCoreApplication::applicationDirPath() + QStringLiteral("/help.html"));
    if (page.open(QIODevice::ReadOnly)) {
        QByteArray bytes = page.readAll();
        // the page ends at its first zero byte, as a C string would
        const int end = bytes.indexOf('\0');
        // indexOf() gives -1 when there is no zero byte.
        if (end >= 0)
            bytes.truncate(end);
        ui->textEdit->setHtml(QString::fromUtf8(bytes));
        page.close();
    }
}

HelpDialog::~HelpDialog()
{
    delete ui;
}
