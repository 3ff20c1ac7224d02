/*
 * Reads and writes anchor files. These are text files with one anchor per line as a sequence
 * number, a 64-digit hex digest and an optional note, where blank lines and "#" lines are skipped.
 * Reading keeps readable anchors and unreadable lines apart, each tagged with its file:line place,
 * and writing only appends. CapaDosyasiniKenaraKoy begins a file anew, moving the old one aside
 * under a time-stamped name.
 */
#include "capa.h"

#include "paths.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

QString CapaSatiri(qint64 sira, const QString &ozet, const QString &aciklama)
{
    // The digest is lowercased as CapaSatiriniOku lowercases it; a note "  a   b " becomes " a b",
    // e.g. 12, digest, note gives "12 <digest> a b".
    QString s = QString::number(sira) + u' ' + ozet.toLower();
    const QString not_ = aciklama.simplified();
    if (!not_.isEmpty())
        s += u' ' + not_;
    return s;
}

std::optional<ZincirCapasi> CapaSatiriniOku(const QString &satir)
{
    // 1 to 18 digits keeps the number within qint64; the digest must be exactly 64 hex digits, and
    // the note is optional with surrounding space dropped.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,18})\\s+([0-9A-Fa-f]{64})(?:\\s+(.*?))?\\s*$"));
    const QRegularExpressionMatch m = re.match(satir);
    if (!m.hasMatch())
        return std::nullopt;
    ZincirCapasi c;
    c.sira = m.captured(1).toLongLong();
    // Sequence 0 is refused, so numbering starts at 1.
    if (c.sira < 1)
        return std::nullopt;
    c.ozet = m.captured(2).toLower();
    c.aciklama = m.captured(3);
    return c;
}

CapaOkumasi CapalariOku(const QString &metin, const QString &kaynak)
{
    CapaOkumasi o;
    // Places count lines from 1 over the whole text, blank and comment lines included.
    const QStringList satirlar = metin.split(u'\n');
    for (int i = 0; i < satirlar.size(); ++i) {
        const QString s = satirlar.at(i).trimmed();
        if (s.isEmpty() || s.startsWith(u'#'))
            continue;
        const QString yer = QStringLiteral("%1:%2").arg(kaynak).arg(i + 1);
        if (std::optional<ZincirCapasi> c = CapaSatiriniOku(s)) {
            c->kaynak = yer;
            o.capalar.append(*c);
        } else {
            // A bad line does not stop reading; it is reported with at most its first 80
            // characters.
            o.hatalar << QStringLiteral("%1: çapa satırı okunamadı: %2").arg(yer, s.left(80));
        }
    }
    return o;
}

CapaOkumasi CapaDosyasiniOku(const QString &yol, bool yoksaBos)
{
    QFile f(yol);
    // A missing file reads as empty only with yoksaBos; otherwise the failed open is reported in
    // hatalar.
    if (!f.exists() && yoksaBos)
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        CapaOkumasi o;
        o.hatalar << QStringLiteral("%1: çapa dosyası okunamadı: %2").arg(yol, f.errorString());
        return o;
    }
    return CapalariOku(QString::fromUtf8(f.readAll()), yol);
}

bool CapaEkle(const QString &yol, const QString &satir, QString *hata)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    // The seat's record of what the books held: no one else reads or
    // writes it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray veri = (satir + u'\n').toUtf8();
    if (f.write(veri) != veri.size() || !f.flush()) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    return true;
}

QString CapaDosyasi()
{
    return ProgramKlasoru() + QStringLiteral("KayitGecmisi.capa");
}

QString YedekCapasiDosyasi(const QString &yedekDosyasi)
{
    return yedekDosyasi + QStringLiteral(".capa");
}

// Returns the name the old file was given, or empty when there was none or the rename failed. In
// that case the new lines are appended to the old file.
QString CapaDosyasiniKenaraKoy(const QString &yol, const QString &neden, const QString &ilkSatir)
{
    QString eski;
    if (QFile::exists(yol)) {
        const QString temel =
            yol + u'.' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        eski = temel + QStringLiteral(".onceki");
        // A second move within the same second gets _2, then _3, and so on.
        for (int i = 2; QFile::exists(eski); ++i)
            eski = temel + QStringLiteral("_%1.onceki").arg(i);
        if (!QFile::rename(yol, eski))
            eski.clear();
    }
    QString satirlar = QStringLiteral("# ") + neden.simplified();
    if (!eski.isEmpty())
        satirlar += QStringLiteral("\n# Önceki çapalar: ") + eski;
    if (!ilkSatir.isEmpty())
        satirlar += u'\n' + ilkSatir;
    CapaEkle(yol, satirlar);
    return eski;
}
