/*
 * A window that brings customers in from a spreadsheet, in three steps: read the file, check it,
 * write it. dosyaAc reads the file into m_veri. tablolariDoldur builds the column map and the
 * preview from it. DenetleBtnClick runs SatirlariDenetle against the database customers that share
 * a name with the file and keeps the result in m_denetim. AktarBtnClick writes the accepted rows
 * through MusterileriYaz. Any change to the heading box or to a column's field calls denetimiBoz,
 * which drops the check, and "Aktar" always runs the check again before it writes.
 */
#include "aktarimpenceresi.h"

#include "diyalog.h"
#include "dm.h"
#include "fb.h"
#include "ilerleme.h"
#include "mesaj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A read-only table that selects whole rows and shows no row numbers; each row is the font's
// height plus 6 pixels tall, and the last column stretches.
QTableWidget *tablo(QWidget *parent, const QString &ad)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(ad);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setWordWrap(false);
    return t;
}

// The limits of the readers keep a file within a shop's machine; should one
// still not fit, the clerk reads why, not the library's words.
const QString BellekYetmedi =
    QStringLiteral("Dosya bu bilgisayarın belleğine sığmadı; hiçbir şey aktarılmadı. Dosyayı "
                   "parçalara bölüp her birini ayrı aktarınız.");

// The caption of the combo choice that carries SoyadiSutunu; it is also one of the two texts that
// set the field column's width.
const QString SoyadiSecenegi = QStringLiteral("Soyadı (adın sonuna)");

} // namespace

// Builds the window; nothing is read until a file is chosen.
TAktarForm::TAktarForm(QWidget *parent) : KForm(parent, QStringLiteral("Müşteri Aktarımı"))
{
    setObjectName(QStringLiteral("AktarForm"));
    setWindowTitle(QStringLiteral("Müşteri Aktarımı"));
    setBuyukHarf(false);
    resize(980, 700);

    auto *lay = new QVBoxLayout(this);

    auto *dosyaKutusu = new QGroupBox(QStringLiteral("[ Dosya ]"), this);
    auto *dl = new QGridLayout(dosyaKutusu);
    DosyaEdit = new QLineEdit(dosyaKutusu);
    DosyaEdit->setObjectName(QStringLiteral("DosyaEdit"));
    DosyaEdit->setReadOnly(true);
    DosyaSecBtn = new QPushButton(QStringLiteral("Dosya Seç..."), dosyaKutusu);
    DosyaSecBtn->setObjectName(QStringLiteral("DosyaSecBtn"));
    BicimLbl = new QLabel(dosyaKutusu);
    BicimLbl->setObjectName(QStringLiteral("BicimLbl"));
    BaslikCb = new QCheckBox(QStringLiteral("İlk satır başlık"), dosyaKutusu);
    BaslikCb->setObjectName(QStringLiteral("BaslikCb"));
    BaslikCb->setChecked(true);
    dl->addWidget(new QLabel(QStringLiteral("Dosya (.csv, .xlsx) :"), dosyaKutusu), 0, 0);
    dl->addWidget(DosyaEdit, 0, 1);
    dl->addWidget(DosyaSecBtn, 0, 2);
    dl->addWidget(new QLabel(QStringLiteral("Biçim :"), dosyaKutusu), 1, 0);
    dl->addWidget(BicimLbl, 1, 1);
    dl->addWidget(BaslikCb, 1, 2);
    lay->addWidget(dosyaKutusu);

    auto *ust = new QSplitter(Qt::Horizontal, this);
    auto *eslemeKutusu = new QGroupBox(QStringLiteral("[ Sütunlar ]"), ust);
    auto *el = new QVBoxLayout(eslemeKutusu);
    EslemeTablosu = tablo(eslemeKutusu, QStringLiteral("EslemeTablosu"));
    EslemeTablosu->setColumnCount(2);
    EslemeTablosu->setHorizontalHeaderLabels(
        {QStringLiteral("Dosyadaki Sütun"), QStringLiteral("Müşteri Alanı")});
    EslemeTablosu->setSelectionMode(QAbstractItemView::NoSelection);
    el->addWidget(EslemeTablosu);
    auto *onizlemeKutusu = new QGroupBox(QStringLiteral("[ İlk Satırlar ]"), ust);
    auto *ol = new QVBoxLayout(onizlemeKutusu);
    OnizlemeTablosu = tablo(onizlemeKutusu, QStringLiteral("OnizlemeTablosu"));
    ol->addWidget(OnizlemeTablosu);
    ust->addWidget(eslemeKutusu);
    ust->addWidget(onizlemeKutusu);
    ust->setStretchFactor(1, 2);
    lay->addWidget(ust, 3);

    auto *denetimKutusu = new QGroupBox(QStringLiteral("[ Denetim ]"), this);
    auto *dk = new QVBoxLayout(denetimKutusu);
    auto *dsat = new QHBoxLayout;
    DenetleBtn = new QPushButton(QStringLiteral("Denetle"), denetimKutusu);
    DenetleBtn->setObjectName(QStringLiteral("DenetleBtn"));
    SonucLbl = new QLabel(denetimKutusu);
    SonucLbl->setObjectName(QStringLiteral("SonucLbl"));
    RedKaydetBtn = new QPushButton(QStringLiteral("Reddedilenleri Kaydet..."), denetimKutusu);
    RedKaydetBtn->setObjectName(QStringLiteral("RedKaydetBtn"));
    dsat->addWidget(DenetleBtn);
    dsat->addWidget(SonucLbl, 1);
    dsat->addWidget(RedKaydetBtn);
    dk->addLayout(dsat);
    RedTablosu = tablo(denetimKutusu, QStringLiteral("RedTablosu"));
    dk->addWidget(RedTablosu);
    lay->addWidget(denetimKutusu, 2);

    auto *bar = new QHBoxLayout;
    AktarBtn = new QPushButton(QStringLiteral("Aktar : F2"), this);
    AktarBtn->setObjectName(QStringLiteral("AktarBtn"));
    KapatBtn = new QPushButton(QStringLiteral("Kapat : ESC"), this);
    KapatBtn->setObjectName(QStringLiteral("KapatBtn"));
    bar->addStretch(1);
    bar->addWidget(AktarBtn);
    bar->addWidget(KapatBtn);
    lay->addLayout(bar);

    // With auto-default off, a focused button does not become the default, so Return does not
    // press it.
    for (QPushButton *b : {DosyaSecBtn, DenetleBtn, RedKaydetBtn, AktarBtn, KapatBtn})
        b->setAutoDefault(false);
    komut(DosyaSecBtn, [this] { DosyaSecBtnClick(); });
    komut(DenetleBtn, [this] { DenetleBtnClick(); });
    komut(RedKaydetBtn, [this] { RedKaydetBtnClick(); });
    komut(AktarBtn, [this] { AktarBtnClick(); });
    connect(KapatBtn, &QPushButton::clicked, this, [this] { kapat(); });
    fonksiyonTusu(Qt::Key_F2, AktarBtn);
    // Toggling the heading box changes both the headings and the first data row, so the map and
    // the preview are rebuilt; before a file is loaded there is nothing to rebuild.
    connect(BaslikCb, &QCheckBox::toggled, this, [this] {
        if (m_veri.satirlar.isEmpty())
            return;
        tablolariDoldur();
    });
    UpdateButtons();
}

TAktarForm::~TAktarForm() = default;

// After a successful write (m_aktarildi), checking, the heading box and "Aktar" stay off until
// another file is opened. Saving the refused rows needs a standing check with at least one refused
// row.
void TAktarForm::UpdateButtons()
{
    const bool dosya = !m_veri.satirlar.isEmpty() && !m_aktarildi;
    DenetleBtn->setEnabled(dosya);
    BaslikCb->setEnabled(dosya);
    AktarBtn->setEnabled(dosya);
    RedKaydetBtn->setEnabled(m_denetlendi && !m_denetim.red.isEmpty());
}

void TAktarForm::DosyaSecBtnClick()
{
    // The dialog opens in the folder of the last file, or in the home folder the first time.
    const QString yol = Diyalog::dosyaAc(
        this, QStringLiteral("Müşteri Dosyası"),
        m_yol.isEmpty() ? QDir::homePath() : QFileInfo(m_yol).absolutePath(),
        QStringLiteral("Tablolar (*.csv *.xlsx *.txt)|*.csv *.xlsx *.txt|Tüm Dosyalar|*"));
    if (!yol.isEmpty())
        dosyaAc(yol);
}

void TAktarForm::dosyaAc(const QString &yol)
{
    // The file is read into a local first, so a cancelled or failed read leaves the loaded file,
    // its map and its check as they were.
    TabloVerisi veri;
    {
        const QString ad = QFileInfo(yol).fileName();
        // The progress scope closes before any message below is shown.
        Ilerleme::Is is(this, QStringLiteral("Dosya Okunuyor.."));
        is.setToplam(100);
        try {
            veri = TabloDosyasiOku(yol, [&](qint64 yapilan, qint64 toplam) {
                // toplam is a total and yapilan the part done, so 300 of 1200 gives 25, capped at
                // 100, and 0 when the total is unknown. The bar is always given at least 1, while
                // the text shows the real percent.
                const int yuzde = toplam > 0 ? int(qMin<qint64>(100, yapilan * 100 / toplam)) : 0;
                return is.ilerle(qMax(1, yuzde),
                                 QStringLiteral("%1 okunuyor: %%2").arg(ad).arg(yuzde));
            });
        } catch (const std::bad_alloc &) {
            // Running out of memory becomes the clerk's own message in place of the library's
            // words.
            veri = TabloVerisi();
            veri.hata = BellekYetmedi;
        }
    }
    if (veri.iptalEdildi)
        return;
    if (!veri.gecerli()) {
        QString m = veri.hata;
        // Trailing dots are cut and ".." is added, so "Dosya açılamadı." becomes "Dosya
        // açılamadı..". The details, when there are any, go under a details section of the
        // message.
        while (m.endsWith(QLatin1Char('.')))
            m.chop(1);
        m += QStringLiteral("..");
        if (veri.hataAyrintisi.isEmpty())
            Mesaj::uyari(this, m);
        else
            Mesaj::bilgi(this, m, QStringLiteral(".:: ! ::."), QString(), veri.hataAyrintisi);
        return;
    }
    if (veri.satirlar.isEmpty()) {
        Mesaj::uyari(this, QStringLiteral("Dosyada aktarılacak satır yok.."));
        return;
    }
    // Only a good, non-empty read replaces the window's file. Clearing m_aktarildi lets the new
    // file be written.
    m_yol = yol;
    m_veri = std::move(veri);
    m_aktarildi = false;
    DosyaEdit->setText(QDir::toNativeSeparators(yol));
    // The row count uses Turkish digit grouping, for example 12345 shows as "12.345".
    BicimLbl->setText(
        m_veri.aciklama() +
        QStringLiteral(", %1 satır")
            .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(m_veri.satirlar.size())));
    tablolariDoldur();
}

void TAktarForm::tablolariDoldur()
{
    const bool baslik = BaslikCb->isChecked();
    // The column count is the widest row, since rows may differ in length.
    int kolon = 0;
    for (const QStringList &s : std::as_const(m_veri.satirlar))
        kolon = qMax(kolon, int(s.size()));
    QStringList basliklar;
    for (int k = 0; k < kolon; ++k) {
        // An empty heading, or no heading row, becomes "Sütun N" counting from 1.
        const QString b = baslik ? m_veri.satirlar.first().value(k).trimmed() : QString();
        basliklar << (b.isEmpty() ? QStringLiteral("Sütun %1").arg(k + 1) : b);
    }
    const QList<int> oneri = baslik ? EslemeOner(basliklar) : QList<int>(kolon, -1);
    // Without headings: the columns in the order of the card's fields.
    QList<int> esleme = oneri;
    // Column k gets field k only for as many columns as there are fields; the rest keep -1.
    if (!baslik)
        for (int k = 0; k < kolon && k < MusteriAlanlari().size(); ++k)
            esleme[k] = k;
    // Separate first and last names: joined only when the clerk says so, and
    // never left out without a word.
    const int adKolonu = int(esleme.indexOf(MusteriAlaniIndeksi(QStringLiteral("CARI_ADI"))));
    // A surname question is asked only when the file has headings and a column already maps to the
    // name.
    const QList<int> soyadlari = baslik ? SoyadiSutunlari(basliklar) : QList<int>();
    if (adKolonu >= 0 && !soyadlari.isEmpty()) {
        QStringList adlar = {QLatin1Char('"') + basliklar[adKolonu] + QLatin1Char('"')};
        for (int k : soyadlari)
            adlar << QLatin1Char('"') + basliklar[k] + QLatin1Char('"');
        QList<int> birlesik = esleme;
        for (int k : soyadlari)
            birlesik[k] = SoyadiSutunu;
        QString ornek;
        // Row 0 is the heading here (soyadlari is never empty without one), so the example comes
        // from the first data row whose joined, stored name is not empty. tek is passed with
        // baslikVar false so that its single row counts as data.
        for (int r = 1; r < m_veri.satirlar.size() && ornek.isEmpty(); ++r) {
            TabloVerisi tek;
            tek.satirlar = {m_veri.satirlar[r]};
            const QSet<QString> ad = AktarimAdlari(tek, false, birlesik);
            if (!ad.isEmpty())
                ornek = *ad.cbegin();
        }
        QString soru = QStringLiteral("Dosyada ad ve soyadı ayrı sütunlarda: %1. Müşteri adı "
                                      "bunlar birleştirilerek yazılsın mı")
                           .arg(adlar.join(QStringLiteral(" ve ")));
        if (!ornek.isEmpty())
            soru += QStringLiteral(" (ilk satırda \"%1\")").arg(ornek);
        soru += QStringLiteral(" ?");
        // If the clerk says no, the surname columns keep their suggested mapping.
        if (Mesaj::soru(this, soru))
            esleme = birlesik;
    }

    // Each combo holds "(aktarılmaz)" with -1, each field with its index in MusteriAlanlari(), and
    // the surname choice with SoyadiSutunu; esleme() reads these values back. The current choice
    // is set before the change signal is connected, so filling the table does not fire it.
    EslemeTablosu->setRowCount(kolon);
    for (int k = 0; k < kolon; ++k) {
        EslemeTablosu->setItem(k, 0, new QTableWidgetItem(basliklar[k]));
        auto *cb = new QComboBox(EslemeTablosu);
        cb->setObjectName(QStringLiteral("Alan%1").arg(k));
        cb->addItem(QStringLiteral("(aktarılmaz)"), -1);
        const auto &alanlar = MusteriAlanlari();
        for (int i = 0; i < alanlar.size(); ++i)
            cb->addItem(alanlar[i].baslik, i);
        cb->addItem(SoyadiSecenegi, SoyadiSutunu);
        cb->setCurrentIndex(cb->findData(esleme.value(k, -1)));
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { denetimiBoz(); });
        EslemeTablosu->setCellWidget(k, 1, cb);
    }
    EslemeTablosu->resizeColumnToContents(0);
    // Wide enough for the longest choice.
    const QFontMetrics fm = EslemeTablosu->fontMetrics();
    // The field column is as wide as the longer of the two captions plus 48 pixels.
    EslemeTablosu->setColumnWidth(1, qMax(fm.horizontalAdvance(QStringLiteral("V.No/TC Kimlik No")),
                                          fm.horizontalAdvance(SoyadiSecenegi)) +
                                         48);
    OnizlemeTablosu->setColumnCount(kolon);
    OnizlemeTablosu->setHorizontalHeaderLabels(basliklar);
    onizlemeyiDoldur();
    // A new map leaves no earlier check standing.
    denetimiBoz();
}

void TAktarForm::onizlemeyiDoldur()
{
    // The preview skips the heading row. With a heading and no data rows n is negative, so the row
    // count is held at 0.
    const int ilk = BaslikCb->isChecked() ? 1 : 0;
    const int n = qMin(OnizlemeSatiri, int(m_veri.satirlar.size()) - ilk);
    OnizlemeTablosu->setRowCount(qMax(0, n));
    for (int r = 0; r < n; ++r) {
        const QStringList &s = m_veri.satirlar[ilk + r];
        // Cells past the heading count are not shown.
        for (int k = 0; k < s.size() && k < OnizlemeTablosu->columnCount(); ++k)
            OnizlemeTablosu->setItem(r, k, new QTableWidgetItem(s[k]));
    }
    OnizlemeTablosu->resizeColumnsToContents();
}

// Item k is the value for column k of the file; a row without a combo counts as -1 (not imported).
QList<int> TAktarForm::esleme() const
{
    QList<int> l;
    for (int k = 0; k < EslemeTablosu->rowCount(); ++k) {
        const auto *cb = qobject_cast<QComboBox *>(EslemeTablosu->cellWidget(k, 1));
        l << (cb ? cb->currentData().toInt() : -1);
    }
    return l;
}

void TAktarForm::denetimiBoz()
{
    // Forgetting the zero answer means the next check asks about lost zeros again.
    m_sifirEkle.reset();
    m_denetlendi = false;
    m_denetim = {};
    SonucLbl->clear();
    RedTablosu->clear();
    RedTablosu->setRowCount(0);
    RedTablosu->setColumnCount(0);
    UpdateButtons();
}

void TAktarForm::DenetleBtnClick()
{
    if (m_veri.satirlar.isEmpty())
        return;
    const QList<int> e = esleme();
    // Without a column mapped to the name there is nothing to check, so no check stands.
    if (!e.contains(MusteriAlaniIndeksi(QStringLiteral("CARI_ADI")))) {
        Mesaj::bilgi(this,
                     QStringLiteral("Lütfen Müşteri Adının Hangi Sütunda Olduğunu Seçiniz.."));
        return;
    }
    const bool baslik = BaslikCb->isChecked();
    AktarimSecenekleri secenek;
    // The question is asked only once per map. When no telephone lost its zero, false is stored
    // and the clerk is not asked.
    if (!m_sifirEkle) {
        // A telephone typed into a number cell of Excel has lost its zero:
        // the clerk is told, and says whether it is put back.
        const SifirsizTelefonlar t = SifiriDusenTelefonlar(m_veri, baslik, e);
        m_sifirEkle = t.sayi > 0 &&
                      Mesaj::soru(this, QStringLiteral("Dosyada %1 telefon numarası Excel'de sayı "
                                                       "olarak yazıldığı için başındaki 0'ı "
                                                       "kaybetmiş (%2. satırda %3 gibi). Bu "
                                                       "numaralar başına 0 eklenerek (0%3) "
                                                       "kaydedilsin mi ?")
                                            .arg(t.sayi)
                                            .arg(t.ornekSatir)
                                            .arg(t.ornek));
    }
    secenek.telefonaSifirEkle = *m_sifirEkle;
    // The progress total counts data rows only, so 101 rows with a heading give 100.
    const int satir = int(m_veri.satirlar.size()) - (baslik ? 1 : 0);
    Ilerleme::Is is(this, QStringLiteral("Satırlar Denetleniyor.."));
    is.setToplam(satir);
    secenek.ilerleme = [&is, satir](int n) {
        return is.ilerle(n, QStringLiteral("%1 / %2 satır").arg(n).arg(satir));
    };
    AktarimDenetimi d;
    try {
        // Only database customers whose names the file holds are loaded, so a large customer list
        // costs one pass.
        d = SatirlariDenetle(m_veri, baslik, e,
                             MevcutMusteriler(*Dm, AktarimAdlari(m_veri, baslik, e)), secenek);
    } catch (const std::bad_alloc &) {
        is.setIptalEdilebilir(false);
        Mesaj::uyari(this, BellekYetmedi + QStringLiteral(".."));
        d.iptalEdildi = true;
    }
    // A cancel, or running out of memory, clears any earlier check, but the zero answer survives
    // so the clerk is not asked again.
    if (d.iptalEdildi) {
        // Stopped: no check stands, not even an earlier one.
        const std::optional<bool> sifir = m_sifirEkle;
        denetimiBoz();
        m_sifirEkle = sifir;
        return;
    }
    m_denetim = std::move(d);
    m_denetlendi = true;
    denetimiGoster();
    UpdateButtons();
}

void TAktarForm::denetimiGoster()
{
    // The table shows the first refused rows; the saved file has them all.
    const int gosterilen = int(qMin<qsizetype>(m_denetim.red.size(), RedGosterimi));
    QString sonuc = QStringLiteral("Aktarılacak : %1    Reddedilen : %2")
                        .arg(m_denetim.kabul.size())
                        .arg(m_denetim.red.size());
    if (gosterilen < m_denetim.red.size())
        sonuc += QStringLiteral("    (ilk %1 reddedilen gösteriliyor; hepsi için "
                                "\"Reddedilenleri Kaydet\")")
                     .arg(gosterilen);
    SonucLbl->setText(sonuc);
    int kolon = 0;
    for (const QStringList &s : std::as_const(m_veri.satirlar))
        kolon = qMax(kolon, int(s.size()));
    QStringList basliklar = {QStringLiteral("Satır"), QStringLiteral("Sebep")};
    for (int k = 0; k < OnizlemeTablosu->columnCount(); ++k)
        basliklar << OnizlemeTablosu->horizontalHeaderItem(k)->text();
    RedTablosu->setColumnCount(int(basliklar.size()));
    RedTablosu->setHorizontalHeaderLabels(basliklar);
    RedTablosu->horizontalHeader()->setStretchLastSection(false);
    RedTablosu->setRowCount(gosterilen);
    for (int r = 0; r < gosterilen; ++r) {
        const AktarimSatiri &s = m_denetim.red[r];
        auto *no = new QTableWidgetItem(QString::number(s.dosyaSatiri));
        no->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RedTablosu->setItem(r, 0, no);
        RedTablosu->setItem(r, 1, new QTableWidgetItem(s.sebepler.join(QStringLiteral("; "))));
        for (int k = 0; k < s.ham.size() && k + 2 < basliklar.size(); ++k)
            RedTablosu->setItem(r, k + 2, new QTableWidgetItem(s.ham[k]));
    }
    RedTablosu->resizeColumnsToContents();
}

void TAktarForm::RedKaydetBtnClick()
{
    if (!m_denetlendi || m_denetim.red.isEmpty())
        return;
    // The default name sits next to the file: "musteriler.xlsx" suggests
    // "musteriler-reddedilenler.csv".
    const QFileInfo f(m_yol);
    const QString yol = Diyalog::dosyaKaydet(
        this, QStringLiteral("Reddedilen Satırlar"),
        f.absoluteDir().filePath(f.completeBaseName() + QStringLiteral("-reddedilenler.csv")),
        QStringLiteral("CSV Dosyaları|*.csv"), QStringLiteral("csv"));
    if (yol.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps an existing file intact. Every refused row is saved, not only those shown.
    QSaveFile out(yol);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(RedDosyasi(m_veri, BaslikCb->isChecked(), m_denetim.red)) < 0 || !out.commit()) {
        Mesaj::uyari(this, QStringLiteral("%1 yazılamadı: %2..").arg(yol, out.errorString()));
        return;
    }
    Mesaj::bilgi(this, QStringLiteral("%1 satır %2 dosyasına kaydedildi..")
                           .arg(m_denetim.red.size())
                           .arg(QFileInfo(yol).fileName()));
}

void TAktarForm::AktarBtnClick()
{
    if (m_veri.satirlar.isEmpty())
        return;
    // The file is checked again against the customers as they are now.
    DenetleBtnClick();
    if (!m_denetlendi)
        return;
    if (m_denetim.kabul.isEmpty()) {
        Mesaj::bilgi(this, QStringLiteral("Aktarılacak müşteri yok.."));
        return;
    }
    QString soru = QStringLiteral("%1 müşteri aktarılacak").arg(m_denetim.kabul.size());
    if (!m_denetim.red.isEmpty())
        soru += QStringLiteral(", %1 satır reddedildi").arg(m_denetim.red.size());
    if (!Mesaj::soru(this, soru + QStringLiteral(". Emin misiniz ?")))
        return;
    int yazilan = 0;
    int hataSatiri = 0;
    try {
        // The progress scope ends inside the try, so its dialog is closed before an error message
        // is shown.
        Ilerleme::Is is(this, QStringLiteral("Müşteriler Aktarılıyor.."));
        is.setToplam(int(m_denetim.kabul.size()));
        // hataSatiri is the file row the database refused, or 0 when the commit failed;
        // AktarimHatasiMetni turns it into the clerk's text.
        yazilan = MusterileriYaz(
            *Dm, m_denetim.kabul,
            [&is, this](int n) {
                return is.ilerle(
                    n, QStringLiteral("%1 / %2 müşteri").arg(n).arg(m_denetim.kabul.size()));
            },
            &hataSatiri);
    } catch (const fb::Error &e) {
        // The unit of work rolled back: nothing of the file is in the books.
        Mesaj::hata(this, AktarimHatasiMetni(e, hataSatiri), e.motorMetni());
        return;
    }
    m_yazilan = yazilan;
    // The accepted rows are not empty here, so 0 written can only mean the write was cancelled;
    // the file stays writable.
    if (yazilan == 0)
        return; // cancelled: nothing was written
    // The rows are customers now; the same file again would only be refused.
    m_aktarildi = true;
    UpdateButtons();
    SonucLbl->setText(QStringLiteral("%1 müşteri aktarıldı.").arg(yazilan));
    Mesaj::bilgi(this, QStringLiteral("%1 müşteri aktarıldı..").arg(yazilan));
}
