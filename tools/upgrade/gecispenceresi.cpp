/*
 * The upgrade tool's window. The constructor builds the widgets and a drawn picture. Each show
 * centres the window and names the target version. A click asks for confirmation and then takes
 * one of two paths. In client mode (Server.ini) it asks for the owner's password, backs up the
 * server's database into NVData/ and reattaches. Otherwise it copies the local file first and then
 * attaches. Both paths end in calistir, which runs Gecis on NVDB and closes the connection
 * afterwards. NVDB is the state the steps share: closed at the click, opened just before calistir,
 * and closed again when calistir ends.
 */
#include "gecispenceresi.h"

#include "diyalog.h"
#include "dm.h"
#include "gecis.h"
#include "gecisuygulamasi.h"
#include "mesaj.h"
#include "paths.h"
#include "surum.h"
#include "yedek.h"
#include "yedekleme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A database with an arrow rising beside it.
QPixmap resim()
{
    // A 96×128 canvas filled transparent, so only the drawn shapes show over the dialog's
    // background.
    QPixmap p(96, 128);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor koyu(0x1f, 0x3b, 0x5a), acik(0x4f, 0x86, 0xc6);
    g.setPen(QPen(koyu, 2));
    g.setBrush(acik);
    g.drawRect(QRectF(8, 44, 56, 60));
    g.drawEllipse(QRectF(8, 94, 56, 20));
    g.setPen(Qt::NoPen);
    // Filled without a pen and one pixel inside the body, this hides the bottom ellipse's upper
    // arc and the body's bottom edge, so only the lower curve of the base stays outlined.
    g.drawRect(QRectF(9, 44, 54, 59));
    g.setPen(QPen(koyu, 2));
    g.drawEllipse(QRectF(8, 34, 56, 20));
    // The side edges are stroked again so the outline stays whole after the pen-less fill.
    g.drawLine(QPointF(8, 44), QPointF(8, 104));
    g.drawLine(QPointF(64, 44), QPointF(64, 104));
    g.setBrush(QColor(0xe0, 0x8a, 0x1e));
    g.setPen(Qt::NoPen);
    // The arrow: tip at (80, 8), head from x 66 to 94 at y 30, and shaft from x 75 to 85 running
    // down to y 70.
    const QPointF ok[] = {{80, 8}, {94, 30}, {85, 30}, {85, 70}, {75, 70}, {75, 30}, {66, 30}};
    g.drawPolygon(ok, 7);
    return p;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Nervio Dorvani Versiyon Geçiş Programı"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    Resim = new QLabel(this);
    Resim->setPixmap(resim());
    Resim->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Baslik = new QLabel(QStringLiteral("Dorvani Programı\nSürüm Geçişi"), this);
    QFont f = Baslik->font();
    f.setPointSize(20);
    f.setBold(true);
    Baslik->setFont(f);

    Uyari = new QLabel(QStringLiteral("İşleme başlamadan önce programın kapalı olmasına\n"
                                      "dikkat ediniz.."),
                       this);
    SurumLabel = new QLabel(QStringLiteral("..."), this);
    DurumLabel = new QLabel(QStringLiteral("Bekleniyor..."), this);
    QFont kalin = DurumLabel->font();
    kalin.setBold(true);
    DurumLabel->setFont(kalin);
    KopyaLabel = new QLabel(this);
    KopyaLabel->setWordWrap(true);
    KopyaLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NotLabel =
        new QLabel(QStringLiteral("Not: Versiyon Geçiş İşlemini sadece ANA MAKİNA (SERVER) \n"
                                  "taranfında yapmanız yeterlidir.\n"
                                  "Geçiş işlemi  programın kurulu olduğu klasör içinde "
                                  "çalıştırılmalıdır.."),
                   this);
    GecisBtn = new QPushButton(QStringLiteral("Geçiş İşlemine Başla"), this);
    KapatBtn = new QPushButton(QStringLiteral("Kapat"), this);
    // With auto-default off, Enter in the dialog presses neither button, so the upgrade starts
    // only from a deliberate click.
    GecisBtn->setAutoDefault(false);
    KapatBtn->setAutoDefault(false);

    auto *sag = new QVBoxLayout;
    sag->addWidget(Baslik);
    sag->addSpacing(8);
    sag->addWidget(Uyari);
    sag->addSpacing(8);
    sag->addWidget(SurumLabel);
    sag->addWidget(DurumLabel);
    sag->addWidget(KopyaLabel);
    sag->addStretch();
    sag->addWidget(NotLabel);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(GecisBtn);
    dugmeler->addWidget(KapatBtn);
    sag->addLayout(dugmeler);
    auto *ana = new QHBoxLayout(this);
    ana->setContentsMargins(16, 16, 16, 12);
    ana->addWidget(Resim);
    ana->addSpacing(12);
    ana->addLayout(sag, 1);
    // The fixed size together with MSWindowsFixedSizeDialogHint keeps the layout at 600×370 and
    // offers no resize.
    setFixedSize(600, 370);

    connect(GecisBtn, &QPushButton::clicked, this, &TForm1::GecisBtnClick);
    connect(KapatBtn, &QPushButton::clicked, this, &TForm1::KapatBtnClick);
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, after the base class has handled the event.
    FormShow();
}

void TForm1::FormShow()
{
    // screen() can be null before the window is placed; the window is then left where it is.
    if (QScreen *ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
    SurumLabel->setText(QStringLiteral("Geçiş Yapılacak Sürüm : ") + SurumMetni());
}

void TForm1::GecisBtnClick()
{
    if (!Mesaj::soru(this, QStringLiteral("Geçiş İşlemine Başlamak İstediğinizden EMin misiniz ?"),
                     QStringLiteral(".::?::.")))
        return;
    // Closes whatever NVDB still holds before either path opens its own connection.
    NVDB.detach();
    const auto baglanamadi = [this] {
        Mesaj::bilgi(this, QStringLiteral("Veritabanına Bağlanılamıyor.."),
                     QStringLiteral(".::!::."));
    };
    // A seat of a shop's server (IniFile/Server.ini in client mode) upgrades
    // the server's database through the server, as its owner.
    const SunucuAyarlari ayar = SunucuAyarlari::oku(SunucuIniDosyasi());
    // Client mode returns here, so the local file's existence, copy and log are never used for a
    // seat.
    if (ayar.istemci) {
        sunucudakiniYukselt(ayar);
        return;
    }
    const QString veritabani = GecisVeritabaniYolu();
    // A missing file gets the same message as a failed connection, and no copy is attempted.
    if (!QFileInfo::exists(veritabani)) {
        baglanamadi();
        return;
    }
    // A copy of the file as it is, before anything (the connection itself
    // included) touches it; the run goes on only with that copy.
    QString hata;
    const QString kopya = GecisOncesiKopyasiniAl(veritabani, &hata);
    if (kopya.isEmpty()) {
        Mesaj::bilgi(this,
                     QStringLiteral("Veritabanının kopyası alınamadı; geçiş yapılmadı. Diskte "
                                    "yer olduğunu ve NVData klasörüne yazılabildiğini kontrol "
                                    "ediniz.."),
                     QStringLiteral(".::!::."), hata, QString());
        return;
    }
    try {
        NVDB.attach(GecisBaglantisi(veritabani));
    } catch (const fb::Error &) {
        // Held by a program, or no database at all: the copy is worth nothing.
        QFile::remove(kopya);
        baglanamadi();
        return;
    }
    // The folder is the program's own: the name under NVData says it all and fits.
    KopyaLabel->setText(QStringLiteral("Geçişten önceki kopya: %1")
                            .arg(QDir::toNativeSeparators(QStringLiteral("NVData/") +
                                                          QFileInfo(kopya).fileName())));
    // The copy's path goes in native separators because it is only written into the log.
    calistir(QDir::toNativeSeparators(kopya), GecisGunlukYolu(veritabani));
}

void TForm1::sunucudakiniYukselt(const SunucuAyarlari &ayar)
{
    const QString veritabani = ayar.veritabaniYolu();
    // The owner's key, asked each time and kept nowhere: no seat holds it.
    QString sifre;
    // Both a cancelled dialog and an empty password stop here, before any connection is tried.
    if (!Diyalog::sifre(this, QStringLiteral("Veritabanı Sahibinin Şifresi"),
                        QStringLiteral("Veritabanı sahibinin (%1) şifresi:").arg(ayar.sahip),
                        &sifre) ||
        sifre.isEmpty()) {
        Mesaj::bilgi(this,
                     QStringLiteral("Geçiş için veritabanı sahibinin (%1) şifresi gerekir; "
                                    "geçiş yapılmadı..")
                         .arg(ayar.sahip),
                     QStringLiteral(".::!::."),
                     QStringLiteral("Geçiş veritabanının yapısını değiştirir; koltukların "
                                    "kullanıcısı bunu yapamaz. Şifre yalnızca bu geçiş için "
                                    "kullanılır, hiçbir yere kaydedilmez."),
                     QString());
        return;
    }
    // The upgrade's connection settings, with the user and password replaced by the owner's.
    fb::ConnectParams p = GecisBaglantisi(veritabani);
    p.user = ayar.sahip;
    p.password = sifre;
    try {
        // This attach only proves that the password and the server are good; the connection is
        // closed again before the backup, which is given the owner's credentials itself.
        NVDB.attach(p);
    } catch (const fb::Error &e) {
        Mesaj::bilgi(this, QStringLiteral("Veritabanına Bağlanılamıyor.."),
                     QStringLiteral(".::!::."), e.text(), e.motorMetni());
        return;
    }
    NVDB.detach();
    // The copy before the run: a backup of the server's database into this
    // folder's NVData/, for the owner alone.
    const QString klasor = ProgramKlasoru() + QStringLiteral("NVData");
    QDir().mkpath(klasor);
    // For example, a backup started at 10:45:12 on 13 December 2026 is named
    // NVData/GecisOncesi_20261213_104512.fbk.
    const QString kopya = klasor + QStringLiteral("/GecisOncesi_") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                          QStringLiteral(".fbk");
    DurumLabel->setText(QStringLiteral("Geçişten önce yedek alınıyor..."));
    // Repainted now because the backup blocks the event loop; otherwise the label would not change
    // until it ended.
    DurumLabel->repaint();
    try {
        VeritabaniniYedekle(YedekHedefi::kur(veritabani, ayar.sahip, sifre), kopya, false, {});
    } catch (const std::exception &) {
        DurumLabel->setText(QStringLiteral("Bekleniyor..."));
        // hatayiGoster rethrows the current exception, so it must be called inside this catch.
        GecisUygulamasi::hatayiGoster();
        return;
    }
    try {
        // Reattached for the run only after the backup has succeeded.
        NVDB.attach(p);
    } catch (const fb::Error &) {
        baglanamadiMesaji();
        return;
    }
    KopyaLabel->setText(QStringLiteral("Geçişten önceki yedek: %1")
                            .arg(QDir::toNativeSeparators(QStringLiteral("NVData/") +
                                                          QFileInfo(kopya).fileName())));
    // The log goes beside the backup in this folder's NVData/, not beside the server's database.
    calistir(QDir::toNativeSeparators(kopya), klasor + QStringLiteral("/KelvasaGecis.log"));
}

void TForm1::baglanamadiMesaji()
{
    Mesaj::bilgi(this, QStringLiteral("Veritabanına Bağlanılamıyor.."), QStringLiteral(".::!::."));
}

void TForm1::calistir(const QString &kopya, const QString &gunluk)
{
    // Both buttons are disabled for the run; on success only Close comes back, so the upgrade
    // cannot start twice in one session.
    GecisBtn->setEnabled(false);
    KapatBtn->setEnabled(false);
    DurumLabel->setText(QStringLiteral("Geçiş İşlemi Yapılıyor... Lütfen Bakleyiniz.."));
    DurumLabel->repaint();
    try {
        // However the run ends, the connection is closed; an error is shown
        // as the application's handler shows it, with the window left as it is.
        struct Kapatici
        {
            fb::Database &db;
            ~Kapatici() { db.detach(); }
        } kapatici{NVDB};
        Gecis gecis(NVDB);
        // An empty observer is passed on as it is.
        gecis.komutGozlemcisi = komutGozlemcisi;
        gecis.kopyaYolu = kopya;
        gecis.calistir(gunluk);
    } catch (const std::exception &) {
        GecisUygulamasi::hatayiGoster();
        return;
    }
    DurumLabel->setText(QStringLiteral("Geçiş İşlemi Tamamlandı.."));
    KapatBtn->setEnabled(true);
}

void TForm1::KapatBtnClick()
{
    close();
}
