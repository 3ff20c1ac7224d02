#pragma once

#include "tasarimbelgesi.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QGroupBox;

namespace Tasarim {

// The properties of what is selected: an object (expression, display format,
// font, alignment, frame, position and size in mm) or a band. Every change is
// one undoable edit of the document; typing into one field makes one step.
// Several selected objects take the same font, alignment, frame and geometry;
// the name and the text belong to the leading object only.
class OzellikPaneli : public QWidget
{
    Q_OBJECT
public:
    OzellikPaneli(Belge *belge, const QMap<QString, QStringList> &veriAlanlari,
                  QWidget *parent = nullptr);

    // Puts |ifade| into the text of the selected object at the cursor.
    bool ifadeEkle(const QString &ifade);
    // Moves the focus to the text of the selected object.
    void metniDuzenle();

signals:
    void sayfaAyarlariIstendi();

private:
    void kur();
    void yenile();
    int anahtar(const QString &ozellik);
    void nesnelere(const QString &ozellik, const QString &aciklama,
                   const std::function<void(Rapor::ReportObject &)> &islem);
    void kagittaKonum(bool yatay, double mm);
    void bande(const QString &ozellik, const QString &aciklama,
               const std::function<void(Rapor::ReportBand &)> &islem);
    void adiDegistir();
    void bantAdiniDegistir();
    void renkSec(bool zemin);
    void resimYukle();

    Belge *m_belge;
    QMap<QString, QStringList> m_veriAlanlari;
    bool m_yukleniyor = false;
    bool m_uyguluyor = false;
    QHash<QString, int> m_anahtarlar;

    QLabel *m_baslik = nullptr;
    QStackedWidget *m_yigin = nullptr;
    QLabel *m_sayfaBilgisi = nullptr;

    // Object
    QLineEdit *m_ad = nullptr;
    QGroupBox *m_metinGrubu = nullptr;
    QPlainTextEdit *m_metin = nullptr;
    QComboBox *m_bicim = nullptr;
    QGroupBox *m_yaziGrubu = nullptr;
    QComboBox *m_yaziTipi = nullptr;
    QDoubleSpinBox *m_punto = nullptr;
    QCheckBox *m_kalin = nullptr;
    QCheckBox *m_italik = nullptr;
    QCheckBox *m_altiCizili = nullptr;
    QComboBox *m_yatay = nullptr;
    QComboBox *m_dikey = nullptr;
    QCheckBox *m_kaydir = nullptr;
    QPushButton *m_yaziRengi = nullptr;
    QGroupBox *m_cerceveGrubu = nullptr;
    QCheckBox *m_cerceve[4] = {};
    QDoubleSpinBox *m_cizgiKalinligi = nullptr;
    QPushButton *m_zeminRengi = nullptr;
    QPushButton *m_seffaf = nullptr;
    QGroupBox *m_resimGrubu = nullptr;
    QComboBox *m_resimAlani = nullptr;
    QCheckBox *m_oran = nullptr;
    QLabel *m_resimBilgisi = nullptr;
    QDoubleSpinBox *m_x = nullptr;
    QDoubleSpinBox *m_y = nullptr;
    QDoubleSpinBox *m_genislik = nullptr;
    QDoubleSpinBox *m_yukseklik = nullptr;
    QDoubleSpinBox *m_kagitX = nullptr;
    QDoubleSpinBox *m_kagitY = nullptr;

    // Band
    QLineEdit *m_bantAdi = nullptr;
    QComboBox *m_bantTuru = nullptr;
    QDoubleSpinBox *m_bantYuksekligi = nullptr;
    QComboBox *m_veriKaynagi = nullptr;
    QLineEdit *m_kosul = nullptr;
    QCheckBox *m_tumSayfa = nullptr;
    QCheckBox *m_yeniSayfa = nullptr;
    QCheckBox *m_uzar = nullptr;
};

} // namespace Tasarim
