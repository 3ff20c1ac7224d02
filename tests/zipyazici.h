#pragma once

// Workbooks made part by part, as a careless or a hostile program would make
// them: any sheet XML, a part repeated to any size without holding it, or a
// part whose directory entry claims an unpacked size it does not have. The
// reader falls back to xl/worksheets/sheet1.xml when a file has no
// workbook.xml, so a sheet alone is enough.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

struct ZipParcasiYaz
{
    QByteArray ad;
    QByteArray bas;         // written first
    QByteArray tekrar = {}; // then this, |tekrarSayisi| times
    qint64 tekrarSayisi = 0;
    QByteArray son = {};
    // Not zero: the part is stored as an empty deflate stream whose entry
    // claims this many unpacked bytes.
    quint32 bildirilenBoyut = 0;
};

inline bool zipYaz(const QString &yol, const QList<ZipParcasiYaz> &parcalar)
{
    zipFile z = zipOpen64(QFile::encodeName(yol).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool tamam = true;
    for (const ZipParcasiYaz &p : parcalar) {
        zip_fileinfo bilgi{};
        const bool ham = p.bildirilenBoyut != 0;
        if (zipOpenNewFileInZip2(z, p.ad.constData(), &bilgi, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, Z_DEFAULT_COMPRESSION, ham ? 1 : 0) != ZIP_OK) {
            tamam = false;
            break;
        }
        if (ham) {
            static const char bosAkis[] = {0x03, 0x00}; // a final, empty deflate block
            tamam = zipWriteInFileInZip(z, bosAkis, 2) == ZIP_OK &&
                    zipCloseFileInZipRaw(z, p.bildirilenBoyut, 0) == ZIP_OK;
            continue;
        }
        auto yaz = [&](const QByteArray &b) {
            return b.isEmpty() ||
                   zipWriteInFileInZip(z, b.constData(), unsigned(b.size())) == ZIP_OK;
        };
        tamam = yaz(p.bas);
        // The repeated text in pieces of about a megabyte.
        QByteArray parca;
        qint64 kalan = p.tekrarSayisi;
        while (tamam && kalan > 0 && !p.tekrar.isEmpty()) {
            const qint64 n = qMin<qint64>(kalan, qMax<qint64>(1, (1 << 20) / p.tekrar.size()));
            parca = p.tekrar.repeated(n);
            tamam = yaz(parca);
            kalan -= n;
        }
        tamam = tamam && yaz(p.son) && zipCloseFileInZip(z) == ZIP_OK;
        if (!tamam)
            break;
    }
    return zipClose(z, nullptr) == ZIP_OK && tamam;
}

// A sheet part of the rows given as XML.
inline ZipParcasiYaz sayfaParcasi(const QByteArray &satirlar)
{
    return {"xl/worksheets/sheet1.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<sheetData>" +
                satirlar + "</sheetData></worksheet>"};
}
