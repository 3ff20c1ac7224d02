/*
 * Holds the currency table in its BIRIM_ID order and ranks symbols by it: in memory through sira,
 * once and sirala, and in SQL through siraSql, both putting unknown symbols after known ones and
 * empty ones last. It is built from the table's rows, either read here by oku or by a caller that
 * ran the select itself through sorgu and satirlardan.
 */
#include "parabirimleri.h"

#include "fb.h"

#include <algorithm>

ParaBirimleri::ParaBirimleri(const QList<Birim> &birimler) : m_birimler(birimler)
{
    // The first row of a symbol sets its place; an empty symbol gets no place.
    for (const Birim &b : birimler)
        if (!b.simge.isEmpty() && !m_simgeler.contains(b.simge))
            m_simgeler << b.simge;
}

QString ParaBirimleri::sorgu()
{
    return QStringLiteral(
        "SELECT SIMGESI, ANA_BIRIM_YAZISI, ALT_BIRIM_YAZISI FROM PARABIRIM ORDER BY BIRIM_ID");
}

ParaBirimleri ParaBirimleri::satirlardan(fb::Query &q)
{
    QList<Birim> birimler;
    while (q.next())
        birimler.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                         q.value(2).toString().trimmed()});
    return ParaBirimleri(birimler);
}

// The query is prepared once per connection and reused on later reads.
ParaBirimleri ParaBirimleri::oku(fb::Database &db)
{
    // Kept prepared on the connection: a far seat pays a round trip for each
    // prepare, and the windows read it each time they list.
    fb::HazirSorgu q(db, sorgu());
    q->open();
    ParaBirimleri b = satirlardan(*q);
    q->close();
    return b;
}

int ParaBirimleri::sira(const QString &simge) const
{
    const QString s = simge.trimmed();
    // With symbols TL and USD: "USD" is 1, an unknown "EUR" is 2, an empty one is 3.
    if (s.isEmpty())
        return int(m_simgeler.size()) + 1;
    const qsizetype i = m_simgeler.indexOf(s);
    return int(i < 0 ? m_simgeler.size() : i);
}

bool ParaBirimleri::once(const QString &a, const QString &b) const
{
    const int sa = sira(a), sb = sira(b);
    // Two unknown symbols share a place, so their text decides.
    return sa != sb ? sa < sb : a < b;
}

QStringList ParaBirimleri::sirala(QStringList simgeler) const
{
    // Stable, so equal symbols keep the order they came in.
    std::stable_sort(simgeler.begin(), simgeler.end(),
                     [this](const QString &a, const QString &b) { return once(a, b); });
    return simgeler;
}

BirimSozcukleri ParaBirimleri::sozcukler(const QString &simge) const
{
    BirimSozcukleri s = VarsayilanBirimSozcukleri(simge);
    for (const Birim &b : m_birimler) {
        // Only the first row of the symbol counts; the defaults stay for a word it leaves empty.
        if (b.simge != simge.trimmed())
            continue;
        if (!b.anaYazi.isEmpty())
            s.ana = b.anaYazi;
        if (!b.altYazi.isEmpty())
            s.alt = b.altYazi;
        break;
    }
    return s;
}

QString ParaBirimleri::siraSql(const QString &kolon)
{
    // Unknown symbols after the table's, then none; each group by symbol.
    return QStringLiteral("COALESCE((SELECT MIN(P.BIRIM_ID) FROM PARABIRIM P WHERE P.SIMGESI=%1 "
                          "AND P.SIMGESI<>''),CASE WHEN COALESCE(%1,'')='' THEN 2147483647 ELSE "
                          "2147483646 END),%1")
        .arg(kolon);
}
