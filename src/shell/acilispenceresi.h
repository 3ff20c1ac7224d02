#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace fb {
class Error;
}
class QProgressBar;
class QLabel;
class QTimer;

// Why the database could not be opened, in Turkish, for the line under
// "Veritabanına Bağlanılamıyor..".
QString BaglantiHatasiNedeni(const fb::Error &e);

// A program folder without NVData/ is new (a new machine, a new user, a new
// copy of the program): its first start in server mode makes NVData/ and the
// database in it. So does a start after a first start that was cut off while
// it made the database (NVData/ holds the half-made file and no database).
// True when it made one; throws fb::Error when it could not, and leaves no
// NVData/ behind, so the next start tries again. |adim| as YeniVeritabaniOlustur's.
bool IlkVeritabaniniOlustur(const QString &programKlasoru,
                            const std::function<void(int, int)> &adim = {});

// There from the making of the first database until the start that shows its
// message (IlkVeritabaniMesaji) has shown it.
QString IlkAcilisIsareti(const QString &programKlasoru);

// What the first start says once it has made the database.
QString IlkVeritabaniMesaji();

// What a first start says instead when IniFile/Server.ini names a server or
// cannot be read for sure (the cause and what was read under it).
extern const QString kAyarlarOkunamadi;

// Why a database of the earlier version is not opened, and what to do: the
// line under "Veritabanı programın bu sürümüne yükseltilmemiş..".
QString YukseltilmemisVeritabaniNedeni();

// The splash: creates the data module, finds the database from
// IniFile/Server.ini, connects, then closes itself.
class TAcForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAcForm(QWidget *parent = nullptr);
    ~TAcForm() override;

    bool basarili() const { return m_basarili; }
    // The wait before and after the work; tests make it short.
    static int bekleme;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Timer1Timer();
    void Timer2Timer();
    // A seat of a shop's server connects while the splash shows its first
    // second: far from the server the connect's round trips go by under it.
    struct OnBaglanti;
    void onBaglantiyiBaslat();
    std::unique_ptr<OnBaglanti> m_on;

    QProgressBar *m_ilerleme;
    QLabel *m_surum;
    QTimer *m_timer1;
    QTimer *m_timer2;
    bool m_basarili = false;
};
