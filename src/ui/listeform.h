#pragma once

#include "dataset.h"
#include "form.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DmRaporKaynaklari;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QToolButton;
class QWidget;
namespace Rapor {
class ReportEngine;
}

// What the list windows share.

// The command row of a list window: "Ö&nizleme" and the design button of its template on the
// left, the closing button on the right. Both commands run through the window's command path;
// the closing button closes it. More commands go into the row after the design button.
struct ListeDugmeleri
{
    QPushButton *onizleme;
    QToolButton *tasarim;
    QPushButton *kapat;
    QHBoxLayout *satir;
};
ListeDugmeleri ListeDugmeleriKur(KForm *pencere, const QString &tasarimIpucu,
                                 const QString &kapatMetni, const std::function<void()> &onizle,
                                 const std::function<void()> &tasarla);

// A list window's frame: its heading across the top over the body.
void ListeCercevesiKur(KForm *pencere, const QString &baslik, QLayout *govde);

// What sets a list window apart.
struct ListeTanimi
{
    QString baslik;           // caption, heading and placement section
    QString sablon;           // its template
    QStringList dmKaynaklari; // the data module's report sources its template reads
    QString tasarimIpucu;     // the design button's tip
    QString yazdirMetni = QStringLiteral("Ö&nizleme");
    QString kapatMetni = QStringLiteral("Kapat : ESC");
};

// The base of a list window printed through a template: the report object (Report1) with the
// data module's sources it names, the command row (the print command, the design button and
// the closing button; more commands go into komutSatiri() after the design button) and the
// frame. A window builds its body and gives it to cerceveKur; its print command ends in
// yazdir().
class KListeForm : public KForm
{
    Q_OBJECT
public:
    ~KListeForm() override;

    QToolButton *TasarimBtn() const { return m_dugmeler.tasarim; }
    Rapor::ReportEngine &Report1() { return *m_rapor; }
    // Opens the window's template in the designer over the window's data.
    virtual void TasarimBtnClick();

protected:
    explicit KListeForm(const ListeTanimi &tanim, QWidget *parent);

    // The window's print command (its handler).
    virtual void yazdirKomutu() = 0;

    QPushButton *yazdirDugmesi() const { return m_dugmeler.onizleme; }
    QPushButton *kapatDugmesi() const { return m_dugmeler.kapat; }
    QHBoxLayout *komutSatiri() const { return m_dugmeler.satir; }
    // The heading across the top, over the body.
    void cerceveKur(QLayout *govde);
    // The window's template in the preview; the report's datasets that were closed are
    // closed again afterwards.
    void yazdir();
    // Another template over the same data, in the preview or the designer.
    void yazdir(const QString &sablon);
    void tasarla(const QString &sablon);
    DmRaporKaynaklari &dmKaynaklari() { return *m_kaynaklar; }

private:
    ListeTanimi m_tanim;
    std::unique_ptr<DmRaporKaynaklari> m_kaynaklar;
    std::unique_ptr<Rapor::ReportEngine> m_rapor;
    ListeDugmeleri m_dugmeler;
};
