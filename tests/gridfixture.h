#pragma once

// A grid over a real database as its tests read it: a select opened in the
// data module's query, and a column's texts as the grid shows them.

#include "dataset.h"
#include "dm.h"
#include "grid.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

// |select| opened in |dm|'s query dataset.
inline Dataset *sorguyuAc(TDm &dm, const QString &select)
{
    Dataset *q = dm.SorQR;
    q->close();
    q->setSelectSql(select);
    q->open();
    return q;
}

// The texts of one column, top to bottom, as the grid shows them.
inline QStringList sutun(DataGrid &g, const QString &alan)
{
    QStringList l;
    const QAbstractItemModel *m = g.view()->model();
    const int k = g.kolonIndeksi(alan);
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, k).data().toString();
    return l;
}
