#pragma once

// The program's users' passwords. The database keeps each as a salted hash
// (table KULLANICI_SIFRE) that the seats cannot read: the program works the
// hash out here from the typed password and the user's salt, and the
// database compares (GIRIS) or stores it (SIFRE_BELIRLE).

#include "oturum.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace fb {
class Database;
}

// What USERS.USER_PASSWORD holds instead of a password (written by the
// database itself): nothing anyone can type, so that no earlier program that
// compares that column lets anyone in.
inline const QString kEskiSifreIsareti = QStringLiteral("\u0001OZET");

// Rounds of a password set in the program.
inline constexpr int kSifreTekrari = 100000;

// PBKDF2-HMAC-SHA256 of the password's UTF-8 text with the salt's text over
// |tekrar| rounds: 32 bytes, in lower-case hex. The password is taken
// exactly as typed.
QString SifreOzeti(const QString &sifre, const QString &tuz, int tekrar);
// A new salt: 16 random bytes in hex.
QString YeniTuz();

// Asks the database whether |sifre| is the password of the user with
// USER_ID |kullaniciNo|. On yes the database names him on this connection,
// so that the record history carries his name (nothing the seat can set by
// hand), and his row comes back; the caller commits. No row: a wrong
// password, or no such user.
// Prepares the login's statements on |db| ahead (kept with the connection),
// so that the login itself is only their round trips: a far seat does it
// while its login window waits for the password.
void GirisSorgulariniHazirla(fb::Database &db);
// |ozet|, when given, receives the hash the database accepted.
std::optional<TAktifKullanici> GirisYap(fb::Database &db, const QVariant &kullaniciNo,
                                        const QString &sifre, QString *ozet = nullptr);
// The same with the hash of an earlier login of the session (a connection
// lost and made again): the password itself is never kept.
std::optional<TAktifKullanici> OzetleGirisYap(fb::Database &db, const QVariant &kullaniciNo,
                                              const QString &ozet);

// Sets the password of user |kullaniciNo| (a fresh salt, kSifreTekrari
// rounds) in the caller's transaction. Only an administrator logged in on
// this connection may: the database refuses anyone else.
void SifreyiBelirle(fb::Database &db, const QVariant &kullaniciNo, const QString &sifre);
