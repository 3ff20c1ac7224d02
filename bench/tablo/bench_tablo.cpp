// Spreadsheets out and in, on the benchmark databases of 10,000 and 100,000
// customers:
//
// - "export": the customer list of the main window (its columns, the whole
//   list) written to .xlsx through the grid's export, from opening the
//   dataset to the closed file; against the raw fetch of the same select
//   through the Firebird layer writing the same cells with the same formats
//   and the same totals straight through libxlsxwriter.
// - "import 10k": 10,000 customers from a Windows-1254 .csv file: reading
//   the file, suggesting the columns, reading the existing customers and
//   checking every row, and writing them in one unit of work; against the
//   raw insert of the same 10,000 rows (already upper case) with one
//   prepared statement and one commit. The rows are deleted again outside
//   the timing after each round.
// - "read big": a Windows-1254 .csv file near the largest the import takes
//   (--buyuk rows, 480,000 by default: about 95 MB), read into its rows
//   piece by piece within the limits; against reading the whole file at
//   once, decoding it and splitting it into the same rows. "read big MB" is
//   the memory each side holds with the rows read, and "read big peak MB"
//   the most it held while reading (VmHWM), against the file's bytes. The
//   same rows as .xlsx are read once for their time and memory, and the
//   .csv is imported once into the smallest database (read, check, write
//   in one unit of work), for the time a clerk waits.
//
//   bench_tablo [--tsv] [--tur N] [--klasor DIR] [customers ...]
#include "aktarim.h"
#include "benchvt.h"
#include "dm.h"
#include "fb.h"
#include "gecmis.h"
#include "grid.h"
#include "gridaktarim.h"
#include "olcum.h"
#include "para.h"
#include "win1254.h"
#include "xlsxyazici.h"
#include "yazi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <clocale>
#include <fstream>

namespace {

QList<GridKolon> musteriKolonlari()
{
    using K = GridKolon;
    QList<GridKolon> k = {
        {"KARA", "Kara Liste", K::EvetHayir},
        {"CARI_ADI", "Müşteri Adı"},
        {"TEL1", "Telefon 1"},
        {"TEL2", "Telefon 2"},
        {"TEL3", "Telefon 3"},
        {"CEP_TEL", "Cep Telefonu"},
        {"BORC", "Borç", K::Para},
        {"ALACAK", "Ödenen", K::Para},
        {"BAKIYE", "Bakiye", K::Para},
        {"DURUM", "Durum", K::DurumIkonu},
    };
    for (int i : {6, 7, 8})
        k[i].toplam = true;
    return k;
}

// The same sheet written straight through the library.
double hamXlsx(fb::Database &db, const QString &yol, qint64 *satirSayisi)
{
    setlocale(LC_NUMERIC, "C");
    QElapsedTimer t;
    t.start();
    fb::Query q(db);
    q.prepare(QStringLiteral("SELECT * FROM CARI"));
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    o.use_zip64 = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(yol).constData(), &o);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Müşteri Listesi");
    lxw_format *kalin = workbook_add_format(wb);
    format_set_bold(kalin);
    lxw_format *para = workbook_add_format(wb);
    format_set_num_format(para, "#,##0.00");
    lxw_format *kalinPara = workbook_add_format(wb);
    format_set_num_format(kalinPara, "#,##0.00");
    format_set_bold(kalinPara);
    const QList<GridKolon> kol = musteriKolonlari();
    for (int i = 0; i < kol.size(); ++i)
        worksheet_write_string(ws, 0, lxw_col_t(i), kol[i].baslik.toUtf8().constData(), kalin);
    worksheet_freeze_panes(ws, 1, 0);
    q.open();
    QVector<int> alan;
    for (const GridKolon &k : kol)
        alan << q.columnIndex(k.alan);
    qint64 toplam[3] = {0, 0, 0};
    lxw_row_t r = 1;
    static const char *const durumlar[] = {"Ödendi", "Ödenecek tutar var", "Hareket yok"};
    while (q.next()) {
        for (int i = 0; i < kol.size(); ++i) {
            const QVariant v = q.value(alan[i]);
            switch (kol[i].tur) {
            case GridKolon::EvetHayir:
                worksheet_write_string(ws, r, lxw_col_t(i),
                                       v.toString() == QLatin1String("E") ? "Evet" : "Hayır",
                                       nullptr);
                break;
            case GridKolon::Para: {
                const qint64 k = kurusFromDouble(v.toDouble());
                toplam[i - 6] += k;
                worksheet_write_number(ws, r, lxw_col_t(i), double(k) / 100.0, para);
                break;
            }
            case GridKolon::DurumIkonu:
                if (!v.isNull() && v.toInt() >= 0 && v.toInt() <= 2)
                    worksheet_write_string(ws, r, lxw_col_t(i), durumlar[v.toInt()], nullptr);
                break;
            default:
                if (!v.isNull())
                    worksheet_write_string(ws, r, lxw_col_t(i), v.toString().toUtf8().constData(),
                                           nullptr);
                break;
            }
        }
        ++r;
    }
    q.close();
    worksheet_autofilter(ws, 0, 0, r - 1, lxw_col_t(kol.size() - 1));
    worksheet_write_string(ws, r + 1, 0, "Toplam", kalin);
    for (int i = 0; i < 3; ++i) {
        const QString c = QString(QChar(u'G' + i));
        worksheet_write_formula_num(
            ws, r + 1, lxw_col_t(6 + i),
            QStringLiteral("SUBTOTAL(109,%1%2:%1%3)").arg(c).arg(2).arg(r).toUtf8().constData(),
            kalinPara, double(toplam[i]) / 100.0);
    }
    workbook_close(wb);
    *satirSayisi = r - 1;
    return t.nsecsElapsed() / 1e6;
}

constexpr int AktarimSayisi = 10000;

QByteArray aktarimDosyasi()
{
    QString m = QStringLiteral("Müşteri Adı;Telefon 1;Cep Telefonu;Ev Adresi;Açıklama\r\n");
    for (int i = 1; i <= AktarimSayisi; ++i)
        m += QStringLiteral("aktarılan müşteri %1 çağlayan;0212 %2;0532 %2;şişli mahallesi no "
                            "%1 istanbul;ilk kayıt\r\n")
                 .arg(i)
                 .arg(i, 7, 10, QLatin1Char('0'));
    return Win1254Kodla(m);
}

// A row of the big file: about 200 bytes, as a shop's list with addresses.
QString buyukSatir(int i)
{
    return QStringLiteral("aktarılan müşteri %1 çağlayan;0212 %2;0532 %2;şişli mahallesi "
                          "gülbahar sokak no %1 daire 4 mecidiyeköy istanbul;kuyumcu çarşısı "
                          "iç bedesten no %1 beyazıt;ilk kayıt, ödemeleri düzenli\r\n")
        .arg(i)
        .arg(i, 7, 10, QLatin1Char('0'));
}

// The most the process held since tepeSifirla() (VmHWM), in bytes.
qint64 tepeBellek()
{
    std::ifstream f("/proc/self/status");
    std::string satir;
    while (std::getline(f, satir))
        if (satir.rfind("VmHWM:", 0) == 0)
            return std::stoll(satir.substr(6)) * 1024;
    return 0;
}
void tepeSifirla()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The baseline of the big read: the whole file at once, decoded, split.
QList<QStringList> hamOku(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString metin = Win1254Coz(f.readAll());
    QList<QStringList> satirlar;
    for (const QStringView s : QStringView(metin).split(u'\n', Qt::SkipEmptyParts)) {
        QStringView t = s;
        if (t.endsWith(u'\r'))
            t.chop(1);
        QStringList alanlar;
        for (const QStringView a : t.split(u';'))
            alanlar.append(a.toString());
        satirlar.append(alanlar);
    }
    return satirlar;
}

void buyukDosya(const Olcum::Secenekler &s, const QString &klasor, int satirSayisi, TDm &dm)
{
    const QString csv = QDir(klasor).filePath(QStringLiteral("buyuk.csv"));
    const QString xlsx = QDir(klasor).filePath(QStringLiteral("buyuk.xlsx"));
    {
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(Win1254Kodla(
            QStringLiteral("Müşteri Adı;Telefon 1;Cep Telefonu;Ev Adresi;İş Adresi;Açıklama\r\n")));
        XlsxYazici y(xlsx, QStringLiteral("Müşteriler"));
        y.baslikYaz(
            {"Müşteri Adı", "Telefon 1", "Cep Telefonu", "Ev Adresi", "İş Adresi", "Açıklama"});
        for (int i = 1; i <= satirSayisi; ++i) {
            const QString satir = buyukSatir(i);
            f.write(Win1254Kodla(satir));
            const QStringList alanlar = satir.trimmed().split(u';');
            for (int k = 0; k < alanlar.size(); ++k)
                y.metin(k, alanlar[k]);
            y.sonrakiSatir();
        }
        y.kapat();
    }
    const qint64 bayt = QFileInfo(csv).size();
    Olcum::not_("bench_tablo: big file of %d rows, %.1f MB (.csv), %.1f MB (.xlsx)", satirSayisi,
                bayt / 1048576.0, QFileInfo(xlsx).size() / 1048576.0);

    // Memory, each side once on a process that holds nothing else of it.
    qint64 bizimSatir = 0, hamSatir = 0;
    auto bellek = [&](const std::function<qint64()> &oku, qint64 &tutulan, qint64 &tepe) {
        Olcum::bellegiBirak();
        const qint64 once = Olcum::yerlesikBellek();
        tepeSifirla();
        const qint64 tepeOnce = tepeBellek();
        tutulan = oku() - once;
        tepe = tepeBellek() - qMin(tepeOnce, once);
        Olcum::bellegiBirak();
    };
    qint64 bizimTutulan = 0, bizimTepe = 0, hamTutulan = 0, hamTepe = 0;
    bellek(
        [&] {
            const TabloVerisi v = TabloDosyasiOku(csv);
            bizimSatir = v.satirlar.size();
            return Olcum::yerlesikBellek();
        },
        bizimTutulan, bizimTepe);
    bellek(
        [&] {
            const QList<QStringList> v = hamOku(csv);
            hamSatir = v.size();
            return Olcum::yerlesikBellek();
        },
        hamTutulan, hamTepe);
    const Olcum::Sonuc r = Olcum::karsilastir(
        s.tur,
        [&] {
            QElapsedTimer t;
            t.start();
            const TabloVerisi v = TabloDosyasiOku(csv);
            const double ms = t.nsecsElapsed() / 1e6;
            bizimSatir = v.satirlar.size();
            return ms;
        },
        [&] {
            QElapsedTimer t;
            t.start();
            const QList<QStringList> v = hamOku(csv);
            const double ms = t.nsecsElapsed() / 1e6;
            hamSatir = v.size();
            return ms;
        });
    if (bizimSatir != satirSayisi + 1 || hamSatir != satirSayisi + 1) {
        Olcum::not_("bench_tablo: big file read as %lld rows, raw %lld", bizimSatir, hamSatir);
        return;
    }
    Olcum::yaz(s, QStringLiteral("bench_tablo read big"), satirSayisi, r);
    Olcum::yazBellek(s, QStringLiteral("bench_tablo read big MB"), satirSayisi, bizimTutulan,
                     hamTutulan);
    Olcum::yazBellek(s, QStringLiteral("bench_tablo read big peak MB"), satirSayisi, bizimTepe,
                     hamTepe);
    Olcum::not_("bench_tablo: the file's own bytes %.1f MB", bayt / 1048576.0);

    // The .xlsx once: its time and what it holds.
    {
        qint64 tutulan = 0, tepe = 0;
        double ms = 0;
        qint64 n = 0;
        bellek(
            [&] {
                QElapsedTimer t;
                t.start();
                const TabloVerisi v = TabloDosyasiOku(xlsx);
                ms = t.nsecsElapsed() / 1e6;
                n = v.satirlar.size();
                return Olcum::yerlesikBellek();
            },
            tutulan, tepe);
        Olcum::not_("bench_tablo: .xlsx of %lld rows read in %.0f ms, holding %.1f MB, at most "
                    "%.1f MB",
                    n, ms, tutulan / 1048576.0, tepe / 1048576.0);
    }

    // The whole import once, as the clerk waits for it.
    {
        int ilk = 0;
        {
            fb::Query q(dm.NVDB);
            q.prepare(QStringLiteral("SELECT MAX(CARI_NO) FROM CARI"));
            q.open();
            if (q.next())
                ilk = q.value(0).toInt();
        }
        QElapsedTimer t;
        t.start();
        const TabloVerisi v = TabloDosyasiOku(csv);
        const double okuma = t.nsecsElapsed() / 1e6;
        const QList<int> e = EslemeOner(v.satirlar.first());
        const AktarimDenetimi d =
            SatirlariDenetle(v, true, e, MevcutMusteriler(dm, AktarimAdlari(v, true, e)));
        const double denetim = t.nsecsElapsed() / 1e6;
        const int yazilan = MusterileriYaz(dm, d.kabul);
        const double toplam = t.nsecsElapsed() / 1e6;
        Olcum::not_("bench_tablo: imported %d of %d rows: read %.1f s, checked %.1f s, written "
                    "%.1f s, in all %.1f s",
                    yazilan, satirSayisi, okuma / 1000, (denetim - okuma) / 1000,
                    (toplam - denetim) / 1000, toplam / 1000);
        dm.NVDB.executeImmediate(QStringLiteral("DELETE FROM CARI WHERE CARI_NO > %1").arg(ilk));
        dm.NVDB.commitRetaining();
        GecmisiMuhurle(dm.NVDB);
    }
    QFile::remove(csv);
    QFile::remove(xlsx);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // --buyuk N: the rows of the big file (0: none).
    QStringList args = app.arguments();
    int buyuk = 480000;
    if (const qsizetype i = args.indexOf(QStringLiteral("--buyuk"));
        i >= 0 && i + 1 < args.size()) {
        buyuk = args[i + 1].toInt();
        args.remove(i, 2);
    }
    const Olcum::Secenekler s = Olcum::oku(args, {10000, 100000});
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("aktarim.csv"));
    {
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(aktarimDosyasi());
    }
    for (const qint64 n : s.boyutlar) {
        const QString vt = benchVeritabani(s.klasor, int(n));
        TDm dm;
        dm.baglan(vt);

        // ---- export
        const QString bizimYol = dir.filePath(QStringLiteral("bizim.xlsx"));
        const QString hamYol = dir.filePath(QStringLiteral("ham.xlsx"));
        qint64 bizimSatir = 0, hamSatir = 0;
        dm.CariTB->close();
        dm.CariTB->setSelectSql(QStringLiteral("SELECT * FROM CARI"));
        DataGrid grid(dm.CariTB, musteriKolonlari());
        grid.setAltToplamGoster(true);
        const auto bizim = [&] {
            dm.CariTB->close(); // the last round's rows are freed outside the timing
            QFile::remove(bizimYol);
            QElapsedTimer t;
            t.start();
            dm.CariTB->open();
            const GridAktarimSonucu r =
                GridiXlsxYaz(&grid, bizimYol, QStringLiteral("Müşteri Listesi"));
            const double ms = t.nsecsElapsed() / 1e6;
            bizimSatir = r.tamam ? r.satirSayisi : -1;
            return ms;
        };
        const auto ham = [&] {
            QFile::remove(hamYol);
            return hamXlsx(dm.NVDB, hamYol, &hamSatir);
        };
        const Olcum::Sonuc x = Olcum::karsilastir(s.tur, bizim, ham);
        dm.CariTB->close();
        if (bizimSatir != n || hamSatir != n) {
            Olcum::not_("bench_tablo: %lld rows exported, %lld raw, of %lld", bizimSatir, hamSatir,
                        n);
            return 1;
        }
        Olcum::not_("bench_tablo: files of %lld and %lld bytes", QFileInfo(bizimYol).size(),
                    QFileInfo(hamYol).size());
        Olcum::yaz(s, QStringLiteral("bench_tablo export"), n, x);

        // ---- import
        const int ilkYeni =
            int(n); // the benchmark database's customers are 1..n; new rows come after
        // Each round starts with the history sealed: the rows the deletion and
        // the raw side wrote are not the next import's to seal.
        auto temizle = [&] {
            dm.NVDB.executeImmediate(
                QStringLiteral("DELETE FROM CARI WHERE CARI_NO > %1").arg(ilkYeni));
            dm.NVDB.commitRetaining();
            GecmisiMuhurle(dm.NVDB);
        };
        // The raw side's rows, as the import writes them.
        const TabloVerisi veri = TabloDosyasiOku(csv);
        const QList<int> esleme = EslemeOner(veri.satirlar.first());
        const QList<AktarimSatiri> satirlar =
            SatirlariDenetle(veri, true, esleme, MusteriAnahtarlari()).kabul;
        int bizimYazilan = 0, hamYazilan = 0;
        const auto bizimAktarim = [&] {
            temizle();
            QElapsedTimer t;
            t.start();
            const TabloVerisi v = TabloDosyasiOku(csv);
            const QList<int> e = EslemeOner(v.satirlar.first());
            const AktarimDenetimi d =
                SatirlariDenetle(v, true, e, MevcutMusteriler(dm, AktarimAdlari(v, true, e)));
            bizimYazilan = MusterileriYaz(dm, d.kabul);
            return t.nsecsElapsed() / 1e6;
        };
        const auto hamAktarim = [&] {
            temizle();
            QElapsedTimer t;
            t.start();
            fb::Query q(dm.NVDB);
            q.prepare(QStringLiteral(
                "INSERT INTO CARI (CARI_NO, CARI_ADI, TEL1, CEP_TEL, EV_ADRES, ACIKLAMA, KARA, "
                "BORC, ALACAK, BAKIYE, DURUM) VALUES (GEN_ID(GEN_CARI_ID, 1), :A, :T, :C, :E, "
                ":K, 'H', 0, 0, 0, 2)"));
            int i = 0;
            for (const AktarimSatiri &r : satirlar) {
                q.setParam(QStringLiteral("A"), r.degerler[0]);
                q.setParam(QStringLiteral("T"), r.degerler[1]);
                q.setParam(QStringLiteral("C"), r.degerler[4]);
                q.setParam(QStringLiteral("E"), r.degerler[7]);
                q.setParam(QStringLiteral("K"), r.degerler[9]);
                q.execute();
                ++i;
            }
            dm.NVDB.commitRetaining();
            hamYazilan = i;
            return t.nsecsElapsed() / 1e6;
        };
        const Olcum::Sonuc a = Olcum::karsilastir(s.tur, bizimAktarim, hamAktarim);
        temizle();
        if (bizimYazilan != AktarimSayisi || hamYazilan != AktarimSayisi) {
            Olcum::not_("bench_tablo: %d rows imported, %d raw", bizimYazilan, hamYazilan);
            return 1;
        }
        Olcum::yaz(s, QStringLiteral("bench_tablo import 10k"), n, a);
        if (n == s.boyutlar.first() && buyuk > 0)
            buyukDosya(s, dir.path(), buyuk, dm);
    }
    return 0;
}
