// The rules of the users window without the window: the save check, the delete checks, the
// close rule, the administrator query on the database and a new user's defaults.
#include "dm.h"
#include "kullanici.h"
#include "testdb.h"

#include <QTest>

// Checks the users window's rules as plain functions, with no widget. KullaniciKayitEngeliBul,
// KullaniciSilmeEngeliBul and KullaniciKapanisEngeliBul are each given rows of plain values, and
// the enum they return is compared. YoneticiVar and SetNewUserDefaults run against a fresh
// TestVeritabani. QtTest runs each slot once per row of its matching *_data table, so a new case
// needs only another newRow line. The three Q_DECLARE_METATYPE lines let the enums pass through
// addColumn and QFETCH, which need registered metatypes.
Q_DECLARE_METATYPE(KullaniciKayitEngeli)
Q_DECLARE_METATYPE(KullaniciSilmeEngeli)
Q_DECLARE_METATYPE(KullaniciKapanisEngeli)

class TstKullaniciKurallari : public QObject
{
    Q_OBJECT

private slots:
    void kayit_data()
    {
        // kayit fetches these columns by name, so the names and types here must match its QFETCH
        // lines exactly.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<KullaniciKayitEngeli>("engel");
        using E = KullaniciKayitEngeli;
        // An empty name, an empty password or both give AdVeyaSifreBos. Each row after this one
        // empties one side or both.
        QTest::newRow("ikisi de var") << "ALİ"
                                      << "X1" << E::Yok;
        QTest::newRow("ad boş") << ""
                                << "X1" << E::AdVeyaSifreBos;
        QTest::newRow("şifre boş") << "ALİ"
                                   << "" << E::AdVeyaSifreBos;
        QTest::newRow("ikisi de boş") << ""
                                      << "" << E::AdVeyaSifreBos;
        // A null QString is refused like an empty one, so the check has to test emptiness and not
        // only nullness.
        QTest::newRow("ad boş metin değil, hiç") << QString() << "X1" << E::AdVeyaSifreBos;
        // Only an empty text is refused: a blank is a character like any other.
        QTest::newRow("boşluktan ad") << " "
                                      << "X1" << E::Yok;
    }
    void kayit()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(KullaniciKayitEngeli, engel);
        // Called with two arguments, unlike kayitSifreDegismeden, which also passes belirleniyor.
        QCOMPARE(KullaniciKayitEngeliBul(ad, sifre), engel);
    }

    // A saved user's password left alone (the field empty, nothing typed) is
    // kept, not asked for again; the name is asked for all the same.
    void kayitSifreDegismeden_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sifre");
        // belirleniyor goes in as the third argument. From the rows, an empty password is refused
        // only when belirleniyor is true, while an empty name is refused either way.
        QTest::addColumn<bool>("belirleniyor");
        QTest::addColumn<KullaniciKayitEngeli>("engel");
        using E = KullaniciKayitEngeli;
        QTest::newRow("şifresine dokunulmamış") << "ALİ"
                                                << "" << false << E::Yok;
        QTest::newRow("şifresi silinmiş") << "ALİ"
                                          << "" << true << E::AdVeyaSifreBos;
        // Here the name is refused even with belirleniyor false: the flag excuses only the
        // password.
        QTest::newRow("adı silinmiş") << ""
                                      << "" << false << E::AdVeyaSifreBos;
        QTest::newRow("yeni şifre") << "ALİ"
                                    << "Y2" << true << E::Yok;
    }
    void kayitSifreDegismeden()
    {
        QFETCH(QString, ad);
        QFETCH(QString, sifre);
        QFETCH(bool, belirleniyor);
        QFETCH(KullaniciKayitEngeli, engel);
        QCOMPARE(KullaniciKayitEngeliBul(ad, sifre, belirleniyor), engel);
    }

    void silme_data()
    {
        // From the rows, one user gives SonKullanici and two or more give Yok. No selected row
        // gives SeciliKullaniciYok whatever the count.
        QTest::addColumn<int>("sayi");
        QTest::addColumn<bool>("secili");
        QTest::addColumn<KullaniciSilmeEngeli>("engel");
        using E = KullaniciSilmeEngeli;
        QTest::newRow("tek kullanıcı") << 1 << true << E::SonKullanici;
        QTest::newRow("iki kullanıcı") << 2 << true << E::Yok;
        QTest::newRow("çok kullanıcı") << 7 << true << E::Yok;
        // A count of zero is not reported as SonKullanici; the missing selection is what comes
        // back.
        QTest::newRow("boş liste") << 0 << false << E::SeciliKullaniciYok;
        QTest::newRow("seçili satır yok") << 3 << false << E::SeciliKullaniciYok;
    }
    void silme()
    {
        QFETCH(int, sayi);
        QFETCH(bool, secili);
        QFETCH(KullaniciSilmeEngeli, engel);
        QCOMPARE(KullaniciSilmeEngeliBul(sayi, secili), engel);
    }

    void kapanis_data()
    {
        QTest::addColumn<bool>("duzenleniyor");
        QTest::addColumn<bool>("yoneticiVar");
        QTest::addColumn<KullaniciKapanisEngeli>("engel");
        using E = KullaniciKapanisEngeli;
        // When the first argument is false, only the second one decides, and false gives
        // YoneticiYok.
        QTest::newRow("gezinirken, yönetici var") << false << true << E::Yok;
        QTest::newRow("gezinirken, yönetici yok") << false << false << E::YoneticiYok;
        // An unsaved row is told first: saving it may be what brings the administrator.
        QTest::newRow("düzenlerken, yönetici yok") << true << false << E::KayitTamamlanmadi;
        QTest::newRow("düzenlerken, yönetici var") << true << true << E::KayitTamamlanmadi;
    }
    void kapanis()
    {
        QFETCH(bool, duzenleniyor);
        QFETCH(bool, yoneticiVar);
        QFETCH(KullaniciKapanisEngeli, engel);
        QCOMPARE(KullaniciKapanisEngeliBul(duzenleniyor, yoneticiVar), engel);
    }

    void yoneticiVar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("var");
        // An empty sql leaves the database as TestVeritabani builds it, and that database is
        // expected to hold an administrator.
        QTest::newRow("ilk kurulum") << "" << true;
        QTest::newRow("tek yönetici H") << "UPDATE USERS SET USER_ADMIN='H'" << false;
        // The query compares USER_ADMIN with 'E' exactly, so a lower-case 'e' does not count as an
        // administrator.
        QTest::newRow("küçük e sayılmaz") << "UPDATE USERS SET USER_ADMIN='e'" << false;
        QTest::newRow("başka kullanıcı yönetici")
            << "INSERT INTO USERS (USER_ID, USER_ADMIN, USER_NAME, USER_PASSWORD) "
               "VALUES (9, 'E', 'AYŞE', 'S')"
            << true;
        // With no users at all the answer is false, not an error.
        QTest::newRow("yöneticiler silindi") << "DELETE FROM USERS" << false;
    }
    void yoneticiVar()
    {
        QFETCH(QString, sql);
        QFETCH(bool, var);
        // A TestVeritabani is built for each row, before that row's sql is run on it.
        TestVeritabani db;
        if (!sql.isEmpty())
            db.sql(sql);
        // The shared query may be open on anything: it is set afresh and closed afterwards.
        db.dm().SorQR->open();
        QCOMPARE(YoneticiVar(db.dm()), var);
        // Closed after the call, so later users of SorQR do not find it still open on this query.
        QVERIFY(!db.dm().SorQR->isOpen());
        // The exact SQL text is pinned, so any change of wording, case or spacing in YoneticiVar
        // fails here.
        QCOMPARE(db.dm().SorQR->selectSql(),
                 QStringLiteral("SELECT * FROM USERS WHERE USER_ADMIN='E'"));
    }

    void yeniKullaniciVarsayilanlari()
    {
        TestVeritabani db;
        Dataset *u = db.dm().UsersTb;
        u->open();
        // SetNewUserDefaults runs on a freshly appended row, before any field is set.
        u->append();
        SetNewUserDefaults(*u);
        u->setValue("USER_NAME", "VELİ");
        u->setValue("USER_PASSWORD", "1");
        u->post();
        // Only USER_NAME and USER_PASSWORD are set by hand, so every other part of the string
        // comes from the defaults or the database. Joining the values with '/' lets one QCOMPARE
        // show any wrong value.
        QCOMPARE(db.deger("SELECT USER_ID || '/' || USER_ADMIN || '/' || HAZIR_FIS_NO || '/' || "
                          "FIS_NO_HANE_SAYISI || '/' || FIS_NO_EK_NEREYE || '/' || MAKBUZ_NO "
                          "FROM USERS WHERE USER_NAME='VELİ'")
                     .toString(),
                 QStringLiteral("2/H/1/4/Başına/1"));
        // ONAY_SISTEMI and FIS_NO_EK stay null and are not given an empty or letter value.
        QVERIFY(db.deger("SELECT ONAY_SISTEMI FROM USERS WHERE USER_NAME='VELİ'").isNull());
        QVERIFY(db.deger("SELECT FIS_NO_EK FROM USERS WHERE USER_NAME='VELİ'").isNull());
    }
};

// QTEST_GUILESS_MAIN is enough here because no widget is created.
QTEST_GUILESS_MAIN(TstKullaniciKurallari)
#include "tst_admin_kullanici_kurallari.moc"
