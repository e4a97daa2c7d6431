#include "patterns/ComboFill.h"

#include "db/DbHelper.h"

#include <QComboBox>
#include <QSqlQuery>

namespace {
const int minimumNameLength = 5;
}

namespace ComboFill {

QString placeholder()
{
    return QStringLiteral("请选择---");
}

void records(QComboBox *combo, const QString &sql)
{
    combo->clear();
    // Qt's default measures every name at the first layout (a tenth of a second
    // for ten thousand partners); the layout gives the width, or room for five characters
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(minimumNameLength);
    combo->addItem(placeholder(), -1);
    QSqlQuery rows = DbHelper::instance()->forwardQuery(sql);
    while (rows.next())
        combo->addItem(rows.value(1).toString(), rows.value(0).toLongLong());
}

void words(QComboBox *combo, const QStringList &words)
{
    combo->clear();
    combo->addItem(placeholder(), -1);
    for (int i = 0; i < words.size(); ++i)
        combo->addItem(words.at(i), i + 1);
}

}
