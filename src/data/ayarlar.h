#pragma once

#include <QDate>
#include <QString>

class TDm;

// The settings row (AYAR) as the program reads it: with a plain query, fresh
// every time, since another seat may have changed it meanwhile. The windows
// that edit it keep the data module's settings dataset.
struct Ayarlar
{
    // "E" in OTO_YEDEK: the program takes a backup by itself.
    bool otomatikYedek = false;
    // When: "0" at start, "1" at exit.
    QString yedekNeZamani;
    QString yedekYolu;
    // The confirmed lock date; invalid when none.
    QDate onayTarihi;

    static Ayarlar oku(TDm &dm);
    // The select oku runs, for preparing it early.
    static QString sorgu();

    // Whether the automatic backup is due at this moment ("0" or "1").
    bool otomatikYedekZamani(const QString &neZaman) const;
    // The lock date as the program shows it, empty when there is none.
    QString onayTarihiMetni() const;
};
