#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Icons of tool bars and buttons: the desktop theme's icon of that name when
// there is a theme that has it, otherwise the platform style's own standard
// icon for the command, drawn by the program where the style has none. So a
// tool bar shows its icons with any theme, without one, and offscreen.
namespace Simge {

enum class Yedek
{
    Yazdir,
    SayfaYapisi,
    DisaAktar,
    Kaydet,
    Ac,
    IlkSayfa,
    OncekiSayfa,
    SonrakiSayfa,
    SonSayfa,
    Buyut,
    Kucult,
    GercekBoyut,
    SayfaGenisligi,
    TumSayfa,
    Bul,
    Kapat,
    GeriAl,
    Yinele,
    Sec,
    Metin,
    Cizgi,
    Resim,
    BantEkle,
    BantSil,
    Hizala,
    Onizle,
    FormResmi,
    Kilit,
};

// |temaAdi| from the freedesktop icon names ("document-print", "zoom-in").
QIcon al(const QString &temaAdi, Yedek yedek);
// The program's own drawing, whatever the theme has.
QIcon kendi(Yedek yedek);

// The program's picture: the name on the dark blue of the splash.
QPixmap programResmi(const QSize &boyut);

// The strip of the program's picture under the main window's lists.
class ProgramSeridi : public QWidget
{
public:
    explicit ProgramSeridi(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace Simge
