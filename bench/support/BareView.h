#pragma once

#include "RawConnection.h"

#include <QSize>
#include <QTableView>

// The floor of painting a page: the same rows in a bare QTableView of the
// window's size on a plain item model, with nothing of the program around.
class BareView
{
public:
    explicit BareView(const QSize &size);
    ~BareView();

    // replaces the rows shown and waits until they are painted
    void show(const RawConnection::Table &rows);

private:
    QTableView view;
};
