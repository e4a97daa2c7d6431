#include "BareView.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QStandardItemModel>

BareView::BareView(const QSize &size)
{
    view.resize(size);
    view.show();
    QCoreApplication::processEvents();
}

BareView::~BareView()
{
    delete view.model();
}

void BareView::show(const RawConnection::Table &rows)
{
    const int columns = rows.isEmpty() ? 0 : rows.first().size();
    auto *model = new QStandardItemModel(rows.size(), columns);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columns; ++column)
            model->setItem(row, column, new QStandardItem(rows.at(row).at(column)));
    }
    QAbstractItemModel *old = view.model();
    QItemSelectionModel *oldSelection = view.selectionModel();
    view.setModel(model);
    delete oldSelection;
    delete old;
    QCoreApplication::processEvents();
}
