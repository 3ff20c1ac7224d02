#pragma once

#include <QList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

// The program's commands that open a window of some part of it. The main
// window, a card or a list asks for one by its id; the part that owns the
// window registers how it opens (the shell does that at start-up), so no
// window library needs to know another.
enum class Komut
{
    MusteriKarti,
    MusteriAktarimi,
    Ekstre,
    SenetEkle,
    FisKarti,
    FisIcerigi,
    Ayarlar,
    Tahsilat,
    SenetBasimi,
    SenetAyarlari,
    GecikenOdemeler,
    VadeListesi,
    TahsilatListesi,
    MusteriyeOzelAnaliz,
    TumTaksitlerAnaliz,
    KayitGecmisi,
    GenelDurum,
    TarihKilitleme,
    FirmaBilgileri,
    ParaBirimleri,
    YedekServisi,
    OtomatikYedek,
    Kullanicilar,
};

// What a command is asked with: the window it opens over, and the customer or
// voucher it is about where it is about one (0: none, or the current one).
struct KomutIstegi
{
    QWidget *ebeveyn = nullptr;
    int cariNo = 0;
    int fisNo = 0;
};

// Opens the command's window and gives back what was chosen in it (the
// customer chosen in "Genel Durum"); an invalid value when nothing was.
using KomutPenceresi = std::function<QVariant(const KomutIstegi &)>;

// The window of each command. A command that has none is not offered: its
// button or menu entry stays disabled or hidden.
class KomutTablosu
{
public:
    // The program's own table, filled by the shell at start-up.
    static KomutTablosu &program();

    void kaydet(Komut komut, KomutPenceresi pencere);
    // A window that gives nothing back.
    template <typename F>
    requires(!std::is_convertible_v<F, KomutPenceresi> &&
             std::is_invocable_v<F, const KomutIstegi &>) void kaydet(Komut komut, F pencere)
    {
        kaydet(komut, bosDonen(std::move(pencere)));
    }
    void sil(Komut komut);
    bool var(Komut komut) const;
    // Opens the window; invalid when the command has none.
    QVariant ac(Komut komut, const KomutIstegi &istek) const;

    template <typename F> static KomutPenceresi bosDonen(F pencere)
    {
        return [p = std::move(pencere)](const KomutIstegi &istek) {
            p(istek);
            return QVariant();
        };
    }

private:
    std::map<Komut, KomutPenceresi> m_pencereler;
    friend class KomutKapsami;
};

// The usual window of a command: |Pencere| over the asking window, modally.
template <typename Pencere> KomutPenceresi modalPencere()
{
    return [](const KomutIstegi &istek) {
        Pencere p(istek.ebeveyn);
        p.exec();
        return QVariant();
    };
}

// For tests: while it lives the program's table is its own (empty, or a copy
// of the program's), every request is recorded, and the program's table is
// put back when it goes.
class KomutKapsami
{
public:
    enum class Baslangic
    {
        Bos,
        Kopya,
    };
    explicit KomutKapsami(Baslangic baslangic = Baslangic::Bos);
    ~KomutKapsami();
    KomutKapsami(const KomutKapsami &) = delete;
    KomutKapsami &operator=(const KomutKapsami &) = delete;

    // The table in force, for a registration function.
    KomutTablosu &tablo() { return KomutTablosu::program(); }
    // A window of the test's own; its requests are recorded too.
    void kaydet(Komut komut, KomutPenceresi pencere);
    template <typename F>
    requires(!std::is_convertible_v<F, KomutPenceresi> &&
             std::is_invocable_v<F, const KomutIstegi &>) void kaydet(Komut komut, F pencere)
    {
        kaydet(komut, KomutTablosu::bosDonen(std::move(pencere)));
    }
    // A command that opens nothing and gives back |sonuc|: only recorded.
    void sahte(Komut komut, const QVariant &sonuc = QVariant());

    struct Kayit
    {
        Komut komut;
        KomutIstegi istek;
    };
    const QList<Kayit> &istekler() const { return m_istekler; }
    // How many times the command was asked for.
    int sayi(Komut komut) const;
    // The last request of the command; none when it was not asked for.
    std::optional<KomutIstegi> son(Komut komut) const;

private:
    KomutTablosu m_saklanan;
    QList<Kayit> m_istekler;
};
