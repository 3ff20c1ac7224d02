#pragma once

#include "reportengine.h"

#include <QString>

#include <functional>

class QWidget;

// The report service of the printing windows: finds templates beside the
// program, loads them into a window's report object, previews and designs.

// Full path of template |ad| in the program folder's Raporlar/, or the empty
// string after the warning "Rapor Dosyası Bulunamıyor.." when there is no such file.
QString RaporYolu(const QString &ad, QWidget *parent = nullptr);

// Loads template |ad| through RaporYolu; a missing template leaves an empty
// definition. Returns whether the file existed.
bool RaporYukle(Rapor::ReportEngine &rapor, const QString &ad, QWidget *parent = nullptr);

// Preview command: load |ad|, lay it out (asking the template's dialog pages)
// and show the preview modally. Returns false when nothing was shown, as
// RaporGoster says.
bool RaporOnizle(Rapor::ReportEngine &rapor, const QString &ad, QWidget *parent = nullptr);

// Shows the current definition's pages in the preview (lays out first).
// Returns false when nothing was shown: a dialog page or the progress window
// of a long layout was cancelled (nothing is said), the definition is empty (the missing template
// was warned about already), or the report could not be laid out, which is shown as a warning with
// the engine's complaints.
bool RaporGoster(Rapor::ReportEngine &rapor, QWidget *parent = nullptr);

// The warning of a report that could not be laid out.
QString RaporHatasiMetni(const QStringList &hatalar);

// Design command: load |ad| and open the designer on it.
void RaporTasarla(Rapor::ReportEngine &rapor, const QString &ad, QWidget *parent = nullptr);

// The designer, installed by the designer module; it edits rapor.definition()
// and saves with rapor.save(). Without one, the design command only loads.
using RaporTasarimcisi = std::function<void(Rapor::ReportEngine &rapor, QWidget *parent)>;
void setRaporTasarimcisi(RaporTasarimcisi tasarimci);

// The question of a dialog page, through the message seam with one button
// per choice; -1 when the window is closed without a choice.
int RaporDialogSor(const Rapor::DialogPage &dialog, QWidget *parent);

// Test seams. While set, dialog pages are answered by |cevap| instead of the
// question window, and a prepared report goes to |gosterici| instead of the
// preview window. Pass nullptr to go back to the windows.
void setRaporDialogCevabi(Rapor::ReportEngine::DialogHandler cevap);
using RaporGosterici = std::function<void(const Rapor::PreparedReport &hazir)>;
void setRaporGosterici(RaporGosterici gosterici);

class QToolButton;
class QWidget;

// The image button beside a print command that opens its template in the designer.
QToolButton *TasarimDugmesi(const QString &ipucu, QWidget *parent);
