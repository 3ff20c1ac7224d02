#pragma once

#include "yazi.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fb {
class Database;
class Query;
} // namespace fb

// The shop's currencies ("Para Birimleri") in their one order, the table's
// (BIRIM_ID): every list, the statement, the overdue follow-up and its letters,
// "Genel Durum" and the spreadsheets' totals put their currencies so. A symbol
// the table does not hold (or no longer holds) comes after the others, by its
// symbol; notes without a currency come last. Read fresh each time it is needed
// (oku), never kept: another seat may have added a currency since.
class ParaBirimleri
{
public:
    // One row of the table: its symbol and the words an amount in it is
    // written with (empty: the currency's default).
    struct Birim
    {
        QString simge;
        QString anaYazi;
        QString altYazi;
    };

    ParaBirimleri() = default;
    // The rows in the table's order.
    explicit ParaBirimleri(const QList<Birim> &birimler);
    // The table as it stands now.
    static ParaBirimleri oku(fb::Database &db);
    // The select oku runs, and the object from an open query of it, for a
    // caller that runs its selects itself ("Genel Durum", step by step).
    static QString sorgu();
    static ParaBirimleri satirlardan(fb::Query &q);

    // The symbols in the table's order, each once; a row without one is left out.
    const QStringList &simgeler() const { return m_simgeler; }
    // Whether the table holds more than one symbol: only then does a figure
    // name its currency.
    bool cokBirimli() const { return m_simgeler.size() > 1; }
    // The place of a symbol in the order: a symbol the table does not hold
    // comes after every symbol it holds, no symbol after those.
    int sira(const QString &simge) const;
    // Whether |a| comes before |b|: by their places, two unknown ones by symbol.
    bool once(const QString &a, const QString &b) const;
    // |simgeler| in the one order.
    QStringList sirala(QStringList simgeler) const;
    // The words an amount in |simge| is written with on a note: the table's
    // first row of the symbol; a word it leaves empty, or a symbol it does not
    // hold, takes the currency's default.
    BirimSozcukleri sozcukler(const QString &simge) const;

    // The same order in a select, as ORDER BY terms over the currency column
    // |kolon| (an expression such as "S.BIRIM").
    static QString siraSql(const QString &kolon);

private:
    QList<Birim> m_birimler;
    QStringList m_simgeler;
};
