/*
 * Compiles the bracketed expressions inside report texts into trees of Expr nodes and formats
 * their results for printing. compileText splits a text into literal segments and expressions.
 * Each expression is parsed by a recursive-descent Parser that rejects over-long or over-deep
 * input. Evaluation walks the tree against an EvalContext, which supplies field values, object
 * values, variables and error reporting. A Value carries either a QVariant or an exact count of
 * kuruş, and + and - keep money exact whenever one side is exact; formatValue then prints a Value
 * through a per-thread cache of parsed formats, with comma decimals and dot grouping.
 */
#include "reportexpression.h"

#include "reportdatasource.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace Rapor {

// ---------------------------------------------------------------- Value

Value Value::failure()
{
    // A failed value ends evaluation: NegExpr and BinaryExpr return it unchanged as soon as an
    // operand carries it.
    Value v;
    v.failed = true;
    return v;
}

// Builds an exact amount from a count of hundredths and stores the matching double in data for
// code that reads it directly; 12345 gives kurus 12345 and data 123.45.
Value Value::fromKurus(qint64 c)
{
    Value v;
    v.exact = true;
    v.kurus = c;
    v.data = double(c) / 100.0;
    return v;
}

static bool textNumber(const QString &s, double *out)
{
    QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double d = t.toDouble(&ok);
    if (!ok) {
        // Turkish form: "1.234,50"
        QString u = t;
        // Every dot is taken as a thousands separator here, so "1.5" never reaches this branch;
        // "1,5" does and reads as 1.5.
        u.remove(QLatin1Char('.'));
        u.replace(QLatin1Char(','), QLatin1Char('.'));
        d = u.toDouble(&ok);
    }
    if (ok && out)
        *out = d;
    return ok;
}

// Only exact amounts and QVariants of a numeric type count; a QString holding digits is not a
// number here, though toNumber still reads it.
bool Value::isNumber() const
{
    if (exact)
        return true;
    switch (data.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

// Exact amounts come from their kuruş, numeric QVariants convert directly and strings go through
// textNumber; anything else (null, dates, unreadable text) yields 0.
double Value::toNumber() const
{
    if (exact)
        return double(kurus) / 100.0;
    if (isNumber())
        return data.toDouble();
    double d = 0;
    if (data.typeId() == QMetaType::QString && textNumber(data.toString(), &d))
        return d;
    return 0;
}

qint64 Value::toKurus() const
{
    if (exact)
        return kurus;
    // 2.675 is held as 2.67499999...: settle the binary noise before rounding half up.
    const double scaled = std::round(toNumber() * 100.0 * 1e4) / 1e4;
    // Beyond what a 64-bit count of kuruş holds there is no amount to round.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return 0;
    // Tracing 2.675: times 100 gives 267.49999999999997, the 1e4 step above brings it to 267.5,
    // and llround rounds half away from zero to 268.
    return qint64(std::llround(scaled));
}

// ---------------------------------------------------------------- nodes

Value FieldExpr::eval(EvalContext &ctx) const
{
    // Only data is filled from the context's field value, so a field read here is not marked as
    // exact money.
    Value v;
    v.data = ctx.fieldValue(m_ref);
    return v;
}

namespace {

// Holds a constant from the text, either a number as a double or single-quoted text as a QString;
// eval returns a copy of it each time.
class LiteralExpr : public Expr
{
public:
    explicit LiteralExpr(Value v) : m_value(std::move(v)) {}
    Value eval(EvalContext &) const override { return m_value; }

private:
    Value m_value;
};

// Stands for "Name.Value" and asks the context for the value of the report object with that name;
// it also overrides readsObjectValue to return true.
class ObjectValueExpr : public Expr
{
public:
    explicit ObjectValueExpr(QString name) : m_name(std::move(name)) {}
    Value eval(EvalContext &ctx) const override { return ctx.objectValue(m_name); }
    bool readsObjectValue() const override { return true; }

private:
    QString m_name;
};

// A bare name that matched no builtin, resolved by the context only at evaluation time.
class VariableExpr : public Expr
{
public:
    explicit VariableExpr(QString name) : m_name(std::move(name)) {}
    Value eval(EvalContext &ctx) const override { return ctx.variable(m_name); }

private:
    QString m_name;
};

// Unary minus. An exact amount stays exact by negating its kuruş. Anything else becomes a double
// through toNumber, so negating the text '12' yields -12 and non-numeric text yields zero.
class NegExpr : public Expr
{
public:
    // Depth is one more than the operand's depth, with a null operand counting as 0.
    explicit NegExpr(ExprPtr e) : m_e(std::move(e)) { m_depth = 1 + (m_e ? m_e->depth() : 0); }
    Value eval(EvalContext &ctx) const override
    {
        const Value v = m_e->eval(ctx);
        if (v.failed)
            return v;
        if (v.exact)
            return Value::fromKurus(-v.kurus);
        Value r;
        r.data = -v.toNumber();
        return r;
    }
    void collect(QList<const Expr *> &out) const override { m_e->collect(out); }

private:
    ExprPtr m_e;
};

// Applies + - * / with the left operand always evaluated before the right.
class BinaryExpr : public Expr
{
public:
    BinaryExpr(QChar op, ExprPtr l, ExprPtr r) : m_op(op), m_l(std::move(l)), m_r(std::move(r))
    {
        m_depth = 1 + std::max(m_l ? m_l->depth() : 0, m_r ? m_r->depth() : 0);
    }

    Value eval(EvalContext &ctx) const override
    {
        const Value a = m_l->eval(ctx);
        if (a.failed)
            return a;
        const Value b = m_r->eval(ctx);
        if (b.failed)
            return b;
        // numeric holds when both sides are numbers or null; a + with any other operand may turn
        // into concatenation.
        const bool numeric = (a.isNumber() || a.isNull()) && (b.isNumber() || b.isNull());
        if (m_op == QLatin1Char('+') && !numeric) {
            double x = 0, y = 0;
            // textual holds when either side is neither null nor readable by textNumber. 'abc' + 5
            // gives "abc5", while '12' + 3 is not textual and goes on to arithmetic, giving 15.
            const bool textual = !(textNumber(a.data.toString(), &x) || a.isNull()) ||
                                 !(textNumber(b.data.toString(), &y) || b.isNull());
            if (textual) {
                Value r;
                r.data = a.data.toString() + b.data.toString();
                return r;
            }
        }
        // Money stays exact through + and -: both sides are counted in kuruş.
        if ((m_op == QLatin1Char('+') || m_op == QLatin1Char('-')) &&
            (a.exact || a.isNull() || isWholeKurus(a)) &&
            (b.exact || b.isNull() || isWholeKurus(b)) && (a.exact || b.exact)) {
            // Example: exact 10.05 plus the literal 0.1 gives 1005 + 10 = 1015 kuruş, an exact
            // 10.15 with no binary drift. A side that is not a whole number of kuruş, such as
            // 0.125, sends both sides to the double arithmetic below.
            const qint64 ca = a.isNull() ? 0 : a.toKurus();
            const qint64 cb = b.isNull() ? 0 : b.toKurus();
            return Value::fromKurus(m_op == QLatin1Char('+') ? ca + cb : ca - cb);
        }
        // Everything else is double arithmetic, including * and /, whose results are not exact
        // even when both sides are.
        const double x = a.toNumber();
        const double y = b.toNumber();
        Value r;
        switch (m_op.unicode()) {
        case '+':
            r.data = x + y;
            break;
        case '-':
            r.data = x - y;
            break;
        case '*':
            r.data = x * y;
            break;
        case '/':
            // Division by zero is reported to the context and yields a failure value instead of
            // infinity.
            if (y == 0) {
                ctx.evalError(QStringLiteral("sıfıra bölme"));
                return Value::failure();
            }
            r.data = x / y;
            break;
        }
        // Catches overflow such as 1e308 * 10, which gives infinity; a NaN fails here as well.
        if (!std::isfinite(r.data.toDouble())) {
            ctx.evalError(QStringLiteral("sayı taşması"));
            return Value::failure();
        }
        return r;
    }

    void collect(QList<const Expr *> &out) const override
    {
        m_l->collect(out);
        m_r->collect(out);
    }

private:
    // Decides whether a non-exact operand is a whole number of kuruş. Only numbers and strings
    // qualify, and the value times 100 must be within 1e-6 of an integer. 3.5 passes, 0.125 (12.5
    // kuruş) does not, and a date never does.
    static bool isWholeKurus(const Value &v)
    {
        if (!v.isNumber() && v.data.typeId() != QMetaType::QString)
            return false;
        const double d = v.toNumber() * 100.0;
        // Only where a double still holds every kuruş exactly.
        return std::fabs(d) < 9e15 && std::fabs(d - std::round(d)) < 1e-6;
    }

    QChar m_op;
    ExprPtr m_l, m_r;
};

// ---------------------------------------------------------------- parser

struct Token
{
    // Quoted is text in double quotes and is accepted only as a field name after a dot. String is
    // text in single quotes and becomes a literal value.
    enum Kind
    {
        End,
        Ident,
        Number,
        String,
        Quoted,
        Op
    } kind = End;
    QString text;
    double number = 0;
};

// Recursive-descent parser for a single expression. expression handles + and -, term handles * and
// /, and factor handles unary minus, brackets, fields, literals, names and calls. m_tok holds the
// next unread token, and next() advances it.
class Parser
{
public:
    // The constructor lexes the first token, so every parse step starts with m_tok already filled.
    explicit Parser(const QString &s) : m_s(s) { next(); }

    ExprPtr parse(QString *error)
    {
        // Text over the length limit fails before any grammar step runs.
        if (m_s.size() > maxExpressionLength) {
            if (error)
                *error =
                    QStringLiteral("ifade çok uzun (en çok %1 karakter)").arg(maxExpressionLength);
            return nullptr;
        }
        ExprPtr e = expression();
        // The grammar stopped before the end of input; "1 2" parses 1 and leaves 2 unread, which
        // is an error.
        if (m_error.isEmpty() && m_tok.kind != Token::End)
            fail(QStringLiteral("beklenmeyen '%1'").arg(m_tok.text));
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            return nullptr;
        }
        return e;
    }

private:
    // Only the first error is kept. Setting the token to End ends every while loop and sends
    // factor into its early return, so parsing unwinds at once.
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
        m_tok.kind = Token::End;
    }

    bool isOp(QChar c) const { return m_tok.kind == Token::Op && m_tok.text == c; }

    // Nesting is checked as it is parsed, so that neither the parser nor the
    // tree it builds (evaluated and freed recursively) can run out of stack.
    bool tooDeep(int depth)
    {
        if (depth <= maxExpressionDepth)
            return false;
        fail(QStringLiteral("ifade çok derin (en çok %1 düzey)").arg(maxExpressionDepth));
        return true;
    }

    // Builds a binary node and refuses it once the tree grows past the depth limit. A
    // left-associative chain such as 1+1+1+... deepens the tree without deepening the recursion,
    // so this is the check that limits such chains.
    ExprPtr binary(QChar op, ExprPtr left, ExprPtr right)
    {
        auto e = std::make_shared<BinaryExpr>(op, std::move(left), std::move(right));
        if (tooDeep(e->depth()))
            return nullptr;
        return e;
    }

    // RAII counter of nested factor calls; the destructor decrements it on every return path.
    struct Nesting
    {
        explicit Nesting(int &n) : m_n(n) { ++m_n; }
        ~Nesting() { --m_n; }
        int &m_n;
    };

    // Reads one token at m_pos after skipping spaces. Names start with a letter or underscore and
    // may end in a single '#', as in Page#. Numbers are runs of digits and dots with no sign.
    // Quoted texts have no escapes and end at the next matching quote. The single characters + - *
    // / ( ) , . < > are operators.
    void next()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
        m_tok = Token();
        if (m_pos >= m_s.size())
            return;
        const QChar c = m_s.at(m_pos);
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_pos;
            while (m_pos < m_s.size() &&
                   (m_s.at(m_pos).isLetterOrNumber() || m_s.at(m_pos) == QLatin1Char('_')))
                ++m_pos;
            if (m_pos < m_s.size() && m_s.at(m_pos) == QLatin1Char('#'))
                ++m_pos;
            m_tok.kind = Token::Ident;
            m_tok.text = m_s.mid(start, m_pos - start);
        } else if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_s.size() &&
                   (m_s.at(m_pos).isDigit() || m_s.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            m_tok.kind = Token::Number;
            m_tok.text = m_s.mid(start, m_pos - start);
            bool ok = false;
            m_tok.number = m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("geçersiz sayı %1").arg(m_tok.text));
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int start = ++m_pos;
            while (m_pos < m_s.size() && m_s.at(m_pos) != c)
                ++m_pos;
            if (m_pos >= m_s.size()) {
                fail(QStringLiteral("kapanmayan tırnak"));
                return;
            }
            m_tok.kind = c == QLatin1Char('"') ? Token::Quoted : Token::String;
            m_tok.text = m_s.mid(start, m_pos - start);
            ++m_pos;
        } else if (QStringLiteral("+-*/(),.<>").contains(c)) {
            m_tok.kind = Token::Op;
            m_tok.text = c;
            ++m_pos;
        } else {
            fail(QStringLiteral("beklenmeyen karakter '%1'").arg(c));
        }
    }

    // Left-associative: 10 - 3 - 2 builds (10 - 3) - 2 = 5.
    ExprPtr expression()
    {
        ExprPtr left = term();
        while (m_error.isEmpty() && (isOp(QLatin1Char('+')) || isOp(QLatin1Char('-')))) {
            const QChar op = m_tok.text.at(0);
            next();
            ExprPtr right = term();
            left = binary(op, left, right);
        }
        return left;
    }

    // The same loop one level tighter, so 2 + 3 * 4 groups as 2 + (3 * 4).
    ExprPtr term()
    {
        ExprPtr left = factor();
        while (m_error.isEmpty() && (isOp(QLatin1Char('*')) || isOp(QLatin1Char('/')))) {
            const QChar op = m_tok.text.at(0);
            next();
            ExprPtr right = factor();
            left = binary(op, left, right);
        }
        return left;
    }

    // After "Name." : a quoted or plain field name.
    std::shared_ptr<FieldExpr> fieldAfterDot(const QString &source)
    {
        // Double quotes let a field name hold spaces or other characters that a name token cannot,
        // as in Src."Unit Price".
        if (m_tok.kind == Token::Quoted || m_tok.kind == Token::Ident) {
            auto f = std::make_shared<FieldExpr>(FieldRef{source, m_tok.text});
            next();
            return f;
        }
        fail(QStringLiteral("%1 sonrasında alan adı bekleniyor").arg(source));
        return nullptr;
    }

    // Parses Source.Field> after the '<'. If fieldAfterDot fails, the token is already End, so the
    // '>' check fails too but the first message is kept.
    std::shared_ptr<FieldExpr> angleField()
    {
        // '<' already consumed
        if (m_tok.kind != Token::Ident) {
            fail(QStringLiteral("< sonrasında veri kaynağı bekleniyor"));
            return nullptr;
        }
        const QString source = m_tok.text;
        next();
        if (!isOp(QLatin1Char('.'))) {
            fail(QStringLiteral("%1 sonrasında nokta bekleniyor").arg(source));
            return nullptr;
        }
        next();
        auto f = fieldAfterDot(source);
        if (!isOp(QLatin1Char('>'))) {
            fail(QStringLiteral("> bekleniyor"));
            return nullptr;
        }
        next();
        return f;
    }

    // Each call counts as one level of nesting before anything is read, so brackets and repeated
    // unary minus are both limited by maxExpressionDepth.
    ExprPtr factor()
    {
        if (!m_error.isEmpty())
            return nullptr;
        const Nesting nesting(m_nesting);
        if (tooDeep(m_nesting))
            return nullptr;
        // Unary minus binds tighter than * and /, so -2 * 3 is (-2) * 3.
        if (isOp(QLatin1Char('-'))) {
            next();
            ExprPtr e = factor();
            if (!e)
                return nullptr;
            auto neg = std::make_shared<NegExpr>(e);
            return tooDeep(neg->depth()) ? nullptr : neg;
        }
        // A missing ')' is recorded but the inner tree is still returned; parse then discards it
        // because m_error is set.
        if (isOp(QLatin1Char('('))) {
            next();
            ExprPtr e = expression();
            if (!isOp(QLatin1Char(')')))
                fail(QStringLiteral(") bekleniyor"));
            else
                next();
            return e;
        }
        if (isOp(QLatin1Char('<'))) {
            next();
            return angleField();
        }
        // Numeric literals become plain doubles, not exact amounts.
        if (m_tok.kind == Token::Number) {
            Value v;
            v.data = m_tok.number;
            next();
            return std::make_shared<LiteralExpr>(v);
        }
        if (m_tok.kind == Token::String) {
            Value v;
            v.data = m_tok.text;
            next();
            return std::make_shared<LiteralExpr>(v);
        }
        // Double-quoted text lands here as unexpected, because quoted text is only a field name
        // after a dot.
        if (m_tok.kind != Token::Ident) {
            fail(m_tok.kind == Token::End ? QStringLiteral("ifade eksik")
                                          : QStringLiteral("beklenmeyen '%1'").arg(m_tok.text));
            return nullptr;
        }
        const QString name = m_tok.text;
        next();
        // After "Name.", the word value in any letter case selects the object's value; any other
        // name or quoted text is a field of source Name.
        if (isOp(QLatin1Char('.'))) {
            next();
            if (m_tok.kind == Token::Ident &&
                m_tok.text.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0) {
                next();
                return std::make_shared<ObjectValueExpr>(name);
            }
            return fieldAfterDot(name);
        }
        if (isOp(QLatin1Char('(')))
            return function(name);
        // Builtin names match in any letter case, with or without the trailing '#'.
        static const struct
        {
            const char *name;
            Builtin which;
        } builtins[] = {{"Date", Builtin::Date},
                        {"Time", Builtin::Time},
                        {"Page", Builtin::Page},
                        {"Page#", Builtin::Page},
                        {"TotalPages#", Builtin::TotalPages},
                        {"TotalPages", Builtin::TotalPages},
                        {"Line#", Builtin::Line},
                        {"Line", Builtin::Line}};
        for (const auto &b : builtins)
            if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
                return std::make_shared<BuiltinExpr>(b.which);
        // Any other name ending in '#' is rejected, which reserves the '#' suffix for the
        // builtins; remaining names become variables.
        if (name.endsWith(QLatin1Char('#'))) {
            fail(QStringLiteral("bilinmeyen sistem değişkeni %1").arg(name));
            return nullptr;
        }
        return std::make_shared<VariableExpr>(name);
    }

    // Only SUM is known. Its field is written as <Src.Field> or Src.Field, followed by an optional
    // band name after a comma, as in SUM(<Src.Field>, Band). The band stays empty when it is left
    // out.
    ExprPtr function(const QString &name)
    {
        next(); // '('
        if (name.compare(QLatin1String("SUM"), Qt::CaseInsensitive) != 0) {
            fail(QStringLiteral("bilinmeyen işlev %1").arg(name));
            return nullptr;
        }
        std::shared_ptr<FieldExpr> field;
        if (isOp(QLatin1Char('<'))) {
            next();
            field = angleField();
        } else if (m_tok.kind == Token::Ident) {
            const QString source = m_tok.text;
            next();
            if (!isOp(QLatin1Char('.'))) {
                fail(QStringLiteral("SUM bir alan bekliyor"));
                return nullptr;
            }
            next();
            field = fieldAfterDot(source);
        } else {
            fail(QStringLiteral("SUM bir alan bekliyor"));
            return nullptr;
        }
        QString band;
        if (isOp(QLatin1Char(','))) {
            next();
            if (m_tok.kind != Token::Ident) {
                fail(QStringLiteral("SUM için bant adı bekleniyor"));
                return nullptr;
            }
            band = m_tok.text;
            next();
        }
        if (!isOp(QLatin1Char(')'))) {
            fail(QStringLiteral(") bekleniyor"));
            return nullptr;
        }
        next();
        // angleField or fieldAfterDot has already recorded the error, and this return keeps a null
        // field out of SumExpr.
        if (!field)
            return nullptr;
        return std::make_shared<SumExpr>(field, band);
    }

    QString m_s;
    int m_pos = 0;
    Token m_tok;
    // The first error only; once non-empty it stops the parse.
    QString m_error;
    // Current depth of factor recursion, kept by Nesting.
    int m_nesting = 0;
};

} // namespace

// Returns null with the message in error on any failure; a non-null tree has consumed the whole
// text.
ExprPtr parseExpression(const QString &text, QString *error)
{
    Parser p(text);
    return p.parse(error);
}

// Splits text into literal and expression segments at top-level [ ] pairs. "Total: [a + b] units"
// gives the literal "Total: ", an expression segment for a + b, then the literal " units". Errors
// are appended to errors but do not stop compiling.
CompiledText compileText(const QString &text, QStringList *errors)
{
    CompiledText out;
    if (text.size() > maxTextLength) {
        if (errors)
            errors->append(
                QStringLiteral("metin çok uzun (en çok %1 karakter)").arg(maxTextLength));
        return out;
    }
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching ']' outside quotes.
        int depth = 0;
        int j = i;
        QChar quote;
        // Brackets inside quotes don't count, so ["a]b"] closes at its last ']'; nested [ ] pairs
        // are balanced by depth.
        for (; j < text.size(); ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == QLatin1Char('"') || d == QLatin1Char('\''))
                quote = d;
            else if (d == QLatin1Char('['))
                ++depth;
            else if (d == QLatin1Char(']') && --depth == 0)
                break;
        }
        // An unclosed '[' makes the rest of the text, bracket included, literal.
        if (j >= text.size()) {
            if (errors)
                errors->append(QStringLiteral("kapanmayan köşeli parantez: %1").arg(text.mid(i)));
            literal += text.mid(i);
            break;
        }
        const QString inner = text.mid(i + 1, j - i - 1);
        if (!literal.isEmpty()) {
            out.segments.append({literal, nullptr});
            literal.clear();
        }
        QString error;
        ExprPtr e = parseExpression(inner, &error);
        // A failed expression still takes a segment, with neither text nor tree, so the segments
        // after it keep their order.
        if (!e) {
            if (errors)
                errors->append(QStringLiteral("[%1]: %2").arg(inner, error));
            out.segments.append({QString(), nullptr});
        } else {
            // usesTotalPages is set when any node gathered by collect is the TotalPages builtin,
            // as in [Page#] / [TotalPages#].
            QList<const Expr *> parts;
            e->collect(parts);
            for (const Expr *p : parts)
                if (auto b = dynamic_cast<const BuiltinExpr *>(p);
                    b && b->which() == Builtin::TotalPages)
                    out.usesTotalPages = true;
            out.segments.append({QString(), e});
        }
        i = j + 1;
    }
    if (!literal.isEmpty())
        out.segments.append({literal, nullptr});
    return out;
}

// ---------------------------------------------------------------- formats

QString turkishMonthName(int month)
{
    // Month names indexed 1 to 12; any other number gives an empty string.
    static const char *const names[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(names[month - 1]);
}

QString turkishDayName(int dayOfWeek)
{
    // Day names from Monday (1) to Sunday (7), matching QDate::dayOfWeek; other numbers give an
    // empty string.
    static const char *const names[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromUtf8(names[dayOfWeek - 1]);
}

namespace {

// Inserts a dot before each group of three digits counted from the right, so "1234567" becomes
// "1.234.567" and "123" stays as it is. Expects digits only, with no sign.
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

// Fixed-point text with "," decimals, optionally grouped with ".".
QString fixedText(const Value &v, int decimals, bool thousands)
{
    QString intPart, fracPart;
    bool negative = false;
    // A non-finite double prints as nothing.
    if (!v.exact && !std::isfinite(v.toNumber()))
        return {};
    // Kuruş are counted exactly where a double still holds every kuruş. The
    // amounts of a list are printed this way, cell after cell: the digits are
    // written from the right into one buffer and make one string.
    if (decimals == 2 && (v.exact || std::fabs(v.toNumber()) < 9e13)) {
        // Digits are written from the right: two decimals, a comma, then the integer part with a
        // dot before every third digit. 123456 kuruş gives "1.234,56", and -5 gives "0,05" with
        // the sign in front, "-0,05".
        const qint64 c = v.toKurus();
        // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
        quint64 u = c < 0 ? quint64(0) - quint64(c) : quint64(c);
        // 32 characters cover the 19 digits of a 64-bit count, six dots, the comma and a sign.
        char16_t buf[32];
        int p = 32;
        buf[--p] = char16_t(u'0' + u % 10);
        u /= 10;
        buf[--p] = char16_t(u'0' + u % 10);
        u /= 10;
        buf[--p] = u',';
        // The loop runs at least once, so an amount under 1 still gets its leading 0.
        for (int digits = 0;; ++digits) {
            if (thousands && digits > 0 && digits % 3 == 0)
                buf[--p] = u'.';
            buf[--p] = char16_t(u'0' + u % 10);
            u /= 10;
            if (u == 0)
                break;
        }
        if (c < 0)
            buf[--p] = u'-';
        return QString(reinterpret_cast<const QChar *>(buf + p), 32 - p);
    } else {
        // Other decimal counts, and non-exact values of 9e13 or more, go through QString::number.
        // A result that rounds to all zeros, such as -0.001 at two decimals, loses its minus sign.
        const double d = v.exact ? double(v.kurus) / 100.0 : v.toNumber();
        QString s = QString::number(std::fabs(d), 'f', decimals);
        negative = d < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")));
        const int dot = int(s.indexOf(QLatin1Char('.')));
        intPart = dot < 0 ? s : s.left(dot);
        fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    }
    QString out = thousands ? groupThousands(intPart) : intPart;
    if (decimals > 0)
        out += QLatin1Char(',') + fracPart;
    return negative ? QLatin1Char('-') + out : out;
}

// Prints the shortest form. Exact money drops its decimals when whole and otherwise shows one or
// two comma decimals, so 1200 kuruş gives "12", 1250 gives "12,5" and 1234 gives "12,34". A double
// shows up to 15 significant digits, so 0.1 + 0.2 gives "0,3".
QString plainNumber(const Value &v)
{
    if (v.exact) {
        if (v.kurus % 100 == 0)
            return QString::number(v.kurus / 100);
        return fixedText(v, v.kurus % 10 == 0 ? 1 : 2, false);
    }
    const double d = v.toNumber();
    if (!std::isfinite(d))
        return {};
    // Whole doubles below 1e15 print as integers; larger or fractional ones may come out in
    // exponent form from 'g'.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Reads a pattern letter by letter in any case, counting each run of the same letter. d/dd give
// the day and longer runs the day name; m/mm give the month, mmm its first three letters and
// longer runs the full name. yy or shorter gives the last two year digits and longer the full
// year. h/hh give the hour; n and s give minutes and seconds, always with two digits. Other
// characters are copied, so "dd.mm.yyyy hh:nn" prints day, month, year, hour and minute.
QString formatDate(const QDateTime &dt, const QString &pattern)
{
    const QDate d = dt.date();
    QString out;
    int i = 0;
    const int n = int(pattern.size());
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && pattern.at(k).toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = pattern.at(i).toLower();
        if (c == QLatin1Char('d')) {
            const int k = run(c);
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else
                out += turkishDayName(d.dayOfWeek());
            i += k;
        } else if (c == QLatin1Char('m')) {
            const int k = run(c);
            // "nn" is minutes; m/mm are months, mmm/mmmm month names.
            if (k == 1)
                out += QString::number(d.month());
            else if (k == 2)
                out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (k == 3)
                out += turkishMonthName(d.month()).left(3);
            else
                out += turkishMonthName(d.month());
            i += k;
        } else if (c == QLatin1Char('y')) {
            const int k = run(c);
            out += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                          : QString::number(d.year());
            i += k;
        } else if (c == QLatin1Char('h')) {
            const int k = run(c);
            out += QStringLiteral("%1").arg(dt.time().hour(), k >= 2 ? 2 : 1, 10, QLatin1Char('0'));
            i += k;
        } else if (c == QLatin1Char('n')) {
            const int k = run(c);
            out += QStringLiteral("%1").arg(dt.time().minute(), 2, 10, QLatin1Char('0'));
            i += k;
        } else if (c == QLatin1Char('s')) {
            const int k = run(c);
            out += QStringLiteral("%1").arg(dt.time().second(), 2, 10, QLatin1Char('0'));
            i += k;
        } else {
            out += pattern.at(i);
            ++i;
        }
    }
    return out;
}

// Only QDate and QDateTime values count, and a QDate becomes midnight of its day; text that looks
// like a date is not read.
bool asDateTime(const Value &v, QDateTime *out)
{
    switch (v.data.typeId()) {
    case QMetaType::QDate:
        *out = QDateTime(v.data.toDate(), QTime(0, 0));
        return v.data.toDate().isValid();
    case QMetaType::QDateTime:
        *out = v.data.toDateTime();
        return out->isValid();
    default:
        return false;
    }
}

// Matches numeric formats: '%', optional width digits, optional '.' with decimals, then one of n m
// f d g, as in "%.2m" or "%n". The width is captured but nothing here reads it.
QRegularExpressionMatch numericFormat(const QString &format)
{
    static const QRegularExpression numeric(QStringLiteral("^%(\\d*)(?:\\.(\\d+))?([nmfdg])$"));
    return numeric.match(format);
}

// Decimals of a numeric format; -1 beyond what a format may ask for.
int formatDecimals(const QRegularExpressionMatch &m)
{
    // Writing no decimals means 2, so "%n" formats like "%.2n".
    if (m.captured(2).isEmpty())
        return 2;
    bool ok = false;
    const int d = m.captured(2).toInt(&ok);
    return ok && d <= maxFormatDecimals ? d : -1;
}

} // namespace

namespace {

// A display format as formatValue reads it; the handful of formats of a
// template are read once, not once per printed value.
struct ParsedFormat
{
    bool refused = false; // formatError() has something to say
    bool numeric = false;
    QChar kind;
    // Decimals from the format, or -1 when formatDecimals refuses them; refused is set in that
    // case too.
    int decimals = 2;
};

// Returns an empty string for an acceptable format and the reason otherwise. Non-numeric formats
// are checked only for length, since any other text serves as a date pattern.
QString checkFormat(const QString &format)
{
    if (format.size() > maxFormatLength)
        return QStringLiteral("biçim çok uzun (en çok %1 karakter)").arg(maxFormatLength);
    const QRegularExpressionMatch m = numericFormat(format);
    if (m.hasMatch() && formatDecimals(m) < 0)
        return QStringLiteral("biçim %1 geçersiz (en çok %2 ondalık basamak)")
            .arg(format, QString::number(maxFormatDecimals));
    return {};
}

ParsedFormat parsedFormat(const QString &format)
{
    // The cache is thread_local, so each thread parses a given format text once without sharing
    // state. Refused formats are cached as well, with refused set.
    thread_local NameCache<ParsedFormat> cache;
    if (const ParsedFormat *known = cache.find(format))
        return *known;
    ParsedFormat f;
    f.refused = !checkFormat(format).isEmpty();
    const QRegularExpressionMatch m = numericFormat(format);
    f.numeric = m.hasMatch();
    if (f.numeric) {
        // captured(3) is always one character of nmfdg whenever the match succeeds.
        f.kind = m.captured(3).at(0);
        f.decimals = formatDecimals(m);
    }
    cache.insert(format, f);
    return f;
}

// "dd.MM.yyyy", the plain form of a date.
QString shortDate(const QDate &d)
{
    // Years 1 to 9999 are built digit by digit; any other year falls back to QDate::toString.
    const int y = d.year();
    if (y < 1 || y > 9999)
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    const QChar c[] = {
        QChar(u'0' + d.day() / 10),   QChar(u'0' + d.day() % 10),   QChar(u'.'),
        QChar(u'0' + d.month() / 10), QChar(u'0' + d.month() % 10), QChar(u'.'),
        QChar(u'0' + y / 1000),       QChar(u'0' + y / 100 % 10),   QChar(u'0' + y / 10 % 10),
        QChar(u'0' + y % 10)};
    return QString(c, 10);
}

} // namespace

QString formatError(const QString &format)
{
    return checkFormat(format);
}

// Checks only the shape: text that starts with '%' and ends in 'm'. "%.2m" counts, and so does
// "%xm", which formatValue does not treat as numeric.
bool isMoneyFormat(const QString &format)
{
    return format.startsWith(QLatin1Char('%')) && format.endsWith(QLatin1Char('m'));
}

// Chooses the printing in this order. Null prints nothing, and a refused format is dropped for the
// default. A QDate under an empty or numeric format prints as dd.MM.yyyy. A numeric format handles
// numbers and numeric text, a date pattern handles dates, and everything else prints as a plain
// number or text.
QString formatValue(const Value &value, const QString &format, const QString &currency)
{
    if (value.isNull())
        return {};
    const ParsedFormat pf = parsedFormat(format);
    if (pf.refused)
        return formatValue(value, QString());
    // A date column in its plain form, without going through a local date-time.
    if (value.data.typeId() == QMetaType::QDate && (format.isEmpty() || pf.numeric)) {
        const QDate d = value.data.toDate();
        if (d.isValid())
            return shortDate(d);
    }
    QDateTime dt;
    const bool isDate = asDateTime(value, &dt);
    // Dates skip this branch, so a QDateTime under "%n" reaches the date handling below. Text that
    // textNumber cannot read is printed unchanged even under a numeric format.
    if (pf.numeric && !isDate) {
        const QChar kind = pf.kind;
        const int decimals = pf.decimals;
        double d = 0;
        const bool isNum = value.isNumber() || (value.data.typeId() == QMetaType::QString &&
                                                textNumber(value.data.toString(), &d));
        if (!isNum)
            return value.data.toString();
        // n groups thousands; m does the same and appends a space and the currency when one is
        // given; f writes no grouping. d rounds to an integer half away from zero, so 2.5 gives 3,
        // and g uses plainNumber.
        switch (kind.unicode()) {
        case 'n':
            return fixedText(value, decimals, true);
        case 'm':
            return currency.isEmpty()
                       ? fixedText(value, decimals, true)
                       : fixedText(value, decimals, true) + QLatin1Char(' ') + currency;
        case 'f':
            return fixedText(value, decimals, false);
        case 'd':
            if (!std::isfinite(value.toNumber()))
                return {};
            // Values at or beyond 9e18 do not fit a qint64, so they print as a fixed-point double
            // with no decimals.
            if (std::fabs(value.toNumber()) >= 9e18)
                return QString::number(value.toNumber(), 'f', 0);
            return QString::number(qint64(std::llround(value.toNumber())));
        default:
            return plainNumber(value);
        }
    }
    if (isDate) {
        if (!format.isEmpty() && !pf.numeric)
            return formatDate(dt, format);
        // A date-time at exactly midnight prints as the date alone.
        if (dt.time() == QTime(0, 0))
            return shortDate(dt.date());
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    // Numbers without a format print in the shortest form; any other value prints as its QVariant
    // text.
    if (value.isNumber())
        return plainNumber(value);
    return value.data.toString();
}

} // namespace Rapor
