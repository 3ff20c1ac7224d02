#pragma once

#include "dataset.h"
#include "listekolonu.h"
#include "para.h"
#include "yazi.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QColor>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class Dataset;
class QAction;
class QTableView;
class QFontMetrics;
class QLabel;
class QMenu;
class QPainter;

// The three emphasis styles of money columns: the amount (what is owed), what
// is paid, and what remains. They carry only looks.
enum class ParaVurgusu
{
    Otomatik, // chosen from the column's field (paraVurgusuBul)
    Tutar,
    Odenen,
    Kalan
};

struct ParaStili
{
    QColor yazi;
    bool kalin = false;
};

// The look of an emphasis style (Otomatik has none of its own).
ParaStili paraStili(ParaVurgusu v);
// The emphasis a money column of this field takes: paid (ODENEN, ALACAK,
// TAHSIL), remaining (KALAN, BAKIYE), otherwise an amount (TUTAR, BORC, ...).
ParaVurgusu paraVurgusuBul(const QString &alan);

struct GridKolon
{
    enum Tur
    {
        Metin,
        Para,
        Tarih,
        TamSayi,
        EvetHayir,
        DurumIkonu,  // a customer's state: 0, 1, 2
        SenetDurumu, // a note's state: 0 paid, 1 open, 2 closed onto a restructuring
        Ortali
    };

    QString alan;
    QString baslik;
    Tur tur = Metin;
    bool gizli = false;      // hidden until the user shows it
    bool gizlenemez = false; // the user cannot hide it
    bool toplam = false;     // footer sum
    bool duzenlenebilir = false;
    int genislik = 0;
    ParaVurgusu vurgu = ParaVurgusu::Otomatik; // money columns only
    // A text shown (and given as the tooltip) instead of the formatted value
    // of a row, when it returns one: a money column whose figures the list
    // shows per currency. The value stays what sorts and sums.
    std::function<QString(int row)> gosterim{};
    // A money column whose rows hold an amount per currency (what gosterim
    // shows side by side): the currencies of the whole list, in order, and a
    // row's amount in one of them (none when the row has nothing in it). The
    // .xlsx export writes one column per currency ("Borç TL", "Borç USD"),
    // each with its own total, never the stored sum of all; no currencies
    // (a one-currency shop) writes the column as it is.
    std::function<QStringList()> birimler{};
    std::function<std::optional<qint64>(int row, const QString &birim)> birimTutari{};

    // The emphasis style of a money column; Otomatik for every other column.
    ParaVurgusu paraVurgusu() const;
};

// A column of a name (ASCII), a caption (UTF-8), a kind and a width; summed
// in the footer when |toplam|.
GridKolon GridKolonu(const char *alan, const char *baslik, GridKolon::Tur tur, int genislik,
                     bool toplam = false);

// The grid's columns of a list's column definitions, in their order.
QList<GridKolon> GridKolonlari(const QList<ListeKolonu> &kolonlar);

// A table model over the rows of a dataset, one column per GridKolon. It
// shows the rows fetched so far and fetches more as a view scrolls to them
// (canFetchMore/fetchMore).
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    DatasetModel(Dataset *ds, QList<GridKolon> kolonlar, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    Dataset *dataset() const { return m_ds; }
    const QList<GridKolon> &kolonlar() const { return m_kolonlar; }
    QVariant ham(int row, int kolon) const; // the raw value

private:
    void alanlariEsle();

    QPointer<Dataset> m_ds;
    QList<GridKolon> m_kolonlar;
    QVector<int> m_alanIndeksi;
};

// Sorts the Turkish way, ignoring letter case; dates and numbers by value; a
// yes/no flag as it reads: "E" before everything else, which counts as "H"
// (so a missing flag sorts with the "Hayır" rows it is shown as).
class TurkceSiralama : public QSortFilterProxyModel
{
public:
    explicit TurkceSiralama(QObject *parent = nullptr);
    void setSourceModel(QAbstractItemModel *model) override;
    // A sort the view asks for: |veritabani| may take it to the database
    // (returns true, and the rows then come in that order); otherwise the
    // rows are sorted here.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    std::function<bool(int column, Qt::SortOrder order)> veritabani;
    // Sorts here, or (column < 0) keeps the source's order.
    void burdaSirala(int column, Qt::SortOrder order);

protected:
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override;

private:
    // Collation keys of the sorted column's texts, made once per row: a
    // large list sorts by comparing keys instead of collating every pair.
    const QCollatorSortKey &anahtar(const QModelIndex &i, const QString &metin) const;

    QCollator m_collator;
    mutable int m_anahtarKolonu = -1;
    mutable std::vector<std::optional<QCollatorSortKey>> m_anahtarlar;
};

// The program's grid: read-only whole-row selection that follows the
// dataset's current row (and moves it), sorting, alternating rows, footer
// sums, columns the user can show, hide and move.
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    DataGrid(Dataset *ds, const QList<GridKolon> &kolonlar, QWidget *parent = nullptr);
    ~DataGrid() override;

    QTableView *view() const { return m_view; }
    DatasetModel *model() const { return m_model; }
    Dataset *dataset() const { return m_model->dataset(); }
    void setAltToplamGoster(bool on);
    // A grid starts in the order its select returns; the user may sort it by
    // clicking a column header. A list that starts sorted declares it here:
    // kolon >= 0 starts sorted by that column. kolon < 0 keeps the select's
    // order for good: the user cannot sort (lists whose order is their meaning).
    void setBaslangicSiralamasi(int kolon, Qt::SortOrder order);
    void setBaslangicSiralamasi(const QString &alan, Qt::SortOrder order);
    // The footer sum of a column, exact to the kuruş.
    qint64 toplamKurus(const QString &alan) const;
    QString altToplamMetni(const QString &alan) const;
    // The footer has no figures yet: its sums are still to be asked, or on
    // their way from the database.
    bool altToplamlarBekleniyor() const;
    int kolonIndeksi(const QString &alan) const;
    void kolonGoster(const QString &alan, bool goster);
    bool kolonGorunur(const QString &alan) const;

    // Layout: column order, width, visibility and sorting.
    void yerlesimKaydet(const QString &dosya) const;
    void yerlesimYukle(const QString &dosya);

    // The window's menu for the rows; the grid adds its own commands below.
    void setContextMenu(QMenu *menu);
    // Selects the grid row of the dataset's current row.
    void gecerliSatiraGit();

    // Export of the whole list to an .xlsx file ("Excel Dosyasına Aktar",
    // Ctrl+E while the grid has the focus, and in the grid's menu). The
    // sheet takes the export name: the window's caption unless set.
    void setAktarimAdi(const QString &ad) { m_aktarimAdi = ad; }
    QString aktarimAdi() const;
    QAction *xlsxEylemi() const { return m_xlsxEylemi; }
    void xlsxAktar();

signals:
    void satirCiftTiklandi();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void altToplamlariHesapla();
    void altToplamlariArkadaHesapla();
    void altToplamlariSonraHesapla();
    void altBilgiyiCiz(QPainter &p);
    bool veritabanindaSirala(int kolon, Qt::SortOrder order);
    void siralamayiUygula();
    void basliktakiMenu(const QPoint &p);

    QTableView *m_view;
    DatasetModel *m_model;
    TurkceSiralama *m_proxy;
    QWidget *m_altBilgi;
    QMenu *m_menu = nullptr;
    QAction *m_xlsxEylemi = nullptr;
    QString m_aktarimAdi;
    bool m_esliyor = false;
    bool m_siraliyor = false;
    bool m_toplamlarEski = false;
    bool m_toplamSirada = false;
    QHash<int, qint64> m_toplamlar;
};

// The width of an instalment column ("Taksit"): a label of three-digit
// numbers, "(103/120)", whole, with the cell's margins.
int TaksitGenisligi(const QFontMetrics &fm);

// Grid layout files: IniFile/<name>.ini in the program folder.
void GKaydet(DataGrid *grid, const QString &ad);
void GYukle(DataGrid *grid, const QString &ad);
