/*
 * Ends a dialog in one of three named ways, so a test can repeat its checks for each name.
 */
#include "support/DialogExit.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace DialogExit {

QStringList ways()
{
    return {QStringLiteral("exit button"), QStringLiteral("escape"), QStringLiteral("close")};
}

void leave(QDialog *dialog, const QString &way)
{
    // Any word other than the first two ends in close().
    if (way == QLatin1String("exit button"))
        dialog->findChild<QPushButton *>(QStringLiteral("exit_Btn"))->click();
    else if (way == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
}

}
