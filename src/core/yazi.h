#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Text routines shared by the windows and the printed forms: amounts in Turkish
// words, the lira/kuruş split of an amount text, Turkish upper case and the
// short date test. Plain functions, no state.

// The whole amount nearest to |value| in upper-case Turkish words, with no blank
// between words ("BİNİKİYÜZOTUZDÖRT"). Halves go away from zero; the sign is
// dropped; digits after the 18th significant one count as 0. Zero (and anything
// that rounds to zero) gives the empty string. Magnitudes of 10^24 or more, NaN
// and infinity are outside the 24 digit places and also give the empty string.
QString YaziyaCevir(long double value);

// The lira ("TL") or kuruş ("KR") part of an amount text such as "1234,5",
// "1234" or "0,05" (comma decimal separator, no thousands separators, at most
// two decimals): ("1234,5", "TL") -> 1234, ("1234,5", "KR") -> 50.
// A part that is not a number gives 0; any other selector gives 0.
double TutarBol(const QString &amountText, const QString &part);

// The amount text of a money amount held in kuruş, in its shortest form with
// "," as the decimal separator and no thousands separator:
// 123450 -> "1234,5", 100000 -> "1000", 75 -> "0,75", 5 -> "0,05", -250 -> "-2,5".
QString TutarMetni(qint64 tutarKurus);

// The amount line of a note: lira words + " " + currency, then the kuruş words
// and " KRŞ" when there are kuruş ("BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ",
// " TLYETMİŞBEŞ KRŞ"). The sign of the amount is not written.
QString SenetYazisi(qint64 tutarKurus, const QString &currency);

// The words a currency is written with in an amount in words: its main unit
// ("TL", "DOLAR") and its sub-unit ("KRŞ", "SENT").
struct BirimSozcukleri
{
    QString ana;
    QString alt;
    bool operator==(const BirimSozcukleri &) const = default;
};

// The words a currency starts with, by its symbol: "TL" and "KRŞ" for the
// lira (the note's form as it has always been), dollars and cents, euros and
// cents, pounds and pence, francs and centimes; any other symbol is written
// as itself with "KRŞ".
BirimSozcukleri VarsayilanBirimSozcukleri(const QString &simge);

// The amount line of a note in the words of its currency. With the main
// word "TL" it is the lira's joined form above, the kuruş words straight
// after it ("BİNİKİYÜZOTUZDÖRT TLELLİ KRŞ"); any other currency reads with a
// blank between its parts ("BEŞYÜZ DOLAR ELLİ SENT", "YETMİŞBEŞ SENT",
// "BEŞYÜZ DOLAR"). The sign is not written.
QString SenetYazisi(qint64 tutarKurus, const BirimSozcukleri &sozcukler);

// Turkish upper case of one character: i -> İ, ı -> I, ç ğ ö ş ü -> Ç Ğ Ö Ş Ü,
// a-z -> A-Z. Every other character (â, î, û, digits, control keys) is returned
// as it is.
QChar BuyukHarf(QChar c);
QString BuyukHarfMetin(const QString &text);

// True when the text is a valid short date d.M.yyyy (one or two digit day and
// month, four digit year), optionally followed by a time H:mm or H:mm:ss.
// Blanks around the whole text are ignored; anything else is refused.
bool TarihMi(const QString &text);

// The date part of a text that TarihMi accepts; an invalid QDate otherwise.
QDate TarihCevir(const QString &text);

// A date as the program shows it, day.month.year; empty for no date.
QString TarihBicimle(const QDate &d);

// The city of an address as the printed notes use it, from its last
// non-blank line: the text after the last "/" when that text is a place name
// (letters, words parted by blanks, at least three letters: "Şişli /
// İSTANBUL" -> "İSTANBUL"), and not the name of a country; else the line's
// last word when it is one of the 81 provinces (Iller()), as a shop writes it
// after a district, a postcode, a "-" or alone ("No:12 / 42030 Karatay KONYA"
// -> "KONYA", "Selçuklu-Konya" -> "Konya"). The name comes as written.
// Anything else gives the empty string ("No:12/A", "İSTANBUL / TÜRKİYE").
QString AdrestekiIl(const QString &adres);

// The 81 provinces of Türkiye, in upper case, in the order of their plate numbers.
const QStringList &Iller();
