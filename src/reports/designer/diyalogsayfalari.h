#pragma once

#include "form.h"
#include "reportmodel.h"

#include <QList>

class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace Tasarim {

// The questions a template asks before it is laid out: each dialog page has a
// caption, a question and buttons; a button gives named text objects new
// texts for that run. Edited on a copy; sayfalar() is the result.
class DiyalogPenceresi : public KForm
{
    Q_OBJECT
public:
    DiyalogPenceresi(const Rapor::ReportDefinition &tanim, QWidget *parent = nullptr);

    QList<Rapor::DialogPage> sayfalar() const { return m_sayfalar; }

    void diyalogEkle();
    void diyalogSil();
    void dugmeEkle();
    void eylemEkle();
    void seciliyiSil();

public slots:
    void accept() override;

private:
    void goster(int i);
    void topla(); // the widgets back into m_sayfalar[m_gosterilen]

    Rapor::ReportDefinition m_tanim;
    QList<Rapor::DialogPage> m_sayfalar;
    int m_gosterilen = -1;
    bool m_dolduruluyor = false;
    QListWidget *m_liste;
    QLineEdit *m_ad;
    QLineEdit *m_baslik;
    QLineEdit *m_soru;
    QTreeWidget *m_dugmeler;
};

} // namespace Tasarim
