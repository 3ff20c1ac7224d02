#pragma once

#include "para.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

class QFontMetrics;
class TDm;

// The main window's customer list: its search, and each customer's figures
// per currency.

// The customer search: the typed text anywhere in the name, taken literally
// ("%", "_" and "\" are escaped for LIKE ... ESCAPE '\').
QString MusteriAramaDeseni(const QString &aranan);
// Re-opens the customer list: every customer, or those whose name contains
// the text. The text goes to the database as a parameter, never into the SQL;
// a text that no name can hold (longer than the column, or with characters
// outside the Turkish code page) finds nobody.
void MusteriListesiniAc(TDm &dm, const QString &aranan);
// The vouchers of the customers that the search lists (as MusteriListesiniAc
// selects them) summed per currency: TUTAR, ODENEN, KALAN, the voucher
// figures behind each customer's Borç, Ödenen and Bakiye. One grouped select.
BirimliToplam MusteriBirimToplamlari(TDm &dm, const QString &aranan);
// The customer list's Borç, Ödenen and Bakiye per currency, from each
// customer's vouchers, for the rows the list shows: read a block of rows at a
// time (one grouped select over the vouchers of up to 256 customers, through
// the index on their customer), kept until the list is read again or a row
// of it is re-read. The database's own totals of a customer stay what sorts
// and what an older program reads.
class MusteriBirimBakiyeleri
{
public:
    static constexpr int blok = 256;
    explicit MusteriBirimBakiyeleri(TDm &dm) : m_dm(dm) {}
    // The select of a block, for preparing it early.
    static QString bakiyeSorgusu();

    // Column 0 (Borç: TUTAR), 1 (Ödenen: ODENEN) or 2 (Bakiye: KALAN) of a
    // row of CariTB, per currency ("12.345,67 TL · 5.000,00 USD"); a null
    // text while the database keeps one currency, which shows as before.
    QString metin(int satir, int sutun);
    // The same figure in one currency; none when the customer has nothing in
    // it, or while the database keeps one currency.
    std::optional<qint64> tutar(int satir, int sutun, const QString &birim);
    // The currencies the listed customers' figures hold, in the currency
    // table's order (others after them); none while the database keeps one.
    // |aranan| is the search the list was read with.
    QStringList birimler(const QString &aranan);
    void temizle();
    // The widest text of column |sutun| among the customers read so far, in
    // pixels of |fm|.
    int enGenisMetin(int sutun, const QFontMetrics &fm) const;
    // Told after each block is read (while the grid paints: act later).
    std::function<void()> okundu;
    // Selects run so far.
    int okumaSayisi() const { return m_okuma; }

private:
    bool cokBirimli();
    const BirimliToplam *satirToplami(int satir);
    void blokOku(int satir);

    TDm &m_dm;
    int m_cokBirimli = -1; // not asked yet
    // Kept for a few thousand rows at most: an export walks the whole list.
    static constexpr int enFazlaSatir = 64 * blok;
    QHash<int, BirimliToplam> m_bakiyeler;
    std::optional<QStringList> m_birimler;
    int m_okuma = 0;
};

// Whether the database keeps more than one currency: then every amount the
// lists show names its currency and every footer sums per currency.
bool CokBirimli(TDm &dm);
// The select CokBirimli runs, for preparing it early.
QString CokBirimliSorgusu();
