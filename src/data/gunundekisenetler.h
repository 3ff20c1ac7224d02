#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace fb {
class Database;
}

// The notes as they stood at the end of a day: the one rule of every list that
// looks at a past day ("Genel Durum", "Geciken Ödemeler" and its letters). A
// note counts when it was recorded on or before the day; what was still to be
// collected on it then is its remaining amount now plus what was collected on
// it after the day, less the penalties in those collections. So a note paid
// later was still open, and late, on the day, and a later collection is added
// back; today's figures come out of the same rule.
//
// The select sums those notes per |alanlar| (columns of SENET, written as
// S.<column>; the result's columns carry their names), then ACIK (what was open
// on the day), ADET (how many notes were open) and EN_ESKI_VADE (the oldest due
// date among them). |gun| names the parameter of the day; |kosul| (on S, may be
// empty) narrows the notes. With SENET_NO among |alanlar| each row is one note;
// a note with nothing open on the day then has an ACIK of 0 or less. A note
// closed onto a restructuring after the day was still open on it, with what
// the restructuring carried over and what was collected on it after the day.
// Where the caller knows that nothing was collected or restructured after the
// day (|sonradanTahsilat| false; GundenSonraTahsilatVar), a select of single
// notes reads them straight, without summing.
QString GunundekiSenetler(const QStringList &alanlar, const QString &gun,
                          const QString &kosul = QString(), bool sonradanTahsilat = true);

// Whether a collection or a restructuring is dated after |gun|: only then does
// a day's figure differ from what the notes hold now (for notes recorded by
// then).
bool GundenSonraTahsilatVar(fb::Database &db, const QDate &gun);
