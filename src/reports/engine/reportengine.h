#pragma once

#include "preparedreport.h"
#include "reportdatasource.h"
#include "reportexpression.h"
#include "reportmodel.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>

namespace Rapor {

// The report object of a printing window: a template definition, the named
// data sources and variables it may use, and the pages laid out from them.
// No windows: questions of dialog pages go to the dialog handler, failures are
// returned as texts in errors().
class ReportEngine
{
public:
    // Asked for each variable a template uses; may set |value| (left as given otherwise).
    using VariableHandler = std::function<void(const QString &name, QVariant &value)>;
    // Asked before layout for each dialog page; returns the chosen button's
    // index, or -1 to cancel the report. Without a handler no button is chosen
    // and the report goes on with its texts as designed.
    using DialogHandler = std::function<int(const DialogPage &page)>;
    // Asked while the pages are laid out, after each row of a data band:
    // |done| of |total| steps (the rows of every data band, once per pass),
    // and the pages finished so far. Returns false to cancel the layout.
    using ProgressHandler = std::function<bool(int done, int total, int pages)>;

    ReportEngine();
    ~ReportEngine();

    // Data sources are not owned; they must outlive their use by the engine.
    void addDataSource(ReportDataSource *source);
    void removeDataSource(const QString &name);
    ReportDataSource *dataSource(const QString &name) const;
    QList<ReportDataSource *> dataSources() const { return m_sources; }

    void setVariableHandler(VariableHandler handler) { m_variables = std::move(handler); }
    void setDialogHandler(DialogHandler handler) { m_dialogs = std::move(handler); }
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // The name a file made from this report is offered under ("F003
    // Senetler"); without one, the template's file name.
    void setDocumentName(const QString &name) { m_documentName = name; }
    QString documentName() const;
    // Today's date for [Date]; defaults to the system date.
    void setToday(const QDate &date) { m_today = date; }

    // Clears the definition, then reads |path| if it names an existing file.
    // Returns whether the file existed. A file that cannot be read leaves an
    // empty definition and an error in errors().
    bool load(const QString &path);
    void clear();
    // Writes the definition back to the file it was loaded from (or |path|).
    bool save(const QString &path = QString());
    QString fileName() const { return m_fileName; }

    const ReportDefinition &definition() const { return m_definition; }
    // For the designer: edits take effect at the next prepare().
    ReportDefinition &definition();
    void setDefinition(const ReportDefinition &definition);

    // Lays the report out. Returns false when the report was cancelled (in a
    // dialog or through the progress handler; nothing is laid out then) or
    // could not be laid out; errors() then says why (empty when cancelled).
    // Expression errors are listed but do not stop the layout.
    bool prepare();
    bool wasCancelled() const { return m_cancelled; }
    const PreparedReport &prepared() const { return m_prepared; }
    PreparedReport &prepared() { return m_prepared; }

    QStringList errors() const { return m_fileErrors + m_compileErrors + m_errors; }

private:
    friend class Layout;
    void compile();

    ReportDefinition m_definition;
    QString m_fileName;
    QList<ReportDataSource *> m_sources;
    VariableHandler m_variables;
    DialogHandler m_dialogs;
    ProgressHandler m_progress;
    QDate m_today;
    // Per page, band and object: the parsed text.
    QList<QList<QList<CompiledText>>> m_compiled;
    // Per page and band: a group header's condition.
    QList<QList<CompiledText>> m_conditions;
    QString m_documentName;
    QHash<QString, QImage> m_storedPictures; // object name -> decoded image
    bool m_dirty = true;
    bool m_cancelled = false;
    QStringList m_fileErrors;    // reading the file
    QStringList m_compileErrors; // parsing the texts
    QStringList m_errors;
    PreparedReport m_prepared;
};

} // namespace Rapor
