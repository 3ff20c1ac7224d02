/*
 * Reads the record history table GECMIS and turns its rows into readable lines. GecmisSorgusu
 * builds the select from a filter and a row limit, GecmisSatirlari binds the filter's values and
 * maps each row, and the heading helpers turn table codes, operation letters, field names and
 * stored values into display texts; GecmisDegisiklikMetni ties them together for one row's change
 * text. Field headings and the money and flag field lists are fixed tables keyed by name.
 */
#include "kayitgecmisi.h"

#include "dm.h"
#include "gecmis.h"
#include "para.h"

#include <QHash>

namespace {

using Basliklar = QHash<QString, QString>;

// Built once on first call as a function-local static and shared by every later call; keys are
// table names, then field names.
const QHash<QString, Basliklar> &alanBasliklari()
{
    static const QHash<QString, Basliklar> b{
        {QStringLiteral("CARI"),
         {{"CARI_ADI", "Müşteri Adı"},
          {"TEL1", "Telefon 1"},
          {"TEL2", "Telefon 2"},
          {"TEL3", "Telefon 3"},
          {"CEP_TEL", "Cep Telefonu"},
          {"VERGI_DAIRESI", "Vergi Dairesi"},
          {"VERGI_NO", "V.No/TC Kimlik No"},
          {"EV_ADRES", "Ev Adresi"},
          {"IS_ADRES", "İş Adresi"},
          {"ACIKLAMA", "Açıklama"},
          {"BORC", "Borç"},
          {"ALACAK", "Ödenen"},
          {"BAKIYE", "Bakiye"},
          {"DURUM", "Durum"},
          {"KARA", "Kara Liste"}}},
        {QStringLiteral("FISLER"),
         {{"CARI_NO", "Müşteri No"},
          {"CARI_ADI", "Müşteri Adı"},
          {"FIS_NUM", "Fiş No"},
          {"TARIH", "Fiş Tarihi"},
          {"TUTAR", "Fiş Tutarı"},
          {"ODENEN", "Ödenen"},
          {"KALAN", "Kalan"},
          {"ACIKLAMA", "Açıklama"},
          {"BASLAMA_TARIHI", "Başlama Tarihi"},
          {"BITIS_TARIHI", "Bitiş Tarihi"},
          {"ADET", "Taksit Sayısı"},
          {"KEFIL", "Kefil"},
          {"AISLE", "Açıklamayı Senetlere İşle"},
          {"BIRIM", "Para Birimi"}}},
        {QStringLiteral("SENET"),
         {{"S_NO", "Sıra No"},
          {"ACIKLAMA", "Açıklama"},
          {"CARI_NO", "Müşteri No"},
          {"TUTAR", "Senet Tutarı"},
          {"KAYIT_TARIHI", "Kayıt Tarihi"},
          {"VADE_TARIHI", "Vade Tarihi"},
          {"TAKSIT", "Taksit"},
          {"TAHSIL", "Tahsil Edilen"},
          {"KALAN", "Kalan"},
          {"DURUM", "Durum"},
          {"CARI_ADI", "Müşteri Adı"},
          {"FIS_NO", "Fiş"},
          {"GEC_YUZDESI", "Gecikme Yüzdesi"},
          {"GECIKME", "Gecikme"},
          {"OZEL_ACIKLAMA", "Özel Açıklama"},
          {"BIRIM", "Para Birimi"}}},
        {QStringLiteral("TAHSILAT"),
         {{"SENET_NO", "Senet"},
          {"TUTAR", "Tahsilat Tutarı"},
          {"TARIH", "Tahsilat Tarihi"},
          {"ACIKLAMA", "Açıklama"},
          {"MAKBUZ_NO", "Makbuz No"},
          {"FIS_NO", "Fiş"},
          {"GECIKME_YUZDESI", "Gecikme Yüzdesi"},
          {"GECIKME", "Gecikme Tutarı"},
          {"GECIKME_UYGULANSINMI", "Gecikme Uygulandı"}}},
        {QStringLiteral("USERS"),
         {{"USER_ADMIN", "Yönetici"},
          {"USER_NAME", "Kullanıcı Adı"},
          {"USER_PASSWORD", "Şifre"},
          {"HAZIR_FIS_NO", "Sıradaki Fiş No"},
          {"FIS_NO_HANE_SAYISI", "Fiş No Hane Sayısı"},
          {"FIS_NO_EK", "Fiş No Eki"},
          {"FIS_NO_EK_NEREYE", "Ekin Yeri"},
          {"MAKBUZ_NO", "Sıradaki Makbuz No"},
          {"ONAY_SISTEMI", "Tarih Kilidi Uygulanır"}}},
        {QStringLiteral("AYAR"),
         {{"HAZIR_FIS_NO", "Fiş Sayacı"},
          {"HAZIR_SENET_NO", "Senet Sayacı"},
          {"FIS_NO_EK", "Fiş No Eki"},
          {"FIS_NO_HANE", "Fiş No Hanesi"},
          {"FIS_NO_EK_NEREYE", "Ekin Yeri"},
          {"TAHMAK_NO", "Makbuz Sayacı"},
          {"OTO_YEDEK", "Otomatik Yedek"},
          {"YEDEK_NE_ZAMAN", "Yedek Zamanı"},
          {"YEDEK_YOLU", "Yedek Klasörü"},
          {"ONAY_SISTEMI", "Onay Sistemi"},
          {"ONAY_TARIHI", "Onay Tarihi"}}},
        {QStringLiteral("FIRMA"),
         {{"FIRMA_UNVANI", "Firma Ünvanı"},
          {"TEL_1", "Telefon 1"},
          {"TEL_2", "Telefon 2"},
          {"FAKS", "Faks"},
          {"ADRES", "Adres"},
          {"LOGO", "Logo"},
          {"V_D", "Vergi Dairesi"},
          {"V_N", "Vergi No"}}},
        {QStringLiteral("PARABIRIM"),
         {{"BIRIM_ADI", "Para Birimi"},
          {"SIMGESI", "Simgesi"},
          {"ANA_BIRIM_YAZISI", "Yazıda Ana Birim"},
          {"ALT_BIRIM_YAZISI", "Yazıda Alt Birim"}}},
        {QStringLiteral("SENETAYAR"),
         {{"ALAN1", "Alan 1"},
          {"ALAN2", "Alan 2"},
          {"ALAN3", "Alan 3"},
          {"ALAN4", "Alan 4"},
          {"ALAN5", "Alan 5"},
          {"ALAN6", "Alan 6"},
          {"ALAN7", "Alan 7"}}},
    };
    return b;
}

bool paraAlani(const QString &alan)
{
    // Matched by exact, case-sensitive name whatever the table; such values are parsed as numbers
    // and shown as money.
    static const QStringList a{"TUTAR", "ODENEN", "KALAN",  "TAHSIL",
                               "BORC",  "ALACAK", "BAKIYE", "GECIKME"};
    return a.contains(alan);
}

bool bayrakAlani(const QString &alan)
{
    // Fields whose stored E and H are shown as yes and no; other values of these fields pass
    // through unchanged.
    static const QStringList a{"KARA",         "AISLE",     "USER_ADMIN",
                               "ONAY_SISTEMI", "OTO_YEDEK", "GECIKME_UYGULANSINMI"};
    return a.contains(alan);
}

} // namespace

QString GecmisSorgusu(const GecmisSuzgeci &s, int enFazla)
{
    // Each set part of the filter adds one condition with a named parameter; an unset part adds
    // nothing, so its parameter is absent from the prepared text.
    QStringList kosullar;
    if (s.baslangic.isValid())
        kosullar << QStringLiteral("ZAMAN >= :BAS");
    // A strict bound: GecmisSatirlari binds the day after bitis at midnight, so the whole end day
    // is included.
    if (s.bitis.isValid())
        kosullar << QStringLiteral("ZAMAN < :BIT");
    if (!s.kullanici.isEmpty())
        kosullar << QStringLiteral("KULLANICI = :KULLANICI");
    if (!s.tablo.isEmpty())
        kosullar << QStringLiteral("TABLO = :TABLO");
    if (!s.cariNo.isNull())
        kosullar << QStringLiteral("CARI_NO = :CARI");
    if (!s.fisNo.isNull())
        kosullar << QStringLiteral("FIS_NO = :FIS");
    // The newest rows are chosen on their keys alone, so that sorting moves two
    // narrow columns, not the changes' texts; the time index (time, number)
    // then finds each. One record's history is a few rows: they are found by
    // the record and sorted ("+ 0" keeps the time index out of it). Any wider
    // filter reads the time index from its newest end and stops at the page
    // (sorting a month of a busy shop's history would read all of it).
    const bool birKayit = !s.cariNo.isNull() || !s.fisNo.isNull();
    // %1 is the row limit, %2 the where clause or nothing, %3 the sort key. Example: a table
    // filter and a limit of 200 give "select first 200 ... from GECMIS where TABLO = :TABLO order
    // by ZAMAN desc, ..."; adding a customer number makes it "where TABLO = :TABLO and CARI_NO =
    // :CARI order by ZAMAN + 0 desc, ...". The outer query repeats the order because a join does
    // not keep it.
    return QStringLiteral("select g.GECMIS_NO, g.ZAMAN, g.KULLANICI, g.KOLTUK, g.TABLO, "
                          "g.ANAHTAR, g.ISLEM, g.DEGISIKLIK from (select first %1 GECMIS_NO, "
                          "ZAMAN from GECMIS%2 order by %3 desc, GECMIS_NO desc) k join GECMIS g "
                          "on g.ZAMAN = k.ZAMAN and g.GECMIS_NO = k.GECMIS_NO "
                          "order by k.ZAMAN desc, k.GECMIS_NO desc")
        .arg(enFazla)
        .arg(kosullar.isEmpty()
                 ? QString()
                 : QStringLiteral(" where ") + kosullar.join(QStringLiteral(" and ")))
        .arg(birKayit ? QStringLiteral("ZAMAN + 0") : QStringLiteral("ZAMAN"));
}

QList<GecmisGorunumu> GecmisSatirlari(TDm &dm, const GecmisSuzgeci &s, int enFazla)
{
    fb::Query q(dm.NVDB);
    q.prepare(GecmisSorgusu(s, enFazla));
    // Only parameters present in the prepared text get a value, as unset filter parts leave theirs
    // out.
    const QStringList adlar = q.paramNames();
    const auto ver = [&](const char *ad, const QVariant &v) {
        if (adlar.contains(QLatin1String(ad)))
            q.setParam(QLatin1String(ad), v);
    };
    // With an end day D, BIT is D+1 at 00:00, so rows up to the last moment of D match; BAS is the
    // start day at 00:00.
    ver("BAS", QDateTime(s.baslangic, QTime(0, 0)));
    ver("BIT", QDateTime(s.bitis.addDays(1), QTime(0, 0)));
    ver("KULLANICI", s.kullanici);
    ver("TABLO", s.tablo);
    ver("CARI", s.cariNo);
    ver("FIS", s.fisNo);
    q.open();
    QList<GecmisGorunumu> r;
    // Column indexes follow the select list: 0 number, 1 time, 2 user, 3 KOLTUK, 4 table, 5
    // ANAHTAR, 6 operation, 7 change text.
    while (q.next()) {
        GecmisGorunumu g;
        g.no = q.value(0).toLongLong();
        g.zaman = q.value(1).toDateTime();
        g.kullanici = q.value(2).toString();
        g.koltuk = q.value(3).toString();
        g.tablo = q.value(4).toString();
        // The record label is the table's heading, followed by ANAHTAR when that column is not
        // null.
        g.kayit = GecmisTabloBasligi(g.tablo);
        if (!q.value(5).isNull())
            g.kayit += u' ' + q.value(5).toString();
        // Trimmed so that surrounding spaces do not keep the single-letter operation codes from
        // matching here and in GecmisDegisiklikMetni.
        const QString islem = q.value(6).toString().trimmed();
        g.islem = GecmisIslemBasligi(islem);
        g.metin = GecmisDegisiklikMetni(g.tablo, islem, q.value(7).toString());
        r.append(g);
    }
    q.close();
    return r;
}

QList<QPair<QString, QString>> GecmisTablolari()
{
    return {{QStringLiteral("CARI"), QStringLiteral("Müşteri")},
            {QStringLiteral("FISLER"), QStringLiteral("Fiş")},
            {QStringLiteral("SENET"), QStringLiteral("Senet")},
            {QStringLiteral("TAHSILAT"), QStringLiteral("Tahsilat")},
            {QStringLiteral("USERS"), QStringLiteral("Kullanıcı")},
            {QStringLiteral("AYAR"), QStringLiteral("Ayarlar")},
            {QStringLiteral("FIRMA"), QStringLiteral("Firma Bilgileri")},
            {QStringLiteral("PARABIRIM"), QStringLiteral("Para Birimi")},
            {QStringLiteral("SENETAYAR"), QStringLiteral("Senet Ayarları")}};
}

QString GecmisTabloBasligi(const QString &tablo)
{
    // Linear search of the nine pairs; GECMIS has its own heading outside the list, and any other
    // code comes back unchanged.
    for (const auto &[ad, baslik] : GecmisTablolari())
        if (ad == tablo)
            return baslik;
    if (tablo == QLatin1String("GECMIS"))
        return QStringLiteral("Kayıt Geçmişi");
    return tablo;
}

QString GecmisIslemBasligi(const QString &islem)
{
    // E, D, S and B get words; any other code, empty included, is returned as given.
    if (islem == QLatin1String("E"))
        return QStringLiteral("Eklendi");
    if (islem == QLatin1String("D"))
        return QStringLiteral("Değiştirildi");
    if (islem == QLatin1String("S"))
        return QStringLiteral("Silindi");
    if (islem == QLatin1String("B"))
        return QStringLiteral("Başladı");
    return islem;
}

QString GecmisAlanBasligi(const QString &tablo, const QString &alan)
{
    // An unknown table gives an empty inner hash, whose value(alan, alan) then yields the field
    // name itself; so does a field missing from a known table.
    return alanBasliklari().value(tablo).value(alan, alan);
}

QString GecmisAlanDegeri(const QString &alan, const QString &deger)
{
    // Checks run in order and the first match wins, so an empty value shows as "(boş)" even for
    // the password field.
    if (deger.isEmpty())
        return QStringLiteral("(boş)");
    if (alan == QLatin1String("USER_PASSWORD"))
        return QStringLiteral("(gizli)");
    if (alan == QLatin1String("LOGO"))
        return QStringLiteral("(resim)");
    // A money field whose text does not parse as a number is shown as stored.
    if (paraAlani(alan)) {
        bool tamam = false;
        const double v = deger.toDouble(&tamam);
        return tamam ? ParaBicimle(v) : deger;
    }
    // Any field ending in YUZDESI, such as GEC_YUZDESI or GECIKME_YUZDESI, shows as a rounded
    // whole percent: "12.6" gives "%13".
    if (alan.endsWith(QLatin1String("YUZDESI"))) {
        bool tamam = false;
        const double v = deger.toDouble(&tamam);
        return tamam ? QStringLiteral("%") + QString::number(qRound(v)) : deger;
    }
    // TARIH and every field ending in _TARIHI (KAYIT_TARIHI, VADE_TARIHI, ONAY_TARIHI) are read as
    // ISO dates; a text that is not one is left as stored.
    if (alan == QLatin1String("TARIH") || alan.endsWith(QLatin1String("_TARIHI"))) {
        const QDate d = QDate::fromString(deger, Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : deger;
    }
    if (bayrakAlani(alan)) {
        if (deger == QLatin1String("E"))
            return QStringLiteral("Evet");
        if (deger == QLatin1String("H"))
            return QStringLiteral("Hayır");
    }
    return deger;
}

QString GecmisDegisiklikMetni(const QString &tablo, const QString &islem, const QString &degisiklik)
{
    // The fields with their old and new values come from GecmisAlanlari; when it gives none, the
    // stored text is returned unchanged.
    const QList<GecmisAlani> alanlar = GecmisAlanlari(degisiklik);
    if (alanlar.isEmpty())
        return degisiklik; // the first row's own words
    QStringList parcalar;
    for (const GecmisAlani &a : alanlar) {
        const QString baslik = GecmisAlanBasligi(tablo, a.alan) + QStringLiteral(": ");
        // An added row lists new values, a deleted row old ones, and any other code shows old →
        // new, e.g. "Bakiye: 100,00 → 80,00"; the parts are joined with "; ".
        if (islem == QLatin1String("E"))
            parcalar << baslik + GecmisAlanDegeri(a.alan, a.yeni);
        else if (islem == QLatin1String("S"))
            parcalar << baslik + GecmisAlanDegeri(a.alan, a.eski);
        else
            parcalar << baslik + GecmisAlanDegeri(a.alan, a.eski) + QStringLiteral(" → ") +
                            GecmisAlanDegeri(a.alan, a.yeni);
    }
    return parcalar.join(QStringLiteral("; "));
}
