#pragma once

#include "para.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class DataGrid;

// Footer sums per currency under a grid, a layer over the grid's own footer:
// one line per currency, each sum under its column and the currency's code
// at the left, so that no footer figure adds two currencies. While it shows,
// the grid's own footer is hidden; it shows only where the database keeps
// more than one currency (or the sums meet more than one), so a one-currency
// shop sees the grid's footer as before.
//
// The sums come from |hesap| (column i of the result is |alanlar|[i]), asked
// once the grid has painted its rows after they changed, as the grid does
// with its own footer; code that reads them gets them at once.
class BirimAltBilgisi : public QWidget
{
    Q_OBJECT
public:
    using Hesap = std::function<BirimliToplam()>;
    BirimAltBilgisi(DataGrid *grid, const QStringList &alanlar, Hesap hesap,
                    std::function<bool()> cokBirimli, bool ucuz, QWidget *parent = nullptr);

    // Whether the per-currency lines stand in for the grid's footer.
    bool etkin() const;
    const BirimliToplam &toplamlar() const;
    // The lines as shown: the code, then each column's sum ("USD 500,25 0,00 500,25").
    QStringList satirlar() const;
    // The sums are read again at the next painting (or reading).
    void yenile();
    // The lines as last painted: those of the sums read last, kept while
    // they are read again (empty when there were none to show).
    const QStringList &cizilenSatirlar() const { return m_cizilen; }

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void hesapla();
    // Reads the sums on the next turn of the event loop when they are old.
    void sonraHesapla();

    QPointer<DataGrid> m_grid;
    QStringList m_alanlar;
    Hesap m_hesap;
    std::function<bool()> m_cokBirimli;
    bool m_ucuz;
    BirimliToplam m_toplam;
    BirimliToplam m_gosterilen; // what the footer paints: the sums read last
    bool m_etkin = false;
    bool m_eski = true;
    bool m_sirada = false;
    QStringList m_cizilen;
};
