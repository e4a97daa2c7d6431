#include "patterns/ComboFill.h"

#include "db/DbHelper.h"
#include "patterns/RecordComboModel.h"

#include <QComboBox>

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
    // Qt's default measures every name at the first layout (a tenth of a second
    // for ten thousand partners); the layout gives the width, or room for five characters
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(minimumNameLength);
    QVector<qint64> ids{-1};
    QStringList names{placeholder()};
    DbHelper::instance()->readIdNames(sql, ids, names);
    auto *model = qobject_cast<RecordComboModel *>(combo->model());
    if (!model) {
        model = new RecordComboModel(combo);
        combo->setModel(model);
    }
    model->setItems(std::move(ids), std::move(names));
    combo->setCurrentIndex(0);
}

void words(QComboBox *combo, const QStringList &words)
{
    combo->clear();
    combo->addItem(placeholder(), -1);
    // The placeholder holds index 0, so a word's data equals its index: two words get 1 and 2, and
    // no item carries 0.
    for (int i = 0; i < words.size(); ++i)
        combo->addItem(words.at(i), i + 1);
}

}
