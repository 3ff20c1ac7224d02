#pragma once

#include "fb.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
struct SunucuAyarlari;

// The one window of the upgrade tool: a question, then the upgrade of the
// database beside the tool, once per start; on a seat whose Server.ini names
// a shop's server, of the server's database, with its owner's password.
class TForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The connection, open only while the upgrade runs; its transaction is the
    // one of the upgrade.
    fb::Database NVDB;

    QLabel *Resim;
    QLabel *Baslik;
    QLabel *Uyari;
    QLabel *SurumLabel;
    QLabel *DurumLabel;
    QLabel *KopyaLabel; // the copy taken before the run, once it is taken
    QLabel *NotLabel;
    QPushButton *GecisBtn;
    QPushButton *KapatBtn;

    // Passed on to the upgrade: sees every statement before it runs.
    std::function<void(const QString &)> komutGozlemcisi;

    void GecisBtnClick();
    void KapatBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    // A seat in client mode: the server's database, through the server, with
    // the owner's password asked of an administrator.
    void sunucudakiniYukselt(const SunucuAyarlari &ayar);
    void baglanamadiMesaji();
    // The upgrade on the open connection, |kopya| named in its log.
    void calistir(const QString &kopya, const QString &gunluk);
};
