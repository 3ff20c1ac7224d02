#pragma once

#include <QString>

#include <functional>

class DataGrid;

// A grid's whole list written as an .xlsx sheet: every row of its select (the
// rows not fetched yet too), in the order the grid shows them, the columns the
// grid shows in their order, each cell typed as its column (texts, amounts,
// dates, whole numbers; yes/no and state columns as the words the grid
// shows), a bold frozen header row with an autofilter, and under a grid with
// footer sums the totals of those columns: one line per currency when the
// grid has a currency column (BIRIM), else one line.
struct GridAktarimSonucu
{
    bool tamam = false;
    bool iptal = false; // the clerk cancelled; no file is left behind
    int satirSayisi = 0;
    QString hata;
};

// |ilerleme| is told the rows written and the whole count now and then; it
// returns false to cancel.
GridAktarimSonucu GridiXlsxYaz(DataGrid *grid, const QString &yol, const QString &sayfaAdi,
                               const std::function<bool(int yazilan, int toplam)> &ilerleme = {});
