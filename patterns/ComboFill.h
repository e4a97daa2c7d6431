#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The two kinds of choice box of the document windows. Both start with
// "请选择---" (item data -1).
namespace ComboFill {
// one item per row of a two-column statement (id, name): the name as text,
// the id as item data
void records(QComboBox *combo, const QString &sql);
// the status words with item data 1, 2, 3, ...
void words(QComboBox *combo, const QStringList &words);
// the placeholder's text
QString placeholder();
}
