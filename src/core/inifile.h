#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A small INI reader/writer with the layout Windows programs use: "[Section]"
// lines and "Key=Value" lines, sections and keys compared without regard to
// case. A file is read as UTF-16 when it starts with that byte-order mark (or
// has the zero bytes of UTF-16 text without one), as Windows editors save it
// in "Unicode"; otherwise as UTF-8 when it is valid UTF-8, else as
// Windows-1254. It is written as UTF-8.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    bool exists() const { return m_exists; }
    // The file is there but could not be read (no permission, a folder).
    bool unreadable() const { return m_unreadable; }
    bool hasSection(const QString &section) const;
    QStringList sections() const;
    QString readString(const QString &section, const QString &key,
                       const QString &def = QString()) const;
    // The value as a whole number; def when missing or not a whole number.
    int readInteger(const QString &section, const QString &key, int def) const;
    QStringList keys(const QString &section) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    bool save() const;

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    Section *find(const QString &section);
    const Section *find(const QString &section) const;

    QString m_path;
    bool m_exists = false;
    bool m_unreadable = false;
    QList<Section> m_sections;
};
