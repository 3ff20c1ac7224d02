#pragma once

#include "alanlar.h"
#include "form.h"

class QLineEdit;

#include <QList>
#include <QMetaObject>
#include <QVariant>

#include <functional>

class Dataset;
class QAbstractButton;
class QHBoxLayout;
class QLayout;
class QPushButton;

// The base of a window that edits the current row of one shared dataset of the
// data module: the customer card, the voucher card, the settings window, and the
// users, company and currency windows.
//
// From showing to closing the window follows its dataset; on closing every handler
// is detached again, so no other window ever sees them:
//  - the editors are filled again (alanlariDoldur) whenever the current row moves,
//    is re-read or changes;
//  - the buttons follow the dataset's state (UpdateButtons): Save and Cancel are
//    enabled exactly while the row is being edited or inserted, New and Delete
//    exactly while it is not;
//  - a freshly appended row gets its defaults (AfterInsert).
// Closing is refused while the row is being edited, with "Lütfen Önce Kayıt
// İşlemini Tamamlayınız..". kaydet() posts the row; when another seat changed one of
// the fields being saved since they were read, the save is refused with the data
// layer's message, the row is read again and the window stays open.
//
// A window gives its dataset and buttons in its constructor, fills its editors in
// alanlariDoldur() and writes what the clerk types with yaz(). A window that needs
// more on showing or closing (select its row, close it again) overrides FormShow or
// FormClose and calls the base's.
class KKayitForm : public KForm
{
    Q_OBJECT
public:
    Dataset *veriKumesi() const { return m_ds; }

protected:
    KKayitForm(Dataset *veriKumesi, QWidget *parent, const QString &yerlesimBolumu);
    ~KKayitForm() override;

    // The buttons whose enabled state follows the dataset; any may be null.
    void setDugmeler(QAbstractButton *yeni, QAbstractButton *kaydet, QAbstractButton *sil,
                     QAbstractButton *vazgec);

    // Shows the current row (or no row) in the editors. Runs with dolduruluyor()
    // set, so the editors' change signals can tell a fill from typing.
    virtual void alanlariDoldur() = 0;
    // Sets the buttons by the dataset's state; a window with further commands
    // overrides it and calls the base's.
    virtual void UpdateButtons();
    // Defaults of a freshly appended row.
    virtual void AfterInsert() {}

    // Fills the editors now (a no-op while a fill or a yaz() is under way).
    void doldur();
    bool dolduruluyor() const { return m_dolduruluyor; }
    // Writes a field of the current row (a browsing row starts editing) without
    // the row's echo overwriting the editor being typed in.
    void yaz(const QString &alan, const QVariant &deger);
    // A line editor for a text field of the row, cut to its column's length in the
    // field catalogue: typing writes the field (an emptied editor writes null), like a
    // bound editor.
    QLineEdit *metinEditoru(const QString &alan);
    // A text editor made by metinEditoru that the base also fills from the row: see
    // alanEditorleriniDoldur.
    QLineEdit *alanEditoru(const QString &alan);
    // The field catalogue's entry for a column of the dataset's table (throws
    // std::logic_error for one it does not have) and its caption.
    const Alan &katalogAlani(const QString &alan) const;
    QString alanBasligi(const QString &alan) const;
    // A window's own words for a column of its dataset's table (see OzelBaslik); throws
    // std::logic_error when the table has no such column, so building the window shows it.
    QString ozelBaslik(const OzelBaslik &b) const;
    // Whether |w| is one of the editors of alanEditoru.
    bool alanEditoruMu(const QWidget *w) const;
    // Whether the dataset stands on a row.
    bool satirVar() const;
    // A field of the current row as text; empty without a row or without the field.
    QString alanMetni(const QString &alan) const;
    // Sets the editors of alanEditoru to their fields (an unchanged text is left alone, so a
    // cursor stays). Without a row they are empty and, unless told otherwise, read-only: there
    // is nothing to type into until "Yeni".
    void alanEditorleriniDoldur(bool satirsizSaltOkunur = true);

    // A command button of the window: no default button, no focus of its own (the keys reach
    // the editor being typed in).
    QPushButton *komutDugmesi(const QString &metin, const QString &ad);
    // The record commands "Yeni : F1", "Kaydet : F2", "Sil : F3", "Vazgeç : F6", each run by
    // its button and its key, and "Kapat : ESC"; the first four follow the dataset's state.
    struct KayitDugmeleri
    {
        QPushButton *yeni;
        QPushButton *kaydet;
        QPushButton *sil;
        QPushButton *vazgec;
        QPushButton *kapat;
        QHBoxLayout *satir; // the five in a row; more commands go in before Kapat
    };
    KayitDugmeleri kayitDugmeleriKur(const std::function<void()> &yeni,
                                     const std::function<void()> &kaydet,
                                     const std::function<void()> &sil,
                                     const std::function<void()> &vazgec);
    // The window's frame: the heading across the top; under it the body, a line and the
    // buttons. A body that does not stretch keeps its height and the space goes below it.
    void cerceveKur(QWidget *baslik, QLayout *govde, QLayout *butonlar, bool govdeEsner);

    // Starts editing the row, as typing does, without writing a field.
    void duzenlemeyeBasla();
    // Posts the row. A row that another seat changed meanwhile is not saved: the
    // message is shown, the edit dropped, the row read again; returns false.
    bool kaydet();

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void birak();

    Dataset *m_ds;
    QList<std::pair<QLineEdit *, QString>> m_alanEditorleri;
    QAbstractButton *m_yeniBtn = nullptr;
    QAbstractButton *m_kaydetBtn = nullptr;
    QAbstractButton *m_silBtn = nullptr;
    QAbstractButton *m_vazgecBtn = nullptr;
    QList<QMetaObject::Connection> m_baglar;
    bool m_dolduruluyor = false;
};
