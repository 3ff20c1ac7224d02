/*
 * Imports customers from a table read from a file into CARI. EslemeOner and SoyadiSutunlari map
 * the file's headings to the importable fields of MusteriAlanlari, whose positions index every
 * row's values, and SifiriDusenTelefonlar counts telephones a spreadsheet stored as numbers
 * without their leading zero. AktarimAdlari gives the file's names so that MevcutMusteriler can
 * load just those existing customers, keyed by name and telephone digits in MusteriAnahtarlari.
 * SatirlariDenetle splits the rows into accepted and rejected ones with reasons, RedDosyasi writes
 * the rejected ones out as CSV, and MusterileriYaz inserts the accepted ones in one unit, with
 * AktarimHatasiMetni wording a failure.
 */
#include "aktarim.h"

#include "alanlar.h"
#include "dm.h"
#include "fb.h"
#include "win1254.h"
#include "yazi.h"

#include <QHash>

const QList<MusteriAlani> &MusteriAlanlari()
{
    // The columns of CARI the catalogue offers to the import, in table order.
    static const QList<MusteriAlani> alanlar = [] {
        // Built once on first use; a field's position in this list is the index used by the column
        // mapping, the row values and the checks below.
        QList<MusteriAlani> l;
        for (const Alan &a : KatalogTablosu(u"CARI")->alanlar)
            if (a.bayraklar & Aktarilir)
                l.append({a.ad(), a.etiket(), a.uzunluk});
        return l;
    }();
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
    // BuyukHarfMetin runs first, so "ı" becomes "I" and "i" becomes "İ". This table then turns
    // Turkish capitals into Latin ones, and blanks and punctuation are dropped: "Cep Tel." ->
    // "CEPTEL", "Tel. 2" -> "TEL2".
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
        // Keys are headings already reduced by sade; the value is the CARI column they fill, which
        // EslemeOner then looks up in MusteriAlanlari.
        auto ekle = [&m](const char *alan, std::initializer_list<const char *> adlar) {
            for (const char *a : adlar)
                m.insert(QString::fromLatin1(a), QString::fromLatin1(alan));
        };
        ekle("CARI_ADI", {"MUSTERIADI", "MUSTERI",     "MUSTERIUNVANI", "CARIADI",   "CARI",
                          "AD",         "ADI",         "ADSOYAD",       "ADISOYADI", "ADSOYADI",
                          "ISIM",       "ISIMSOYISIM", "UNVAN",         "UNVANI",    "NAME",
                          "FULLNAME",   "CUSTOMER",    "CUSTOMERNAME",  "CLIENT",    "CLIENTNAME",
                          "COMPANY",    "COMPANYNAME", "FIRSTNAME",     "GIVENNAME", "FORENAME"});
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

// Headings of a surname column.
bool soyadiBasligi(const QString &baslik)
{
    static const QSet<QString> adlar = {"SOYADI",     "SOYAD",    "SOYISIM",
                                        "SOYISMI",    "LASTNAME", "SURNAME",
                                        "FAMILYNAME", "LAST",     "MUSTERISOYADI"};
    return adlar.contains(sade(baslik));
}

// "E", "H", or empty when the text says neither.
QString evetHayir(const QString &s)
{
    const QString t = sade(s);
    // A blank cell, or one of punctuation only (which sade drops), counts as "H"; "Hayır" and
    // "Yanlış" reduce to "HAYIR" and "YANLIS" and match here, "Doğru" reduces to "DOGRU" below.
    if (t.isEmpty() || t == u"H" || t == u"HAYIR" || t == u"NO" || t == u"N" || t == u"0" ||
        t == u"FALSE" || t == u"YANLIS")
        return QStringLiteral("H");
    if (t == u"E" || t == u"EVET" || t == u"YES" || t == u"Y" || t == u"1" || t == u"TRUE" ||
        t == u"DOGRU" || t == u"X")
        return QStringLiteral("E");
    return QString();
}

// Positions in MusteriAlanlari() that the code treats as the name and as the four telephone
// fields.
const int AdAlani = 0;
const QList<int> TelefonAlanlari = {1, 2, 3, 4};

bool telefonAlani(int alan)
{
    return TelefonAlanlari.contains(alan);
}

// A whole number that lost the zero of a Turkish telephone: ten digits, the
// first not a zero.
bool sifiriDusmus(const QString &s)
{
    // Example: "5321234567" passes; "05321234567" (eleven characters) and "532-123-45" (a dash)
    // fail.
    if (s.size() != 10 || s[0] == u'0')
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The control characters of a text (NUL, escape, ...); tabs and line breaks
// are blanks and are left to the trimming.
QString denetimKarakterleri(const QString &s)
{
    QStringList kodlar;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Code points below 0x20 other than tab, LF and CR, and the range 0x7F to 0x9F, are listed
        // once each as "kod N" in first-seen order: escape, NUL, escape gives "kod 27, kod 0".
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u < 0xA0)) {
            const QString k = QStringLiteral("kod %1").arg(int(u));
            if (!kodlar.contains(k))
                kodlar << k;
        }
    }
    return kodlar.join(QStringLiteral(", "));
}

// A row's values per field: the text of the columns mapped to each, a
// surname column joined to the name.
QStringList satirDegerleri(const QStringList &ham, const QList<int> &esleme)
{
    QStringList degerler(MusteriAlanlari().size());
    QString soyadi;
    for (int k = 0; k < esleme.size() && k < ham.size(); ++k) {
        const int a = esleme[k];
        // Surname cells are gathered apart and joined with one blank: two surname columns "yılmaz"
        // and "kaya" give "yılmaz kaya".
        if (a == SoyadiSutunu) {
            const QString s = ham[k].simplified();
            if (!s.isEmpty())
                soyadi += (soyadi.isEmpty() ? QString() : QStringLiteral(" ")) + s;
            continue;
        }
        if (a < 0)
            continue;
        // A field that two columns fill takes the first that is not empty.
        if (degerler[a].isEmpty())
            degerler[a] = BuyukHarfMetin(ham[k].simplified());
    }
    // The surname goes after the name and the whole is upper-cased: name "ali", surname "yılmaz"
    // -> "ALİ YILMAZ"; with no name the surname alone becomes the name.
    if (!soyadi.isEmpty()) {
        QString &ad = degerler[AdAlani];
        ad = BuyukHarfMetin((ad.isEmpty() ? QString() : ad + QLatin1Char(' ')) + soyadi);
    }
    return degerler;
}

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
    // The Turkish upper-casing runs only when a lower-case letter is found; either way "ali  veli"
    // and "ALİ VELİ" give the same key "ALİ VELİ".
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
        // A heading gets a field only if its reduced form is known and the field is importable;
        // the first column keeps a field and later ones get -1: "Ad", "Müşteri Adı" give the name
        // to "Ad" and -1 to the other.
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

QList<int> SoyadiSutunlari(const QStringList &basliklarListesi)
{
    QList<int> l;
    // Surname headings have no entry in the heading table, so EslemeOner leaves them at -1; their
    // column positions are found here separately.
    for (int k = 0; k < basliklarListesi.size(); ++k)
        if (soyadiBasligi(basliklarListesi[k]))
            l << k;
    return l;
}

SifirsizTelefonlar SifiriDusenTelefonlar(const TabloVerisi &veri, bool baslikVar,
                                         const QList<int> &esleme)
{
    SifirsizTelefonlar t;
    QList<int> kolonlar;
    // Only columns mapped to a telephone field and inside the number-cell table are scanned; with
    // none the result stays empty.
    for (int k = 0; k < esleme.size(); ++k)
        if (telefonAlani(esleme[k]) && k < veri.sayiHucreleri.size())
            kolonlar << k;
    if (kolonlar.isEmpty())
        return t;
    for (int r = baslikVar ? 1 : 0; r < veri.satirlar.size(); ++r)
        for (int k : std::as_const(kolonlar))
            if (veri.sayiHucresi(r, k) && sifiriDusmus(veri.satirlar[r].value(k).trimmed())) {
                if (t.sayi++ == 0) {
                    t.ornekSatir = veri.satirNolari.value(r, r + 1);
                    t.ornek = veri.satirlar[r].value(k).trimmed();
                }
            }
    return t;
}

QStringList MusteriAnahtarlari::numaralar(const QStringList &telefonlar)
{
    QStringList s;
    for (const QString &t : telefonlar) {
        if (t.isEmpty())
            continue;
        QString rakam;
        rakam.reserve(t.size());
        // Only digits are kept and then only the last ten, so "+90 (532) 123 45 67" and "0532 123
        // 45 67" both give "5321234567" and match; a telephone with no digits adds nothing.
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
    // Records with the same name key are tried in the order added: two without telephones match,
    // otherwise any shared number does, so a record with numbers never matches a row with none.
    // The first match's label is returned.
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
    // Without a name column there is no name to look for, and the empty set is returned.
    if (!esleme.contains(AdAlani))
        return adlar;
    for (int r = baslikVar ? 1 : 0; r < veri.satirlar.size(); ++r)
        adlar.insert(kayitliAdAnahtari(satirDegerleri(veri.satirlar[r], esleme)[AdAlani]));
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
        // With a set of names, customers the file does not name are left out, so the lookup holds
        // only possible duplicates; without a set every customer is loaded.
        if (adlar && !adlar->contains(kayitliAdAnahtari(ad)))
            continue;
        m.ekle(ad, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    }
    q.close();
    return m;
}

AktarimDenetimi SatirlariDenetle(const TabloVerisi &veri, bool baslikVar, const QList<int> &esleme,
                                 const MusteriAnahtarlari &mevcut,
                                 const AktarimSecenekleri &secenek)
{
    AktarimDenetimi d;
    const auto &alanlar = MusteriAlanlari();
    const int kara = MusteriAlaniIndeksi(QStringLiteral("KARA"));
    // The file's own rows, to find a row that repeats an earlier one.
    MusteriAnahtarlari dosyadakiler; // labelled with their rows in the file
    int denetlenen = 0;
    for (int r = baslikVar ? 1 : 0; r < veri.satirlar.size(); ++r) {
        // Every 1000th row asks the callback; a false answer stops at once and returns what was
        // checked so far, marked as cancelled.
        if (secenek.ilerleme && ++denetlenen % 1000 == 0 && !secenek.ilerleme(denetlenen)) {
            d.iptalEdildi = true;
            return d;
        }
        AktarimSatiri s;
        s.dosyaSatiri = veri.satirNolari.value(r, r + 1);
        s.ham = veri.satirlar[r];
        s.degerler = satirDegerleri(s.ham, esleme);
        // Only the number that this very cell gave its field.
        if (secenek.telefonaSifirEkle)
            for (int k = 0; k < esleme.size(); ++k)
                if (telefonAlani(esleme[k]) && veri.sayiHucresi(r, k) &&
                    sifiriDusmus(s.degerler[esleme[k]]) &&
                    s.degerler[esleme[k]] == s.ham.value(k).trimmed())
                    s.degerler[esleme[k]].prepend(u'0');
        if (s.degerler[AdAlani].isEmpty())
            s.sebepler << QStringLiteral("Müşteri adı boş");
        for (int i = 0; i < alanlar.size(); ++i) {
            const QString &v = s.degerler[i];
            if (v.isEmpty())
                continue;
            if (const QString kodlar = denetimKarakterleri(v); !kodlar.isEmpty())
                s.sebepler << QStringLiteral("%1 içinde ekranda görünmeyen bir karakter var (%2)")
                                  .arg(alanlar[i].baslik, kodlar);
            const QString disinda = Win1254Disindakiler(v);
            if (!disinda.isEmpty())
                s.sebepler << QStringLiteral("%1 içinde programın kaydedemediği karakter var: %2")
                                  .arg(alanlar[i].baslik, disinda);
            // The blacklist field has no length check: an understood answer is replaced by "E" or
            // "H", one not understood becomes a reason.
            if (i == kara) {
                const QString eh = evetHayir(v);
                if (eh.isEmpty())
                    s.sebepler << QStringLiteral("Kara Liste sütunundaki \"%1\" evet ya da hayır "
                                                 "olarak anlaşılamadı")
                                      .arg(v);
                else
                    s.degerler[i] = eh;
            } else if (v.size() > alanlar[i].uzunluk) {
                // With a limit of 40 and a 45 character value the reason reads "... en çok 40
                // karakter olabilir (45 karakter)".
                s.sebepler << QStringLiteral("%1 en çok %2 karakter olabilir (%3 karakter)")
                                  .arg(alanlar[i].baslik)
                                  .arg(alanlar[i].uzunluk)
                                  .arg(v.size());
            }
        }
        // A blank blacklist value is skipped by the loop above, so it is set to "H" here.
        if (kara >= 0 && s.degerler[kara].isEmpty())
            s.degerler[kara] = QStringLiteral("H");
        // Duplicates are sought only in an otherwise valid row; the database is tested before the
        // file's earlier rows, so a row matching both is reported as an existing customer.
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
        // Only accepted rows join dosyadakiler, so a rejected row never makes a later identical
        // row a duplicate; the label is the file row the duplicate message names.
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
    // The widest row sets the column count, so the heading and short rows are padded and the Satır
    // and Sebep columns line up.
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
    // The UTF-8 byte order mark goes before the CSV text.
    return QByteArray("\xEF\xBB\xBF") + CsvYaz(satirlar);
}

int MusterileriYaz(TDm &dm, const QList<AktarimSatiri> &satirlar,
                   const std::function<bool(int)> &ilerleme, int *hataSatiri)
{
    const auto &alanlar = MusteriAlanlari();
    QStringList kolonlar, parametreler;
    for (const MusteriAlani &a : alanlar) {
        kolonlar << a.alan;
        parametreler << QLatin1Char(':') + a.alan;
    }
    TDm::IslemBirimi birim(dm);
    fb::Query q(dm.NVDB);
    // Every importable field is a parameter; the number comes from GEN_CARI_ID, the three money
    // columns start at 0 and DURUM at 2.
    q.prepare(
        QStringLiteral("INSERT INTO CARI (CARI_NO, %1, BORC, ALACAK, BAKIYE, DURUM) "
                       "VALUES (GEN_ID(GEN_CARI_ID, 1), %2, 0, 0, 0, 2)")
            .arg(kolonlar.join(QStringLiteral(", ")), parametreler.join(QStringLiteral(", "))));
    int yazilan = 0;
    for (const AktarimSatiri &s : satirlar) {
        for (int i = 0; i < alanlar.size(); ++i) {
            const QString &v = s.degerler.value(i);
            // An empty value is written as NULL, not as an empty text.
            q.setParam(alanlar[i].alan, v.isEmpty() ? QVariant() : QVariant(v));
        }
        if (hataSatiri)
            *hataSatiri = s.dosyaSatiri; // the unit rolls back if this one is refused
        q.execute();
        ++yazilan;
        // The callback is asked every 500 rows with the count so far.
        if (ilerleme && yazilan % 500 == 0 && !ilerleme(yazilan))
            return 0; // the unit ends without commit: nothing stays
    }
    // Every row was accepted by this point, so no row is left blamed before the commit.
    if (hataSatiri)
        *hataSatiri = 0;
    birim.commit();
    // After the commit a last report gives the full count; its answer is not used.
    if (ilerleme)
        ilerleme(yazilan);
    return yazilan;
}

QString AktarimHatasiMetni(const Hata &hata, int hataSatiri)
{
    // A row number above 0 is named in the message; otherwise the general text is used. A
    // recognised database error kind adds its own words after a blank, else a "." is added, ending
    // the text in "..".
    QString m = hataSatiri > 0
                    ? QStringLiteral("Müşteriler aktarılamadı: veritabanı dosyanın %1. satırını "
                                     "kabul etmedi. Hiçbir müşteri kaydedilmedi; dosyada "
                                     "düzeltip yeniden aktarabilirsiniz.")
                          .arg(hataSatiri)
                    : QStringLiteral("Müşteriler aktarılamadı: kayıt tamamlanamadı. Hiçbir "
                                     "müşteri kaydedilmedi; yeniden deneyebilirsiniz.");
    // A kind of failure the clerk can act on has its own Turkish words.
    if (const auto *e = dynamic_cast<const fb::Error *>(&hata);
        e && e->tur() != fb::Error::Tur::Diger)
        m += QLatin1Char(' ') + fb::Error::turMetni(e->tur());
    else
        m += QStringLiteral(".");
    return m;
}
