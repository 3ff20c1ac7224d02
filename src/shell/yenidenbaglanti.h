#pragma once

#include <QString>

class Hata;
class QWidget;

// A command that found the connection to the database lost (the server's
// machine or the network gone): the clerk is told that his last save was
// stored whole or not at all, and asked whether to connect again with the
// same login; on Yes the connection is made again and the lists read again,
// without restarting the program. True when |e| was such an error (it has
// been answered then).
bool BaglantiKoptuysaYenile(QWidget *parent, const Hata &e);

// The texts, for tests.
QString BaglantiKoptuSorusu();
QString BaglantiYenilendiMetni();
QString BaglantiKurulamadiMetni(const QString &neden);
