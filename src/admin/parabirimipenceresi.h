#pragma once

#include "kayitform.h"

#include <QVariant>

class DatasetModel;
class QPushButton;
class QTableView;
class QToolButton;

// "Para Birimleri": the currencies a voucher is written in, edited in place in a grid over
// the shared currency dataset. Every row is written to the database as soon as it is left
// (another row, a navigator command, or closing the window); a deletion asks nothing. A
// currency whose symbol vouchers or notes carry is neither deleted nor given another symbol,
// and no two currencies share a symbol: the row is refused with a message and stays as typed.
//
// Text is stored as typed ("Türk Lirası", "TL"). Escape with a cell being typed in takes the
// cell back; otherwise it closes the window, saving the row first.
class TParaForm : public KKayitForm
{
    Q_OBJECT
public:
    explicit TParaForm(QWidget *parent = nullptr);
    ~TParaForm() override;

    // The navigator's buttons, in their order.
    enum Navigator
    {
        IlkKayit,
        OncekiSayfa,
        OncekiKayit,
        SonrakiKayit,
        SonrakiSayfa,
        SonKayit,
        KayitEkle,
        KayitSil,
        KayitDuzelt,
        Kaydet,
        Vazgec,
        Yenile,
        BookmarkKaydet,
        BookmarkaGit,
        Filitrele,
        NavigatorDugmeSayisi
    };

    QPushButton *YeniBirimBtn; // "Yeni birim için buraya tıklayınız"
    QTableView *ParaGrid;      // "Para Birimi", "Simgesi", "Yazıda Ana Birim", "Yazıda Alt Birim"
    QList<QToolButton *> NavigatorDugmeleri;
    QToolButton *navigatorDugmesi(Navigator n) const { return NavigatorDugmeleri.at(n); }

    // Starts a new currency and opens its name for typing.
    void YeniBirimBtnClick();
    void NavigatorClick(Navigator n);
    // Ends the typing in a cell (committed) and writes a pending row; false when the row was
    // not written (another seat overtook it).
    bool satiriBitir();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void alanlariDoldur() override;
    void UpdateButtons() override;
    bool FormKeyPress(QKeyEvent *e) override;

private:
    QWidget *acikHucreEditoru() const;
    void hucreEditoruKapat(bool kaydet);
    void satiraGit(int satir);
    void gridiEsle(bool zorla = false);
    void navigatoruGuncelle();
    void ac();
    int sayfaBoyu() const;

    DatasetModel *m_model;
    QVariant m_bookmark;
    QString m_suzgec;
    bool m_esliyor = false;
    int m_eslenenSatir = -1;
};
