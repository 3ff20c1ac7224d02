/*
 * Holds a report definition, its data sources and the prepared result, and lays the definition out
 * into pages. compile turns every text, picture field and band condition into CompiledText lists
 * indexed by page, band and object, and prepare compiles again when definition() has handed out a
 * writable reference. Layout, an EvalContext made for one run, applies dialogs, checks field
 * references, registers SUM aggregates, then places bands down each page, evaluating against data
 * sources whose row it sets for each printed row. Its pages, bands, errors and cancellation are
 * written back into the engine.
 */
#include "reportengine.h"

#include <QFileInfo>
#include <QTime>

#include <cmath>

namespace Rapor {

namespace {
// Millimetre tolerance for fit tests, so a band that exactly fills the space left is not pushed to
// the next page by rounding.
constexpr double epsilon = 0.001;
}

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

// A null source is ignored; a source replaces any earlier one of the same name, compared
// case-insensitively. Only the pointer is kept, and removing it deletes nothing.
void ReportEngine::addDataSource(ReportDataSource *source)
{
    if (!source)
        return;
    removeDataSource(source->name());
    m_sources.append(source);
}

void ReportEngine::removeDataSource(const QString &name)
{
    m_sources.removeIf(
        [&](ReportDataSource *s) { return s->name().compare(name, Qt::CaseInsensitive) == 0; });
}

ReportDataSource *ReportEngine::dataSource(const QString &name) const
{
    for (ReportDataSource *s : m_sources)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

void ReportEngine::clear()
{
    // After emptying, compile runs so the compiled lists match the empty definition.
    m_definition.clear();
    m_fileName.clear();
    m_fileErrors.clear();
    m_errors.clear();
    m_prepared.clear();
    m_cancelled = false;
    compile();
}

QString ReportEngine::documentName() const
{
    // Without an explicit name, the file name without folder and last suffix: "b.tar.rpt" gives
    // "b.tar".
    return m_documentName.isEmpty() ? QFileInfo(m_fileName).completeBaseName() : m_documentName;
}

// Returns false only for an empty path or one that is not a file; a definition that fails to parse
// still returns true, with its error in the file errors and the path kept.
bool ReportEngine::load(const QString &path)
{
    clear();
    m_fileName = path;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QString error;
    if (!m_definition.load(path, &error))
        m_fileErrors.append(error);
    compile();
    return true;
}

// An empty path saves to the current file; on success the target becomes the current file. A
// failure replaces the error list with its one message.
bool ReportEngine::save(const QString &path)
{
    const QString target = path.isEmpty() ? m_fileName : path;
    QString error;
    if (target.isEmpty() || !m_definition.save(target, &error)) {
        m_errors = {target.isEmpty() ? QStringLiteral("Rapor dosyasının adı yok") : error};
        return false;
    }
    m_fileName = target;
    return true;
}

ReportDefinition &ReportEngine::definition()
{
    // The caller may edit through the reference, so the definition is marked for compiling again
    // before the next prepare.
    m_dirty = true;
    return m_definition;
}

void ReportEngine::setDefinition(const ReportDefinition &definition)
{
    m_definition = definition;
    m_fileErrors.clear();
    compile();
}

// One CompiledText per object, empty for lines and stored pictures, so [page][band][object]
// indexes match the definition exactly; conditions likewise hold one entry per band. Picture
// fields and conditions are compiled as one bracketed expression. Every syntax error is prefixed
// with its object or band name.
void ReportEngine::compile()
{
    m_compiled.clear();
    m_conditions.clear();
    m_storedPictures.clear();
    QStringList syntax;
    for (const ReportPage &page : m_definition.pages) {
        QList<QList<CompiledText>> bands;
        QList<CompiledText> conditions;
        for (const ReportBand &band : page.bands) {
            QList<CompiledText> objects;
            for (const ReportObject &o : band.objects) {
                QStringList errs;
                CompiledText c;
                if (o.kind == ReportObject::Kind::Text) {
                    c = compileText(o.text, &errs);
                    if (const QString f = formatError(o.displayFormat); !f.isEmpty())
                        errs.append(f);
                } else if (o.kind == ReportObject::Kind::Picture) {
                    if (!o.pictureField.isEmpty())
                        c = compileText(QLatin1Char('[') + o.pictureField + QLatin1Char(']'),
                                        &errs);
                    else if (!o.pictureData.isEmpty())
                        m_storedPictures.insert(o.name, QImage::fromData(o.pictureData));
                }
                for (const QString &e : errs)
                    syntax.append(QStringLiteral("%1: %2").arg(o.name, e));
                objects.append(c);
            }
            bands.append(objects);
            QStringList errs;
            conditions.append(
                band.condition.isEmpty()
                    ? CompiledText()
                    : compileText(QLatin1Char('[') + band.condition + QLatin1Char(']'), &errs));
            for (const QString &e : errs)
                syntax.append(QStringLiteral("%1: %2").arg(band.name, e));
        }
        m_compiled.append(bands);
        m_conditions.append(conditions);
    }
    m_compileErrors = syntax;
    m_dirty = false;
}

// ---------------------------------------------------------------- layout

class Layout : public EvalContext
{
public:
    // Reads and writes the engine's members directly; one Layout serves one prepare, so its caches
    // never outlive a run.
    explicit Layout(ReportEngine &engine) : m_e(engine), m_def(engine.m_definition) {}

    // bind must come before describeBands, which fills each data band's summed fields from the
    // aggregates bind registers.
    bool run()
    {
        if (!applyDialogs())
            return false;
        bind();
        describeBands();
        bool usesTotal = false;
        forEachCompiled(
            [&](int, int, int, const CompiledText &c) { usesTotal |= c.usesTotalPages; });
        if (m_e.m_progress)
            m_stepsTotal = (usesTotal ? 2 : 1) * countRows();
        try {
            // [TotalPages#] needs the final count: lay out once to count, then
            // again. Page breaks hang on band heights and group conditions
            // only, so the counting pass leaves the texts unevaluated where no
            // condition reads what a text printed.
            if (usesTotal) {
                // The counting pass skips evaluation only when no condition reads an object value;
                // otherwise it evaluates everything, as conditions depend on it.
                m_counting = conditionsStandAlone();
                pass(0);
                m_counting = false;
                const int total = int(m_out.size());
                // The second pass gets the first pass's count: seven counted pages make every
                // [TotalPages#] print 7.
                pass(total);
            } else {
                pass(0);
            }
        } catch (const Cancelled &) {
            // Partial pages are discarded; prepare has already cleared the engine's prepared
            // report, so it stays empty.
            m_counting = false;
            m_out.clear();
            m_e.m_cancelled = true;
            return false;
        }
        m_e.m_prepared.pages = m_out;
        m_e.m_prepared.bands = m_bands;
        return true;
    }

    // EvalContext
    QVariant fieldValue(const FieldRef &ref) override
    {
        // A closed source is opened on first read. The row is the one being printed in a data band
        // of this source, else the source's own current row; no row gives a null value.
        ReportDataSource *s = source(ref.source);
        if (!s)
            return {};
        if (!s->isOpen())
            s->open();
        const auto over = m_rowOverride.constFind(s);
        const int row = over != m_rowOverride.constEnd() ? *over : s->currentRow();
        if (row < 0)
            return {};
        return s->value(row, ref.field);
    }

    // Page is the pages finished so far plus one. TotalPages is 0 in the first pass. Line is the
    // 1-based row number set by runBlock before each data row.
    Value builtin(Builtin which) override
    {
        Value v;
        switch (which) {
        case Builtin::Date:
            v.data = m_e.m_today.isValid() ? m_e.m_today : QDate::currentDate();
            break;
        case Builtin::Time:
            v.data = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
            break;
        case Builtin::Page:
            v.data = int(m_out.size()) + 1;
            break;
        case Builtin::TotalPages:
            v.data = m_totalPages;
            break;
        case Builtin::Line:
            v.data = m_line;
            break;
        }
        return v;
    }

    Value aggregate(int id) override
    {
        // An unknown id sums to 0. Inside a group footer the sum of its group level is given,
        // inside a page footer the page's sum, anywhere else the running total of the pass.
        if (id < 0 || id >= m_aggregates.size())
            return Value::fromKurus(0);
        const Aggregate &a = m_aggregates.at(id);
        if (m_bandType == BandType::GroupFooter && m_groupLevel >= 0 &&
            m_groupLevel < a.group.size())
            return Value::fromKurus(a.group.at(m_groupLevel));
        if (m_bandType == BandType::PageFooter)
            return Value::fromKurus(a.pageSum);
        return Value::fromKurus(a.total);
    }

    // Object values are keyed by lower-cased name, so references ignore case; an object not yet
    // printed gives an empty Value.
    Value objectValue(const QString &name) override { return m_values.value(name.toLower()); }

    Value variable(const QString &name) override
    {
        Value v;
        // The handler fills the value's data; with no handler the Value stays empty.
        if (m_e.m_variables)
            m_e.m_variables(name, v.data);
        return v;
    }

    void evalError(const QString &text) override
    {
        error(QStringLiteral("%1: %2").arg(m_owner, text));
    }

private:
    // One per SUM found by bindText. pageIndex and band locate its data band; total runs over the
    // pass, pageSum restarts on each page, and group holds one sum per group level, zeroed when
    // that level's header prints.
    struct Aggregate
    {
        FieldRef ref;
        int pageIndex = -1, band = -1;
        qint64 total = 0, pageSum = 0;
        QList<qint64> group; // per group level
    };

    template <typename F> void forEachCompiled(F f)
    {
        // Visits page by page, band by band, object by object, passing dialog overrides in place
        // of the compiled texts.
        for (int p = 0; p < m_e.m_compiled.size(); ++p)
            for (int b = 0; b < m_e.m_compiled[p].size(); ++b)
                for (int o = 0; o < m_e.m_compiled[p][b].size(); ++o)
                    f(p, b, o, compiled(p, b, o));
    }

    const CompiledText &compiled(int p, int b, int o) const
    {
        // A dialog's text for an object, keyed by its lower-cased name, replaces the object's
        // compiled text.
        if (!m_overrides.isEmpty()) {
            auto it = m_overrides.constFind(m_def.pages[p].bands[b].objects[o].name.toLower());
            if (it != m_overrides.constEnd())
                return *it;
        }
        return std::as_const(m_e.m_compiled)[p][b][o];
    }

    static bool readsObjectValues(const CompiledText &c)
    {
        // Looks into every expression's parts, not just the top-level one, for a read of another
        // object's value.
        for (const auto &seg : c.segments) {
            if (!seg.expr)
                continue;
            QList<const Expr *> parts;
            seg.expr->collect(parts);
            for (const Expr *e : parts)
                if (e->readsObjectValue())
                    return true;
        }
        return false;
    }

    // Whether the group conditions never read the value of a text object
    // (which the counting pass does not print).
    bool conditionsStandAlone() const
    {
        // True when no band condition reads an object value, so a counting pass that prints
        // nothing still breaks pages the same way.
        for (const auto &page : m_e.m_conditions)
            for (const CompiledText &c : page)
                if (readsObjectValues(c))
                    return false;
        return true;
    }

    ReportDataSource *source(const QString &name)
    {
        // Templates name a source the same way throughout: the name as
        // written is looked up first, without a lower-cased copy per field.
        if (ReportDataSource *const *known = m_sourceExact.find(name))
            return *known;
        ReportDataSource *found = sourceByKey(name);
        m_sourceExact.insert(name, found);
        return found;
    }

    ReportDataSource *sourceByKey(const QString &name)
    {
        // Names differing only in case share one entry, looked up in the engine once.
        const QString key = name.toLower();
        auto it = m_sourceCache.constFind(key);
        if (it != m_sourceCache.constEnd())
            return *it;
        ReportDataSource *s = m_e.dataSource(name);
        m_sourceCache.insert(key, s);
        return s;
    }

    void error(const QString &text)
    {
        // Duplicates are dropped, so an error raised on every row is listed once.
        if (!m_e.m_errors.contains(text))
            m_e.m_errors.append(text);
    }

    bool applyDialogs()
    {
        // Without a handler dialogs are skipped. A choice outside the buttons cancels the whole
        // preparation. Each action of the chosen button replaces an object's text; an unknown
        // object is reported and its action skipped.
        for (const DialogPage &d : m_def.dialogs) {
            if (!m_e.m_dialogs)
                continue;
            const int choice = m_e.m_dialogs(d);
            if (choice < 0 || choice >= d.buttons.size()) {
                m_e.m_cancelled = true;
                return false;
            }
            for (const DialogAction &a : d.buttons.at(choice).actions) {
                if (!m_def.findObject(a.objectName)) {
                    error(QStringLiteral("%1: %2 adlı nesne yok").arg(d.name, a.objectName));
                    continue;
                }
                QStringList errs;
                m_overrides.insert(a.objectName.toLower(), compileText(a.text, &errs));
                for (const QString &e : errs)
                    error(QStringLiteral("%1: %2").arg(a.objectName, e));
            }
        }
        return true;
    }

    int findDataBand(const QString &bandName, const QString &sourceName, int *pageOut)
    {
        // The first data band with the given name, or, with no name, the first reading the given
        // source; its index within its page is returned and its page stored through pageOut.
        for (int p = 0; p < m_def.pages.size(); ++p)
            for (int b = 0; b < m_def.pages[p].bands.size(); ++b) {
                const ReportBand &band = m_def.pages[p].bands[b];
                if (band.type != BandType::MasterData)
                    continue;
                if (bandName.isEmpty()
                        ? band.dataSource.compare(sourceName, Qt::CaseInsensitive) == 0
                        : band.name.compare(bandName, Qt::CaseInsensitive) == 0) {
                    *pageOut = p;
                    return b;
                }
            }
        return -1;
    }

    void checkField(const QString &owner, const FieldRef &ref)
    {
        // An unknown source and an unknown field are both reported under the owner's name.
        ReportDataSource *s = source(ref.source);
        // A closed source may not know its fields yet: reading it opens it.
        if (s && !s->isOpen())
            s->open();
        if (!s)
            error(QStringLiteral("%1: bilinmeyen veri kaynağı %2").arg(owner, ref.source));
        else if (!s->hasField(ref.field))
            error(
                QStringLiteral("%1: bilinmeyen alan %2.\"%3\"").arg(owner, ref.source, ref.field));
    }

    void bindText(const QString &owner, const CompiledText &c)
    {
        // Every SUM gets as id its position in the aggregate list. A SUM whose data band is not
        // found is still registered, so ids stay in step, but with band -1 it never accumulates.
        for (const auto &seg : c.segments) {
            if (!seg.expr)
                continue;
            QList<const Expr *> parts;
            seg.expr->collect(parts);
            for (const Expr *e : parts) {
                if (auto f = dynamic_cast<const FieldExpr *>(e)) {
                    checkField(owner, f->ref());
                } else if (auto s = dynamic_cast<const SumExpr *>(e)) {
                    checkField(owner, s->field().ref());
                    Aggregate a;
                    a.ref = s->field().ref();
                    a.band = findDataBand(s->band(), a.ref.source, &a.pageIndex);
                    if (a.band < 0)
                        error(QStringLiteral("%1: SUM için veri bandı bulunamadı: %2")
                                  .arg(owner, s->band().isEmpty() ? a.ref.source : s->band()));
                    s->setId(int(m_aggregates.size()));
                    m_aggregates.append(a);
                }
            }
        }
    }

    void bind()
    {
        // Object values are stored while printing only when some text or condition reads them.
        // Conditions are bound with their band's name as owner.
        m_keepValues = false;
        forEachCompiled([&](int p, int b, int o, const CompiledText &c) {
            bindText(m_def.pages[p].bands[b].objects[o].name, c);
            m_keepValues |= readsObjectValues(c);
        });
        for (const auto &page : std::as_const(m_e.m_conditions))
            for (const CompiledText &c : page)
                m_keepValues |= readsObjectValues(c);
        for (int p = 0; p < m_e.m_conditions.size(); ++p)
            for (int b = 0; b < m_e.m_conditions[p].size(); ++b)
                bindText(m_def.pages[p].bands[b].name, m_e.m_conditions[p][b]);
        for (int p = 0; p < m_def.pages.size(); ++p)
            for (const ReportBand &band : m_def.pages[p].bands)
                if (band.type == BandType::MasterData && !source(band.dataSource))
                    error(QStringLiteral("%1: bilinmeyen veri kaynağı %2")
                              .arg(band.name, band.dataSource));
    }

    // ---------------------------------------------------------- progress

    // Thrown out of the passes when the progress handler says stop.
    struct Cancelled
    {
    };

    // The rows of every data band of one pass, for the progress handler.
    int countRows()
    {
        // Closed sources are opened to count them; a source that cannot be found or opened adds
        // nothing.
        int rows = 0;
        for (const ReportPage &page : std::as_const(m_def.pages))
            for (const ReportBand &band : page.bands) {
                if (band.type != BandType::MasterData)
                    continue;
                ReportDataSource *src = source(band.dataSource);
                if (src && (src->isOpen() || src->open()))
                    rows += src->rowCount();
            }
        return rows;
    }

    void step()
    {
        // Called after each data row; a handler answering false throws Cancelled, which run
        // catches.
        ++m_stepsDone;
        if (m_e.m_progress && !m_e.m_progress(m_stepsDone, m_stepsTotal, int(m_out.size())))
            throw Cancelled{};
    }

    // ---------------------------------------------------------- passes

    void pass(int totalPages)
    {
        // Every per-pass counter and sum is reset so the second pass starts exactly like the
        // first; aggregates keep their registration and ids.
        m_totalPages = totalPages;
        m_out.clear();
        m_values.clear();
        m_line = 0;
        m_prints = 0;
        for (Aggregate &a : m_aggregates) {
            a.total = 0;
            a.pageSum = 0;
            a.group.clear();
        }
        for (m_pageIndex = 0; m_pageIndex < m_def.pages.size(); ++m_pageIndex)
            runPage();
    }

    const ReportBand *bandOf(BandType type, int *index = nullptr) const
    {
        // The first band of that type on the current page.
        const auto &bands = m_def.pages[m_pageIndex].bands;
        for (int i = 0; i < bands.size(); ++i)
            if (bands[i].type == type) {
                if (index)
                    *index = i;
                return &bands[i];
            }
        return nullptr;
    }

    // The headers and footers of data band |i| of page |p|: the group and data
    // headers right before it, the group and data footers right after it.
    void blockBands(int p, int i, QList<int> &groupHeaders, QList<int> &groupFooters,
                    int &dataHeader, int &dataFooter) const
    {
        // For bands [GroupHeader A, GroupHeader B, DataHeader, MasterData, DataFooter, GroupFooter
        // B, GroupFooter A] and i = 3: walking back finds the data header 2 and, by prepending,
        // group headers [0, 1], outermost first; walking forward finds data footer 4 and group
        // footers [5, 6]. Any other band type ends the walk, and a second data header or footer is
        // passed over.
        const auto &bands = m_def.pages[p].bands;
        for (int k = i - 1; k >= 0; --k) {
            const BandType t = bands[k].type;
            if (t == BandType::GroupHeader)
                groupHeaders.prepend(k);
            else if (t == BandType::DataHeader && dataHeader < 0)
                dataHeader = k;
            else if (t != BandType::DataHeader)
                break;
        }
        for (int k = i + 1; k < bands.size(); ++k) {
            const BandType t = bands[k].type;
            if (t == BandType::GroupFooter)
                groupFooters.append(k);
            else if (t == BandType::DataFooter && dataFooter < 0)
                dataFooter = k;
            else if (t != BandType::DataFooter)
                break;
        }
    }

    // The bands as the items will name them: each with its data band when it
    // heads or closes one, each data band with the fields summed over it.
    void describeBands()
    {
        // Bands of all pages are numbered consecutively: with three bands on page 0, page 1's
        // first band is number 3.
        m_bands.clear();
        m_bandIndex.clear();
        m_bandCurrency.clear();
        for (const ReportPage &page : m_def.pages) {
            QList<int> indexes;
            for (const ReportBand &band : page.bands) {
                indexes.append(int(m_bands.size()));
                PreparedBand b;
                b.name = band.name;
                b.type = band.type;
                m_bands.append(b);
                // A data band's rows name their currency when its source has one.
                ReportDataSource *src =
                    band.type == BandType::MasterData ? source(band.dataSource) : nullptr;
                m_bandCurrency.append(src && src->hasField(QStringLiteral("BIRIM")));
            }
            m_bandIndex.append(indexes);
        }
        for (int p = 0; p < m_def.pages.size(); ++p)
            for (int i = 0; i < m_def.pages[p].bands.size(); ++i) {
                if (m_def.pages[p].bands[i].type != BandType::MasterData)
                    continue;
                QList<int> headers, footers;
                int dataHeader = -1, dataFooter = -1;
                blockBands(p, i, headers, footers, dataHeader, dataFooter);
                // Each header and footer around a data band records that data band's number as its
                // block.
                for (int k : headers + footers + QList<int>{dataHeader, dataFooter})
                    if (k >= 0)
                        m_bands[m_bandIndex[p][k]].block = m_bandIndex[p][i];
            }
        // Each data band lists every field summed over it once, compared case-insensitively.
        for (const Aggregate &a : std::as_const(m_aggregates)) {
            if (a.band < 0 || a.pageIndex < 0)
                continue;
            QStringList &summed = m_bands[m_bandIndex[a.pageIndex][a.band]].summedFields;
            if (!summed.contains(a.ref.field, Qt::CaseInsensitive))
                summed.append(a.ref.field);
        }
    }

    void runPage()
    {
        // Each template page starts a new output page. Data blocks print in band order, the
        // summary after the last of them, and finishPage adds the page footer.
        const ReportPage &page = m_def.pages[m_pageIndex];
        startPage(true);
        const auto &bands = page.bands;
        // Data blocks: headers before each MasterData band, footers after it.
        for (int i = 0; i < bands.size(); ++i) {
            if (bands[i].type != BandType::MasterData)
                continue;
            QList<int> groupHeaders, groupFooters;
            int dataHeader = -1, dataFooter = -1;
            blockBands(m_pageIndex, i, groupHeaders, groupFooters, dataHeader, dataFooter);
            runBlock(i, dataHeader, groupHeaders, groupFooters, dataFooter);
        }
        int summary = -1;
        if (bandOf(BandType::ReportSummary, &summary))
            printBand(summary);
        finishPage();
    }

    void runBlock(int dataIndex, int dataHeader, const QList<int> &groupHeaders,
                  const QList<int> &groupFooters, int dataFooter)
    {
        // A source that cannot be opened gives no rows, yet the data header and footer still
        // print. For every row the group conditions are evaluated; the first level whose key
        // differs from the previous row's decides the change, footers from the innermost level out
        // to it close, then headers from it inward reset their sums and print.
        const ReportBand &band = m_def.pages[m_pageIndex].bands[dataIndex];
        ReportDataSource *src = source(band.dataSource);
        int rows = 0;
        if (src) {
            if (!src->isOpen() && !src->open())
                error(QStringLiteral("%1: %2 açılamadı").arg(band.name, band.dataSource));
            rows = src->isOpen() ? src->rowCount() : 0;
        }
        const auto &bands = m_def.pages[m_pageIndex].bands;
        const int levels = int(groupHeaders.size());
        // Headings stay with the first row under them: when the heading and
        // that row do not both fit, the heading goes to the next page too.
        auto keepWithRow = [&](int dataHeaderIndex, int fromLevel) {
            // Example: at y 250 with bottom 270, a 10 mm row, an 8 mm data header and one 6 mm
            // group header need 24 mm; 274 exceeds 270, so a new page starts before the headings,
            // unless the page still holds only its headers. fromLevel -1 counts no group headers.
            if (band.fullHeight)
                return; // each row starts a page of its own anyway
            double needed = band.height;
            if (dataHeaderIndex >= 0)
                needed += bands[dataHeaderIndex].height;
            for (int k = qMax(0, fromLevel); k < levels && fromLevel >= 0; ++k)
                needed += bands[groupHeaders[k]].height;
            if (m_y + needed > m_bottom + epsilon && m_y > m_freshTop + epsilon) {
                finishPage();
                startPage(false);
            }
        };
        if (rows > 0)
            keepWithRow(dataHeader, levels > 0 ? 0 : -1);
        if (dataHeader >= 0)
            printBand(dataHeader);
        // Footers pair with headers from the outside in: the last footer closes the first header.
        auto footerOf = [&](int level) {
            // With group footers [5, 6], level 0 gets 6, closing the outermost header, and level 1
            // gets 5.
            const int idx = int(groupFooters.size()) - 1 - level;
            return idx >= 0 ? groupFooters[idx] : -1;
        };
        QStringList previous;
        for (int r = 0; r < rows; ++r) {
            m_rowOverride.insert(src, r);
            QStringList keys;
            for (int k = 0; k < levels; ++k) {
                // Names the band being evaluated, for error messages.
                m_owner = m_def.pages[m_pageIndex].bands[groupHeaders[k]].name;
                keys.append(evalText(m_e.m_conditions[m_pageIndex][groupHeaders[k]], QString()));
            }
            int changed = -1;
            if (r == 0) {
                changed = levels > 0 ? 0 : -1;
            } else {
                for (int k = 0; k < levels; ++k)
                    if (keys[k] != previous[k]) {
                        changed = k;
                        break;
                    }
            }
            // Footers print with the previous row as the source's row, so they read the values of
            // the group they close.
            if (r > 0 && changed >= 0) {
                m_rowOverride.insert(src, r - 1);
                for (int k = levels - 1; k >= changed; --k)
                    printGroupFooter(footerOf(k), k);
                m_rowOverride.insert(src, r);
            }
            if (changed >= 0) {
                if (r > 0)
                    keepWithRow(-1, changed);
                for (int k = changed; k < levels; ++k) {
                    resetGroups(m_pageIndex, dataIndex, k);
                    printBand(groupHeaders[k]);
                }
            }
            // 1-based, so the first data row prints [Line#] as 1.
            m_line = r + 1;
            printBand(dataIndex, src, r);
            previous = keys;
            step();
        }
        // After the last row every group footer closes, innermost first, reading the last row.
        if (rows > 0) {
            m_rowOverride.insert(src, rows - 1);
            for (int k = levels - 1; k >= 0; --k)
                printGroupFooter(footerOf(k), k);
        }
        if (dataFooter >= 0)
            printBand(dataFooter);
        // Outside this block the source's own current row is read again.
        m_rowOverride.remove(src);
    }

    void printGroupFooter(int index, int level)
    {
        if (index < 0)
            return;
        // Tells aggregate which group sum this footer prints.
        m_groupLevel = level;
        printBand(index);
        m_groupLevel = -1;
    }

    void resetGroups(int page, int band, int fromLevel)
    {
        // Adds levels up to fromLevel as needed, then zeroes that level and every deeper one.
        for (Aggregate &a : m_aggregates) {
            if (a.pageIndex != page || a.band != band)
                continue;
            while (a.group.size() <= fromLevel)
                a.group.append(0);
            for (int k = fromLevel; k < a.group.size(); ++k)
                a.group[k] = 0;
        }
    }

    void accumulate(int band, ReportDataSource *src, int row)
    {
        // Null values count as 0; each amount is added to the total, the page sum and every group
        // level.
        for (Aggregate &a : m_aggregates) {
            if (a.pageIndex != m_pageIndex || a.band != band)
                continue;
            Value v;
            v.data = src->value(row, a.ref.field);
            const qint64 c = v.isNull() ? 0 : v.toKurus();
            a.total += c;
            a.pageSum += c;
            for (qint64 &g : a.group)
                g += c;
        }
    }

    void startPage(bool first)
    {
        // Reserving the largest item count seen so far avoids growing the list item by item.
        // m_bottom keeps room for the page footer. Page header, title on the first page only, then
        // column header are placed in that order.
        const ReportPage &page = m_def.pages[m_pageIndex];
        m_page = PreparedPage();
        // Pages of a list hold alike numbers of items: no growing item by item.
        m_page.items.reserve(m_lastPageItems);
        m_page.width = page.paperWidth;
        m_page.height = page.paperHeight;
        m_y = page.topMargin;
        for (Aggregate &a : m_aggregates)
            a.pageSum = 0;
        const ReportBand *footer = bandOf(BandType::PageFooter);
        m_bottom = page.paperHeight - page.bottomMargin - (footer ? footer->height : 0);
        int idx = -1;
        auto put = [&](BandType type) {
            if (const ReportBand *b = bandOf(type, &idx)) {
                emitBand(idx, m_y, b->height);
                m_y += b->height;
            }
        };
        put(BandType::PageHeader);
        double title = 0;
        if (first) {
            const double before = m_y;
            put(BandType::ReportTitle);
            title = m_y - before;
        }
        put(BandType::ColumnHeader);
        m_contentTop = m_y;
        // A band that does not fit goes to the next page unless the page has
        // nothing but its headers, which a new page would repeat; the title
        // is content and is not repeated.
        m_freshTop = m_y - title;
    }

    void finishPage()
    {
        // The page footer sits at a fixed place above the bottom margin, wherever the content
        // ended.
        const ReportPage &page = m_def.pages[m_pageIndex];
        int idx = -1;
        if (const ReportBand *footer = bandOf(BandType::PageFooter, &idx))
            emitBand(idx, page.paperHeight - page.bottomMargin - footer->height, footer->height);
        m_lastPageItems = qMax(m_lastPageItems, m_page.items.size());
        m_out.append(std::move(m_page));
    }

    void printBand(int index, ReportDataSource *src = nullptr, int row = -1)
    {
        // Order matters: measure a stretching band, honour startNewPage, fill or fit the page,
        // then accumulate and place. Accumulating after the break decision lets a row moved to a
        // new page count in that page's sum, since startPage resets it.
        const ReportBand &band = m_def.pages[m_pageIndex].bands[index];
        double h = band.height;
        // A band that grows with its texts is evaluated first, to know its
        // height before the page break is decided.
        QList<PreparedItem> items;
        const bool stretch = band.stretch && !band.fullHeight;
        const qsizetype pagesBefore = m_out.size();
        if (stretch) {
            items = bandItems(index, 0);
            h = stretchedHeight(band, items);
        }
        // A band that starts a page of its own (one letter per customer) does
        // so unless the page holds nothing but its headers yet.
        if (band.startNewPage && m_y > m_contentTop + epsilon) {
            finishPage();
            startPage(false);
        }
        // A full-height band takes the rest of a page, starting a new one unless the current page
        // holds only its headers: with m_y 60 and m_bottom 270 it is 210 mm tall.
        if (band.fullHeight) {
            if (m_y > m_contentTop + epsilon) {
                finishPage();
                startPage(false);
            }
            h = qMax(band.height, m_bottom - m_y);
        } else if (m_y + h > m_bottom + epsilon && m_y > m_freshTop + epsilon) {
            finishPage();
            startPage(false);
        }
        if (src)
            accumulate(index, src, row);
        if (stretch) {
            if (!m_counting) {
                // What a page break changed ([Page], the page's sums) is read again.
                if (m_out.size() != pagesBefore)
                    items = bandItems(index, 0);
                placeStretched(band, items, m_y, h);
            }
        } else {
            emitBand(index, m_y, h);
        }
        m_y += h;
    }

    // The height of a stretching band with these items laid out at its top:
    // each wrapping text as tall as its text needs, at least its own height.
    static double stretchedHeight(const ReportBand &band, const QList<PreparedItem> &items)
    {
        // Only wrapping texts grow the band, and by how far each exceeds its own height: a 10 mm
        // band whose 5 mm text needs 12 mm becomes 17 mm. The tallest growth wins.
        double h = band.height;
        for (int o = 0; o < items.size() && o < band.objects.size(); ++o) {
            const ReportObject &obj = band.objects[o];
            if (obj.kind != ReportObject::Kind::Text || !obj.wordWrap)
                continue;
            const double needed = textHeight(items[o]);
            if (needed > obj.height)
                h = qMax(h, band.height + needed - obj.height);
        }
        return h;
    }

    // Puts a stretching band's items at |top|, the objects that reach its
    // bottom made taller by what it grew.
    void placeStretched(const ReportBand &band, QList<PreparedItem> &items, double top, double h)
    {
        // Items are built at top 0 and moved down here. Objects reaching the band's bottom, within
        // epsilon, grow by as much as the band did; lines keep their size.
        const double grown = h - band.height;
        for (int o = 0; o < items.size(); ++o) {
            PreparedItem &it = items[o];
            const ReportObject &obj = band.objects[o];
            it.rect.translate(0, top);
            if (grown > epsilon && obj.kind != ReportObject::Kind::Line &&
                obj.y + obj.height >= band.height - epsilon)
                it.rect.setHeight(it.rect.height() + grown);
            m_page.items.append(std::move(it));
        }
    }

    QString evalText(const CompiledText &c, const QString &format, Value *single = nullptr,
                     QString *exprText = nullptr)
    {
        // A non-exact number that is not finite is reported and replaced by a failure value.
        // single ends up holding the last expression's value. A money format adds the currency of
        // the amount's row.
        QString s;
        for (const auto &seg : c.segments) {
            if (!seg.expr) {
                s += seg.literal;
                continue;
            }
            const qsizetype before = s.size();
            Value v = seg.expr->eval(*this);
            if (v.isNumber() && !v.exact && !std::isfinite(v.toNumber())) {
                evalError(QStringLiteral("sayı taşması"));
                v = Value::failure();
            }
            if (single)
                *single = v;
            s += formatValue(v, format, isMoneyFormat(format) ? currencyOf(*seg.expr) : QString());
            // Only a text with words around its expression needs the expression apart.
            if (exprText && c.segments.size() > 1)
                *exprText = s.mid(before);
        }
        return s;
    }

    // The currency a money format prints after an amount: the BIRIM of the
    // amount's own row when its data source has one, else TL.
    QString currencyOf(const Expr &expr)
    {
        // Only a bare field expression has a row currency: a BIRIM of "EUR" gives "EUR", while a
        // blank BIRIM, a source without that field or any other expression gives "TL".
        const QString tl = QStringLiteral("TL");
        const auto *field = dynamic_cast<const FieldExpr *>(&expr);
        if (!field)
            return tl;
        const QString birim = QStringLiteral("BIRIM");
        ReportDataSource *s = source(field->ref().source);
        if (!s || !s->hasField(birim))
            return tl;
        const QString code = fieldValue({field->ref().source, birim}).toString().trimmed();
        return code.isEmpty() ? tl : code;
    }

    void emitBand(int index, double top, double height)
    {
        // The counting pass emits nothing; only m_y moves.
        if (m_counting)
            return;
        Q_UNUSED(height);
        QList<PreparedItem> items = bandItems(index, top);
        for (PreparedItem &it : items)
            m_page.items.append(std::move(it));
    }

    // The band's objects evaluated and placed with the band's top at |top|,
    // one item per object in the band's order.
    QList<PreparedItem> bandItems(int index, double top)
    {
        // Each call takes the next print number of the pass, which every item of this printing
        // shares. The band type is set while evaluating so aggregate picks the right sum, and
        // restored afterwards. A data band whose source has BIRIM stamps that row's currency on
        // each item.
        QList<PreparedItem> items;
        const ReportPage &page = m_def.pages[m_pageIndex];
        const ReportBand &band = page.bands[index];
        items.reserve(band.objects.size());
        const BandType savedType = m_bandType;
        m_bandType = band.type;
        const int bandNo = m_bandIndex[m_pageIndex][index];
        const int print = m_prints++;
        QString currency;
        if (m_bandCurrency.value(bandNo))
            currency = fieldValue({band.dataSource, QStringLiteral("BIRIM")}).toString().trimmed();
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject &obj = band.objects[o];
            m_owner = obj.name;
            PreparedItem it = itemFromObject(
                obj, QRectF(page.leftMargin + obj.x, top + obj.y, obj.width, obj.height));
            it.band = bandNo;
            it.print = print;
            it.currency = currency;
            switch (obj.kind) {
            case ReportObject::Kind::Line:
                break;
            case ReportObject::Kind::Picture: {
                if (!obj.pictureField.isEmpty()) {
                    const CompiledText &c = compiled(m_pageIndex, index, o);
                    if (c.singleExpression())
                        it.image = picture(c.segments.first().expr->eval(*this).data);
                } else {
                    it.image = m_e.m_storedPictures.value(obj.name);
                }
                break;
            }
            case ReportObject::Kind::Text: {
                const CompiledText &c = compiled(m_pageIndex, index, o);
                Value single;
                QString exprText;
                for (const auto &seg : c.segments)
                    if (seg.expr)
                        ++it.expressions;
                it.text = evalText(c, obj.displayFormat, &single, &exprText);
                if (it.expressions == 1) {
                    // With one expression, value is the whole text when the text is only that
                    // expression, otherwise that expression's own formatted text.
                    it.value = c.segments.size() == 1 ? it.text : exprText;
                    for (const auto &seg : c.segments)
                        if (const auto *f = dynamic_cast<const FieldExpr *>(seg.expr.get()))
                            it.field = f->ref().field;
                }
                // Texts typed in a window end their lines with CR LF: one
                // line break each, as the page draws it.
                if (it.text.contains(u'\r'))
                    it.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        .replace(u'\r', u'\n');
                Value stored;
                // A single expression stores its typed value, so a number read by another object
                // stays a number; a mixed text stores what was printed.
                if (c.singleExpression()) {
                    stored = single;
                    if (single.isNumber()) {
                        it.isNumber = true;
                        it.number = single.toNumber();
                    }
                } else {
                    stored.data = it.text;
                }
                // Keyed by lower-cased name; each printing overwrites the last, so a reference
                // reads the object's most recent value.
                if (m_keepValues)
                    m_values.insert(lowerName(m_pageIndex, index, o), stored);
                break;
            }
            }
            items.append(std::move(it));
        }
        m_bandType = savedType;
        return items;
    }

    // An object's name as object values are keyed, lower-cased once per object.
    const QString &lowerName(int p, int b, int o)
    {
        // Built for every object of the definition on the first call and reused for the rest of
        // the run.
        if (m_lowerNames.isEmpty()) {
            for (const ReportPage &page : m_def.pages) {
                QList<QStringList> bands;
                for (const ReportBand &band : page.bands) {
                    QStringList names;
                    for (const ReportObject &obj : band.objects)
                        names.append(obj.name.toLower());
                    bands.append(names);
                }
                m_lowerNames.append(bands);
            }
        }
        return std::as_const(m_lowerNames)[p][b][o];
    }

    QImage picture(const QVariant &v)
    {
        // A QImage is used as it is and a QPixmap gives no picture. Bytes are decoded, and the
        // last bytes with their image are kept, so the same picture on consecutive rows is decoded
        // once.
        if (v.typeId() == QMetaType::QImage)
            return v.value<QImage>();
        if (v.typeId() == QMetaType::QPixmap)
            return QImage();
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty())
            return QImage();
        if (bytes != m_lastPictureBytes) {
            m_lastPictureBytes = bytes;
            m_lastPicture = QImage::fromData(bytes);
        }
        return m_lastPicture;
    }

    ReportEngine &m_e;
    const ReportDefinition &m_def;
    QHash<QString, CompiledText> m_overrides;
    QHash<QString, ReportDataSource *> m_sourceCache; // lower-case name
    NameCache<ReportDataSource *> m_sourceExact;      // name as written
    bool m_keepValues = true;                         // some text reads what another printed
    QList<QList<QStringList>> m_lowerNames;
    bool m_counting = false; // the pass that only counts pages
    // Per source, the row a data band is printing; fieldValue prefers it over the source's current
    // row.
    QHash<ReportDataSource *, int> m_rowOverride;
    // Values of printed objects by lower-cased name, filled only when m_keepValues is set.
    QHash<QString, Value> m_values;
    QList<Aggregate> m_aggregates;
    QList<PreparedBand> m_bands;   // what the items' band numbers name
    QList<QList<int>> m_bandIndex; // per page and band: its number there
    QList<bool> m_bandCurrency;    // per band number: its rows have a BIRIM
    int m_prints = 0;              // bands printed so far in this pass
    QList<PreparedPage> m_out;
    PreparedPage m_page;
    qsizetype m_lastPageItems = 0;
    int m_pageIndex = 0;
    // In millimetres from the paper's top: the next free position, the lowest position content may
    // reach, the top below the page headers, and that top less the title's height.
    double m_y = 0, m_bottom = 0, m_contentTop = 0, m_freshTop = 0;
    int m_totalPages = 0;
    int m_stepsDone = 0;
    int m_stepsTotal = 0;
    int m_line = 0;
    BandType m_bandType = BandType::MasterData;
    int m_groupLevel = -1;
    QString m_owner; // the object or band being evaluated, for complaints
    QByteArray m_lastPictureBytes;
    QImage m_lastPicture;
};

bool ReportEngine::prepare()
{
    // Earlier results and errors go first; a definition marked dirty is compiled again before a
    // new Layout runs.
    m_errors.clear();
    m_prepared.clear();
    m_cancelled = false;
    if (m_dirty)
        compile();
    Layout layout(*this);
    return layout.run();
}

} // namespace Rapor
