/*
 * Keeps the map from each command to the function that opens its window, and lets a test swap that
 * map out for the length of a scope. KomutTablosu::program() is one static table; registering an
 * empty function removes the command, and ac() runs the function or gives an invalid QVariant.
 * KomutKapsami saves the program's map when built and optionally clears it. It wraps each window
 * it registers so that every call is appended to m_istekler, and swaps the saved map back when
 * destroyed.
 */
#include "komutlar.h"

#include <utility>

KomutTablosu &KomutTablosu::program()
{
    // A function-local static, built on first use: the shell, the windows and every KomutKapsami
    // all work on this one table.
    static KomutTablosu tablo;
    return tablo;
}

void KomutTablosu::kaydet(Komut komut, KomutPenceresi pencere)
{
    // An empty std::function would throw std::bad_function_call when called, so registering one
    // removes the command instead, and var() then reports false.
    if (pencere)
        m_pencereler[komut] = std::move(pencere);
    else
        m_pencereler.erase(komut);
}

void KomutTablosu::sil(Komut komut)
{
    m_pencereler.erase(komut);
}

bool KomutTablosu::var(Komut komut) const
{
    return m_pencereler.count(komut) > 0;
}

QVariant KomutTablosu::ac(Komut komut, const KomutIstegi &istek) const
{
    const auto it = m_pencereler.find(komut);
    if (it == m_pencereler.end())
        return QVariant();
    // A copy: the window may register or remove commands while it is open.
    const KomutPenceresi pencere = it->second;
    return pencere(istek);
}

KomutKapsami::KomutKapsami(Baslangic baslangic)
{
    KomutTablosu &program = KomutTablosu::program();
    // Saved before any clearing, so the destructor can restore the table as it was, even with
    // Kopya, where the test's registrations overwrite entries of the live table.
    m_saklanan.m_pencereler = program.m_pencereler;
    if (baslangic == Baslangic::Bos)
        program.m_pencereler.clear();
}

KomutKapsami::~KomutKapsami()
{
    // The windows of the test capture its locals: gone with it.
    KomutTablosu::program().m_pencereler.swap(m_saklanan.m_pencereler);
}

void KomutKapsami::kaydet(Komut komut, KomutPenceresi pencere)
{
    if (!pencere) {
        tablo().sil(komut);
        return;
    }
    // The wrapper captures this. The destructor's swap moves it out of the program table into
    // m_saklanan, where it is destroyed with the scope.
    tablo().kaydet(komut, [this, komut, p = std::move(pencere)](const KomutIstegi &istek) {
        m_istekler.append({komut, istek});
        return p(istek);
    });
}

void KomutKapsami::sahte(Komut komut, const QVariant &sonuc)
{
    kaydet(komut, KomutPenceresi([sonuc](const KomutIstegi &) { return sonuc; }));
}

int KomutKapsami::sayi(Komut komut) const
{
    int n = 0;
    // Only requests through windows registered with this scope's kaydet or sahte are counted;
    // windows registered straight through tablo() are not recorded.
    for (const Kayit &k : m_istekler)
        n += k.komut == komut;
    return n;
}

std::optional<KomutIstegi> KomutKapsami::son(Komut komut) const
{
    // Walks backwards, so of several requests for the same command the latest one is returned.
    for (auto it = m_istekler.crbegin(); it != m_istekler.crend(); ++it)
        if (it->komut == komut)
            return it->istek;
    return std::nullopt;
}
