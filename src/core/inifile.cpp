/*
 * Loads a Windows-style INI file into an ordered list of sections, each an ordered list of
 * key/value pairs, and writes it back. Lookups ignore case and take the first match. save rewrites
 * the whole file in UTF-8 with CRLF endings, so the read file's comments and layout are not kept.
 */
#include "inifile.h"

#include "win1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened counts as unreadable only if it exists; a missing file
        // leaves both flags false.
        m_unreadable = QFileInfo::exists(path);
        return;
    }
    m_exists = true;
    const QByteArray raw = f.readAll();
    // Files written by this program are UTF-8; those typed on a Turkish Windows
    // machine are Windows-1254, or UTF-16 when saved as "Unicode".
    QString text;
    // A UTF-16 mark wins over every other test; a UTF-8 or UTF-32 mark falls through to the tests
    // below.
    if (const auto bom = QStringConverter::encodingForData(raw);
        bom && (*bom == QStringConverter::Utf16LE || *bom == QStringConverter::Utf16BE ||
                *bom == QStringConverter::Utf16)) {
        text = QStringDecoder(*bom).decode(raw);
    } else if (raw.size() >= 4 && raw.count('\0') * 3 >= raw.size()) {
        // UTF-16 without its mark: ASCII text has a zero in every other byte.
        text = QStringDecoder(raw.at(0) == '\0' ? QStringConverter::Utf16BE
                                                : QStringConverter::Utf16LE)
                   .decode(raw);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(raw);
        // Invalid UTF-8 means the same bytes are decoded again, from the start, as Windows-1254.
        if (utf8.hasError())
            text = Win1254Coz(raw);
    }
    // A leading U+FEFF, if the decoded text still has one, is dropped so that the first line
    // parses as a section or a key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Section *current = nullptr;
    const auto lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated section header reopens the earlier section, so its keys are appended
            // there.
            current = find(name);
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const auto eq = line.indexOf(u'=');
        // Lines without '=' and keys that come before any section are dropped.
        if (eq < 0 || !current)
            continue;
        // Only the first '=' splits the line, so a value may contain '='. A duplicate key is
        // appended as well, and readString returns the first one.
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

IniFile::Section *IniFile::find(const QString &section)
{
    for (auto &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &section) const
{
    return const_cast<IniFile *>(this)->find(section);
}

QStringList IniFile::sections() const
{
    QStringList r;
    for (const auto &s : m_sections)
        r << s.name;
    return r;
}

bool IniFile::hasSection(const QString &section) const
{
    return find(section) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                return e.second;
    return def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key);
    bool ok = false;
    // toInt accepts only a whole number that fits in int; a missing key gives empty text and so
    // def.
    const int n = v.toInt(&ok);
    return ok ? n : def;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList r;
    if (const Section *s = find(section))
        for (const auto &e : s->entries)
            r << e.first;
    return r;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (auto &e : s->entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    s->entries.append({key, value});
}

bool IniFile::save() const
{
    // The folder is created first. QSaveFile writes to a temporary file and replaces the target
    // only on commit, so a failed save leaves the old file as it was.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    for (const auto &s : m_sections) {
        out += '[' + s.name.toUtf8() + "]\r\n";
        for (const auto &e : s.entries)
            out += e.first.toUtf8() + '=' + e.second.toUtf8() + "\r\n";
        out += "\r\n";
    }
    f.write(out);
    return f.commit();
}
