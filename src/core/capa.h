#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Anchors of the record history: the chain's end (a position and the hash of
// the row there) written outside the database, into a backup's companion
// file, onto prints and into the seat's anchor file at every program end.
// Whoever later rewrites the chain with the database's key cannot rewrite
// what was written down: an anchor holds only while the row at its position
// still carries its hash.
//
// A line holds the position and the hex hash, separated by blanks; what
// follows them (the date, the user, the database) is for the reader.

struct ZincirCapasi
{
    qint64 sira = 0;
    QString ozet;     // lower-case hex, as the chain stores it
    QString aciklama; // the rest of the line
    QString kaynak;   // the file and line it was read from ("dosya:12"), for messages

    bool operator==(const ZincirCapasi &) const = default;
};

// "<sira> <ozet> <aciklama>"; without |aciklama| the two alone.
QString CapaSatiri(qint64 sira, const QString &ozet, const QString &aciklama = QString());

// One line as an anchor: a position of at least 1 and a hash of 64 hex digits
// (any case), blanks between and around them; nothing when it is not one.
std::optional<ZincirCapasi> CapaSatiriniOku(const QString &satir);

struct CapaOkumasi
{
    QList<ZincirCapasi> capalar;
    // Lines that are neither an anchor, nor empty, nor a comment ("#"), and
    // a file that cannot be read: each named with its file and line.
    QStringList hatalar;
};
// The anchors of a text (of |kaynak|, for the names of its lines).
CapaOkumasi CapalariOku(const QString &metin, const QString &kaynak);
// The same from a file; a missing file is no error when |yoksaBos|.
CapaOkumasi CapaDosyasiniOku(const QString &yol, bool yoksaBos = false);

// Appends |satir| (and a line break) to |yol|, which is created for its owner
// only (0600) and kept so. False, with the reason, when it cannot be written.
bool CapaEkle(const QString &yol, const QString &satir, QString *hata = nullptr);

// The seat's own anchor file: KayitGecmisi.capa in the program folder.
QString CapaDosyasi();

// After a restore the chain is the backup's: anchors written since the backup
// no longer hold. The file |yol| is kept under a name of its own (returned;
// empty when there was none or it could not be moved) and begun again with a
// comment saying why, and with |ilkSatir| (the backup's own anchor) when
// given.
QString CapaDosyasiniKenaraKoy(const QString &yol, const QString &neden,
                               const QString &ilkSatir = QString());

// A backup's companion file, holding the chain's end the backup carries:
// the backup's name followed by ".capa".
QString YedekCapasiDosyasi(const QString &yedekDosyasi);
