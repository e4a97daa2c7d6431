/*
 * Draws and edits table cells as numbers with a fixed count of decimals in the default locale.
 * formatted() supplies both the painted text and the editor's first text, so a number looks the
 * same when editing starts. On commit the text is parsed back to a double and stored under
 * EditRole.
 */
#include "app/NumericDelegate.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>

NumericDelegate::NumericDelegate(int decimals, QObject *parent)
    : QStyledItemDelegate(parent)
    , decimals(decimals)
{
}

QString NumericDelegate::formatted(double value) const
{
    QLocale locale;
    // With two decimals in an English locale, 1234.5 becomes "1234.50", not "1,234.50".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

void NumericDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    bool isNumber = false;
    const double value = index.data(Qt::DisplayRole).toDouble(&isNumber);
    // Text and empty values do not convert to a number and keep the standard look.
    if (!isNumber) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem numberOption(option);
    numberOption.text = formatted(value);
    numberOption.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // Styles go by this flag when they lay out the cell's text.
    numberOption.features |= QStyleOptionViewItem::HasDisplay;
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &numberOption, painter, nullptr);
}

QWidget *NumericDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                       const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    // The editor owns the validator, so both go together. No range is set, and standard notation
    // rules out input such as "1e3".
    auto *validator = new QDoubleValidator(editor);
    validator->setNotation(QDoubleValidator::StandardNotation);
    editor->setValidator(validator);
    return editor;
}

void NumericDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    if (!lineEdit)
        return;
    // A value that is not a number opens as zero.
    lineEdit->setText(formatted(index.data(Qt::EditRole).toDouble()));
}

// The editor shows the number in the default locale, so it is read back in
// that locale first; a plain "." number is accepted as well.
void NumericDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                   const QModelIndex &index) const
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    if (!lineEdit)
        return;
    const QString text = lineEdit->text();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = text.toDouble(&ok);
    // Text that neither reading accepts, an empty one included, is stored as 0.0; the old value is
    // not kept.
    model->setData(index, ok ? value : 0.0, Qt::EditRole);
}
