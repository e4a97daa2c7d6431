#include "patterns/RowHeaderDelete.h"

#include "interaction/Interaction.h"
#include "db/DbHelper.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace RowHeaderDelete {

bool run(QWidget *parent, QTableView *view, const QString &table)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows(0);
    if (rows.isEmpty()) {
        Interaction::warning(parent, QStringLiteral("提示"),
                             QStringLiteral("请先点击行号选择要删除的行！"));
        return false;
    }
    const QString question =
        QStringLiteral("确定删除选中的 ") + QString::number(rows.size()) + QStringLiteral(" 条数据？");
    if (Interaction::question(parent, QStringLiteral("确认"), question) == QMessageBox::Yes) {
        QList<qint64> ids;
        for (const QModelIndex &row : rows)
            ids << row.data().toLongLong();
        DbHelper::instance()->batchDelete(table, ids);
    }
    return true;
}

}
