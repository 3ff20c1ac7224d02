#pragma once

#include "tasarimbelgesi.h"

#include <QImage>
#include <QWidget>

// The page of the designer drawn at real size (at 100 %): rulers in
// millimetres from the paper's edge, the margins, the bands stacked from the
// top margin with their labels beside the page, and the objects as they will
// print, drawn by the engine's own paint function. Objects are chosen, moved
// and resized with the mouse and the keys; fields dragged from the data list
// are dropped onto bands.

namespace Tasarim {

// The text of an object as the page shows it: field references cut to the
// field's name ([MdataList."VADE"] -> [VADE], [SUM(<SorList."TUTAR">,MasterData1)]
// -> [SUM(TUTAR)]) so that narrow blanks stay legible. The panel and the
// tooltip show the whole text.
QString gorunenMetin(const QString &metin);

// Mime type of a data field dragged from the field list: "Kaynak\nALAN".
inline constexpr char alanMimeTuru[] = "application/x-kelvasa-rapor-alani";

class SayfaGorunumu : public QWidget
{
    Q_OBJECT
public:
    explicit SayfaGorunumu(Belge *belge, QWidget *parent = nullptr);

    double yakinlik() const { return m_yakinlik; }
    void setYakinlik(double oran);
    double izgara() const { return m_izgara; }
    void setIzgara(double mm) { m_izgara = mm; }
    bool yaslama() const { return m_yasla; }
    void setYaslama(bool on) { m_yasla = on; }

    // Design aids: grid, bands and their labels, outlines, selection, the form
    // picture, field references cut short. Without them the page shows only
    // what prints, drawn by the engine's paint function as on paper.
    bool tasarimYardimlari() const { return m_yardimlar; }
    void setTasarimYardimlari(bool acik);

    // A picture of the pre-printed form, drawn faintly over the whole paper so
    // that fields can be put onto its blanks. It is never printed.
    void setFormResmi(const QImage &resim);
    const QImage &formResmi() const { return m_formResmi; }

    // The next press in a band draws a new object of this kind.
    void eklemeyeBasla(Rapor::ReportObject::Kind tur);
    void eklemeyiBirak();
    bool ekliyor() const { return m_ekleme; }

    // Deletes the selected objects, or the selected band when no object is chosen.
    void seciliyiSil();
    void tumunuSec();

    // Pixel geometry (widget coordinates), for tests and the window.
    double pikselMm() const; // pixels per millimetre
    QPointF mmdenPiksel(const QPointF &kagitMm) const;
    QPointF pikseldenMm(const QPointF &piksel) const;
    QRectF nesnePikselde(const NesneYeri &yer) const;
    QRectF bantPikselde(int bant) const;
    QRectF bantEtiketi(int bant) const;

    QSize sizeHint() const override;

signals:
    void eklemeBitti();
    void konumMetni(const QString &metin);
    void sagTik(const QPoint &global);
    void ciftTiklandi();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    enum class Kip
    {
        Yok,
        Tasima,
        Boyutlama,
        Secme,
        BantBoyu,
        Ekleme
    };
    // Handles: 0..7 clockwise from the top-left corner; a line has 0 (start) and 4 (end).
    QList<QRectF> tutamaklar(const NesneYeri &yer) const;
    int tutamakBul(const QPointF &p, NesneYeri *yer) const;
    NesneYeri nesneBul(const QPointF &p) const;
    int bantKenariBul(const QPointF &p) const;
    int etiketBul(const QPointF &p) const;
    double yasla(double mm) const;
    void boyutuGuncelle();
    void konumuBildir(const QPointF &piksel);
    void imleciAyarla(const QPointF &p);
    void okTusu(int dx, int dy, bool boyut, bool ince);

    void ciz(QPainter &p);
    void cetvelleriCiz(QPainter &p);
    void nesneyiCiz(QPainter &p, const Rapor::ReportObject &o, const QRectF &kagitMm);
    void nesneYardimlariniCiz(QPainter &p, const Rapor::ReportObject &o, const QRectF &r);
    void altYardimlariCiz(QPainter &p, const QRectF &kagit);
    void ustYardimlariCiz(QPainter &p);

    Belge *m_belge;
    double m_yakinlik = 1.0;
    double m_izgara = 1.0;
    bool m_yasla = true;
    bool m_yardimlar = true;

    bool m_ekleme = false;
    Rapor::ReportObject::Kind m_eklenecek = Rapor::ReportObject::Kind::Text;

    Kip m_kip = Kip::Yok;
    bool m_basladi = false; // the drag passed the start distance
    QPointF m_basPiksel;
    QPointF m_simdiPiksel;
    int m_birlesim = 0;
    int m_okBirlesim = 0;
    NesneYeri m_tutulan;
    int m_tutamak = -1;
    int m_bant = -1;
    Rapor::ReportObject m_ilk;           // the grabbed object as it was at the press
    QList<QPointF> m_ilkKonumlar;        // every selected object's x, y at the press
    double m_ilkYukseklik = 0;           // band height at the press
    Secim m_ilkSecim;                    // selection at the press (rubber band adds to it)
    QPointF m_birakmaNoktasi = {-1, -1}; // drop marker while a field is dragged
    QPointF m_fare = {-1, -1};           // mouse position for the ruler markers
    QImage m_formResmi;
};

} // namespace Tasarim
