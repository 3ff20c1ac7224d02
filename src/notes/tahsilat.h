#pragma once

#include <QDate>
#include <QString>

#include <functional>

// Why a collection cannot be saved, in the order the checks are made.
enum class TahsilatEngeli
{
    Yok,
    TarihGecersiz,
    TarihKilitli,
    TutarGirilmemis,
    TutarFazla
};

struct TahsilatGirdisi
{
    QString tarihMetni;
    qint64 tutarKurus = 0;
    qint64 kalanKurus = 0; // the note's remaining amount
    qint64 cezaKurus = 0;  // the penalty amount field
    bool cezaUygulansin = false;
};

// The first check a collection fails. A negative amount is not refused.
TahsilatEngeli TahsilatEngeliBul(const TahsilatGirdisi &g,
                                 const std::function<bool(const QDate &)> &kilitliMi);

// The penalty as its field holds it: to the cent, half to even, like the
// upper limit it feeds.
qint64 CezaKurus(double ceza);
