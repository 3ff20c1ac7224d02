#pragma once

#include "listekolonu.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The order of the overdue follow-up list: the longest late first (the list
// opens so; its first rows come before the rest is read, whatever the number
// of notes), or the largest overdue amount first (every row is summed first).
// Each currency is a block of its own.
enum class GecikenSirasi
{
    Gun,
    Tutar
};

// The columns of the overdue follow-up, read by its select (both shapes), its
// grid and its printed list: the customer's name and phones (ifade "C.<field>",
// joined to each row), the number of overdue notes (ADET), the oldest due
// date (EN_ESKI_VADE), its days late (GUN), the amount then open (TUTAR) and
// the penalty the collection window would offer on that day for each of them
// (CEZA: GecikmeCezasiKurus of each note, the kuruş added up). A sum over a
// row's notes is an ifade over the notes N as they stood on the day, N.ACIK
// being what a note had open then (and CARI_NO, BIRIM, VADE_TARIHI and
// GEC_YUZDESI of the note). A column without ifade is one the select writes
// itself: CARI_NO, BIRIM, EN_ESKI_VADE, GUN.
const QList<ListeKolonu> &GecikenKolonlari();

// The overdue follow-up: one row per customer and currency with notes open on
// the date of the list (parameter TARIH) and due before it, as they stood that
// day (GunundekiSenetler): CARI_NO and the columns of GecikenKolonlari.
// Rows whose oldest note is due on or before SINIR (the date less the minimum
// days late) and whose amount is at least ENAZ; with |birimSecili| only the
// currency BIRIM. Each currency is a block, in the one order of ParaBirimleri;
// |birimSayisi| is how many symbols the currency table holds
// (ParaBirimleri::simgeler()), which GecikenParametreleri binds.
//
// When nothing was collected after the day (|sonradanTahsilat| false;
// GundenSonraTahsilatVar) the notes of the day are the open notes recorded by
// then: they are read without summing each note first, and the longest late
// first is read straight from the index of the open notes by currency and due
// date, each row summed from its customer's own notes, so that the first rows
// come before the rest is read. The rows are those of the summed select.
QString GecikenSorgusu(GecikenSirasi sira, bool birimSecili, int birimSayisi,
                       bool sonradanTahsilat = true);

// The overdue notes of one customer (CARI_NO), or of all, on the date TARIH,
// as they stood that day, for the reminder letters: ordered by customer,
// currency (in the one order of ParaBirimleri) and due date; KALAN is what was
// open on the day.
QString HatirlatmaSorgusu(bool tekMusteri, bool birimSecili);

// The filters of the follow-up list as its select takes them, with the
// currency table's symbols in its order (ParaBirimleri::simgeler()).
struct GecikenFiltresi
{
    QDate tarih;
    int enAzGun = 0;
    QString birim; // empty: every currency
    qint64 enAzKurus = 0;
};
void GecikenParametreleri(const GecikenFiltresi &f, const QStringList &birimler,
                          const std::function<void(const QString &, const QVariant &)> &ata);

// The fields of HatirlatmaList, the reminder letters' source, in order.
QStringList HatirlatmaAlanlari();
