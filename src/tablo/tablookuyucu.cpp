#include "tablookuyucu.h"

#include "win1254.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>

QString AyiriciAdi(QChar c)
{
    if (c == QLatin1Char('\t'))
        return QStringLiteral("Sekme");
    return QString(c);
}

QString TabloVerisi::aciklama() const
{
    if (tur == Tur::Xlsx)
        return QStringLiteral("Excel (.xlsx)");
    return kodlama + QStringLiteral(", ayırıcı ") + AyiriciAdi(ayirici);
}

// ---------------------------------------------------------------- csv

namespace {

// How many times |ayirici| splits each of the first lines, outside quotes.
QList<int> ayiriciSayilari(const QString &metin, QChar ayirici, int satirSiniri)
{
    QList<int> sayilar;
    int sayi = 0;
    bool tirnakta = false;
    for (qsizetype i = 0; i < metin.size() && sayilar.size() < satirSiniri; ++i) {
        const QChar c = metin[i];
        if (c == QLatin1Char('"')) {
            tirnakta = !tirnakta;
        } else if (!tirnakta && c == ayirici) {
            ++sayi;
        } else if (!tirnakta && c == QLatin1Char('\n')) {
            sayilar.append(sayi);
            sayi = 0;
        }
    }
    if (sayilar.size() < satirSiniri && (sayi > 0 || !metin.endsWith(QLatin1Char('\n'))))
        sayilar.append(sayi);
    return sayilar;
}

QChar ayiriciBul(const QString &metin)
{
    // The separator that splits every line of the first ones, the same number
    // of times on most of them; among those the one giving the most columns.
    QChar enIyi = QLatin1Char(';');
    int enIyiPuan = -1;
    for (const QChar aday : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')}) {
        const QList<int> s = ayiriciSayilari(metin, aday, 20);
        if (s.isEmpty() || s.first() == 0)
            continue;
        QHash<int, int> kac;
        for (int n : s)
            ++kac[n];
        int enSik = 0, enSikSayi = 0;
        for (auto it = kac.cbegin(); it != kac.cend(); ++it)
            if (it.value() > enSik || (it.value() == enSik && it.key() > enSikSayi)) {
                enSik = it.value();
                enSikSayi = it.key();
            }
        // Lines that agree count most, then the columns they give.
        const int puan = enSik * 1000 + enSikSayi;
        if (puan > enIyiPuan) {
            enIyiPuan = puan;
            enIyi = aday;
        }
    }
    return enIyi;
}

} // namespace

TabloVerisi CsvOku(const QByteArray &baytlar)
{
    TabloVerisi v;
    v.tur = TabloVerisi::Tur::Csv;
    QByteArrayView govde(baytlar);
    bool bom = false;
    if (govde.startsWith("\xEF\xBB\xBF")) {
        govde = govde.sliced(3);
        bom = true;
    }
    QString metin;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    metin = utf8.decode(govde);
    if (bom || !utf8.hasError()) {
        v.kodlama = QStringLiteral("UTF-8");
    } else {
        metin = Win1254Coz(govde);
        v.kodlama = QStringLiteral("Windows-1254");
    }
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    v.ayirici = ayiriciBul(metin);

    QStringList satir;
    QString alan;
    bool tirnakta = false;
    bool alanVar = false;
    int satirNo = 1, satirBasi = 1;
    auto satiriBitir = [&] {
        if (alanVar || !alan.isEmpty() || !satir.isEmpty())
            satir.append(alan);
        bool bos = true;
        for (const QString &a : std::as_const(satir))
            if (!a.trimmed().isEmpty()) {
                bos = false;
                break;
            }
        if (!bos) {
            v.satirlar.append(satir);
            v.satirNolari.append(satirBasi);
        }
        satir.clear();
        alan.clear();
        alanVar = false;
    };
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (tirnakta) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < metin.size() && metin[i + 1] == QLatin1Char('"')) {
                    alan += c;
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++satirNo;
                alan += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && alan.trimmed().isEmpty()) {
            alan.clear();
            tirnakta = true;
            alanVar = true;
        } else if (c == v.ayirici) {
            satir.append(alan);
            alan.clear();
            alanVar = true;
        } else if (c == QLatin1Char('\n')) {
            satiriBitir();
            ++satirNo;
            satirBasi = satirNo;
        } else {
            alan += c;
        }
    }
    satiriBitir();
    return v;
}

QByteArray CsvYaz(const QList<QStringList> &satirlar, QChar ayirici)
{
    QString metin;
    for (const QStringList &satir : satirlar) {
        QStringList alanlar;
        for (QString a : satir) {
            if (a.contains(ayirici) || a.contains(QLatin1Char('"')) ||
                a.contains(QLatin1Char('\n')) || a.contains(QLatin1Char('\r'))) {
                a.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                a = QLatin1Char('"') + a + QLatin1Char('"');
            }
            alanlar.append(a);
        }
        metin += alanlar.join(ayirici) + QStringLiteral("\r\n");
    }
    return metin.toUtf8();
}

// ---------------------------------------------------------------- xlsx

namespace {

// One entry of the zip, read whole; empty when missing.
bool zipOku(unzFile zip, const char *ad, QByteArray &icerik)
{
    icerik.clear();
    if (unzLocateFile(zip, ad, 2) != UNZ_OK) // 2: names compared regardless of case
        return false;
    unz_file_info bilgi;
    if (unzGetCurrentFileInfo(zip, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    icerik.resize(qsizetype(bilgi.uncompressed_size));
    qsizetype okunan = 0;
    for (;;) {
        if (okunan == icerik.size())
            icerik.resize(icerik.size() + 65536);
        const int n =
            unzReadCurrentFile(zip, icerik.data() + okunan,
                               unsigned(qMin<qsizetype>(icerik.size() - okunan, 1 << 30)));
        if (n < 0) {
            unzCloseCurrentFile(zip);
            return false;
        }
        if (n == 0)
            break;
        okunan += n;
    }
    icerik.resize(okunan);
    return unzCloseCurrentFile(zip) == UNZ_OK;
}

// The path inside the zip of the first sheet: workbook.xml names it, its
// relations give the file.
QString ilkSayfaYolu(unzFile zip)
{
    QByteArray kitap, iliskiler;
    QString rid;
    if (zipOku(zip, "xl/workbook.xml", kitap)) {
        QXmlStreamReader x(kitap);
        while (!x.atEnd() && rid.isEmpty())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                        rid = a.value().toString();
    }
    if (!rid.isEmpty() && zipOku(zip, "xl/_rels/workbook.xml.rels", iliskiler)) {
        QXmlStreamReader x(iliskiler);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship" &&
                x.attributes().value(QStringLiteral("Id")) == rid) {
                QString hedef = x.attributes().value(QStringLiteral("Target")).toString();
                if (hedef.startsWith(QLatin1Char('/')))
                    return hedef.mid(1);
                return QStringLiteral("xl/") + hedef;
            }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QStringList paylasilanMetinler(unzFile zip)
{
    QStringList metinler;
    QByteArray icerik;
    if (!zipOku(zip, "xl/sharedStrings.xml", icerik))
        return metinler;
    QXmlStreamReader x(icerik);
    QString metin;
    int fonetik = 0; // inside <rPh>, the reading aid of East Asian texts
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            if (x.name() == u"si")
                metin.clear();
            else if (x.name() == u"rPh")
                ++fonetik;
            else if (x.name() == u"t" && !fonetik)
                metin += x.readElementText();
            break;
        case QXmlStreamReader::EndElement:
            if (x.name() == u"si")
                metinler.append(metin);
            else if (x.name() == u"rPh")
                --fonetik;
            break;
        default:
            break;
        }
    }
    return metinler;
}

// "BC12" -> column 54 (from 0); -1 without letters.
int hucreKolonu(QStringView ref)
{
    int kolon = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        kolon = kolon * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : kolon - 1;
}

QString sayiMetni(const QString &ham)
{
    bool ok = false;
    const double d = ham.toDouble(&ok);
    if (!ok)
        return ham;
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

TabloVerisi XlsxOku(const QString &yol)
{
    TabloVerisi v;
    v.tur = TabloVerisi::Tur::Xlsx;
    const QString ad = QFileInfo(yol).fileName();
    unzFile zip = unzOpen64(QFile::encodeName(yol).constData());
    if (!zip) {
        v.hata = QStringLiteral("%1 bir Excel (.xlsx) dosyası olarak açılamadı.").arg(ad);
        return v;
    }
    const QStringList metinler = paylasilanMetinler(zip);
    QByteArray sayfa;
    const bool okundu = zipOku(zip, ilkSayfaYolu(zip).toUtf8().constData(), sayfa);
    unzClose(zip);
    if (!okundu) {
        v.hata = QStringLiteral("%1 içinde okunacak bir sayfa bulunamadı.").arg(ad);
        return v;
    }
    QXmlStreamReader x(sayfa);
    QStringList satir;
    int satirNo = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && x.name() == u"row") {
            satir.clear();
            const QStringView r = x.attributes().value(QStringLiteral("r"));
            satirNo = r.isEmpty() ? satirNo + 1 : r.toInt();
        } else if (t == QXmlStreamReader::EndElement && x.name() == u"row") {
            bool bos = true;
            for (const QString &a : std::as_const(satir))
                if (!a.trimmed().isEmpty()) {
                    bos = false;
                    break;
                }
            if (!bos) {
                v.satirlar.append(satir);
                v.satirNolari.append(satirNo);
            }
        } else if (t == QXmlStreamReader::StartElement && x.name() == u"c") {
            const QString tur = x.attributes().value(QStringLiteral("t")).toString();
            int kolon = hucreKolonu(x.attributes().value(QStringLiteral("r")));
            if (kolon < 0)
                kolon = int(satir.size());
            QString deger;
            // The cell's value: <v>, or the text runs of an inline string.
            while (!x.atEnd()) {
                const auto u = x.readNext();
                if (u == QXmlStreamReader::EndElement && x.name() == u"c")
                    break;
                if (u != QXmlStreamReader::StartElement)
                    continue;
                if (x.name() == u"v") {
                    deger = x.readElementText();
                } else if (x.name() == u"t") {
                    deger += x.readElementText();
                } else if (x.name() == u"f" || x.name() == u"rPh") {
                    x.skipCurrentElement();
                }
            }
            if (tur == QLatin1String("s")) {
                const int i = deger.toInt();
                deger = i >= 0 && i < metinler.size() ? metinler[i] : QString();
            } else if (tur == QLatin1String("b")) {
                deger = deger == QLatin1String("1") ? QStringLiteral("E") : QStringLiteral("H");
            } else if (tur.isEmpty() || tur == QLatin1String("n")) {
                deger = sayiMetni(deger);
            }
            while (satir.size() < kolon)
                satir.append(QString());
            if (satir.size() == kolon)
                satir.append(deger);
            else
                satir[kolon] = deger;
        }
    }
    if (x.hasError())
        v.hata = QStringLiteral("%1 okunamadı: %2").arg(ad, x.errorString());
    return v;
}

TabloVerisi TabloDosyasiOku(const QString &yol)
{
    if (yol.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return XlsxOku(yol);
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        TabloVerisi v;
        v.hata = QStringLiteral("%1 açılamadı: %2").arg(QFileInfo(yol).fileName(), f.errorString());
        return v;
    }
    return CsvOku(f.readAll());
}
