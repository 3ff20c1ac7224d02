/*
 * Checks a typed date range: both fields must be dates, and the first may not come after the last.
 */
#include "tarihaligi.h"

#include "yazi.h"

QString TarihAraligiHatasi(const QString &ilk, const QString &son)
{
    if (!TarihMi(ilk) || !TarihMi(son))
        return QStringLiteral("Lütfen Geçerli Tarih Aralığı Giriniz..");
    if (TarihCevir(ilk) > TarihCevir(son))
        return QStringLiteral("İlk Tarih Son Tarihden Büyük Olamaz..");
    return QString();
}
