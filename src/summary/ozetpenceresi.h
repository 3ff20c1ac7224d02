#pragma once

#include "form.h"
#include "geneldurum.h"

#include <QImage>
#include <QVariant>

#include <memory>

class DmRaporKaynaklari;
class QChart;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor

// The owner's glance ("Genel Durum"): per currency what is owed, how much is
// late and by how long, what falls due soon and how collections go, two
// charts of twelve months, the customers most in arrears, all as of a day.
// The figures are read on the data module's second connection, off the
// window's thread: the window stays usable and shows no figures of another
// day meanwhile. The summary prints on one page through the template
// "GenelDurum".
class TOzetForm : public KForm
{
    Q_OBJECT
public:
    explicit TOzetForm(QWidget *parent = nullptr);
    ~TOzetForm() override;

    TarihEdit *TarihEdt() const { return m_tarih; }
    QLabel *DurumLbl() const { return m_durum; }
    QTableWidget *GecikenGrid() const { return m_geciken; }
    QPushButton *OnizlemeBtn() const { return m_onizlemeBtn; }
    QToolButton *TasarimBtn() const { return m_tasarimBtn; }
    QPushButton *KapatBtn() const { return m_kapatBtn; }

    // The figures on screen; valid once hazir() was emitted.
    bool hesaplandi() const { return m_hazir; }
    const GenelDurum &durum() const { return m_sonuc; }
    // The figures of one currency block as shown: label -> text.
    QWidget *birimBlogu(const QString &birim) const;
    // The charts of a currency: collected against fallen due, and dues to come.
    QChart *gecmisGrafik(const QString &birim) const;
    QChart *gelecekGrafik(const QString &birim) const;

    // The customer chosen with a double click in the list of late payers;
    // invalid when none was.
    QVariant secilenMusteri() const { return m_secilen; }

    // Reads the figures again for the day in the date field; what is on
    // screen goes until they come.
    void Yenile();
    void OnizlemeBtnClick();
    void TasarimBtnClick();
    void GecikenDblClick(int satir);

    Rapor::ReportEngine &Report1() { return *m_rapor; }
    // Fills the print tables (figures and charts as pictures).
    void baskiyiHazirla();
    // A chart drawn for print: black, white and grey, at |boyut| pixels; the
    // chart is deleted.
    static QImage grafikResmi(QChart *grafik, const QSize &boyut);

signals:
    // Every figure is read and shown.
    void hazir();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // The chart of a currency: the past months or the months to come; fonts
    // of |yaziPiksel| pixels (0: the window's).
    QChart *grafik(const ParaBirimiOzeti &o, bool gecmis, int yaziPiksel) const;
    struct Okuma;
    void okundu(int nesil, const std::shared_ptr<Okuma> &okuma, const QString &hata);
    void goster();
    void gizle();

    struct Blok
    {
        QString birim;
        QWidget *kutu;
        QChart *gecmis;
        QChart *gelecek;
        QList<QLabel *> basliklar;
        QList<QLabel *> tutarlar;
        QList<QLabel *> adetler;
    };
    // A currency block with its labels and charts, not filled in yet.
    Blok blokYap();
    void blokDoldur(Blok &b, const ParaBirimiOzeti &o);
    // Takes the figures out of a block: no figures of another day are shown.
    void blokBosalt(Blok &b, const QDate &gun);

    TarihEdit *m_tarih;
    QLabel *m_durum;
    QWidget *m_bloklar;
    QScrollArea *m_kaydirma;
    QVBoxLayout *m_blokDuzeni;
    QTableWidget *m_geciken;
    QPushButton *m_onizlemeBtn;
    QToolButton *m_tasarimBtn;
    QPushButton *m_kapatBtn;

    std::shared_ptr<Okuma> m_okuma; // the reading under way
    int m_nesil = 0;
    bool m_hazir = false;
    GenelDurum m_sonuc;
    QVariant m_secilen;
    QList<Blok> m_blokListesi;  // on screen, in order
    QList<Blok> m_yedekBloklar; // hidden, to be filled again: charts are not made anew

    std::unique_ptr<DmRaporKaynaklari> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_ozetList;
    std::unique_ptr<Rapor::MemoryDataSource> m_gecikenList;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
    QString m_zincirSonu; // the print's ZINCIR_SONU
};

// The figures of a currency block: caption, amount and note count
// (-1 when the figure counts no notes), in the order the window and the
// printed page show them. The captions of the figures of the day, its week
// and its month say "Bugün", "Bu hafta", "Bu ay" of today and "O gün", "O
// hafta", "O ay" of another day (|bugun| false); those figures name their
// field of OzetList in |alan|, whose caption the page prints from
// alan + "_BASLIK".
struct OzetSatiri
{
    QString baslik;
    qint64 tutar;
    int adet;
    QString alan;
};
QList<OzetSatiri> OzetSatirlari(const ParaBirimiOzeti &o, bool bugun = true);

// A chart of months with one bar set per series, amounts on the value axis in
// the program's money format; readable in black and white.
QChart *OzetGrafigi(const QString &baslik, const QStringList &aylar,
                    const QList<QPair<QString, QList<qint64>>> &seriler, int yaziPiksel = 0);
// Puts other months and values into a chart made by OzetGrafigi, with the
// same series.
void OzetGrafigiGuncelle(QChart *grafik, const QStringList &aylar,
                         const QList<QPair<QString, QList<qint64>>> &seriler);
