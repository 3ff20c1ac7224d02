#pragma once

#include "ekstre.h"
#include "listeform.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TarihEdit;
namespace Rapor {
class MemoryDataSource;
} // namespace Rapor

// The statement of account ("Cari Hesap Ekstresi") of the customer selected
// in the main window: every movement of a date range per currency with the
// balance brought forward and a running balance, on screen and through the
// template "Ekstre". The lines are computed from the vouchers', notes' and
// collections' rows each time they are listed.
class TEkstreForm : public KListeForm
{
    Q_OBJECT
public:
    explicit TEkstreForm(QWidget *parent = nullptr);
    ~TEkstreForm() override;

    QLabel *MusteriLbl() const { return m_musteri; }
    TarihEdit *IlkTarihEdit() const { return m_ilk; }
    TarihEdit *SonTarihEdit() const { return m_son; }
    QTableView *Liste() const { return m_liste; }
    // Under the list, one line per currency: its debits, credits and
    // closing balance, under their columns.
    QTableView *Toplamlar() const { return m_toplamlar; }
    // "Excel Dosyasına Aktar", Ctrl+E: the lines and the totals per currency.
    QAction *XlsxEylemi() const { return m_xlsxEylemi; }
    QPushButton *ListeleBtn() const { return m_listeleBtn; }
    QPushButton *OnizlemeBtn() const { return yazdirDugmesi(); }
    QPushButton *KapatBtn() const { return kapatDugmesi(); }

    // The lines listed last, as the template prints them (EkstreList).
    const QList<EkstreSatiri> &Satirlar() const { return m_satirlar; }
    // Its report object (Report1) holds FirmaList, CariList, EkstreList and the
    // variable TARIH_ARALIGI.
    QString TarihAraligi() const;

    // Reads the movements again and lists the range; false (after the
    // message) when the dates are not a range.
    bool ListeleBtnClick();
    void OnizlemeBtnClick();
    void XlsxAktarClick();

protected:
    void yazdirKomutu() override { OnizlemeBtnClick(); }
    void FormShow() override;

private:
    void tabloyuDoldur();

    QVariant m_cariNo;
    QList<EkstreSatiri> m_satirlar;
    QLabel *m_musteri;
    TarihEdit *m_ilk;
    TarihEdit *m_son;
    QTableView *m_liste;
    QStandardItemModel *m_model;
    QTableView *m_toplamlar;
    QStandardItemModel *m_toplamModel;
    QAction *m_xlsxEylemi;
    QPushButton *m_listeleBtn;
    std::unique_ptr<Rapor::MemoryDataSource> m_ekstreList;
};

// The fields of EkstreList, in order.
QStringList EkstreAlanlari();

// A statement as an .xlsx sheet: its columns as the window shows them, a
// row per line (amounts and dates typed), then per currency its totals (the
// sums as formulas over that currency's rows) and closing balance. False
// with the reason when the file cannot be written.
bool EkstreXlsxYaz(const QString &yol, const QString &sayfaAdi, const QList<EkstreSatiri> &satirlar,
                   QString *hata = nullptr);
