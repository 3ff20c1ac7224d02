#pragma once

#include <QDate>
#include <QString>

// The date lock: a record dated on or before the confirmed lock date is
// locked for a user whose approval flag is "E". Without a confirmed lock
// date nothing is locked.
bool IsDateLocked(const QDate &date, const QString &onaySistemi, const QString &onayTarihi);

// A new lock date never goes back: it is accepted when it is the stored date or
// later. No stored date counts as earlier than any date.
bool OnayTarihiKabulEdilir(const QDate &yeni, const QDate &kayitli);

// The message of every locked command but the voucher deletion.
inline const QString KilitliTarihMesaji = QStringLiteral("Kilitlenmiş tarihe işlem yapamazsınız..");
inline const QString KilitliMesajBasligi = QStringLiteral(".::!::.");
