#pragma once

#include "form.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class DataGrid;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class OzelAciklamaDelegate;
class DatasetKaynagi;
namespace Rapor {
class ReportEngine;
}

// The notes of the current voucher (Dm->FisTB) in due-date order, and under
// them the collections of the focused note. Works on Dm->SenetTB and
// Dm->TahsilTB, which it sets up when shown and closes when it closes.
class TSenetForm : public KForm
{
    Q_OBJECT
public:
    explicit TSenetForm(QWidget *parent = nullptr);
    ~TSenetForm() override;

    DataGrid *senetGrid() const { return m_senetGrid; }
    DataGrid *tahsilGrid() const { return m_tahsilGrid; }
    QPushButton *onizlemeBtn() const { return m_onizlemeBtn; }
    QToolButton *tasarimBtn() const { return m_tasarimBtn; }
    QPushButton *senetBasimBtn() const { return m_senetBasimBtn; }
    QPushButton *gecmisBtn() const { return m_gecmisBtn; }
    QAction *tahsilatSilAct() const { return m_silAct; }
    QAction *makbuzOnizleAct() const { return m_makbuzOnizleAct; }
    QAction *makbuzDuzenleAct() const { return m_makbuzDuzenleAct; }

    // The commands, as the buttons and the context menu run them.
    void OnizlemeBtnClick();
    void TasarimBtnClick();
    void TahsilatBtnClick();
    void TahsilatSilClick();
    void MakbuzOnizlemeClick();
    void MakbuzDuzenleClick();
    void SenetBasimBtnClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // Takes a special description being typed and posts the note row.
    void BekleyenDuzenlemeyiKaydet();
    void raporOnizle(const QString &sablon);

    QLabel *m_musteriLbl;
    DataGrid *m_senetGrid;
    DataGrid *m_tahsilGrid;
    QTabWidget *m_tahsilSekme;
    OzelAciklamaDelegate *m_ozelAciklama;
    QPushButton *m_onizlemeBtn;
    QToolButton *m_tasarimBtn;
    QPushButton *m_tahsilatBtn;
    QPushButton *m_senetBasimBtn;
    QPushButton *m_kapatBtn;
    QPushButton *m_gecmisBtn;
    QMenu *m_tahsilMenu;
    QAction *m_silAct;
    QAction *m_makbuzOnizleAct;
    QAction *m_makbuzDuzenleAct;
    std::vector<std::unique_ptr<DatasetKaynagi>> m_kaynaklar;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
};

// Opens the note list of the current voucher of Dm->FisTB, modally.
void FisIcerigiAc(QWidget *parent);
