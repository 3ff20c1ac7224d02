#pragma once

#include "preparedreport.h"

#include <QString>

// Writers of a prepared report to files. All of them draw or list the same
// prepared items; none opens a window. Each returns false with a reason in
// |error| when the file cannot be written.

namespace Rapor {

// PDF with the fonts embedded, one PDF page per report page at its paper size.
bool exportPdf(const PreparedReport &report, const QString &path, QString *error = nullptr);

// One PNG per page: "<base>-1.png", "<base>-2.png", ... (just <base>.png for one page).
bool exportImages(const PreparedReport &report, const QString &basePath, int dpi,
                  QString *error = nullptr, QStringList *written = nullptr);

// XHTML (UTF-8), each page a box of absolutely placed texts in millimetres.
bool exportHtml(const PreparedReport &report, const QString &path, QString *error = nullptr);

// RTF, one page per report page, texts in positioned frames.
bool exportRtf(const PreparedReport &report, const QString &path, QString *error = nullptr);

// Excel-readable XML spreadsheet (SpreadsheetML 2003): the texts of each page
// arranged in rows and columns by their positions, numbers as numbers.
bool exportSpreadsheetXml(const PreparedReport &report, const QString &path,
                          QString *error = nullptr);

// An .xlsx sheet of the same rows and columns: amounts as numbers with two
// decimals, dates as dates, the other texts as texts, bold where printed bold.
bool exportXlsx(const PreparedReport &report, const QString &path,
                const QString &sheetName = QString(), QString *error = nullptr);

} // namespace Rapor
