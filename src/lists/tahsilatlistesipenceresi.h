#pragma once

#include "listeform.h"

#include <memory>

class Dataset;
class DatasetKaynagi;
class QPushButton;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
} // namespace Rapor

// The collection list ("Tahsilat Listesi"): the collections recorded in a
// date range, then the down payments due in it, printed through the template
// "TahLis". Its two queries are its own and open only while the preview is.
class TTahLisForm : public KListeForm
{
    Q_OBJECT
public:
    explicit TTahLisForm(QWidget *parent = nullptr);
    ~TTahLisForm() override;

    TarihEdit *IlkTarihEdit() const { return m_ilk; }
    TarihEdit *SonTarihEdit() const { return m_son; }
    QPushButton *OnizlemeBtn() const { return yazdirDugmesi(); }
    QPushButton *VazgecBtn() const { return kapatDugmesi(); }

    // The collections joined with their notes (RapLis) and the down-payment
    // notes (Rap1Lis).
    Dataset *RapQR() const { return m_rapQR; }
    Dataset *Rap1QR() const { return m_rap1QR; }
    // Its report object (Report1) holds FirmaList, RapLis, Rap1Lis, the
    // per-currency totals ToplamList and the variable TARIH_ARALIGI.
    // The range as the editors show it: "01.03.2008 - 31.03.2008".
    QString TarihAraligi() const;

    void OnizlemeBtnClick();

protected:
    void yazdirKomutu() override { OnizlemeBtnClick(); }
    void FormShow() override;

private:
    TarihEdit *m_ilk;
    TarihEdit *m_son;
    Dataset *m_rapQR;
    Dataset *m_rap1QR;
    std::unique_ptr<DatasetKaynagi> m_rapLis;
    std::unique_ptr<DatasetKaynagi> m_rap1Lis;
    std::unique_ptr<Rapor::MemoryDataSource> m_toplamlar;
};
