#pragma once

// What the tests of the list and report windows share: a fresh database for
// each test function with its messages answered by script, every report a
// window previews kept instead of shown, and windows opened as a user opens
// them.

#include "dm.h"
#include "mesaj.h"
#include "notlarfixture.h"
#include "raporservisi.h"
#include "raportestsupport.h"
#include "reportengine.h"
#include "testsupport.h"

#include <QDate>
#include <QList>
#include <QTest>

#include <memory>

class ListeFixture
{
protected:
    std::unique_ptr<MesajBetigi> betik;
    std::unique_ptr<TestVeritabani> db;
    QList<Rapor::PreparedReport> basilanlar;

    int ali = 0, veli = 0;

    TDm &dm() { return db->dm(); }

    // For init(): a fresh database and message script; previews are kept in
    // |basilanlar| and the design command opens nothing.
    void ortamiKur()
    {
        betik = std::make_unique<MesajBetigi>();
        db = std::make_unique<TestVeritabani>();
        basilanlar.clear();
        setRaporGosterici([this](const Rapor::PreparedReport &h) { basilanlar << h; });
        setRaporTasarimcisi(nullptr);
    }

    // ortamiKur() with two customers, Ali and Veli.
    void ikiMusteriyleKur()
    {
        ortamiKur();
        ali = testMusterisiEkle(dm(), QStringLiteral("ALİ ÇELİK"));
        veli = testMusterisiEkle(dm(), QStringLiteral("VELİ ŞAHİN"));
    }

    // For cleanup().
    void ortamiKapat()
    {
        setRaporGosterici(nullptr);
        setRaporTasarimcisi(nullptr);
        db.reset();
        betik.reset();
    }

    // The window of type |T|, shown and active.
    template <typename T> std::unique_ptr<T> ac()
    {
        auto form = std::make_unique<T>();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active");
        return form;
    }

    // The texts of object |nesne| in the |rapor|-th report previewed.
    QStringList basilan(const QString &nesne, int rapor = 0)
    {
        return RaporTest::printed(basilanlar.value(rapor), nesne);
    }
};
