/*
 * Builds small report data sources in memory with fixed rows, so the shipped templates can be
 * rendered without a database. Fixture owns every source; its constructor fills the base lists,
 * and addStatementsAndSummaries and addDownPayments add or change rows afterwards. attach hands
 * the engine each source that exists at that moment, so the extra lists must be added before it
 * runs. printAsOnFirstOfApril attaches the sources, fixes the engine's today, and answers template
 * variables from a map. Most rows belong to one customer whose voucher 7 of 3,000.00 has 1,250.00
 * collected, and their totals agree across the lists.
 */
#pragma once

#include "reportdatasource.h"
#include "reportengine.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QMap>
#include <QPainter>

#include <memory>
#include <vector>

// Small, fixed data for rendering the shipped templates: one company, one
// customer with a three-instalment voucher, collections and print records.
namespace RaporTest {

// senet() returns its values in exactly this order, so this list and that function stay in step;
// SenetList, SorList and Rap1Lis all use it.
inline const QStringList senetColumns = {
    "SENET_NO",    "S_NO",        "ACIKLAMA", "CARI_NO",       "TUTAR", "KAYIT_TARIHI",
    "VADE_TARIHI", "TAKSIT",      "TAHSIL",   "KALAN",         "DURUM", "CARI_ADI",
    "FIS_NO",      "GEC_YUZDESI", "GECIKME",  "OZEL_ACIKLAMA", "BIRIM"};

// The bytes of a 240×160 PNG: a filled background with white bold text centred on it, stored as
// FirmaList's LOGO.
inline QByteArray logoPng()
{
    QImage img(240, 160, QImage::Format_RGB32);
    img.fill(QColor(20, 70, 140));
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(90);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("ÇM"));
    // The painter is ended before the image is encoded.
    p.end();
    QByteArray bytes;
    // The buffer writes into |bytes|, so save() fills the array that is returned.
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

struct Fixture
{
    // Sources are held by unique_ptr, so the raw pointers that add() returns and attach() hands
    // out stay valid while the Fixture lives, even when the vector grows.
    std::vector<std::unique_ptr<Rapor::MemoryDataSource>> sources;

    // Appends a source with |name| and its field list and returns it unopened; each caller opens
    // it before appending rows.
    Rapor::MemoryDataSource *add(const QString &name, const QStringList &fields)
    {
        sources.push_back(std::make_unique<Rapor::MemoryDataSource>(name, fields));
        return sources.back().get();
    }

    // A linear search by name that returns the first match, or nullptr when there is none.
    // addDownPayments dereferences the result without checking it, so it relies on the constructor
    // having added the source.
    Rapor::MemoryDataSource *get(const QString &name) const
    {
        for (const auto &s : sources)
            if (s->name() == name)
                return s.get();
        return nullptr;
    }

    // One SENET row in senetColumns order. KALAN is tutar − tahsil, and DURUM is 1 while something
    // remains, else 0. For example, (no 11, 750.0, 500.0) gives KALAN 250.0 and DURUM 1, and a
    // down payment of 750.0/750.0 gives 0 and 0. CARI_NO is always 1, KAYIT_TARIHI 15.02.2008,
    // GEC_YUZDESI 2.0, GECIKME 0.0 and BIRIM TL.
    static QVariantList senet(int no, const QString &taksit, double tutar, double tahsil,
                              QDate vade, const QString &cari = QStringLiteral("Şükrü Öztürk"),
                              int fis = 7, const QString &aciklama = QStringLiteral("Buzdolabı"))
    {
        return {no,
                QString::number(no),
                aciklama,
                1,
                tutar,
                QDate(2008, 2, 15),
                vade,
                taksit,
                tahsil,
                tutar - tahsil,
                tutar - tahsil > 0 ? 1 : 0,
                cari,
                fis,
                2.0,
                0.0,
                QString(),
                QStringLiteral("TL")};
    }

    Fixture()
    {
        auto *firma =
            add(QStringLiteral("FirmaList"), {"FIRMA_NO", "FIRMA_UNVANI", "TEL_1", "TEL_2", "FAKS",
                                              "ADRES", "LOGO", "V_D", "V_N"});
        firma->open();
        // LOGO receives the PNG bytes from logoPng().
        firma->appendRow({1, QStringLiteral("Çağdaş Mobilya ve Beyaz Eşya Ltd. Şti."),
                          QStringLiteral("0212 555 11 22"), QStringLiteral("0212 555 11 23"),
                          QStringLiteral("0212 555 11 24"),
                          QStringLiteral("Atatürk Cad. Gül Sok. No:12 Şişli / İSTANBUL"), logoPng(),
                          QStringLiteral("Şişli"), QStringLiteral("1234567890")});

        auto *cari = add(QStringLiteral("CariList"),
                         {"CARI_NO", "CARI_ADI", "TEL1", "TEL2", "TEL3", "CEP_TEL", "VERGI_DAIRESI",
                          "VERGI_NO", "EV_ADRES", "IS_ADRES", "ACIKLAMA", "BORC", "ALACAK",
                          "BAKIYE", "DURUM", "KARA"});
        cari->open();
        // BORC 3000.0, ALACAK 1250.0 and BAKIYE 1750.0 match voucher 7 below (TUTAR, ODENEN,
        // KALAN) and the four notes of SenetList: 4 × 750 = 3000 owed, 750 + 500 = 1250 collected.
        cari->appendRow({1, QStringLiteral("Şükrü Öztürk"), QStringLiteral("0216 444 33 22"),
                         QString(), QString(), QStringLiteral("0532 111 22 33"),
                         QStringLiteral("Kadıköy"), QStringLiteral("12345678901"),
                         QStringLiteral("Moda Cad. Çiçek Sok. No:5 Kadıköy"),
                         QStringLiteral("Bağdat Cad. İş Hanı No:3 Göztepe"), QString(), 3000.0,
                         1250.0, 1750.0, 1, QStringLiteral("H")});

        auto *fis =
            add(QStringLiteral("FisList"),
                {"FIS_NO", "CARI_NO", "CARI_ADI", "FIS_NUM", "TARIH", "TUTAR", "ODENEN", "KALAN",
                 "ACIKLAMA", "BASLAMA_TARIHI", "BITIS_TARIHI", "ADET", "KEFIL", "AISLE", "BIRIM"});
        fis->open();
        fis->appendRow({7, 1, QStringLiteral("Şükrü Öztürk"), QStringLiteral("A-000123"),
                        QDate(2008, 2, 15), 3000.0, 1250.0, 1750.0,
                        QStringLiteral("Buzdolabı ve çamaşır makinesi"), QDate(2008, 3, 15),
                        QDate(2008, 5, 15), 3, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("H"),
                        QStringLiteral("TL")});

        auto *senetList = add(QStringLiteral("SenetList"), senetColumns);
        senetList->open();
        // Voucher 7's down payment and three instalments of 750.0 each. Only the down payment is
        // fully paid, and (1/3) is partly paid.
        senetList->appendRow(
            senet(10, QStringLiteral("Peşinat"), 750.0, 750.0, QDate(2008, 2, 15)));
        senetList->appendRow(senet(11, QStringLiteral("(1/3)"), 750.0, 500.0, QDate(2008, 3, 15)));
        senetList->appendRow(senet(12, QStringLiteral("(2/3)"), 750.0, 0.0, QDate(2008, 4, 15)));
        senetList->appendRow(senet(13, QStringLiteral("(3/3)"), 750.0, 0.0, QDate(2008, 5, 15)));
        // Row 1 is note 11, the (1/3) instalment, which is the note that TahsilList's single
        // collection 21 refers to.
        senetList->setCurrentRow(1);

        auto *tahsil =
            add(QStringLiteral("TahsilList"),
                {"TAHSILAT_NO", "SENET_NO", "TUTAR", "TARIH", "ACIKLAMA", "MAKBUZ_NO", "GECIKME"});
        tahsil->open();
        tahsil->appendRow({21, 11, 500.0, QDate(2008, 3, 20), QStringLiteral("Kısmi ödeme"),
                           QStringLiteral("M-0042"), 0.0});

        auto *sayar = add(QStringLiteral("SayarList"), {"SAYAR_NO", "ALAN1", "ALAN2", "ALAN3",
                                                        "ALAN4", "ALAN5", "ALAN6", "ALAN7"});
        sayar->open();
        sayar->appendRow({1, QStringLiteral("in"), QStringLiteral("Çağdaş Mobilya Ltd. Şti."),
                          QStringLiteral("m"), QStringLiteral("m"), QStringLiteral("Malen"),
                          QStringLiteral("İstanbul"), QStringLiteral("m")});

        auto *ayar =
            add(QStringLiteral("AyarList"), {"AYAR_NO", "HAZIR_FIS_NO", "HAZIR_SENET_NO",
                                             "FIS_NO_EK", "FIS_NO_HANE", "FIS_NO_EK_NEREYE"});
        // AyarList is opened but left without rows.
        ayar->open();

        auto *mdata =
            add(QStringLiteral("MdataList"), {"RecId", "SNO", "VADE", "TUTAR", "YAZI", "ADI",
                                              "ADRESEV", "ADRESIS", "VD", "VNO", "KEFIL", "BIRIM"});
        mdata->open();
        // One Mdata record per instalment, numbered from 1. Each carries the same amount, 1234.5,
        // and the same customer and guarantor.
        const QList<QPair<QString, QDate>> notes = {{QStringLiteral("(1/3)"), QDate(2008, 3, 15)},
                                                    {QStringLiteral("(2/3)"), QDate(2008, 4, 15)},
                                                    {QStringLiteral("(3/3)"), QDate(2008, 5, 15)}};
        int rec = 1;
        for (const auto &n : notes)
            mdata->appendRow({rec++, n.first, n.second, 1234.5,
                              QStringLiteral("BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ"),
                              QStringLiteral("Şükrü Öztürk"),
                              QStringLiteral("Moda Cad. Çiçek Sok. No:5 Kadıköy"),
                              QStringLiteral("Bağdat Cad. İş Hanı No:3 Göztepe"),
                              QStringLiteral("Kadıköy"), QStringLiteral("12345678901"),
                              QStringLiteral("Ayşe Yılmaz"), QStringLiteral("TL")});
        mdata->setCurrentRow(0);

        auto *sor = add(QStringLiteral("SorList"), senetColumns);
        sor->open();
        // Two of voucher 7's notes, plus one note of another customer's voucher 9, so a list spans
        // more than one voucher.
        sor->appendRow(senet(11, QStringLiteral("(1/3)"), 750.0, 500.0, QDate(2008, 3, 15)));
        sor->appendRow(senet(12, QStringLiteral("(2/3)"), 750.0, 0.0, QDate(2008, 4, 15)));
        sor->appendRow(senet(31, QStringLiteral("(4/10)"), 1234.56, 0.0, QDate(2008, 4, 15),
                             QStringLiteral("İsmail Çelik"), 9, QStringLiteral("Koltuk takımı")));
        sor->setCurrentRow(0);

        auto *rap =
            add(QStringLiteral("RapLis"), {"SENET_NO", "TUTAR", "TARIH", "MAKBUZ_NO", "SENET_NO1",
                                           "CARI_ADI", "TAKSIT", "VADE_TARIHI", "BIRIM"});
        rap->open();
        // The two collections total 500.0 + 1234.56 = 1734.56, the TAHSILAT and GENEL figures of
        // ToplamList.
        rap->appendRow({11, 500.0, QDate(2008, 3, 20), QStringLiteral("M-0042"), 11,
                        QStringLiteral("Şükrü Öztürk"), QStringLiteral("(1/3)"), QDate(2008, 3, 15),
                        QStringLiteral("TL")});
        rap->appendRow({31, 1234.56, QDate(2008, 3, 28), QStringLiteral("M-0043"), 31,
                        QStringLiteral("İsmail Çelik"), QStringLiteral("(4/10)"),
                        QDate(2008, 4, 15), QStringLiteral("TL")});

        auto *rap1 = add(QStringLiteral("Rap1Lis"), senetColumns);
        // Rap1Lis starts empty; addDownPayments fills it.
        rap1->open();

        // The collection list's totals per currency, as its window makes them.
        auto *toplam = add(QStringLiteral("ToplamList"), {"BIRIM", "TAHSILAT", "PESINAT", "GENEL"});
        toplam->open();
        // GENEL is TAHSILAT + PESINAT, here 1734.56 + 0.0.
        toplam->appendRow({QStringLiteral("TL"), 1734.56, 0.0, 1734.56});
        toplam->setCurrentRow(0);

        // A lump payment of 1.300 TL over two notes, as its window hands it to the receipt.
        auto *toplu = add(QStringLiteral("TopluTahsilList"),
                          {"FIS_NUM", "TAKSIT", "VADE_TARIHI", "GECIKME_GUN", "KALAN_ONCE",
                           "GECIKME", "ANA_PARA", "TUTAR", "KALAN", "BIRIM"});
        toplu->open();
        // In each row, TUTAR = GECIKME + ANA_PARA and KALAN = KALAN_ONCE − ANA_PARA. The third row
        // gives 750.0 − 289.75 = 460.25. The TUTARs 259.0 + 751.25 + 289.75 make the receipt's
        // TOPLAM of 1300.0, and the penalties 9.0 + 1.25 make its GECIKME of 10.25.
        toplu->appendRow({QStringLiteral("A-000123"), QStringLiteral("(1/3)"), QDate(2008, 3, 15),
                          36, 250.0, 9.0, 250.0, 259.0, 0.0, QStringLiteral("TL")});
        toplu->appendRow({QStringLiteral("A-000123"), QStringLiteral("(2/3)"), QDate(2008, 4, 15),
                          5, 750.0, 1.25, 750.0, 751.25, 0.0, QStringLiteral("TL")});
        toplu->appendRow({QStringLiteral("A-000123"), QStringLiteral("(3/3)"), QDate(2008, 5, 15),
                          0, 750.0, 0.0, 289.75, 289.75, 460.25, QStringLiteral("TL")});
        toplu->setCurrentRow(0);
        auto *topluMakbuz =
            add(QStringLiteral("TopluMakbuzList"),
                {"MAKBUZ_NO", "TARIH", "TOPLAM", "GECIKME", "YAZI", "BIRIM", "ACIKLAMA"});
        topluMakbuz->open();
        topluMakbuz->appendRow({QStringLiteral("M-0044"), QDate(2008, 4, 20), 1300.0, 10.25,
                                QStringLiteral("BİNÜÇYÜZ TL"), QStringLiteral("TL"),
                                QStringLiteral("Elden")});
        topluMakbuz->setCurrentRow(0);
    }

    // Every source of the fixture given to |engine|.
    void attach(Rapor::ReportEngine &engine) const
    {
        // Only the sources present at the time of the call are added, in the order they were added
        // to the fixture.
        for (const auto &s : sources)
            engine.addDataSource(s.get());
    }

    // The lists of the statement, the overdue follow-up, its letter and the
    // owner's summary: a customer in TL and USD.
    void addStatementsAndSummaries()
    {
        auto *ekstre =
            add(QStringLiteral("EkstreList"), {"BIRIM", "TARIH", "ISLEM", "BELGE_NO", "SENET",
                                               "ACIKLAMA", "BORC", "ALACAK", "BAKIYE"});
        ekstre->open();
        // BAKIYE runs within each currency: the TL sale makes 3000.0, the TL collection brings it
        // to 3000.0 − 500.0 = 2500.0, and the USD sale starts its own balance at 1200.5. An empty
        // QVariant leaves the unused debit or credit cell null.
        ekstre->appendRow({QStringLiteral("TL"), QDate(2008, 2, 15), QStringLiteral("Satış"),
                           QStringLiteral("A-000123"), QString(), QStringLiteral("Buzdolabı"),
                           3000.0, QVariant(), 3000.0});
        ekstre->appendRow({QStringLiteral("TL"), QDate(2008, 3, 20), QStringLiteral("Tahsilat"),
                           QStringLiteral("M-0042"), QStringLiteral("A-000123 (1/3)"),
                           QStringLiteral("Kısmi ödeme"), QVariant(), 500.0, 2500.0});
        ekstre->appendRow({QStringLiteral("USD"), QDate(2008, 3, 1), QStringLiteral("Satış"),
                           QStringLiteral("A-000124"), QString(), QStringLiteral("Televizyon"),
                           1200.5, QVariant(), 1200.5});
        ekstre->setCurrentRow(0);

        auto *geciken = add(QStringLiteral("GecikenList"),
                            {"CARI_NO", "CARI_ADI", "TEL1", "CEP_TEL", "TELEFON", "ADET",
                             "EN_ESKI_VADE", "GUN", "TUTAR", "CEZA", "GECIKMIS", "BIRIM"});
        geciken->open();
        // TELEFON joins TEL1 and CEP_TEL with ", ". The second row has no TEL1, so it holds only
        // the mobile number. GUN counts from EN_ESKI_VADE to the engine's today, 01.04.2008: 17
        // days from 15.03, and 60 days from 01.02 in the leap year 2008.
        geciken->appendRow({1, QStringLiteral("Şükrü Öztürk"), QStringLiteral("0216 444 33 22"),
                            QStringLiteral("0532 111 22 33"),
                            QStringLiteral("0216 444 33 22, 0532 111 22 33"), 2, QDate(2008, 3, 15),
                            17, 1000.0, 11.33, 1000.0, QStringLiteral("TL")});
        geciken->appendRow({2, QStringLiteral("İsmail Çelik"), QString(),
                            QStringLiteral("0533 999 88 77"), QStringLiteral("0533 999 88 77"), 1,
                            QDate(2008, 2, 1), 60, 450.25, 9.0, 450.25, QStringLiteral("USD")});
        geciken->setCurrentRow(0);

        auto *hatirlatma = add(QStringLiteral("HatirlatmaList"),
                               {"CARI_NO", "CARI_ADI", "EV_ADRES", "BIRIM", "FIS_NUM", "TAKSIT",
                                "VADE_TARIHI", "GUN", "TUTAR", "KALAN"});
        hatirlatma->open();
        // A two-line home address with CRLF between the lines, shared by every row of the letter
        // list.
        const QString adres = QStringLiteral("Moda Cad. Çiçek Sok. Gül Apt. No:5 Daire:3\r\n"
                                             "34710 Kadıköy / İSTANBUL");
        // GUN is again counted to 01.04.2008: 17 days from 15.03, 2 days from 30.03 and 31 days
        // from 01.03. The last row is in USD, so the letter lists both currencies.
        hatirlatma->appendRow({1, QStringLiteral("Şükrü Öztürk"), adres, QStringLiteral("TL"),
                               QStringLiteral("A-000123"), QStringLiteral("(1/3)"),
                               QDate(2008, 3, 15), 17, 750.0, 250.0});
        hatirlatma->appendRow({1, QStringLiteral("Şükrü Öztürk"), adres, QStringLiteral("TL"),
                               QStringLiteral("A-000123"), QStringLiteral("(2/3)"),
                               QDate(2008, 3, 30), 2, 750.0, 750.0});
        hatirlatma->appendRow({1, QStringLiteral("Şükrü Öztürk"), adres, QStringLiteral("USD"),
                               QStringLiteral("A-000124"), QStringLiteral("(1/2)"),
                               QDate(2008, 3, 1), 31, 600.25, 600.25});
        hatirlatma->setCurrentRow(0);

        // Builds the field list: BIRIM; then each of the nine names followed by its _ADET twin (18
        // fields); then four collection or penalty figures and two GRAFIK fields; then a _BASLIK
        // field for each of the seven headed figures. That makes 32 fields in all.
        QStringList ozetAlanlari = {QStringLiteral("BIRIM")};
        for (const char *a :
             {"ACIK", "GECIKMIS", "YAS1", "YAS2", "YAS3", "YAS4", "BUGUN", "BU_HAFTA", "BU_AY"})
            ozetAlanlari << QString::fromLatin1(a)
                         << QString::fromLatin1(a) + QStringLiteral("_ADET");
        const QStringList basliklar = {"BUGUN",        "BU_HAFTA",     "BU_AY",
                                       "TAHSIL_BUGUN", "TAHSIL_BU_AY", "TAHSIL_GECEN_AY",
                                       "CEZA_BU_AY"};
        ozetAlanlari << "TAHSIL_BUGUN"
                     << "TAHSIL_BU_AY"
                     << "TAHSIL_GECEN_AY"
                     << "CEZA_BU_AY"
                     << "GRAFIK_GECMIS"
                     << "GRAFIK_GELECEK";
        for (const QString &b : basliklar)
            ozetAlanlari << b + QStringLiteral("_BASLIK");
        auto *ozet = add(QStringLiteral("OzetList"), ozetAlanlari);
        ozet->open();
        // One row per currency, TL and USD. Counts are 123, headings get a fixed text, and every
        // other figure is 9999999.99. BIRIM is set before the loop and skipped inside it, and the
        // GRAFIK fields stay unset.
        for (const char *birim : {"TL", "USD"}) {
            // appendRow() with no values adds a row and returns its index, which setValue then
            // fills field by field.
            const int r = ozet->appendRow();
            ozet->setValue(r, QStringLiteral("BIRIM"), QString::fromLatin1(birim));
            for (const QString &a : ozetAlanlari) {
                if (a.endsWith(QLatin1String("_ADET")))
                    ozet->setValue(r, a, 123);
                else if (a.endsWith(QLatin1String("_BASLIK")))
                    ozet->setValue(r, a, QStringLiteral("O gün vadesi gelen"));
                else if (a != QLatin1String("BIRIM") && !a.startsWith(QLatin1String("GRAFIK")))
                    ozet->setValue(r, a, 9999999.99);
            }
        }
        ozet->setCurrentRow(0);
    }

    // The variables of the lists above.
    static QMap<QString, QString> listVariables()
    {
        // Fixed answers for the list templates' variables. Dates are text in dd.MM.yyyy form, and
        // these are consistent with printing on 01.04.2008.
        return {{QStringLiteral("DURUM_TARIHI"), QStringLiteral("01.04.2008")},
                {QStringLiteral("LISTE_TARIHI"), QStringLiteral("01.04.2008")},
                {QStringLiteral("FILTRE"), QStringLiteral("En az 1 gün gecikmiş, tüm birimler")},
                {QStringLiteral("PARA_BIRIMI"), QStringLiteral("TL")},
                {QStringLiteral("VADE_TARIHI"), QStringLiteral("15.04.2008")},
                {QStringLiteral("VADE_SECIMI"),
                 QStringLiteral("bu tarihte ve öncesinde vadesi dolanlar")}};
    }

    // The record history's list (its SorList).
    static QStringList historyColumns()
    {
        // The field list that a caller's history source is created with before it is handed to
        // addHistory.
        return {"SIRA", "ZAMAN", "KULLANICI", "KOLTUK", "KAYIT", "ISLEM", "DEGISIKLIK"};
    }
    // Opens |sor| and writes one history row, entirely as text, then makes that row current.
    static void addHistory(Rapor::MemoryDataSource &sor)
    {
        sor.open();
        sor.appendRow({QStringLiteral("1234"), QStringLiteral("01.04.2008 10:15"),
                       QStringLiteral("NERVIO"), QStringLiteral("KASA-1"),
                       QStringLiteral("Senet 12"), QStringLiteral("Değişti"),
                       QStringLiteral("Kalan: 750,00 → 250,00; Tahsil: 0,00 → 500,00")});
        sor.setCurrentRow(0);
    }

    // Call only after the constructor, since it fills Rap1Lis and edits ToplamList's first row. It
    // adds two fully paid down payments, so each has KALAN 0 and DURUM 0. PESINAT becomes 1000.0 +
    // 500.25 = 1500.25, and GENEL becomes 1734.56 + 1500.25 = 3234.81.
    void addDownPayments()
    {
        auto *rap1 = get(QStringLiteral("Rap1Lis"));
        rap1->appendRow(senet(40, QStringLiteral("Peşinat"), 1000.0, 1000.0, QDate(2008, 3, 5),
                              QStringLiteral("Gülşen Ağaoğlu"), 12));
        rap1->appendRow(senet(41, QStringLiteral("Peşinat"), 500.25, 500.25, QDate(2008, 3, 9),
                              QStringLiteral("Ömer Işık"), 13));
        auto *toplam = get(QStringLiteral("ToplamList"));
        toplam->setValue(0, QStringLiteral("PESINAT"), 1500.25);
        toplam->setValue(0, QStringLiteral("GENEL"), 3234.81);
    }
};

// |engine| over |fx| as the windows print on 01.04.2008: SEKIL is |sekil|,
// the date range is March 2008, and |more| names further variables.
inline void printAsOnFirstOfApril(Rapor::ReportEngine &engine, const Fixture &fx,
                                  const QString &sekil, const QMap<QString, QString> &more = {})
{
    fx.attach(engine);
    engine.setToday(QDate(2008, 4, 1));
    // SEKIL and TARIH_ARALIGI are inserted after |more| is copied, so they override any entry of
    // the same name in |more|.
    QMap<QString, QString> variables = more;
    variables.insert(QStringLiteral("SEKIL"), sekil);
    variables.insert(QStringLiteral("TARIH_ARALIGI"), QStringLiteral("01.03.2008 - 31.03.2008"));
    // The handler captures its own copy of the map. A variable that is not in the map leaves
    // |value| as the engine passed it.
    engine.setVariableHandler([variables](const QString &var, QVariant &value) {
        if (const auto it = variables.constFind(var); it != variables.cend())
            value = *it;
    });
}

} // namespace RaporTest
