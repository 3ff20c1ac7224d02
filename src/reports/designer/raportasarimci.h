#pragma once

#include "form.h"
#include "reportmodel.h"

#include <QMap>
#include <QStringList>

#include <functional>

class QAction;
class QImage;
class QActionGroup;
class QComboBox;
class QLabel;
class QScrollArea;
class QStatusBar;
class QTabBar;
class QTreeWidget;
class QSplitter;
class QTreeWidgetItem;

namespace Rapor {
class ReportEngine;
}

namespace Tasarim {
class Belge;
class OzellikPaneli;
class SayfaGorunumu;
} // namespace Tasarim

// Where the designer keeps the picture of a template's pre-printed form:
// Raporlar/bsenet.fr3 -> Raporlar/bsenet.form.png.
QString formResmiYolu(const QString &sablonYolu);

// Data sources a printing window offers to its templates: name -> visible fields.
using RaporVeriAlanlari = QMap<QString, QStringList>;

// What "Önizleme" runs: the host lays the definition out with the window's
// data and shows its preview. It gets the definition as it stands in the
// designer, saved or not.
using RaporOnizleme = std::function<void(const Rapor::ReportDefinition &)>;

// The report designer: a template of the report engine on its page at real
// size, with its bands and objects, a property panel, the data fields of the
// calling window and page setup. Every edit can be undone; "Kaydet" writes the
// template back to its file.
class RaporTasarimci : public KForm
{
    Q_OBJECT
public:
    RaporTasarimci(const Rapor::ReportDefinition &tanim, const QString &yol,
                   const RaporVeriAlanlari &veriAlanlari, RaporOnizleme onizleme = {},
                   QWidget *parent = nullptr);
    ~RaporTasarimci() override;

    const Rapor::ReportDefinition &tanim() const;
    QString yol() const;
    // Unsaved changes.
    bool degisti() const;

    // Writes the template to its file (asks for a file name when it has none).
    bool KaydetBtnClick();

    // How "Kaydet" writes; the model's own writer unless set.
    using Kaydedici =
        std::function<bool(const Rapor::ReportDefinition &, const QString &yol, QString *hata)>;
    void setKaydedici(Kaydedici kaydedici) { m_kaydedici = std::move(kaydedici); }

    // What a data source of the field list holds, shown as the tooltip of
    // the source and of each of its fields (by source name).
    void setKaynakAciklamalari(const QMap<QString, QString> &aciklamalar);

    // The picture of the pre-printed form shown under the page (never printed),
    // kept beside the template in formResmiYolu(). A null image removes it.
    bool formResmiKoy(const QImage &resim);

    Tasarim::Belge *belge() const { return m_belge; }
    Tasarim::SayfaGorunumu *gorunum() const { return m_gorunum; }
    Tasarim::OzellikPaneli *panel() const { return m_panel; }
    QTreeWidget *alanListesi() const { return m_alanlar; }

    // Sets the zoom at which the whole width of the page is in view (never
    // above 100 %).
    void sayfaGenisligineSigdir();
    QSplitter *bolucu() const { return m_bolucu; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyPress(QKeyEvent *e) override;
    bool eventFilter(QObject *izlenen, QEvent *olay) override;

private:
    void kur(const RaporVeriAlanlari &veriAlanlari);
    QAction *eylem(const QString &ad, const QString &metin, const std::function<void()> &is,
                   const QKeySequence &kisayol = {});
    void durumuGuncelle();
    // One step along the zoom list (0: back to 100 %).
    void yakinlikAdimi(int yon);
    // The previous or next page of the template.
    void sayfaAdimi(int yon);
    void sayfalariGuncelle();
    void sayfaAyarlari();
    void bantEkle(Rapor::BandType tur);
    void bantTasi(int yon);
    void kopyala(bool kes);
    void yapistir();
    void siraDegistir(bool one);
    void alanCiftTiklandi(QTreeWidgetItem *oge);
    void sagTikMenusu(const QPoint &global);
    void formResmiSec();

    Tasarim::Belge *m_belge;
    RaporOnizleme m_onizleme;
    Kaydedici m_kaydedici;
    Tasarim::SayfaGorunumu *m_gorunum = nullptr;
    Tasarim::OzellikPaneli *m_panel = nullptr;
    QTreeWidget *m_alanlar = nullptr;
    QTabBar *m_sayfalar = nullptr;
    QComboBox *m_yakinlik = nullptr;
    QScrollArea *m_kaydirma = nullptr;
    QScrollArea *m_panelKaydirma = nullptr;
    QSplitter *m_bolucu = nullptr;
    QStatusBar *m_durum = nullptr;
    QLabel *m_konum = nullptr;
    QActionGroup *m_araclar = nullptr;
    QAction *m_secAraci = nullptr;
    QAction *m_geriAl = nullptr;
    QAction *m_yinele = nullptr;
    QAction *m_kaydet = nullptr;
    QList<QAction *> m_nesneEylemleri; // need a selected object
    QList<QAction *> m_cokluEylemler;  // need two or more
    QAction *m_bantSil = nullptr;
    QAction *m_bantYukari = nullptr;
    QAction *m_bantAsagi = nullptr;
    QAction *m_sayfaSil = nullptr;
    QAction *m_formResmiKaldir = nullptr;
    bool m_sayfalarGuncelleniyor = false;
};

// The design command of a printing window: loads the template at |yol| (an
// empty report when there is no file), opens the designer modally and returns
// when it closes. Saving writes the file at |yol|, creating it if need be.
void RaporTasarla(QWidget *parent, const QString &yol, const RaporVeriAlanlari &veriAlanlari,
                  RaporOnizleme onizleme = {});

// The engine's design operation over a window's report object: the designer on
// rapor.definition(), offering the fields of the engine's data sources. Saving
// writes through rapor.save() to the file it was loaded from, creating it when
// missing, and from then on |rapor| holds the saved definition. "Önizleme"
// puts the designer's current definition into |rapor| for the time of
// |goster| (e.g. the report service's RaporGoster) and takes it back after.
void RaporTasarla(QWidget *parent, Rapor::ReportEngine &rapor,
                  std::function<void(Rapor::ReportEngine &)> goster = {});
