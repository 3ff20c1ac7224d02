/*
 * Returns the build's KELVASA_SURUM text, or an empty string when it is not defined.
 */
#include "surum.h"

#ifndef KELVASA_SURUM
#define KELVASA_SURUM ""
#endif

QString SurumMetni()
{
    return QStringLiteral(KELVASA_SURUM);
}
