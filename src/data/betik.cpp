/*
 * Splits an isql script into server statements with a single character scan. The scan skips over
 * comments and quoted strings, so a terminator inside them never ends a statement. The terminator
 * starts as ";", and each SET TERM replaces it for the rest of the script. Beside that, the file
 * cuts the logic section out of the schema and rewrites creates into their re-runnable form.
 */
#include "betik.h"

#include <QRegularExpression>

namespace {

// Leaves out what isql does itself rather than the server (SET GENERATOR and
// the like go to the server).
bool istemciKomutu(const QString &komut)
{
    // Anchored at the statement's start and case-insensitive. Only the listed SET words are client
    // commands, so SET GENERATOR and SET STATISTICS INDEX reach the server. COMMIT matches only
    // alone or as COMMIT WORK.
    static const QRegularExpression re(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|AUTODDL|AUTO|NAMES|ECHO|LIST|BAIL|STATS?|PLAN|"
                       "PLANONLY|COUNT|WARNINGS|WNG|HEADING|BLOB|BLOBDISPLAY|TIME|ROWCOUNT|WIDTH|"
                       "SQLDA_DISPLAY|EXEC_PATH_DISPLAY|KEEP_TRAN_PARAMS|MAXROWS|EXPLAIN)\\b|"
                       "COMMIT(\\s+WORK)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(komut).hasMatch();
}

} // namespace

QStringList BetikKomutlari(const QString &betik)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList komutlar;
    // Statements end here until a SET TERM changes it. For "SET TERM ^ ;", the ";" ends "SET TERM
    // ^", which sets "^". A later "SET TERM ; ^" ends at "^" and sets ";" back.
    QString son = QStringLiteral(";");
    QString komut;
    const qsizetype n = betik.size();
    qsizetype i = 0;
    bool icerik = false; // the statement has begun (more than blanks)
    // Runs at each terminator and at the end of input. It clears the buffer before deciding, so a
    // SET TERM or client command leaves nothing behind, and a blank piece between two terminators
    // is skipped.
    auto bitir = [&] {
        const QString k = komut.trimmed();
        komut.clear();
        icerik = false;
        if (k.isEmpty())
            return;
        const auto m = setTerm.match(k);
        if (m.hasMatch())
            son = m.captured(1);
        else if (!istemciKomutu(k))
            komutlar << k;
    };
    while (i < n) {
        const QChar c = betik[i];
        // An unclosed block comment runs to the end of the script. Because icerik is still false
        // before a statement's first visible character, a leading comment is dropped while one
        // inside the statement is kept.
        if (c == u'/' && i + 1 < n && betik[i + 1] == u'*') {
            qsizetype j = betik.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            if (icerik)
                komut += betik.mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && betik[i + 1] == u'-') {
            // The line comment stops before the newline, which the plain-character branch then
            // adds. The next line therefore does not join the comment's line.
            qsizetype j = betik.indexOf(u'\n', i);
            j = j < 0 ? n : j;
            if (icerik)
                komut += betik.mid(i, j - i);
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stays inside the string, so 'it''s;' is one literal and its ";" ends
            // nothing. An unclosed quote takes the rest of the script.
            qsizetype j = i + 1;
            while (j < n) {
                if (betik[j] == c) {
                    if (j + 1 < n && betik[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            komut += betik.mid(i, j - i);
            icerik = true;
            i = j;
        } else if (QStringView(betik).mid(i).startsWith(son)) {
            bitir();
            i += son.size();
        } else {
            komut += c;
            icerik = icerik || !c.isSpace();
            ++i;
        }
    }
    // A last statement with no terminator after it is still kept.
    bitir();
    return komutlar;
}

QString MantikBolumu(const QString &sema)
{
    // MultilineOption lets ^ match at each line start, so a marker is found only at the beginning
    // of a line.
    static const QRegularExpression bas(QStringLiteral("^/\\* -- database logic: begin --"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression son(QStringLiteral("^/\\* -- database logic: end --"),
                                        QRegularExpression::MultilineOption);
    const auto b = bas.match(sema);
    if (!b.hasMatch())
        return {};
    // The end marker is searched only after the begin marker. The result starts with the begin
    // marker's line and stops just before the end marker.
    const auto s = son.match(sema, b.capturedEnd());
    if (!s.hasMatch())
        return {};
    return sema.mid(b.capturedStart(), s.capturedStart() - b.capturedStart());
}

QString YenidenCalisabilir(const QString &komut)
{
    // The lookahead checks the object kind without consuming it, so only "CREATE" and its blanks
    // are replaced. "CREATE  TRIGGER T1" becomes "CREATE OR ALTER TRIGGER T1", while CREATE TABLE
    // or CREATE INDEX stay as they are.
    static const QRegularExpression re(
        QStringLiteral("^CREATE\\s+(?=(TRIGGER|PROCEDURE|FUNCTION|EXCEPTION)\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString k = komut;
    const auto m = re.match(k);
    if (m.hasMatch())
        k.replace(0, m.capturedLength(), QStringLiteral("CREATE OR ALTER "));
    return k;
}
