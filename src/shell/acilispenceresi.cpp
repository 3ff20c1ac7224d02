#include "acilispenceresi.h"

#include "capa.h"
#include "dm.h"
#include "fb.h"
#include "kapanis.h"
#include "mesaj.h"
#include "paths.h"
#include "semadenetimi.h"
#include "surum.h"
#include "yedekislemi.h"
#include "yedekleme.h"
#include "yenivt.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <thread>

int TAcForm::bekleme = 1000;

struct TAcForm::OnBaglanti
{
    QString veritabani;
    fb::Database db;
    std::optional<fb::Error> hata;
    bool eksikOkundu = false;
    QStringList eksik;
    std::thread is;
    // The check of the database's logic on a connection of its own, done
    // while the splash shows both its seconds: far from the server its reads
    // are most of the start's round trips.
    fb::Database denetimDb;
    std::optional<QStringList> bulgular;
    std::thread denetimIs;

    ~OnBaglanti()
    {
        if (is.joinable())
            is.join();
        if (denetimIs.joinable())
            denetimIs.join();
    }
};

namespace {

// What is off in the database's logic; one that cannot be read is itself a finding.
QStringList MantikBulgulariniOku(fb::Database &db)
{
    try {
        return MantikBulgulari(db);
    } catch (const fb::Error &e) {
        return {QStringLiteral("Veritabanının mantığı okunamadı: %1").arg(e.text().simplified())};
    }
}

} // namespace

const QString kAyarlarOkunamadi =
    QStringLiteral("Bağlantı Ayarları Okunamadı: Bu Bilgisayarda Yeni Bir Veritabanı "
                   "Oluşturulmadı..");

QString BaglantiHatasiNedeni(const fb::Error &e)
{
    if (e.tur() != fb::Error::Tur::Diger)
        return e.text();
    return QStringLiteral("Program klasöründeki NVData\\Kelvasa.Fdb dosyasını ve "
                          "IniFile\\Server.ini içindeki bağlantı ayarlarını kontrol ediniz..");
}

QString IlkAcilisIsareti(const QString &programKlasoru)
{
    return programKlasoru + QStringLiteral("NVData/Kelvasa.Fdb.ilk");
}

bool IlkVeritabaniniOlustur(const QString &programKlasoru,
                            const std::function<void(int, int)> &adim)
{
    const QString nvdata = programKlasoru + QStringLiteral("NVData");
    const QString yol = nvdata + QStringLiteral("/Kelvasa.Fdb");
    const bool klasorVar = QFileInfo::exists(nvdata);
    if (klasorVar) {
        // A first start cut off while it made the database left the half-made
        // file beside no database: made again. One that another copy of the
        // program is making at this moment (its engine holds it) is left alone.
        const QString yarim = YapimAsamasindakiVeritabani(yol);
        if (QFileInfo::exists(yol) || !QFileInfo::exists(yarim) || DosyaTutuluyor(yarim))
            return false;
    } else if (!QDir().mkpath(nvdata)) {
        throw fb::Error(
            QStringLiteral("%1 klasörü oluşturulamıyor..").arg(QDir::toNativeSeparators(nvdata)));
    }
    // The database is its owner's alone, in the user's own folder and in a
    // program's own folder alike: no other user reads its passwords, and no
    // other engine, the database server's included, opens it beside this one.
    QFile::setPermissions(nvdata, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Until the clerk has seen the message with the first user's password:
    // a start cut off before that shows it again.
    QFile isaret(IlkAcilisIsareti(programKlasoru));
    if (!isaret.open(QIODevice::WriteOnly))
        throw fb::Error(
            QStringLiteral("%1 yazılamıyor..").arg(QDir::toNativeSeparators(isaret.fileName())));
    isaret.close();
    try {
        YeniVeritabaniOlustur(yol, QStringLiteral("SYSDBA"), adim);
    } catch (...) {
        if (klasorVar)
            QFile::remove(isaret.fileName());
        else
            QDir(nvdata).removeRecursively();
        throw;
    }
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

QString YukseltilmemisVeritabaniNedeni()
{
    return QStringLiteral(
        "Bu veritabanı programın önceki sürümünden kalmış; yeni sürümün tabloları ve alanları "
        "henüz eklenmemiş. Programı her bilgisayarda kapatınız, veritabanının bulunduğu "
        "makinada (SERVER) program klasöründeki KelvasaGecis (Sürüm Geçiş Programı; kurulu "
        "pakette kelvasa-gecis) ile \"Geçiş İşlemine Başla\" deyiniz, sonra programı yeniden "
        "açınız..");
}

QString IlkVeritabaniMesaji()
{
    return QStringLiteral("İlk açılış: yeni ve boş bir veritabanı oluşturuldu. "
                          "NERVIO kullanıcısı ve PAVLIK şifresiyle giriş yapabilirsiniz..");
}

TAcForm::TAcForm(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Kelvasa"));
    // White for the splash's own labels only: a message box over the splash
    // keeps its own colours.
    setStyleSheet(
        QStringLiteral("TAcForm { background: #1f3b5a; } TAcForm > QLabel { color: white; }"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(32, 28, 32, 24);
    auto *ad = new QLabel(QStringLiteral("Dorvani"), this);
    QFont f = ad->font();
    f.setPointSize(28);
    f.setBold(true);
    ad->setFont(f);
    ad->setAlignment(Qt::AlignCenter);
    auto *alt = new QLabel(QStringLiteral("Senetli Satış Takip Programı"), this);
    alt->setAlignment(Qt::AlignCenter);
    auto *bekle = new QLabel(QStringLiteral("Lütfen Bekleyiniz"), this);
    bekle->setAlignment(Qt::AlignCenter);
    m_surum = new QLabel(QStringLiteral("0.0.0.0"), this);
    m_surum->setAlignment(Qt::AlignRight);
    m_ilerleme = new QProgressBar(this);
    m_ilerleme->setRange(0, 3);
    m_ilerleme->setValue(0);
    m_ilerleme->setTextVisible(false);
    lay->addWidget(ad);
    lay->addWidget(alt);
    lay->addSpacing(18);
    lay->addWidget(bekle);
    lay->addWidget(m_ilerleme);
    lay->addWidget(m_surum);
    setFixedSize(460, 250);
    m_surum->setText(SurumMetni());

    m_timer1 = new QTimer(this);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &TAcForm::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setSingleShot(true);
    connect(m_timer2, &QTimer::timeout, this, &TAcForm::Timer2Timer);
}

TAcForm::~TAcForm() = default;

void TAcForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    onBaglantiyiBaslat();
    m_timer1->start(bekleme);
}

void TAcForm::onBaglantiyiBaslat()
{
    if (m_on)
        return;
    const SunucuAyarlari ayar = SunucuAyarlari::oku(SunucuIniDosyasi());
    // Only a seat of a shop's server: server mode mends and makes its file first.
    if (!ayar.istemci || !ayar.sorun.isEmpty())
        return;
    // A restore this seat left unfinished is seen to before anything connects.
    if (!GeriYuklemeNotuOku(GeriYuklemeNotuDosyasi()).bos())
        return;
    // The engine is loaded here, on the window's thread, which sets the C
    // library's locale for it; the connect then runs beside the window.
    fb::master();
    m_on = std::make_unique<OnBaglanti>();
    m_on->veritabani = ayar.veritabaniYolu();
    m_on->is = std::thread([o = m_on.get(), p = TDm::baglantiAyarlari(ayar.veritabaniYolu())] {
        try {
            o->db.attach(p);
            try {
                o->eksik = EksikSemaParcalari(o->db);
                o->eksikOkundu = true;
            } catch (const fb::Error &) {
            }
        } catch (const fb::Error &e) {
            o->hata = e;
        }
    });
    m_on->denetimIs =
        std::thread([o = m_on.get(), p = TDm::baglantiAyarlari(ayar.veritabaniYolu())] {
            try {
                o->denetimDb.attach(p);
                o->bulgular = MantikBulgulariniOku(o->denetimDb);
                o->denetimDb.detach();
            } catch (const fb::Error &) {
                // Not reached: the check is then made on the program's connection.
            }
        });
}

void TAcForm::Timer1Timer()
{
    m_timer1->stop();
    m_ilerleme->setRange(0, 3);
    m_ilerleme->setValue(1);
    if (!Dm) {
        try {
            Dm = new TDm(qApp);
        } catch (...) {
            Dm = nullptr;
        }
    }
    if (!Dm) {
        Mesaj::bilgi(this, QStringLiteral("Veritabanı Modülü Oluşturulamıyor..."));
        reject();
        return;
    }
    m_ilerleme->setValue(2);
    const SunucuAyarlari ayar = SunucuAyarlari::oku(SunucuIniDosyasi());
    Dm->Oturum.BaglantiModu = ayar.istemci ? QStringLiteral("CLIENT") : QStringLiteral("SERVER");
    bool yeni = false;
    QString onarim;
    // A cut-off restore ended with the backup in place.
    bool geriYuklendi = false;
    if (ayar.istemci) {
        // A restore this seat started on the server and was cut off.
        const QString notDosyasi = GeriYuklemeNotuDosyasi();
        const GeriYuklemeNotu n = GeriYuklemeNotuOku(notDosyasi);
        if (!n.bos() && n.veritabani == ayar.veritabaniYolu()) {
            const YarimKalanGeriYukleme y = YarimKalanUzakGeriYukleme(
                YedekHedefi::kur(ayar.veritabaniYolu(), ayar.kullanici, ayar.sifre), n);
            onarim = y.metin;
            geriYuklendi = y.geriYuklendi;
            if (y.bitti)
                GeriYuklemeNotunuSil(notDosyasi);
        }
    } else {
        // A restore that a crash stopped between its two renames.
        // Owner work on this machine's file: the owner's name, as the
        // restore that was stopped used it.
        onarim = YarimKalanGeriYuklemeyiTamamla(ayar.veritabaniYolu(), kYerelSahip, QString(),
                                                &geriYuklendi);
        // A seat meant for the shop's server never starts books of its own.
        QString neden;
        if (!QFileInfo::exists(ProgramKlasoru() + QStringLiteral("NVData")) &&
            !ayar.yeniVeritabaniOlusturulabilir(&neden)) {
            Mesaj::bilgi(this, kAyarlarOkunamadi, QStringLiteral(".:: ! ::."),
                         neden + u'\n' +
                             (ayar.okunan.isEmpty()
                                  ? QString()
                                  : QStringLiteral("Okunan: %1\n").arg(ayar.okunan)) +
                             QStringLiteral("IniFile\\Server.ini dosyasını düzeltip programı "
                                            "yeniden başlatınız."),
                         ayar.okunan);
            reject();
            return;
        }
        try {
            yeni = IlkVeritabaniniOlustur(ProgramKlasoru()) ||
                   QFileInfo::exists(IlkAcilisIsareti(ProgramKlasoru()));
        } catch (const fb::Error &e) {
            Mesaj::bilgi(this, QStringLiteral("Veritabanı Oluşturulamıyor.."),
                         QStringLiteral(".:: ! ::."), e.text(), e.motorMetni());
            reject();
            return;
        }
    }
    // The connection made while the splash showed, when it is to the same database.
    std::unique_ptr<OnBaglanti> on = std::move(m_on);
    if (on) {
        on->is.join();
        if (on->veritabani != ayar.veritabaniYolu())
            on.reset();
    }
    try {
        Dm->baglantiyiKapat();
        if (on && on->hata)
            throw *on->hata;
        if (on)
            Dm->baglantiyiDevral(on->db);
        else
            Dm->baglan(ayar.veritabaniYolu());
    } catch (const fb::Error &e) {
        // The cause in Turkish under the message; the engine's words for support.
        Mesaj::bilgi(this, QStringLiteral("Veritabanına Bağlanılamıyor.."),
                     QStringLiteral(".:: ! ::."), BaglantiHatasiNedeni(e), e.motorMetni());
        reject();
        return;
    }
    // A database of the earlier version opens, but the first select of a
    // newer table or column would fail with the engine's words.
    QStringList eksik;
    if (on && on->eksikOkundu) {
        eksik = on->eksik;
    } else {
        try {
            eksik = EksikSemaParcalari(Dm->NVDB);
        } catch (const fb::Error &) {
        }
    }
    if (!eksik.isEmpty()) {
        Dm->baglantiyiKapat();
        Mesaj::bilgi(this, QStringLiteral("Veritabanı programın bu sürümüne yükseltilmemiş.."),
                     QStringLiteral(".:: ! ::."), YukseltilmemisVeritabaniNedeni(),
                     QStringLiteral("Eksik: ") + eksik.join(QStringLiteral(", ")));
        reject();
        return;
    }
    // The logic itself, not only the name it carries: a restored backup may
    // lack triggers, a technician may have switched one off. The program
    // still opens; the main window says what is off and no money is written.
    // Made beside the splash when it could be: its end is waited for in the
    // splash's last moment.
    if (on)
        m_on = std::move(on);
    else
        Dm->Oturum.MantikBulgulari = MantikBulgulariniOku(Dm->NVDB);
    KapanisSinyaliniKur();
    // The chain is now the backup's, as after a restore that ran to its end:
    // the anchors this seat wrote since the backup no longer hold.
    if (geriYuklendi)
        CapaDosyasiniKenaraKoy(
            CapaDosyasi(),
            QStringLiteral("%1 tarihinde yarım kalan bir geri yükleme tamamlandı.")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    if (!onarim.isEmpty())
        Mesaj::bilgi(this, onarim);
    if (yeni) {
        Mesaj::bilgi(this, IlkVeritabaniMesaji());
        QFile::remove(IlkAcilisIsareti(ProgramKlasoru()));
    }
    m_ilerleme->setValue(3);
    m_timer2->start(bekleme);
}

void TAcForm::keyPressEvent(QKeyEvent *e)
{
    // The splash has no commands: Escape must not end the program unseen.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TAcForm::Timer2Timer()
{
    m_timer2->stop();
    if (std::unique_ptr<OnBaglanti> on = std::move(m_on)) {
        on->denetimIs.join();
        Dm->Oturum.MantikBulgulari = on->bulgular ? *on->bulgular : MantikBulgulariniOku(Dm->NVDB);
    }
    m_basarili = true;
    accept();
}
