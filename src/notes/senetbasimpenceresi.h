#pragma once

#include "form.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class Dataset;
class DatasetKaynagi;
class DatasetModel;
class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class SenetSecimModeli;
namespace Rapor {
class MemoryDataSource;
class ReportEngine;
} // namespace Rapor

// Note printing ("Seri Senet Basımı"): the open notes of the current voucher
// (Dm->FisTB) with a tick per note; the ticked ones are copied into the print
// table Mdata and printed as complete notes ("msenet") or into the blanks of
// pre-printed forms ("bsenet"). Lists the notes through Dm->SorQR.
class TSenetBasForm : public KForm
{
    Q_OBJECT
public:
    explicit TSenetBasForm(QWidget *parent = nullptr);
    ~TSenetBasForm() override;

    QLabel *musteriLbl() const { return m_musteriLbl; }
    QTableView *liste() const { return m_liste; }
    QToolButton *hepsiniSecBtn() const { return m_hepsiniSecBtn; }
    QToolButton *hicbiriniSecmeBtn() const { return m_hicbiriniSecmeBtn; }
    QPushButton *kompleSenetBtn() const { return m_kompleBtn; }
    QToolButton *kompleTasarimBtn() const { return m_kompleTasarimBtn; }
    QPushButton *bosluklariDoldurBtn() const { return m_bosluklarBtn; }
    QToolButton *bosluklarTasarimBtn() const { return m_bosluklarTasarimBtn; }
    QPushButton *senetAyarlariBtn() const { return m_ayarlarBtn; }
    QPushButton *kapatBtn() const { return m_kapatBtn; }

    // The window's report object: its templates see AyarList, CariList,
    // FirmaList, FisList, MdataList, SayarList, SenetList and TahsilList, and
    // the variable SENET_YERI (place of issue and payment). An empty place of
    // the courts (SayarList ALAN6) reads as a dotted blank.
    Rapor::ReportEngine &Report1() { return *m_rapor; }
    // The print table, seen by templates as MdataList.
    Rapor::MemoryDataSource &Mdata() { return *m_mdata; }

    // The mark of a row of the list (in the list's own order).
    bool secili(int satir) const;
    void setSecili(int satir, bool secili);
    int satirSayisi() const;

    // The commands, as the buttons run them.
    void HepsiniSecClick();
    void HicbiriniSecmeClick();
    void KompleSenetClick();
    void KompleTasarimClick();
    void BosluklariDoldurClick();
    void BosluklarTasarimClick();
    void SenetAyarlariClick();

    // Fills the print table from the ticked rows, in the list's order; true
    // when it holds at least one record.
    bool MdataDoldur();

protected:
    void FormShow() override;
    void FormClose() override;
    // Space ticks or unticks the row in focus.
    bool FormKeyPress(QKeyEvent *e) override;

private:
    void yazdir(const QString &sablon);
    void tasarla(const QString &sablon);
    // The payee (ALAN2 of the note settings) is filled in.
    bool alacakliVar();
    // The place of the courts (ALAN6) is filled in: it is also the place of
    // issue and payment when the company's address names no province.
    bool mahkemeYeriVar();
    // The settings row's text of |alan|, read afresh (the company's name
    // and city fill an empty payee and courts' place first).
    QString senetAyari(const QString &alan);

    QLabel *m_musteriLbl;
    QTableView *m_liste;
    DatasetModel *m_senetModeli;
    SenetSecimModeli *m_secimModeli;
    QToolButton *m_hepsiniSecBtn;
    QToolButton *m_hicbiriniSecmeBtn;
    QPushButton *m_kompleBtn;
    QToolButton *m_kompleTasarimBtn;
    QPushButton *m_bosluklarBtn;
    QToolButton *m_bosluklarTasarimBtn;
    QPushButton *m_ayarlarBtn;
    QPushButton *m_kapatBtn;
    std::vector<std::unique_ptr<DatasetKaynagi>> m_kaynaklar;
    std::unique_ptr<Rapor::MemoryDataSource> m_mdata;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
    QString m_senetYeri;
};

// The note list query of a voucher: its notes with something left to pay,
// the voucher bound as the parameter FIS_NO.
extern const QString SenetBasSorgusu;
// Said when a note is to be printed without its payee; the settings window
// opens next.
extern const QString SenetAlacaklisiYokMesaji;
// Said when a note is to be printed without the place of its courts, issue
// and payment; the settings window opens next, and a place still empty
// prints as a dotted blank to be filled in by hand.
extern const QString SenetYeriYokMesaji;
