// Confirming a plan of 1000 instalments in the voucher window (one voucher row and 1000 notes
// posted through the shared datasets, the counter advanced, all as one unit), against a raw
// insert of the same 1001 rows through the Firebird layer in one transaction.
//
//   bench_onay   (makes its own database from the schema in a temporary folder)
#include "FisUnit.h"
#include "dm.h"
#include "editors.h"
#include "fb.h"
#include "mesaj.h"
#include "paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTaksit = 1000;

double medyan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void hamEkle(fb::Database &db, int cariNo)
{
    fb::Query fis(db);
    fis.prepare(QStringLiteral(
        "INSERT INTO FISLER (FIS_NO, CARI_NO, CARI_ADI, FIS_NUM, TARIH, TUTAR, ODENEN, KALAN, "
        "ACIKLAMA, BASLAMA_TARIHI, BITIS_TARIHI, ADET, KEFIL, AISLE, BIRIM) VALUES (:FIS_NO, "
        ":CARI_NO, :CARI_ADI, :FIS_NUM, :TARIH, :TUTAR, :ODENEN, :KALAN, :ACIKLAMA, "
        ":BASLAMA_TARIHI, :BITIS_TARIHI, :ADET, :KEFIL, :AISLE, :BIRIM)"));
    const QVariant fisNo = db.generatorNext(QStringLiteral("GEN_FISLER_ID"));
    const QDate bugun = QDate::currentDate();
    fis.setParam(QStringLiteral("FIS_NO"), fisNo);
    fis.setParam(QStringLiteral("CARI_NO"), cariNo);
    fis.setParam(QStringLiteral("CARI_ADI"), QStringLiteral("ÖLÇÜM"));
    fis.setParam(QStringLiteral("FIS_NUM"), QStringLiteral("F001"));
    fis.setParam(QStringLiteral("TARIH"), bugun);
    fis.setParam(QStringLiteral("TUTAR"), 100000.0);
    fis.setParam(QStringLiteral("ODENEN"), 0.0);
    fis.setParam(QStringLiteral("KALAN"), 100000.0);
    fis.setParam(QStringLiteral("ACIKLAMA"), QStringLiteral("BUZDOLABI"));
    fis.setParam(QStringLiteral("BASLAMA_TARIHI"), bugun);
    fis.setParam(QStringLiteral("BITIS_TARIHI"), bugun);
    fis.setParam(QStringLiteral("ADET"), kTaksit);
    fis.setParam(QStringLiteral("KEFIL"), QString());
    fis.setParam(QStringLiteral("AISLE"), QStringLiteral("H"));
    fis.setParam(QStringLiteral("BIRIM"), QStringLiteral("TL"));
    fis.execute();

    fb::Query senet(db);
    senet.prepare(QStringLiteral(
        "INSERT INTO SENET (SENET_NO, S_NO, ACIKLAMA, CARI_NO, TUTAR, KAYIT_TARIHI, VADE_TARIHI, "
        "TAKSIT, TAHSIL, KALAN, DURUM, CARI_ADI, FIS_NO, GEC_YUZDESI, OZEL_ACIKLAMA, BIRIM) VALUES "
        "(:SENET_NO, :S_NO, :ACIKLAMA, :CARI_NO, :TUTAR, :KAYIT_TARIHI, :VADE_TARIHI, :TAKSIT, "
        ":TAHSIL, :KALAN, :DURUM, :CARI_ADI, :FIS_NO, :GEC_YUZDESI, :OZEL_ACIKLAMA, :BIRIM)"));
    for (int i = 1; i <= kTaksit; ++i) {
        senet.setParam(QStringLiteral("SENET_NO"),
                       db.generatorNext(QStringLiteral("GEN_SENET_ID")));
        senet.setParam(QStringLiteral("S_NO"), QString::number(i));
        senet.setParam(QStringLiteral("ACIKLAMA"), QStringLiteral("BUZDOLABI"));
        senet.setParam(QStringLiteral("CARI_NO"), cariNo);
        senet.setParam(QStringLiteral("TUTAR"), 100.0);
        senet.setParam(QStringLiteral("KAYIT_TARIHI"), bugun);
        senet.setParam(QStringLiteral("VADE_TARIHI"), bugun.addMonths(i));
        senet.setParam(QStringLiteral("TAKSIT"),
                       QStringLiteral("(%1/%2)").arg(i).arg(kTaksit).left(10));
        senet.setParam(QStringLiteral("TAHSIL"), 0.0);
        senet.setParam(QStringLiteral("KALAN"), 100.0);
        senet.setParam(QStringLiteral("DURUM"), 1);
        senet.setParam(QStringLiteral("CARI_ADI"), QStringLiteral("ÖLÇÜM"));
        senet.setParam(QStringLiteral("FIS_NO"), fisNo);
        senet.setParam(QStringLiteral("GEC_YUZDESI"), 10);
        senet.setParam(QStringLiteral("OZEL_ACIKLAMA"), QString());
        senet.setParam(QStringLiteral("BIRIM"), QStringLiteral("TL"));
        senet.execute();
    }
    db.commitRetaining();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir klasor;
    const QString yol = klasor.path() + u'/';
    QDir(yol).mkpath(QStringLiteral("NVData"));
    QDir(yol).mkpath(QStringLiteral("IniFile"));
    const QString vt = yol + QStringLiteral("NVData/Kelvasa.Fdb");
    if (QProcess::execute(QStringLiteral(KELVASA_SOURCE_DIR "/scripts/create-db"), {vt}) != 0)
        return 1;
    setProgramKlasoru(yol);

    TDm dm;
    Dm = &dm;
    dm.baglan(vt);
    AktifKullanici = {QStringLiteral("1"), QStringLiteral("NERVIO"), QStringLiteral("E"),
                      QString()};
    Mesaj::betikBaslat();

    dm.CariTB->open();
    dm.CariTB->append();
    dm.CariTB->setValue(QStringLiteral("CARI_ADI"), QStringLiteral("ÖLÇÜM"));
    dm.CariTB->setValue(QStringLiteral("DURUM"), 2);
    dm.CariTB->setValue(QStringLiteral("KARA"), QStringLiteral("H"));
    dm.CariTB->post();
    const int cariNo = int(dm.CariTB->asInteger(QStringLiteral("CARI_NO")));
    dm.FisTB->open();

    auto temizle = [&] {
        fb::Query q(dm.NVDB);
        q.prepare(QStringLiteral("DELETE FROM FISLER"));
        q.execute();
        dm.NVDB.commitRetaining();
        dm.FisTB->close();
        dm.FisTB->open();
    };

    const int runs = 5;
    std::vector<double> hesap, onay, ham;
    int hata = 0;
    for (int r = 0; r < runs; ++r) {
        TFisForm form;
        form.show();
        form.ToplamTutarEdit()->setText(QStringLiteral("100000"));
        form.TaksitSayisiEdit()->setText(QString::number(kTaksit));
        form.ParaBirimiCombo()->setCurrentIndex(0);
        form.AciklamaEdit()->setText(QStringLiteral("BUZDOLABI"));
        QElapsedTimer t;
        t.start();
        form.HesaplaBtn()->click();
        hesap.push_back(t.nsecsElapsed() / 1e6);
        Mesaj::temizle();
        Mesaj::cevapla(Mesaj::Cevap::Evet);
        t.restart();
        form.OnaylaBtn()->click();
        onay.push_back(t.nsecsElapsed() / 1e6);
        if (form.isVisible() || Mesaj::metinler().size() != 1)
            ++hata;
        temizle();

        t.restart();
        hamEkle(dm.NVDB, cariNo);
        ham.push_back(t.nsecsElapsed() / 1e6);
        temizle();
    }
    const double h = medyan(hesap), o = medyan(onay), a = medyan(ham);
    std::printf("plan of %d instalments, calculation: median %.1f ms\n", kTaksit, h);
    std::printf("confirmation (1 voucher + %d notes + counter, one unit): median %.1f ms\n",
                kTaksit, o);
    std::printf("raw insert of the same %d rows in one transaction: median %.1f ms\n", kTaksit + 1,
                a);
    std::printf("ratio (confirmation / raw): %.2f\n", o / a);
    Dm = nullptr;
    dm.baglantiyiKapat();
    return hata == 0 ? 0 : 1;
}
