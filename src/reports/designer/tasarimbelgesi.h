#pragma once

#include "reportmodel.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QUndoStack;

// The designer's document: a template definition of the report engine, the
// file it came from, what is selected, and every edit as one undoable step.
// The edits themselves are plain functions over the engine's model below, so
// they are tested without a window.

namespace Tasarim {

// An object of the current page: its band and its index in the band.
struct NesneYeri
{
    int bant = -1;
    int nesne = -1;
    bool operator==(const NesneYeri &) const = default;
};

struct Secim
{
    int sayfa = 0;
    QList<NesneYeri> nesneler; // the first one leads (alignment, the panel)
    int bant = -1;             // a band chosen by its label, when no object is
    bool operator==(const Secim &) const = default;
};

enum class Hizalama
{
    Sol,
    Sag,
    Ust,
    Alt,
    YatayOrta, // centres on one vertical line
    DikeyOrta, // centres on one horizontal line
};

enum class Boyut
{
    Genislik,
    Yukseklik,
    HerIkisi,
};

// ---- Geometry of a page in millimetres from the paper's top-left corner ----

// Top of band |bant|: bands are stacked from the top margin in list order.
double bantUstu(const Rapor::ReportPage &sayfa, int bant);
// The band under |yMm| (paper coordinates), or -1.
int bantBul(const Rapor::ReportPage &sayfa, double yMm);
// An object's rectangle on the paper. A line's rectangle may have a negative
// width or height (it runs from top-left to top-left + size).
QRectF nesneKagitta(const Rapor::ReportPage &sayfa, int bant, const Rapor::ReportObject &nesne);

double izgarayaYasla(double mm, double adim);

// ---- Names ----

// "Memo7", "Line2", "Picture1", ...: the first free name with the prefix.
QString yeniNesneAdi(const Rapor::ReportDefinition &tanim, const QString &onEk);
QString nesneOnEki(Rapor::ReportObject::Kind tur);
QString yeniBantAdi(const Rapor::ReportDefinition &tanim, Rapor::BandType tur);
QString bantTuruMetni(Rapor::BandType tur);
// The expression of a data field as templates write it: [Kaynak."ALAN"].
QString alanIfadesi(const QString &kaynak, const QString &alan);

// A name objects can be called by in expressions ([Memo1.value]): a letter or
// "_" first, then letters, digits and "_".
bool gecerliAd(const QString &ad);

// ---- Edits (each keeps the selection pointing at the same objects) ----

// Renames an object and what refers to it: dialog buttons that set its text
// and [eski.value] in the texts of other objects.
void nesneAdiniDegistir(Rapor::ReportDefinition &tanim, const QString &eski, const QString &yeni);

// A new object of the given kind: Arial 10 text, a 0.5 pt line, an empty picture.
Rapor::ReportObject yeniNesne(const Rapor::ReportDefinition &tanim, Rapor::ReportObject::Kind tur,
                              const QRectF &bantIcinde);
// Adds |nesne| to a band of the selected page and selects it alone.
void nesneEkle(Rapor::ReportDefinition &tanim, Secim &secim, int bant,
               const Rapor::ReportObject &nesne);
// A text object bound to a data field, its top-left at |konum| (band mm).
void alanBirak(Rapor::ReportDefinition &tanim, Secim &secim, int bant, const QPointF &konum,
               const QString &kaynak, const QString &alan);
void nesneleriSil(Rapor::ReportDefinition &tanim, Secim &secim);
void nesneleriKaydir(Rapor::ReportDefinition &tanim, const Secim &secim, double dx, double dy);
// Moves every selected object whose top now lies in another band into that
// band, keeping its place on the paper.
void bantlariniGuncelle(Rapor::ReportDefinition &tanim, Secim &secim);
void hizala(Rapor::ReportDefinition &tanim, const Secim &secim, Hizalama hiza);
void ayniBoyut(Rapor::ReportDefinition &tanim, const Secim &secim, Boyut boyut);
// Copies of the selected objects pasted into |bant| with fresh names, shifted
// by |kaydir| mm; the copies become the selection.
void yapistir(Rapor::ReportDefinition &tanim, Secim &secim, int bant,
              const QList<Rapor::ReportObject> &nesneler, double kaydir);

// Where a new band of |tur| goes: a band of a data block after the chosen
// band; any other in the engine's order of band types.
int bantEklemeYeri(const Rapor::ReportPage &sayfa, Rapor::BandType tur, int seciliBant);
void bantEkle(Rapor::ReportDefinition &tanim, Secim &secim, Rapor::BandType tur);
void bantSil(Rapor::ReportDefinition &tanim, Secim &secim, int bant);
// Moves a band one place up (-1) or down (+1).
void bantTasi(Rapor::ReportDefinition &tanim, Secim &secim, int bant, int yon);

void sayfaEkle(Rapor::ReportDefinition &tanim, Secim &secim);
void sayfaSil(Rapor::ReportDefinition &tanim, Secim &secim);

// Drops parts of the selection that no longer exist.
void secimiDuzelt(const Rapor::ReportDefinition &tanim, Secim &secim);

// ---- The document ----

class Belge : public QObject
{
    Q_OBJECT
public:
    // An empty definition gets one new page, and that is the unchanged state.
    Belge(const Rapor::ReportDefinition &tanim, const QString &yol, QObject *parent = nullptr);
    ~Belge() override;

    const Rapor::ReportDefinition &tanim() const { return m_tanim; }
    const Rapor::ReportPage &sayfa() const; // the selected page
    const Rapor::ReportObject *nesne(const NesneYeri &yer) const;

    const Secim &secim() const { return m_secim; }
    void setSecim(const Secim &secim);
    void setSayfa(int sayfa);

    using Islem = std::function<void(Rapor::ReportDefinition &, Secim &)>;
    // One undoable edit. Steps that share |birlesim| (non-zero) and follow one
    // another become one (a drag, typing into one field). An edit that changes
    // nothing leaves no step. Returns whether anything changed.
    bool degistir(const QString &aciklama, const Islem &islem, int birlesim = 0);
    // A merge key no other edit has used.
    int yeniBirlesim() { return ++m_sonBirlesim; }

    QUndoStack *yigin() const { return m_yigin; }
    bool kirli() const;

    QString yol() const { return m_yol; }
    void setYol(const QString &yol) { m_yol = yol; }
    // Writes the definition to its file: with the model's own writer, or with
    // |yazici| when given (the engine of a window saves its own way).
    using Yazici =
        std::function<bool(const Rapor::ReportDefinition &, const QString &yol, QString *hata)>;
    bool kaydet(QString *hata = nullptr, const Yazici &yazici = {});

signals:
    void tanimDegisti();
    void secimDegisti();
    void kirliDegisti(bool kirli);

private:
    friend class Adim;
    void durumaGec(const Rapor::ReportDefinition &tanim, const Secim &secim);

    Rapor::ReportDefinition m_tanim;
    Secim m_secim;
    QString m_yol;
    QUndoStack *m_yigin;
    int m_sonBirlesim = 1000;
};

} // namespace Tasarim
