#pragma once

#include <QList>
#include <QString>

// One column of a list, written once: the list's select reads it, its grid
// shows it (GridKolonlari) and its printed template prints it
// (Sablon::ListeSutunlari). A list keeps its columns as one QList<ListeKolonu>
// beside its select, so that a new column is one line there (and its
// template regenerated).
struct ListeKolonu
{
    enum Tur
    {
        Metin,
        Para,
        Tarih,
        TamSayi,
        Ortali,
        EvetHayir,
        Durum,      // a customer's state: 0, 1, 2
        SenetDurumu // a note's state
    };
    enum Bayrak
    {
        Gizli = 1,          // hidden in the grid until the user shows it
        Gizlenemez = 2,     // the user cannot hide it
        Toplam = 4,         // summed in the grid's footer
        Duzenlenebilir = 8, // edited in the grid
        SablonToplami = 16, // summed under each block of the printed list
        BasimdaBasta = 32   // printed before the others (the customer on a list of all)
    };
    // The emphasis of a money column in the grid (its looks only).
    enum class Vurgu
    {
        Otomatik, // chosen from the field's name
        Tutar,
        Odenen,
        Kalan
    };

    const char *alan;   // the field of the select (ASCII)
    const char *baslik; // the grid's caption (UTF-8)
    Tur tur;
    int genislik;                        // grid pixels
    double sablonMm = 0;                 // the printed width in mm; 0: not printed
    const char *sablonBasligi = nullptr; // the printed caption where it is shorter
    int bayraklar = 0;
    Vurgu vurgu = Vurgu::Otomatik;
    // Where the select reads it from, in the list's own terms (each list's
    // select says what it takes); none: a field the select writes itself.
    const char *ifade = nullptr;

    ListeKolonu(const char *alan, const char *baslik, Tur tur, int genislik)
        : alan(alan), baslik(baslik), tur(tur), genislik(genislik)
    {}
    // The same column printed |mm| wide, under |baslik| where it differs.
    ListeKolonu basilan(double mm, const char *baslik = nullptr) const
    {
        ListeKolonu k = *this;
        k.sablonMm = mm;
        k.sablonBasligi = baslik;
        return k;
    }
    ListeKolonu ile(int bayrak) const
    {
        ListeKolonu k = *this;
        k.bayraklar |= bayrak;
        return k;
    }
    ListeKolonu vurgulu(Vurgu v) const
    {
        ListeKolonu k = *this;
        k.vurgu = v;
        return k;
    }
    ListeKolonu sorgu(const char *sql) const
    {
        ListeKolonu k = *this;
        k.ifade = sql;
        return k;
    }

    bool var(Bayrak b) const { return (bayraklar & b) != 0; }
    QString ad() const { return QString::fromLatin1(alan); }
    QString gridBasligi() const { return QString::fromUtf8(baslik); }
    QString basilanBaslik() const
    {
        return QString::fromUtf8(sablonBasligi ? sablonBasligi : baslik);
    }
    QString sql() const { return ifade ? QString::fromUtf8(ifade) : QString(); }
};
