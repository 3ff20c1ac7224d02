#pragma once

// What the tests of one window over a real database share: the database and
// the message script, the window under test shown as a user opens it, single values read back with
// SQL, and a key pressed and released.

#include "mesaj.h"
#include "testsupport.h"

#include <QLabel>
#include <QString>
#include <QTest>

#include <memory>
#include <optional>

inline void tus(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyPress(w, key, mods);
    QTest::keyRelease(w, key, mods);
}

// The text of the label that names |w| (the label whose buddy it is); empty when none does.
inline QString etiketi(const QWidget *w)
{
    for (const QLabel *l : w->window()->findChildren<QLabel *>())
        if (l->buddy() == w)
            return l->text();
    return QString();
}

template <typename Form> class PencereFixture
{
protected:
    std::optional<MesajBetigi> betik;
    std::unique_ptr<TestVeritabani> db;
    std::unique_ptr<Form> form;

    // For init(): messages answered by script, a fresh database.
    void ortamiKur()
    {
        betik.emplace();
        db = std::make_unique<TestVeritabani>();
    }

    // For cleanup(): the window, the database, then the script.
    void ortamiKapat()
    {
        form.reset();
        db.reset();
        betik.reset();
    }

    int sayi(const QString &sql) { return db->deger(sql).toInt(); }
    QString metin(const QString &sql) { return db->deger(sql).toString(); }

    // A new window under test, shown and active; false if it never was.
    [[nodiscard]] bool ac()
    {
        form = std::make_unique<Form>();
        return pencereyiGoster(form.get());
    }
};
