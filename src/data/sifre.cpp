/*
 * Derives PBKDF2-SHA256 password hashes, makes random salts, and runs logins and password changes
 * against the database. A login first reads the user's salt and rounds, hashes the typed password
 * with them, then passes only that hash to the GIRIS query. OzetleGirisYap can also be called
 * alone with a hash kept from an earlier login. GirisSorgulariniHazirla prepares the same two
 * query texts ahead of time.
 */
#include "sifre.h"

#include "fb.h"

#include <QRandomGenerator>

#include <openssl/evp.h>

// Throws fb::Error when tekrar is below 1 or OpenSSL fails; otherwise it always returns 64 hex
// characters (32 bytes, two characters each).
QString SifreOzeti(const QString &sifre, const QString &tuz, int tekrar)
{
    const QByteArray p = sifre.toUtf8();
    const QByteArray s = tuz.toUtf8();
    unsigned char ozet[32];
    if (tekrar < 1 ||
        PKCS5_PBKDF2_HMAC(p.constData(), int(p.size()),
                          reinterpret_cast<const unsigned char *>(s.constData()), int(s.size()),
                          tekrar, EVP_sha256(), int(sizeof ozet), ozet) != 1)
        throw fb::Error(QStringLiteral("Şifrenin özeti çıkarılamadı."));
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(ozet), int(sizeof ozet)).toHex());
}

QString YeniTuz()
{
    // 16 random bytes give a 32-character hex salt.
    QByteArray tuz(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(tuz.begin(), tuz.end());
    return QString::fromLatin1(tuz.toHex());
}

namespace {
// The login's two statements, kept prepared on the connection.
const QString kTuzSorgusu = QStringLiteral("select TUZ, TEKRAR from KULLANICI_TUZU(:NO)");
const QString kGirisSorgusu =
    QStringLiteral("select USER_ID, USER_NAME, USER_ADMIN, ONAY_SISTEMI from GIRIS(:NO, :OZET)");
} // namespace

void GirisSorgulariniHazirla(fb::Database &db)
{
    // These are the same constant texts that GirisYap and OzetleGirisYap open, so the statements
    // prepared here are the ones those calls use.
    for (const QString &sql : {kTuzSorgusu, kGirisSorgusu})
        db.hazirSorguyuBirak(db.hazirSorgu(sql));
}

std::optional<TAktifKullanici> GirisYap(fb::Database &db, const QVariant &kullaniciNo,
                                        const QString &sifre, QString *ozetCikti)
{
    QString tuz;
    int tekrar = 0;
    {
        fb::HazirSorgu q(db, kTuzSorgusu);
        q->setParam(QStringLiteral("NO"), kullaniciNo);
        q->open();
        // With no row, tekrar stays 0, so an unknown user or one without a password is sent an
        // empty hash.
        if (q->next()) {
            tuz = q->value(0).toString();
            tekrar = q->value(1).toInt();
        }
        q->close();
    }
    // A user without a password is asked too: the database then names
    // nobody on this connection any more.
    const QString ozet = tekrar > 0 ? SifreOzeti(sifre, tuz, tekrar) : QString();
    std::optional<TAktifKullanici> k = OzetleGirisYap(db, kullaniciNo, ozet);
    // The hash goes out only on success, so a failed login leaves the caller nothing to reuse.
    if (k && ozetCikti)
        *ozetCikti = ozet;
    return k;
}

std::optional<TAktifKullanici> OzetleGirisYap(fb::Database &db, const QVariant &kullaniciNo,
                                              const QString &ozet)
{
    fb::HazirSorgu q(db, kGirisSorgusu);
    q->setParam(QStringLiteral("NO"), kullaniciNo);
    q->setParam(QStringLiteral("OZET"), ozet);
    q->open();
    std::optional<TAktifKullanici> k;
    if (q->next()) {
        const auto metin = [&q](int i) {
            // A null column becomes an empty string.
            return q->value(i).isNull() ? QString() : q->value(i).toString();
        };
        k = TAktifKullanici{metin(0), metin(1), metin(2), metin(3)};
    }
    q->close();
    return k;
}

void SifreyiBelirle(fb::Database &db, const QVariant &kullaniciNo, const QString &sifre)
{
    // A fresh salt for each change gives the same password a different stored hash.
    const QString tuz = YeniTuz();
    fb::Query q(db);
    q.prepare(QStringLiteral("execute procedure SIFRE_BELIRLE(:NO, :TUZ, :TEKRAR, :OZET)"));
    q.setParam(QStringLiteral("NO"), kullaniciNo);
    q.setParam(QStringLiteral("TUZ"), tuz);
    q.setParam(QStringLiteral("TEKRAR"), kSifreTekrari);
    // The rounds stored in TEKRAR are the ones hashed with here, so GirisYap can later repeat the
    // hash from the stored salt and rounds.
    q.setParam(QStringLiteral("OZET"), SifreOzeti(sifre, tuz, kSifreTekrari));
    q.execute();
}
