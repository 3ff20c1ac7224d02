#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// Expressions in template texts and their display formats.
//
// A text object's text is literal text with expressions in brackets:
// "Sayfa [Page] / [TotalPages#]". An expression is one of
//   Name."FIELD" or <Name."FIELD">   a field of a named data source
//   Date, Time, Page, TotalPages#, Line#
//   SUM(<Name."FIELD">, BandName)    the sum of a field over a data band
//   Memo12.value                     the value another text object printed
//   NAME                             a variable answered by the host
//   numbers, 'text', + - * / and parentheses over all of these.
// Texts are parsed once (compileText); evaluation asks an EvalContext.
//
// A template is outside input: expressions, texts and formats are bounded so
// that no template can exhaust the stack or the clock. What is refused is said
// in the engine's errors and prints nothing (a format: the value prints plain).

namespace Rapor {

constexpr int maxExpressionDepth = 100;   // nested operators, signs and parentheses
constexpr int maxExpressionLength = 2000; // characters between the brackets
constexpr int maxTextLength = 50000;      // characters of one text object
constexpr int maxFormatDecimals = 10;     // "%2.10n"
constexpr int maxFormatLength = 100;

class ReportDataSource;

// A value in an expression. Money read from data and sums carry exact kuruş.
struct Value
{
    QVariant data;
    bool exact = false; // kuruş is authoritative
    qint64 kurus = 0;
    bool failed = false; // could not be computed (said in the errors): prints nothing

    static Value fromKurus(qint64 c);
    static Value failure();
    bool isNull() const { return !exact && (data.isNull() || !data.isValid()); }
    bool isNumber() const;
    double toNumber() const;
    // Kuruş of a numeric value (exact ones as they are, others rounded).
    qint64 toKurus() const;
};

struct FieldRef
{
    QString source;
    QString field;
};

enum class Builtin
{
    Date,
    Time,
    Page,
    TotalPages,
    Line
};

class EvalContext
{
public:
    virtual ~EvalContext() = default;
    virtual QVariant fieldValue(const FieldRef &ref) = 0;
    virtual Value builtin(Builtin which) = 0;
    virtual Value aggregate(int aggregateId) = 0;
    virtual Value objectValue(const QString &objectName) = 0;
    virtual Value variable(const QString &name) = 0;
    // A value that cannot be computed (division by zero); the value is null.
    virtual void evalError(const QString &text) { Q_UNUSED(text); }
};

class Expr
{
public:
    virtual ~Expr() = default;
    virtual Value eval(EvalContext &ctx) const = 0;
    // Field references and aggregates, for binding and checks.
    virtual void collect(QList<const Expr *> &out) const { out.append(this); }
    // Levels of the tree under and including this node.
    int depth() const { return m_depth; }
    // Whether this node reads the value another text object printed.
    virtual bool readsObjectValue() const { return false; }

protected:
    int m_depth = 1;
};

using ExprPtr = std::shared_ptr<const Expr>;

class FieldExpr : public Expr
{
public:
    explicit FieldExpr(FieldRef ref) : m_ref(std::move(ref)) {}
    Value eval(EvalContext &ctx) const override;
    const FieldRef &ref() const { return m_ref; }

private:
    FieldRef m_ref;
};

class SumExpr : public Expr
{
public:
    SumExpr(std::shared_ptr<FieldExpr> field, QString band)
        : m_field(std::move(field)), m_band(std::move(band))
    {}
    Value eval(EvalContext &ctx) const override { return ctx.aggregate(m_id); }
    const FieldExpr &field() const { return *m_field; }
    const QString &band() const { return m_band; }
    // Set when the report binds its expressions, before layout.
    void setId(int id) const { m_id = id; }

private:
    std::shared_ptr<FieldExpr> m_field;
    QString m_band;
    mutable int m_id = -1;
};

class BuiltinExpr : public Expr
{
public:
    explicit BuiltinExpr(Builtin b) : m_builtin(b) {}
    Value eval(EvalContext &ctx) const override { return ctx.builtin(m_builtin); }
    Builtin which() const { return m_builtin; }

private:
    Builtin m_builtin;
};

// Parses one expression (without the brackets). Null and an error on failure.
ExprPtr parseExpression(const QString &text, QString *error);

// A text object's text, split into literals and expressions.
struct CompiledText
{
    struct Segment
    {
        QString literal; // used when expr is null
        ExprPtr expr;
    };
    QList<Segment> segments;
    bool usesTotalPages = false;
    // The text is a single expression: its value is the object's value.
    bool singleExpression() const
    {
        return segments.size() == 1 && segments.first().expr != nullptr;
    }
};

// Compiles a text; on a bad expression the error names it and the segment
// prints nothing, while the rest of the text still prints.
CompiledText compileText(const QString &text, QStringList *errors);

// The display form of a value: "%2.2n" (1.234,50), "%2.2m" (1.234,50 TL, the
// amount followed by |currency|), "%2.2f" (1234,50), date patterns with d dd
// ddd dddd m mm mmm mmmm yy yyyy (month and day names in Turkish). Without a
// format numbers print as they are with "," for decimals and dates as dd.MM.yyyy.
// A format that formatValue refuses ("%2.2147483647f") prints the value as
// without a format; formatError() says why (empty when the format is usable).
QString formatValue(const Value &value, const QString &format,
                    const QString &currency = QStringLiteral("TL"));
QString formatError(const QString &format);

// Whether |format| is a money format ("%2.2m"), whose currency the report takes
// from the data.
bool isMoneyFormat(const QString &format);

QString turkishMonthName(int month);
QString turkishDayName(int dayOfWeek);

} // namespace Rapor
