#include "aktarim.h"

#include "dm.h"
#include "fb.h"
#include "win1254.h"
#include "yazi.h"

#include <QHash>

const QList<MusteriAlani> &MusteriAlanlari()
{
    // The lengths of the columns of CARI.
    static const QList<MusteriAlani> alanlar = {
        {QStringLiteral("CARI_ADI"), QStringLiteral("Müşteri Adı"), 50},
        {QStringLiteral("TEL1"), QStringLiteral("Telefon 1"), 20},
        {QStringLiteral("TEL2"), QStringLiteral("Telefon 2"), 20},
        {QStringLiteral("TEL3"), QStringLiteral("Telefon 3"), 20},
        {QStringLiteral("CEP_TEL"), QStringLiteral("Cep Telefonu"), 20},
        {QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi"), 30},
        {QStringLiteral("VERGI_NO"), QStringLiteral("V.No/TC Kimlik No"), 15},
        {QStringLiteral("EV_ADRES"), QStringLiteral("Ev Adresi"), 100},
        {QStringLiteral("IS_ADRES"), QStringLiteral("İş Adresi"), 100},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 250},
        {QStringLiteral("KARA"), QStringLiteral("Kara Liste"), 1},
    };
    return alanlar;
}

int MusteriAlaniIndeksi(const QString &alan)
{
    const auto &a = MusteriAlanlari();
    for (int i = 0; i < a.size(); ++i)
        if (a[i].alan == alan)
            return i;
    return -1;
}

namespace {

// A heading reduced to its letters and digits, upper case, Turkish letters
// as their Latin twins: "Müşteri Adı" -> "MUSTERIADI".
QString sade(const QString &s)
{
    static const QHash<QChar, QChar> es = {{u'Ç', u'C'}, {u'Ğ', u'G'}, {u'İ', u'I'},
                                           {u'Ö', u'O'}, {u'Ş', u'S'}, {u'Ü', u'U'},
                                           {u'Â', u'A'}, {u'Î', u'I'}, {u'Û', u'U'}};
    QString t;
    for (QChar c : BuyukHarfMetin(s)) {
        c = es.value(c, c);
        if (c.isLetterOrNumber())
            t += c.toUpper();
    }
    return t;
}

const QHash<QString, QString> &basliklar()
{
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        auto ekle = [&m](const char *alan, std::initializer_list<const char *> adlar) {
            for (const char *a : adlar)
                m.insert(QString::fromLatin1(a), QString::fromLatin1(alan));
        };
        ekle("CARI_ADI",
             {"MUSTERIADI", "MUSTERI",    "MUSTERIUNVANI", "CARIADI",    "CARI",     "AD",
              "ADI",        "ADSOYAD",    "ADISOYADI",     "ADSOYADI",   "ISIM",     "ISIMSOYISIM",
              "UNVAN",      "UNVANI",     "NAME",          "FULLNAME",   "CUSTOMER", "CUSTOMERNAME",
              "CLIENT",     "CLIENTNAME", "COMPANY",       "COMPANYNAME"});
        ekle("TEL1", {"TELEFON1", "TEL1", "TELEFON", "TEL", "TELNO", "TELEFONNO", "PHONE", "PHONE1",
                      "TELEPHONE", "TELEPHONE1", "PHONENUMBER", "EVTELEFONU", "EVTEL"});
        ekle("TEL2", {"TELEFON2", "TEL2", "PHONE2", "TELEPHONE2", "ISTELEFONU", "ISTEL"});
        ekle("TEL3", {"TELEFON3", "TEL3", "PHONE3", "TELEPHONE3"});
        ekle("CEP_TEL", {"CEPTELEFONU", "CEPTEL", "CEP", "CEPNO", "GSM", "MOBIL", "MOBILTELEFON",
                         "MOBILE", "MOBILEPHONE", "CELL", "CELLPHONE"});
        ekle("VERGI_DAIRESI", {"VERGIDAIRESI", "VD", "VDAIRESI", "TAXOFFICE"});
        ekle("VERGI_NO", {"VERGINO", "VERGINUMARASI", "VNO", "VNOTCKIMLIKNO", "VERGINOTCKIMLIKNO",
                          "TCKIMLIKNO", "TCKN", "TC", "TCNO", "KIMLIKNO", "TAXNO", "TAXNUMBER",
                          "TAXID", "VATNUMBER", "NATIONALID", "IDNUMBER"});
        ekle("EV_ADRES", {"EVADRESI", "EVADRES", "ADRES", "ADRESI", "ADDRESS", "HOMEADDRESS"});
        ekle("IS_ADRES",
             {"ISADRESI", "ISADRES", "WORKADDRESS", "BUSINESSADDRESS", "OFFICEADDRESS"});
        ekle("ACIKLAMA", {"ACIKLAMA", "ACIKLAMALAR", "NOT", "NOTLAR", "NOTE", "NOTES", "REMARK",
                          "REMARKS", "DESCRIPTION", "COMMENT", "COMMENTS"});
        ekle("KARA", {"KARALISTE", "KARA", "KARALISTEDE", "BLACKLIST", "BLACKLISTED"});
        return m;
    }();
    return h;
}

// "E", "H", or empty when the text says neither.
QString evetHayir(const QString &s)
{
    const QString t = sade(s);
    if (t.isEmpty() || t == u"H" || t == u"HAYIR" || t == u"NO" || t == u"N" || t == u"0" ||
        t == u"FALSE" || t == u"YANLIS")
        return QStringLiteral("H");
    if (t == u"E" || t == u"EVET" || t == u"YES" || t == u"Y" || t == u"1" || t == u"TRUE" ||
        t == u"DOGRU" || t == u"X")
        return QStringLiteral("E");
    return QString();
}

const int AdAlani = 0;
const QList<int> TelefonAlanlari = {1, 2, 3, 4};

QStringList telefonlar(const QStringList &degerler)
{
    QStringList t;
    for (int i : TelefonAlanlari)
        t << degerler.value(i);
    return t;
}

// A stored name: already upper case, usually without extra blanks.
QString kayitliAdAnahtari(const QString &ad)
{
    const QString s = ad.simplified();
    for (QChar c : s)
        if (c.isLower())
            return BuyukHarfMetin(s);
    return s;
}

} // namespace

QList<int> EslemeOner(const QStringList &basliklarListesi)
{
    QList<int> esleme;
    QSet<int> verilen;
    for (const QString &b : basliklarListesi) {
        const QString alan = basliklar().value(sade(b));
        const int i = alan.isEmpty() ? -1 : MusteriAlaniIndeksi(alan);
        if (i >= 0 && !verilen.contains(i)) {
            verilen.insert(i);
            esleme << i;
        } else {
            esleme << -1;
        }
    }
    return esleme;
}

QStringList MusteriAnahtarlari::numaralar(const QStringList &telefonlar)
{
    QStringList s;
    for (const QString &t : telefonlar) {
        if (t.isEmpty())
            continue;
        QString rakam;
        rakam.reserve(t.size());
        for (QChar c : t)
            if (c.isDigit())
                rakam += c;
        if (!rakam.isEmpty())
            s.append(rakam.right(10));
    }
    return s;
}

void MusteriAnahtarlari::ekle(const QString &ad, const QStringList &telefonlar, int etiket)
{
    m_adlar[kayitliAdAnahtari(ad)].append({numaralar(telefonlar), etiket});
    ++m_sayi;
}

int MusteriAnahtarlari::bul(const QString &ad, const QStringList &telefonlar) const
{
    const auto it = m_adlar.constFind(kayitliAdAnahtari(ad));
    if (it == m_adlar.cend())
        return -1;
    const QStringList n = numaralar(telefonlar);
    for (const Kayit &m : *it) {
        if (m.numaralar.isEmpty() && n.isEmpty())
            return m.etiket;
        for (const QString &a : m.numaralar)
            if (n.contains(a))
                return m.etiket;
    }
    return -1;
}

QSet<QString> AktarimAdlari(const TabloVerisi &veri, bool baslikVar, const QList<int> &esleme)
{
    QSet<QString> adlar;
    const int k = int(esleme.indexOf(AdAlani));
    if (k < 0)
        return adlar;
    for (int r = baslikVar ? 1 : 0; r < veri.satirlar.size(); ++r)
        adlar.insert(kayitliAdAnahtari(BuyukHarfMetin(veri.satirlar[r].value(k).simplified())));
    return adlar;
}

MusteriAnahtarlari MevcutMusteriler(TDm &dm, const std::optional<QSet<QString>> &adlar)
{
    MusteriAnahtarlari m;
    fb::Query q(dm.NVDB);
    q.prepare(QStringLiteral("SELECT CARI_ADI, TEL1, TEL2, TEL3, CEP_TEL FROM CARI"));
    q.open();
    while (q.next()) {
        // The name first; the telephones only of a name the file has.
        const QString ad = q.value(0).toString();
        if (adlar && !adlar->contains(kayitliAdAnahtari(ad)))
            continue;
        m.ekle(ad, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    }
    q.close();
    return m;
}

AktarimDenetimi SatirlariDenetle(const TabloVerisi &veri, bool baslikVar, const QList<int> &esleme,
                                 const MusteriAnahtarlari &mevcut)
{
    AktarimDenetimi d;
    const auto &alanlar = MusteriAlanlari();
    const int kara = MusteriAlaniIndeksi(QStringLiteral("KARA"));
    // The file's own rows, to find a row that repeats an earlier one.
    MusteriAnahtarlari dosyadakiler; // labelled with their rows in the file
    for (int r = baslikVar ? 1 : 0; r < veri.satirlar.size(); ++r) {
        AktarimSatiri s;
        s.dosyaSatiri = veri.satirNolari.value(r, r + 1);
        s.ham = veri.satirlar[r];
        for (int i = 0; i < alanlar.size(); ++i)
            s.degerler << QString();
        for (int k = 0; k < esleme.size() && k < s.ham.size(); ++k) {
            const int a = esleme[k];
            if (a < 0)
                continue;
            // A field that two columns fill takes the first that is not empty.
            const QString deger = BuyukHarfMetin(s.ham[k].simplified());
            if (s.degerler[a].isEmpty())
                s.degerler[a] = deger;
        }
        if (s.degerler[AdAlani].isEmpty())
            s.sebepler << QStringLiteral("Müşteri adı boş");
        for (int i = 0; i < alanlar.size(); ++i) {
            const QString &v = s.degerler[i];
            if (v.isEmpty())
                continue;
            const QString disinda = Win1254Disindakiler(v);
            if (!disinda.isEmpty())
                s.sebepler << QStringLiteral("%1 içinde Windows-1254 dışında karakter: %2")
                                  .arg(alanlar[i].baslik, disinda);
            if (i == kara) {
                const QString eh = evetHayir(v);
                if (eh.isEmpty())
                    s.sebepler << QStringLiteral("Kara Liste değeri anlaşılamadı: %1").arg(v);
                else
                    s.degerler[i] = eh;
            } else if (v.size() > alanlar[i].uzunluk) {
                s.sebepler << QStringLiteral("%1 en çok %2 karakter olabilir (%3 karakter)")
                                  .arg(alanlar[i].baslik)
                                  .arg(alanlar[i].uzunluk)
                                  .arg(v.size());
            }
        }
        if (kara >= 0 && s.degerler[kara].isEmpty())
            s.degerler[kara] = QStringLiteral("H");
        if (s.sebepler.isEmpty()) {
            const QString &ad = s.degerler[AdAlani];
            const QStringList tel = telefonlar(s.degerler);
            const int onceki = dosyadakiler.bul(ad, tel);
            if (mevcut.var(ad, tel))
                s.sebepler << QStringLiteral("Aynı ad ve telefonla kayıtlı müşteri var");
            else if (onceki >= 0)
                s.sebepler
                    << QStringLiteral("Dosyanın %1. satırıyla aynı ad ve telefon").arg(onceki);
        }
        if (s.sebepler.isEmpty()) {
            dosyadakiler.ekle(s.degerler[AdAlani], telefonlar(s.degerler), s.dosyaSatiri);
            d.kabul.append(s);
        } else {
            d.red.append(s);
        }
    }
    return d;
}

QByteArray RedDosyasi(const TabloVerisi &veri, bool baslikVar, const QList<AktarimSatiri> &red)
{
    int kolon = 0;
    for (const QStringList &s : veri.satirlar)
        kolon = qMax(kolon, int(s.size()));
    QList<QStringList> satirlar;
    QStringList baslik =
        baslikVar && !veri.satirlar.isEmpty() ? veri.satirlar.first() : QStringList();
    while (baslik.size() < kolon)
        baslik << QStringLiteral("Sütun %1").arg(baslik.size() + 1);
    satirlar << baslik + QStringList{QStringLiteral("Satır"), QStringLiteral("Sebep")};
    for (const AktarimSatiri &s : red) {
        QStringList l = s.ham;
        while (l.size() < kolon)
            l << QString();
        satirlar << l + QStringList{QString::number(s.dosyaSatiri),
                                    s.sebepler.join(QStringLiteral("; "))};
    }
    return QByteArray("\xEF\xBB\xBF") + CsvYaz(satirlar);
}

int MusterileriYaz(TDm &dm, const QList<AktarimSatiri> &satirlar,
                   const std::function<bool(int)> &ilerleme)
{
    const auto &alanlar = MusteriAlanlari();
    QStringList kolonlar, parametreler;
    for (const MusteriAlani &a : alanlar) {
        kolonlar << a.alan;
        parametreler << QLatin1Char(':') + a.alan;
    }
    TDm::IslemBirimi birim(dm);
    fb::Query q(dm.NVDB);
    q.prepare(
        QStringLiteral("INSERT INTO CARI (CARI_NO, %1, BORC, ALACAK, BAKIYE, DURUM) "
                       "VALUES (GEN_ID(GEN_CARI_ID, 1), %2, 0, 0, 0, 2)")
            .arg(kolonlar.join(QStringLiteral(", ")), parametreler.join(QStringLiteral(", "))));
    int yazilan = 0;
    for (const AktarimSatiri &s : satirlar) {
        for (int i = 0; i < alanlar.size(); ++i) {
            const QString &v = s.degerler.value(i);
            q.setParam(alanlar[i].alan, v.isEmpty() ? QVariant() : QVariant(v));
        }
        q.execute();
        ++yazilan;
        if (ilerleme && yazilan % 500 == 0 && !ilerleme(yazilan))
            return 0; // the unit ends without commit: nothing stays
    }
    birim.commit();
    if (ilerleme)
        ilerleme(yazilan);
    return yazilan;
}
