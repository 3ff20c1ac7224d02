#pragma once

#include "reportdatasource.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

// Small, fixed data for rendering the shipped templates: one company, one
// customer with a three-instalment voucher, collections and print records.
namespace RaporTest {

inline const QStringList senetColumns = {
    "SENET_NO",    "S_NO",        "ACIKLAMA", "CARI_NO",       "TUTAR", "KAYIT_TARIHI",
    "VADE_TARIHI", "TAKSIT",      "TAHSIL",   "KALAN",         "DURUM", "CARI_ADI",
    "FIS_NO",      "GEC_YUZDESI", "GECIKME",  "OZEL_ACIKLAMA", "BIRIM"};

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
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

struct Fixture
{
    std::vector<std::unique_ptr<Rapor::MemoryDataSource>> sources;

    Rapor::MemoryDataSource *add(const QString &name, const QStringList &fields)
    {
        sources.push_back(std::make_unique<Rapor::MemoryDataSource>(name, fields));
        return sources.back().get();
    }

    Rapor::MemoryDataSource *get(const QString &name) const
    {
        for (const auto &s : sources)
            if (s->name() == name)
                return s.get();
        return nullptr;
    }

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
        senetList->appendRow(
            senet(10, QStringLiteral("Peşinat"), 750.0, 750.0, QDate(2008, 2, 15)));
        senetList->appendRow(senet(11, QStringLiteral("(1/3)"), 750.0, 500.0, QDate(2008, 3, 15)));
        senetList->appendRow(senet(12, QStringLiteral("(2/3)"), 750.0, 0.0, QDate(2008, 4, 15)));
        senetList->appendRow(senet(13, QStringLiteral("(3/3)"), 750.0, 0.0, QDate(2008, 5, 15)));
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
        ayar->open();

        auto *mdata =
            add(QStringLiteral("MdataList"), {"RecId", "SNO", "VADE", "TUTAR", "YAZI", "ADI",
                                              "ADRESEV", "ADRESIS", "VD", "VNO", "KEFIL", "BIRIM"});
        mdata->open();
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
        sor->appendRow(senet(11, QStringLiteral("(1/3)"), 750.0, 500.0, QDate(2008, 3, 15)));
        sor->appendRow(senet(12, QStringLiteral("(2/3)"), 750.0, 0.0, QDate(2008, 4, 15)));
        sor->appendRow(senet(31, QStringLiteral("(4/10)"), 1234.56, 0.0, QDate(2008, 4, 15),
                             QStringLiteral("İsmail Çelik"), 9, QStringLiteral("Koltuk takımı")));
        sor->setCurrentRow(0);

        auto *rap =
            add(QStringLiteral("RapLis"), {"SENET_NO", "TUTAR", "TARIH", "MAKBUZ_NO", "SENET_NO1",
                                           "CARI_ADI", "TAKSIT", "VADE_TARIHI", "BIRIM"});
        rap->open();
        rap->appendRow({11, 500.0, QDate(2008, 3, 20), QStringLiteral("M-0042"), 11,
                        QStringLiteral("Şükrü Öztürk"), QStringLiteral("(1/3)"), QDate(2008, 3, 15),
                        QStringLiteral("TL")});
        rap->appendRow({31, 1234.56, QDate(2008, 3, 28), QStringLiteral("M-0043"), 31,
                        QStringLiteral("İsmail Çelik"), QStringLiteral("(4/10)"),
                        QDate(2008, 4, 15), QStringLiteral("TL")});

        auto *rap1 = add(QStringLiteral("Rap1Lis"), senetColumns);
        rap1->open();

        // The collection list's totals per currency, as its window makes them.
        auto *toplam = add(QStringLiteral("ToplamList"), {"BIRIM", "TAHSILAT", "PESINAT", "GENEL"});
        toplam->open();
        toplam->appendRow({QStringLiteral("TL"), 1734.56, 0.0, 1734.56});
        toplam->setCurrentRow(0);
    }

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

} // namespace RaporTest
