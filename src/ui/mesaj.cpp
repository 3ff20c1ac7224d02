/*
 * Shows every message box of the program through QMessageBox or, while a script is active, shows
 * nothing and records each message instead. The script state is one static Betik. betikBaslat()
 * resets and activates it; cevapla() and secenekCevapla() queue answers that later boxes take in
 * order. gosterilenler() and metinler() read back what was recorded. betikBitir() drops everything
 * and turns scripting off, while temizle() empties the queues and records but keeps it on. The
 * title used by hata() is a separate static string.
 */
#include "mesaj.h"

#include "hata.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QVBoxLayout>

namespace Mesaj {
namespace {

struct Betik
{
    // Off until betikBaslat(): with no script started, every call opens a real modal box.
    bool aktif = false;
    QQueue<Cevap> cevaplar;
    QQueue<int> secenekler;
    QList<Kayit> kayitlar;
};

Betik &betik()
{
    static Betik b;
    return b;
}

QString &uygulamaBasligi()
{
    static QString b;
    return b;
}

// Records the message, then takes the next queued answer, or the caller's default when the queue
// is empty. Every scripted bilgi, uyari and hata also goes through here and takes a queued answer.
// A test must therefore queue answers in the order all boxes appear, not only the questions.
Cevap kaydet(Simge s, const QString &baslik, const QString &metin, Cevap varsayilan,
             const QString &aciklama = QString(), const QString &detay = QString())
{
    betik().kayitlar.append({s, baslik, metin, aciklama, detay});
    if (betik().cevaplar.isEmpty())
        return varsayilan;
    return betik().cevaplar.dequeue();
}

void goster(QWidget *parent, QMessageBox::Icon icon, const QString &baslik, const QString &metin,
            const QString &aciklama = QString(), const QString &detay = QString())
{
    QMessageBox box(icon, baslik, metin, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MesajKutusu"));
    box.setInformativeText(aciklama);
    // A cause of several sentences reads better on a wider box.
    if (!aciklama.isEmpty())
        if (auto *l = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            l->setMinimumWidth(380);
    // The database's own words are for support: behind the details button.
    box.setDetailedText(detay);
    box.exec();
}

} // namespace

void bilgi(QWidget *parent, const QString &metin, const QString &baslik)
{
    if (betik().aktif) {
        kaydet(Simge::Bilgi, baslik, metin, Cevap::Tamam);
        return;
    }
    goster(parent, QMessageBox::Information, baslik, metin);
}

void bilgi(QWidget *parent, const QString &metin, const QString &baslik, const QString &aciklama,
           const QString &detay)
{
    if (betik().aktif) {
        kaydet(Simge::Bilgi, baslik, metin, Cevap::Tamam, aciklama, detay);
        return;
    }
    goster(parent, QMessageBox::Information, baslik, metin, aciklama, detay);
}

void uyari(QWidget *parent, const QString &metin, const QString &baslik)
{
    if (betik().aktif) {
        kaydet(Simge::Uyari, baslik, metin, Cevap::Tamam);
        return;
    }
    goster(parent, QMessageBox::Warning, baslik, metin);
}

bool soru(QWidget *parent, const QString &metin, const QString &baslik)
{
    // Enter answers Yes, as the clerk is used to from every other question box.
    return soru(parent, metin, baslik, Cevap::Evet);
}

bool soru(QWidget *parent, const QString &metin, const QString &baslik, Cevap enter)
{
    const bool evet = enter == Cevap::Evet;
    if (betik().aktif) {
        // With nothing queued the scripted answer is No, whichever button Enter would press. The
        // Enter answer is stored on the record kaydet just appended, so last() is that record and
        // a test can check it.
        const bool cevap = kaydet(Simge::Soru, baslik, metin, Cevap::Hayir) == Cevap::Evet;
        betik().kayitlar.last().enter = evet ? Cevap::Evet : Cevap::Hayir;
        return cevap;
    }
    QMessageBox box(QMessageBox::Question, baslik, metin, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    // The default button is what Enter presses; with enter set to Hayir, a reflex Enter returns
    // false.
    box.setDefaultButton(evet ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString UygulamaBasligi()
{
    // An empty title, whether never set or set to empty, falls back to the application's display
    // name.
    return uygulamaBasligi().isEmpty() ? QApplication::applicationDisplayName() : uygulamaBasligi();
}

void setUygulamaBasligi(const QString &baslik)
{
    uygulamaBasligi() = baslik;
}

void hata(QWidget *parent, const QString &metin, const QString &detay)
{
    const QString baslik = UygulamaBasligi();
    if (betik().aktif) {
        kaydet(Simge::Hata, baslik, metin, Cevap::Tamam, QString(), detay);
        return;
    }
    goster(parent, QMessageBox::Critical, baslik, metin, QString(), detay);
}

void hata(QWidget *parent, const Hata &e)
{
    hata(parent, e.text(), e.detay());
}

Cevap sonUyari(QWidget *parent, const QString &baslik, const QString &kosul,
               const QString &aciklama, const QString &soruMetni)
{
    // Kayit has one text field, so the scripted record joins the three parts with newlines. With
    // no queued answer the result is Hayir, the same as the real box's default button.
    if (betik().aktif)
        return kaydet(Simge::Uyari, baslik, kosul + u'\n' + aciklama + u'\n' + soruMetni,
                      Cevap::Hayir);
    QMessageBox box(parent);
    box.setWindowTitle(baslik);
    box.setIcon(QMessageBox::Warning);
    // The condition is HTML-escaped before going inside bold tags, so a character such as < in it
    // shows as text.
    box.setText(QStringLiteral("<b>%1</b>").arg(kosul.toHtmlEscaped()));
    box.setInformativeText(aciklama + QStringLiteral("\n\n") + soruMetni);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
    box.setDefaultButton(QMessageBox::No);
    QFont f = box.font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    box.setFont(f);
    box.setMinimumWidth(520);
    // Cancel and anything else that ends the box without Yes or No lands in default and gives
    // Vazgec.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Cevap::Evet;
    case QMessageBox::No:
        return Cevap::Hayir;
    default:
        return Cevap::Vazgec;
    }
}

int secenek(QWidget *parent, const QString &metin, const QString &baslik,
            const QStringList &secenekler)
{
    if (betik().aktif) {
        // The record does not hold the choices. A missing or out-of-range queued index gives -1,
        // as a box closed without a choice would: with three choices, a queued 3 gives -1.
        betik().kayitlar.append({Simge::Soru, baslik, metin});
        const int i = betik().secenekler.isEmpty() ? -1 : betik().secenekler.dequeue();
        return i >= 0 && i < secenekler.size() ? i : -1;
    }
    QMessageBox box(QMessageBox::Question, baslik, metin, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> dugmeler;
    for (const QString &s : secenekler)
        dugmeler.append(box.addButton(s, QMessageBox::AcceptRole));
    // With no choices the box still gets an OK button to close with; it is not in dugmeler, so
    // clicking it returns -1.
    if (dugmeler.isEmpty())
        box.addButton(QMessageBox::Ok);
    // The escape button is cleared. When the box ends without one of the choice buttons clicked,
    // indexOf finds nothing and gives -1.
    box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    box.exec();
    return int(dugmeler.indexOf(box.clickedButton()));
}

void betikBaslat()
{
    // Assigning a fresh Betik drops answers and records left over from an earlier test before
    // scripting is turned on.
    betik() = Betik{};
    betik().aktif = true;
}

void betikBitir()
{
    betik() = Betik{};
}

bool betikte()
{
    return betik().aktif;
}

void cevapla(Cevap cevap)
{
    betik().cevaplar.enqueue(cevap);
}

void secenekCevapla(int index)
{
    betik().secenekler.enqueue(index);
}

int bekleyenCevaplar()
{
    // Counts both queues, so a test can check that every queued answer and choice was used.
    return int(betik().cevaplar.size() + betik().secenekler.size());
}

QList<Kayit> gosterilenler()
{
    return betik().kayitlar;
}

QStringList metinler()
{
    QStringList r;
    for (const auto &k : betik().kayitlar)
        r << k.metin;
    return r;
}

void temizle()
{
    // Unlike betikBitir(), this leaves aktif as it is.
    betik().kayitlar.clear();
    betik().cevaplar.clear();
    betik().secenekler.clear();
}

} // namespace Mesaj
