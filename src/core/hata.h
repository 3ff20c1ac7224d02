#pragma once

#include <QString>

#include <stdexcept>

// An error that a window shows to the clerk: text() is what the message box says;
// detay() is what support needs (the database's own text, say), empty when there is none.
class Hata : public std::runtime_error
{
public:
    explicit Hata(const QString &text, const QString &detay = QString())
        : std::runtime_error(text.toStdString()), m_text(text), m_detay(detay)
    {}
    QString text() const { return m_text; }
    QString detay() const { return m_detay; }

private:
    QString m_text;
    QString m_detay;
};
