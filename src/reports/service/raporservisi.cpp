/*
 * Runs the report commands of the printing windows. It finds a template by name, loads it, and
 * lays it out behind a progress window, asking the template's dialog pages. It then shows the
 * preview, or opens the designer for the design command. Three function-local statics hold the
 * installed designer, dialog answerer and shower. While a static is empty, the real window is
 * used, or, for the designer, nothing beyond the load happens. RaporOnizle runs RaporYukle and
 * then RaporGoster. RaporTasarla loads, even a missing file, before handing the engine to the
 * designer.
 */
#include "raporservisi.h"

#include "ilerleme.h"
#include "mesaj.h"
#include "paths.h"
#include "reportpreview.h"

#include <QFileInfo>
#include <QStyle>
#include <QToolButton>

namespace {

RaporTasarimcisi &tasarimci()
{
    static RaporTasarimcisi t;
    return t;
}

Rapor::ReportEngine::DialogHandler &dialogCevabi()
{
    static Rapor::ReportEngine::DialogHandler h;
    return h;
}

RaporGosterici &gosterici()
{
    static RaporGosterici g;
    return g;
}

} // namespace

QString RaporYolu(const QString &ad, QWidget *parent)
{
    // The parts are joined as they are, so ProgramKlasoru() must end with its own separator. For
    // example, ad "F003" gives <folder>Raporlar/F003.fr3.
    const QString path =
        ProgramKlasoru() + QStringLiteral("Raporlar/") + ad + QStringLiteral(".fr3");
    if (QFileInfo(path).isFile())
        return path;
    Mesaj::uyari(parent, QStringLiteral("Rapor Dosyası Bulunamıyor.."),
                 QStringLiteral(".:: ! ::."));
    return QString();
}

bool RaporYukle(Rapor::ReportEngine &rapor, const QString &ad, QWidget *parent)
{
    return rapor.load(RaporYolu(ad, parent));
}

int RaporDialogSor(const Rapor::DialogPage &dialog, QWidget *parent)
{
    QStringList secenekler;
    // The choices follow the order of dialog.buttons, so the index returned matches the button
    // list.
    for (const Rapor::DialogButton &b : dialog.buttons)
        secenekler.append(b.caption);
    return Mesaj::secenek(parent, dialog.question, dialog.caption, secenekler);
}

QString RaporHatasiMetni(const QStringList &hatalar)
{
    // For example, {"A","B"} gives "Rapor hazırlanamadı:\nA\nB..".
    QString metin = QStringLiteral("Rapor hazırlanamadı:");
    for (const QString &h : hatalar)
        metin += QLatin1Char('\n') + h;
    return metin + QStringLiteral("..");
}

bool RaporGoster(Rapor::ReportEngine &rapor, QWidget *parent)
{
    // An answerer installed for tests takes precedence. Otherwise each dialog page is asked in a
    // window over parent.
    if (dialogCevabi())
        rapor.setDialogHandler(dialogCevabi());
    else
        rapor.setDialogHandler(
            [parent](const Rapor::DialogPage &d) { return RaporDialogSor(d, parent); });
    bool ok = false;
    {
        // A long list takes a while: the clerk sees how far it has come and
        // may stop it; nothing is shown then, and the window stays as it was.
        Ilerleme::Is is(parent, QStringLiteral("Rapor hazırlanıyor"));
        int toplam = -1;
        // The total is passed to the progress window only when it changes. With 2 pages finished,
        // the message names the page now being laid out, "3. sayfa".
        rapor.setProgressHandler([&](int yapilan, int tum, int sayfalar) {
            if (tum != toplam)
                is.setToplam(toplam = tum);
            return is.ilerle(yapilan,
                             QStringLiteral("Rapor hazırlanıyor: %1. sayfa..").arg(sayfalar + 1));
        });
        ok = rapor.prepare();
        // The handler captures is and toplam by reference, and both die at the end of this block,
        // so it has to be cleared before then.
        rapor.setProgressHandler({});
    }
    if (rapor.wasCancelled())
        return false; // the clerk's own choice: a dialog page or the progress window
    if (!ok || rapor.prepared().isEmpty()) {
        // A missing template was warned about when it was looked for; anything
        // else that leaves nothing to show is said here, never swallowed.
        const QStringList hatalar = rapor.errors();
        if (!hatalar.isEmpty())
            Mesaj::uyari(parent, RaporHatasiMetni(hatalar));
        else if (!std::as_const(rapor).definition().isEmpty())
            Mesaj::uyari(parent, RaporHatasiMetni({QStringLiteral("Raporda basılacak sayfa yok")}));
        return false;
    }
    // An installed shower receives the prepared pages in place of the modal preview, and the
    // command still counts as shown.
    if (gosterici()) {
        gosterici()(rapor.prepared());
        return true;
    }
    Rapor::ReportPreview preview(rapor.prepared(), parent);
    preview.setMessages(rapor.errors());
    preview.setDocumentName(rapor.documentName());
    // exec blocks until the preview window is closed.
    preview.exec();
    return true;
}

bool RaporOnizle(Rapor::ReportEngine &rapor, const QString &ad, QWidget *parent)
{
    RaporYukle(rapor, ad, parent);
    return RaporGoster(rapor, parent);
}

void RaporTasarla(Rapor::ReportEngine &rapor, const QString &ad, QWidget *parent)
{
    // A missing template opens empty; the designer's save then creates the file.
    const QString yol = RaporYolu(ad, parent);
    // RaporYolu returns an empty string for a missing file after warning, so the same path is
    // rebuilt here to give load the file's future name.
    rapor.load(yol.isEmpty()
                   ? ProgramKlasoru() + QStringLiteral("Raporlar/") + ad + QStringLiteral(".fr3")
                   : yol);
    if (tasarimci())
        tasarimci()(rapor, parent);
}

void setRaporTasarimcisi(RaporTasarimcisi t)
{
    // Passing an empty function brings back the default behaviour. The same holds for the two
    // setters below.
    tasarimci() = std::move(t);
}

void setRaporDialogCevabi(Rapor::ReportEngine::DialogHandler cevap)
{
    dialogCevabi() = std::move(cevap);
}

void setRaporGosterici(RaporGosterici g)
{
    gosterici() = std::move(g);
}

QToolButton *TasarimDugmesi(const QString &ipucu, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    // The icon comes from parent's style, so parent must not be null.
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
