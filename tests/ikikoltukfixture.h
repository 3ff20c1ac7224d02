#pragma once

// Two seats on one database through the Firebird server: two data modules,
// each with its own connection, the same user logged in on both in client
// mode; and everything closed again after each test function.

#include "dm.h"
#include "mesaj.h"
#include "testsupport.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The first column of the first row |select| reads through |dm|'s
// connection; an empty value when it reads no row.
inline QVariant sorguDegeri(TDm &dm, const QString &select)
{
    fb::Query q(dm.NVDB);
    q.prepare(select);
    q.open();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

class IkiKoltukFixture
{
protected:
    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestKlasoru> klasor;
    std::unique_ptr<TDm> a, b;
    int cariNo = 0;

    // A seat connected to |veritabani| ("server:file").
    static std::unique_ptr<TDm> koltukBagla(const QString &veritabani)
    {
        auto dm = std::make_unique<TDm>();
        dm->baglan(veritabani);
        return dm;
    }

    // Both seats connected to |veritabani|, the same user on both.
    void koltuklariBagla(const QString &veritabani)
    {
        a = koltukBagla(veritabani);
        b = koltukBagla(veritabani);
        for (TDm *dm : {a.get(), b.get()}) {
            dm->Oturum.AktifKullanici = {QStringLiteral("1"), QStringLiteral("NERVIO"),
                                         QStringLiteral("E"), QString()};
            dm->Oturum.BaglantiModu = QStringLiteral("CLIENT");
        }
    }

    // For cleanup().
    void koltuklariKapat()
    {
        Dm = nullptr;
        for (auto *dm : {a.get(), b.get()})
            if (dm)
                dm->baglantiyiKapat();
        a.reset();
        b.reset();
        klasor.reset();
        betik.reset();
    }
};
