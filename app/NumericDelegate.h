/*
 * Declares a delegate that replaces both the painting of numeric cells and the editor's cycle of
 * creating, filling and writing back.
 */
#pragma once

#include <QStyledItemDelegate>

// Shows and edits numbers with a fixed number of decimals in a table view.
class NumericDelegate : public QStyledItemDelegate
{
public:
    explicit NumericDelegate(int decimals, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QString formatted(double value) const;

    // Limits what is shown, not what is stored: with 2, a typed 1.239 reaches the model whole and
    // is painted as 1.24.
    int decimals;
};
