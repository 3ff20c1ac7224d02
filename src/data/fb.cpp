/*
 * Wraps the Firebird engine for the program: the engine is loaded once with C rules for characters
 * and numbers, and each engine call runs through guarded(), which blocks the ending signals and
 * turns the engine's status into the program's Error with a Turkish headline. Database owns one
 * attachment and one current transaction, keeps pools of prepared statements, and can hand selects
 * or jobs to a worker thread with a second connection. Query rewrites named parameters to
 * positional ones, builds the input message, runs statements and reads rows as QVariants or packs
 * them into the compact row layout that SatirBicimi reads. Database and its Queries share a
 * generation counter (m_durum->nesil) that detach, drop and devral raise, so statements made on a
 * connection that is gone are let go without a server call. Service drives backup and restore
 * through the service manager, streaming data or lines in a loop of queries.
 */
#include "fb.h"

#include "win1254.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTime>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__unix__)
#include <csignal>
#include <pthread.h>
#endif
#if defined(__linux__)
#include <QDir>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <set>
#endif

using namespace Firebird;

namespace fb {

// Called after each attach, create or service attach has ended, through MotorSonrasi; an empty
// function is skipped.
std::function<void()> MotorBaglandi;

namespace {
// Tells MotorBaglandi when the attach it stands in has ended, either way.
struct MotorSonrasi
{
    // Made on the stack just before the engine call, so the callback runs when the enclosing
    // function leaves, whether it returns or throws.
    MotorSonrasi() = default;
    // Not copyable, so one attach tells the callback exactly once.
    MotorSonrasi(const MotorSonrasi &) = delete;
    MotorSonrasi &operator=(const MotorSonrasi &) = delete;
    // Also runs during exception unwinding, so a failed attach is reported too.
    ~MotorSonrasi()
    {
        if (MotorBaglandi)
            MotorBaglandi();
    }
};
} // namespace

// The engine runs in our process and uses the C library's locale: it matches
// the names in its configuration files with toupper()/tolower(), and under a
// Turkish LC_CTYPE toupper('i') is 'i' (the capital is the two-byte 'İ'), so
// "$(dir_secDb)" in databases.conf is not recognised and every attach fails.
// Number conversions would read a decimal comma under a Turkish LC_NUMERIC.
// Qt keeps its own locale data (QLocale, ICU collation, UTF-8 file names), so
// only the C library's character, number and collation rules go back to C,
// with UTF-8 kept for file names; messages and time stay the user's.
namespace {

// Called only from master()'s first call, before the engine's interface is fetched, so the engine
// never sees the user's locale.
void motorIcinYereliAyarla()
{
    // Two spellings of the same UTF-8 C locale exist across systems; when neither is installed,
    // setlocale returns null and LC_CTYPE stays as it was.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C.utf8");
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_COLLATE, "C");
}

} // namespace

namespace {
// Set once the engine has been loaded; MotoruKapat reads it so that shutting down never loads the
// engine just to stop it.
std::atomic<bool> g_motorYuklendi{false};
} // namespace

// The lambda runs once, on the first call from any thread (a function-local static is initialised
// once), so the locale is set and the flag raised before the engine is first touched.
IMaster *master()
{
    static IMaster *m = [] {
        motorIcinYereliAyarla();
        g_motorYuklendi = true;
        return fb_get_master_interface();
    }();
    return m;
}

namespace {

// Formats the whole status chain into a 2048-byte buffer; the text is limited to what fits there.
// formatStatus takes a non-const status, hence the cast.
QString statusText(const IStatus *st)
{
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, const_cast<IStatus *>(st));
    return QString::fromUtf8(buf).trimmed();
}

// The gds codes of a status vector, in order: each isc_arg_gds entry names one
// error of the chain (the first is the main one).
QList<long> statusCodes(const IStatus *st)
{
    // Walks the status vector item by item: each gds item adds its code. A vector [gds A, string
    // p, gds B, end] moves 2, 2, 2 places and gives {A, B}.
    QList<long> codes;
    const intptr_t *v = st->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t arg = v[0];
        // Any item other than a gds code is skipped by its width below; only the codes are kept.
        if (arg == isc_arg_gds)
            codes << long(v[1]);
        // isc_arg_cstring carries a length and a pointer; every other argument one value.
        v += arg == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

// The text of an exception the database's own logic raised (EXCEPTION in a
// trigger or a procedure): the program's words, in Turkish. The engine
// reports it as isc_except with the exception's name and then its text, each
// an isc_random; empty for any other error.
QString istisnaMetni(const IStatus *st)
{
    // |istisna| turns true at the first isc_except and stays true; |kod| is the latest gds code. A
    // string item is taken only while the latest code is isc_random after an except, and the last
    // such string wins.
    const intptr_t *v = st->getErrors();
    bool istisna = false;
    long kod = 0;
    QString metin;
    while (v && *v != isc_arg_end) {
        const intptr_t arg = v[0];
        if (arg == isc_arg_gds) {
            kod = long(v[1]);
            // Kept true once seen, so the isc_random that follows the exception's name still
            // counts.
            istisna = istisna || kod == isc_except;
        } else if (istisna && kod == isc_random &&
                   (arg == isc_arg_string || arg == isc_arg_interpreted)) {
            // String and interpreted items carry one pointer to a zero-terminated text.
            metin = QString::fromUtf8(reinterpret_cast<const char *>(v[1]));
        } else if (istisna && kod == isc_random && arg == isc_arg_cstring) {
            // A counted string carries its length first and its pointer second, so the text is
            // read with that length and need not end in a zero.
            metin = QString::fromUtf8(reinterpret_cast<const char *>(v[2]), qsizetype(v[1]));
        }
        v += arg == isc_arg_cstring ? 3 : 2;
    }
    return metin.trimmed();
}

// Threads that the engine starts inherit the signal mask of the thread that
// calls it. With the ending signals (SIGTERM, SIGINT, SIGHUP) blocked for the
// length of every call, none of the engine's own threads ever takes them; the
// client library's shutdown thread, woken by such a signal, would shut the
// engine down under the program's feet. They reach the calling thread once the
// call has returned.
class SinyalKalkani
{
public:
    // Adds the three signals to the mask and keeps the previous mask in m_eski; a signal that
    // arrives meanwhile stays pending.
    SinyalKalkani()
    {
#if defined(__unix__)
        sigset_t s;
        sigemptyset(&s);
        for (const int sinyal : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&s, sinyal);
        pthread_sigmask(SIG_BLOCK, &s, &m_eski);
#endif
    }
    // Puts back exactly the mask that was in force before, so a pending ending signal is delivered
    // to this thread as soon as the call has returned.
    ~SinyalKalkani()
    {
#if defined(__unix__)
        pthread_sigmask(SIG_SETMASK, &m_eski, nullptr);
#endif
    }
    // Not copyable: two restores of one saved mask would be one too many.
    SinyalKalkani(const SinyalKalkani &) = delete;
    SinyalKalkani &operator=(const SinyalKalkani &) = delete;

private:
#if defined(__unix__)
    sigset_t m_eski;
#endif
};

// Runs f with a throwing status wrapper and turns Firebird's exception into ours.
template <typename F> auto guarded(F &&f)
{
    // Made first, so the signal mask covers the status object, the call and the error reading in
    // the catch as well.
    const SinyalKalkani kalkan;
    // The engine reads errno where no call of its own has set it: an EINTR
    // left over from a wait that a signal interrupted (the event loop's poll)
    // makes its detach spin for ever on the monitoring file.
    errno = 0;
    // The throwing wrapper turns any error the engine reports into an FbException, caught below.
    ThrowStatusWrapper status(master()->getStatus());
    try {
        // A call that returns nothing and one that returns a value take separate branches, so
        // guarded() returns whatever f returns.
        if constexpr (std::is_void_v<decltype(f(&status))>) {
            f(&status);
            // The status is disposed on each path exactly once: here, before returning the value,
            // or in the catch.
            status.dispose();
        } else {
            auto r = f(&status);
            status.dispose();
            return r;
        }
    } catch (const FbException &e) {
        // The text, the codes and the exception's own words live in the status, so all three are
        // read before it is disposed.
        const QString text = statusText(e.getStatus());
        const QList<long> codes = statusCodes(e.getStatus());
        const QString istisna = istisnaMetni(e.getStatus());
        status.dispose();
        // The engine's exception is replaced by the program's Error; callers only ever see
        // fb::Error from an engine call.
        throw Error::motordan(text, codes, istisna);
    }
}

// The engine's number of CHARACTER SET OCTETS.
constexpr unsigned kOctets = 1;

// Powers of ten for scaled numbers; n of zero or less gives 1. A scale of -2 gives pow10(2) = 100.
constexpr qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The engine's day number is decoded by its own utility interface into year, month and day.
QDate fromIscDate(ISC_DATE d)
{
    unsigned y, m, day;
    master()->getUtilInterface()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

QTime fromIscTime(ISC_TIME t)
{
    unsigned h, m, s, f;
    master()->getUtilInterface()->decodeTime(t, &h, &m, &s, &f);
    // The engine keeps fractions of a second in units of a ten-thousandth of a second; dividing by
    // 10 gives milliseconds: 1234 units become 123 ms.
    return QTime(int(h), int(m), int(s), int(f / 10));
}

ISC_DATE toIscDate(const QDate &d)
{
    return master()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()),
                                                    unsigned(d.day()));
}

ISC_TIME toIscTime(const QTime &t)
{
    // The reverse of fromIscTime: milliseconds times 10 in the engine's fractional units, so a
    // whole millisecond value survives the round trip.
    return master()->getUtilInterface()->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                    unsigned(t.second()), unsigned(t.msec() * 10));
}

// Tries each format in turn, first as a date and time and then as a date alone, and the first
// valid result wins; text with a time after the date is matched by the later formats. Anything
// else, including empty text, gives an invalid QDate.
QDate parseDate(const QString &s)
{
    const QString t = s.trimmed();
    for (const char *fmt : {"d.M.yyyy", "yyyy-MM-dd", "d.M.yyyy H:mm", "d.M.yyyy H:mm:ss"}) {
        QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt.date();
        QDate d = QDate::fromString(t, QString::fromLatin1(fmt));
        if (d.isValid())
            return d;
    }
    return {};
}

// Only an invalid or null QVariant counts here; an empty text for a non-text parameter is turned
// into a null where the input message is built.
bool variantIsNull(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // An empty text given for a non-text parameter means no value.
    return false;
}

#if defined(__linux__)
// The TCP sockets this process holds now. The client library keeps its
// connection's socket to itself: the ones an attach adds are its.
std::set<int> tcpSoketleri()
{
    // Lists /proc/self/fd and keeps descriptors whose names are numbers, that are sockets, stream
    // sockets and bound to an IPv4 or IPv6 address, so local domain sockets are left out.
    std::set<int> r;
    const QStringList adlar =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &ad : adlar) {
        bool ok = false;
        const int fd = ad.toInt(&ok);
        struct stat st;
        if (!ok || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        int tur = 0;
        socklen_t uz = sizeof tur;
        sockaddr_storage adres{};
        socklen_t adresUz = sizeof adres;
        if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &tur, &uz) == 0 && tur == SOCK_STREAM &&
            getsockname(fd, reinterpret_cast<sockaddr *>(&adres), &adresUz) == 0 &&
            (adres.ss_family == AF_INET || adres.ss_family == AF_INET6))
            r.insert(fd);
    }
    return r;
}

// With saniye = 30: probes start after 30 idle seconds, repeat every 15 seconds, three of them,
// and unanswered data is given up after (30 + 15 * 3) * 1000 = 75000 ms. With saniye = 1 the
// interval stays at 1. Each setsockopt result is ignored.
void canliTut(int fd, int saniye)
{
    const int acik = 1;
    const int bosluk = saniye;
    const int aralik = std::max(1, saniye / 2);
    const int deneme = 3;
    // Unanswered data (a request to a server that is gone) is given up as soon.
    const unsigned sinirMs = unsigned(bosluk + aralik * deneme) * 1000u;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &acik, sizeof acik);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &bosluk, sizeof bosluk);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &aralik, sizeof aralik);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &deneme, sizeof deneme);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &sinirMs, sizeof sinirMs);
}
#endif

} // namespace

// A code of 0 means no code: the list stays empty and turBul gives Diger.
Error::Error(const QString &text, long gdsCode) : Hata(text)
{
    if (gdsCode != 0)
        m_kodlar << gdsCode;
    m_tur = turBul(m_kodlar);
}

Error::Error(const QString &text, const QString &detay, const QList<long> &kodlar, Tur tur)
    : Hata(text, detay), m_kodlar(kodlar), m_tur(tur)
{}

// Only an error of no known kind takes the database's own exception text as its headline, or the
// general engine message when there is none; the engine's English text always goes under the
// details.
Error Error::motordan(const QString &motorMetni, const QList<long> &kodlar,
                      const QString &istisnaMetni)
{
    const Tur tur = turBul(kodlar);
    // The engine speaks English: the clerk reads a Turkish headline (the
    // database logic's own text where it raised one), the engine's words go
    // under the details.
    QString baslik = turMetni(tur);
    if (tur == Tur::Diger)
        baslik = istisnaMetni.isEmpty() ? kMotorHatasi : istisnaMetni;
    return Error(baslik, motorMetni, kodlar, tur);
}

// The first matching test wins, so the order decides between codes that come together: a chain
// holding both a foreign-key code and a truncation code is a linked-record error.
Error::Tur Error::turBul(const QList<long> &kodlar)
{
    const auto var = [&](long kod) { return kodlar.contains(kod); };
    // A conflict reported from inside a trigger still carries its own codes
    // after the trigger's; look for them anywhere in the chain.
    if (var(isc_lock_conflict) || var(isc_update_conflict) || var(isc_deadlock))
        return Tur::KilitCatismasi;
    // The same foreign-key error means the record is still referenced when the references-present
    // code comes with it, and otherwise that the record it refers to is missing.
    if (var(isc_foreign_key))
        return var(isc_foreign_key_references_present) ? Tur::BagliKayitVar : Tur::BagliKayitYok;
    if (var(isc_transliteration_failed))
        return Tur::KarakterKumesi;
    if (var(isc_string_truncation))
        return Tur::YaziSigmiyor;
    if (var(isc_numeric_out_of_range) || var(isc_arith_except))
        return Tur::SayiSigmiyor;
    if (var(isc_login))
        return Tur::YanlisSifre;
    if (var(isc_bad_db_format))
        return Tur::VeritabaniDegil;
    if (var(isc_already_opened) || var(isc_lock_timeout))
        return Tur::DosyaKullanimda;
    if (var(isc_no_priv))
        return Tur::IzinYok;
    // A connection that broke while in use is told apart from one that could not be made, which
    // falls to the next test.
    if (var(isc_conn_lost) || var(isc_att_shutdown) || var(isc_shutdown) || var(isc_net_read_err) ||
        var(isc_net_write_err))
        return Tur::BaglantiKoptu;
    if (var(isc_network_error) || var(isc_connect_reject) || var(isc_unavailable))
        return Tur::SunucuyaUlasilamiyor;
    // Both codes must be there: an I/O error without the open error falls through to Diger.
    if (var(isc_io_error) && var(isc_io_open_err))
        return Tur::DosyaYok;
    return Tur::Diger;
}

// Diger gives an empty text, which motordan replaces before it reaches the clerk.
QString Error::turMetni(Tur tur)
{
    switch (tur) {
    case Tur::KilitCatismasi:
        return QStringLiteral(
            "Bu kayıt başka bir bilgisayarda değiştiriliyor ve birkaç saniyedir bırakılmadı. "
            "Kaydınız yapılmadı; yeniden deneyiniz. Yine olmazsa o bilgisayardaki programın "
            "yanıt verip vermediğine bakınız: donmuş program kapatıldığında ya da bağlantısı "
            "koptuğunda kayıt serbest kalır..");
    case Tur::BagliKayitYok:
        return QStringLiteral(
            "Bağlı olduğu kayıt bulunamadı; başka bir bilgisayarda silinmiş "
            "olabilir. Kaydınız yapılmadı; listeyi yenileyip yeniden deneyiniz..");
    case Tur::BagliKayitVar:
        return QStringLiteral("Bu kayda bağlı başka kayıtlar var; silinemez. Önce bağlı "
                              "kayıtları siliniz..");
    case Tur::YaziSigmiyor:
        return QStringLiteral("Yazılan bilgi alanın alabileceğinden uzun. Kaydınız yapılmadı; "
                              "yazıyı kısaltıp yeniden deneyiniz..");
    case Tur::SayiSigmiyor:
        return QStringLiteral("Girilen sayı ya da tutar alabileceği sınırı aşıyor. Kaydınız "
                              "yapılmadı; değeri düzeltip yeniden deneyiniz..");
    case Tur::KarakterKumesi:
        return QStringLiteral("Yazıda Türkçe karakter kümesinde olmayan bir karakter var "
                              "(emoji, Çince, Yunanca gibi). Kaydınız yapılmadı; o karakteri "
                              "silip yeniden deneyiniz..");
    case Tur::AyniAndaDegisti:
        return QStringLiteral(
            "Bu kayıt aynı anda başka bir bilgisayarda da kaydedildi. Kaydınız yapılmadı; "
            "bilgileri yeniden okuyup tekrar deneyiniz..");
    case Tur::BaglantiKoptu:
        return QStringLiteral("Veritabanı bağlantısı koptu. Son işleminiz ya tümüyle "
                              "kaydedildi ya hiç kaydedilmedi; yeniden bağlanıp listeden "
                              "kontrol ediniz..");
    case Tur::DosyaYok:
        return QStringLiteral("Veritabanı dosyası bulunamadı ya da açılamadı. Program "
                              "klasöründeki NVData klasörünü ya da Server.ini içindeki Dizin "
                              "ayarını kontrol ediniz..");
    case Tur::VeritabaniDegil:
        return QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı değil. Son yedeği "
                              "geri yükleyiniz..");
    case Tur::DosyaKullanimda:
        return QStringLiteral("Veritabanı dosyası başka bir program tarafından kullanılıyor. O "
                              "programı kapatıp yeniden deneyiniz..");
    case Tur::IzinYok:
        return QStringLiteral("Bu işlem için veritabanında yetki yok. Koltuklar veritabanına "
                              "yalnızca programın kendi işleri için bağlanır; bu işi "
                              "veritabanının sahibi yapar..");
    case Tur::SunucuyaUlasilamiyor:
        return QStringLiteral("Veritabanı sunucusuna ulaşılamıyor. Sunucu bilgisayarın açık "
                              "olduğunu, ağ bağlantısını ve Server.ini içindeki IP ayarını "
                              "kontrol ediniz..");
    case Tur::YanlisSifre:
        return QStringLiteral("Veritabanı sunucusu kullanıcı adını ya da şifreyi kabul etmedi. "
                              "Server.ini içindeki veritabanı şifresini kontrol ediniz..");
    case Tur::Diger:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------- Database

namespace {
// The hook the worker calls before each job; it is set from any thread, so it is read and written
// only under this mutex.
std::mutex g_arkaKapiKilidi;
std::function<void()> g_arkaKapi;
} // namespace

// The thread and the second connection of arkadaSor().
class Database::ArkaIsci
{
public:
    // One job: either a select (sql and params) whose first row goes to |bitti|, or a function
    // |is| run on the second connection, whose result goes to |isBitti|.
    struct Is
    {
        QString sql;
        QMap<QString, QVariant> params;
        ArkaSonuc bitti;
        ArkaIs is;
        std::function<void(const QString &)> isBitti;
    };

    // m_thread is declared last, so it starts only after the mutex, condition and queue it uses
    // have been made.
    explicit ArkaIsci(const ConnectParams &p) : m_params(p), m_thread([this] { calis(); }) {}
    // Sets the stop flag under the lock and waits for the thread; a job already running finishes
    // first, while jobs still queued are dropped without their callbacks being called.
    ~ArkaIsci()
    {
        {
            std::lock_guard<std::mutex> k(m_kilit);
            m_dur = true;
        }
        m_kosul.notify_all();
        m_thread.join();
    }
    const ConnectParams &params() const { return m_params; }
    // Queued under the lock and the thread woken after it is released, so it does not wake only to
    // wait for the lock.
    void ekle(Is is)
    {
        {
            std::lock_guard<std::mutex> k(m_kilit);
            m_isler.push_back(std::move(is));
        }
        m_kosul.notify_all();
    }

private:
    // The second connection belongs to this thread alone; it is attached on the first job and let
    // go after two idle seconds.
    void calis()
    {
        Database db;
        for (;;) {
            Is is;
            {
                // When attached and no job or stop comes within two seconds, the connection is
                // detached and the loop starts again; unattached, the thread then waits without a
                // time limit.
                std::unique_lock<std::mutex> k(m_kilit);
                // An idle second connection is let go after a while: it would
                // stand in the way of work that wants the database to itself.
                if (db.isAttached() && !m_kosul.wait_for(k, std::chrono::seconds(2), [this] {
                        return m_dur || !m_isler.empty();
                    })) {
                    // The lock is let go before detaching, so ekle() is never held up by a slow
                    // detach.
                    k.unlock();
                    try {
                        db.detach();
                    } catch (...) {
                    }
                    continue;
                }
                // Also reached straight after a wait_for that was woken by work, when the
                // predicate already holds and this wait returns at once.
                m_kosul.wait(k, [this] { return m_dur || !m_isler.empty(); });
                // Stop takes priority over queued work.
                if (m_dur)
                    break;
                is = std::move(m_isler.front());
                // The job leaves the queue before it runs, so a job that fails is not run again.
                m_isler.pop_front();
            }
            // Copied under its lock and called outside it, so setArkaKapi may be called while the
            // hook runs.
            std::function<void()> kapi;
            {
                std::lock_guard<std::mutex> k(g_arkaKapiKilidi);
                kapi = g_arkaKapi;
            }
            if (kapi)
                kapi();
            QVector<QVariant> satir;
            QString hata;
            try {
                // Attached on demand with the main connection's settings, here and again after an
                // idle detach.
                if (!db.isAttached())
                    db.attach(m_params);
                if (is.is) {
                    is.is(db);
                } else {
                    // Every named parameter takes its value from the map by name; a name the map
                    // lacks is bound as an invalid QVariant, which is a null. Only the first row
                    // is read.
                    Query q(db);
                    q.prepare(is.sql);
                    for (const QString &ad : q.paramNames())
                        q.setParam(ad, is.params.value(ad));
                    q.open();
                    if (q.next())
                        q.readRow(satir);
                    q.close();
                }
                // Each select in a transaction of its own: nothing is held open
                // between them.
                db.commit();
            } catch (const Hata &e) {
                // An engine error rolls the transaction back so the next job starts clean; the
                // rollback's own failure is ignored.
                hata = e.text();
                try {
                    db.rollback();
                } catch (...) {
                }
            } catch (const std::exception &e) {
                // Another exception gives its text but no rollback.
                hata = QString::fromLocal8Bit(e.what());
            }
            // The callbacks run on the worker thread, with an empty row when nothing was found or
            // an error text was set.
            if (is.bitti)
                is.bitti(satir, hata);
            if (is.isBitti)
                is.isBitti(hata);
        }
        try {
            db.detach();
        } catch (...) {
        }
    }

    ConnectParams m_params;
    std::mutex m_kilit;
    std::condition_variable m_kosul;
    std::deque<Is> m_isler;
    bool m_dur = false;
    std::thread m_thread;
};

// Replaces the hook for jobs that start from now on; an empty function removes it.
void Database::setArkaKapi(std::function<void()> kapi)
{
    std::lock_guard<std::mutex> k(g_arkaKapiKilidi);
    g_arkaKapi = std::move(kapi);
}

// Needs the main connection attached; the worker is made on first use with the main connection's
// settings and kept for later jobs until detach.
void Database::arkadaSor(const QString &sql, const QMap<QString, QVariant> &params, ArkaSonuc bitti)
{
    if (!m_att)
        throw Error(QStringLiteral("Veritabanı bağlantısı açık değil"));
    if (!m_arka)
        m_arka = std::make_unique<ArkaIsci>(m_params);
    m_arka->ekle({sql, params, std::move(bitti), {}, {}});
}

// Same rules as arkadaSor; the job gets the second connection and commits on return, or is rolled
// back when it throws an engine error.
void Database::arkadaCalistir(ArkaIs is, std::function<void(const QString &hata)> bitti)
{
    if (!m_att)
        throw Error(QStringLiteral("Veritabanı bağlantısı açık değil"));
    if (!m_arka)
        m_arka = std::make_unique<ArkaIsci>(m_params);
    m_arka->ekle({QString(), {}, {}, std::move(is), std::move(bitti)});
}

Database::Database() = default;

// A destructor must not throw: any failure of the detach is dropped.
Database::~Database()
{
    try {
        detach();
    } catch (...) {
    }
}

// Any earlier connection is let go first. The text coding is chosen from the charset name,
// compared without case, and used by encodeText and decodeText for every statement after.
void Database::attach(const ConnectParams &params)
{
    detach();
    const MotorSonrasi son;
    m_params = params;
    m_win1254 = params.charset.compare(QLatin1String("WIN1254"), Qt::CaseInsensitive) == 0;
#if defined(__linux__)
    // The TCP sockets from before the attach are noted only when keep-alive is wanted, so the ones
    // the attach adds can be told apart.
    const std::set<int> oncekiSoketler = params.keepAliveSec > 0 ? tcpSoketleri() : std::set<int>();
#endif
    guarded([&](ThrowStatusWrapper *st) {
        IUtil *util = master()->getUtilInterface();
        IXpbBuilder *dpb = util->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(st, isc_dpb_user_name, params.user.toUtf8().constData());
        dpb->insertString(st, isc_dpb_password, params.password.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        // The role is sent only when set; the connect timeout only when above zero.
        if (!params.role.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
        if (params.connectTimeoutSec > 0)
            dpb->insertInt(st, isc_dpb_connect_timeout, params.connectTimeoutSec);
        IProvider *prov = master()->getDispatcher();
        // Both the parameter buffer and the provider are let go on failure as on success; the
        // catch rethrows to guarded.
        try {
            m_att = prov->attachDatabase(st, params.database.toUtf8().constData(),
                                         dpb->getBufferLength(st), dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
    });
#if defined(__linux__)
    // Each socket the attach opened gets the keep-alive settings; on other systems none are set.
    if (params.keepAliveSec > 0)
        for (const int fd : tcpSoketleri())
            if (!oncekiSoketler.contains(fd))
                canliTut(fd, params.keepAliveSec);
#endif
    // A transaction is open from the start, so statements can be prepared at once.
    startTransaction();
    // How far the server is: a request it answers without any work.
    QElapsedTimer sure;
    // Timed from just before the ping to just after, so m_gidisDonusMs is one round trip in
    // milliseconds: 2500000 ns gives 2.5.
    sure.start();
    guarded([&](ThrowStatusWrapper *st) { m_att->ping(st); });
    m_gidisDonusMs = double(sure.nsecsElapsed()) / 1e6;
}

// As attach, but creates the file with its default character set, dialect 3 and the page size
// given; the password goes only when set, and an existing file is replaced only with |overwrite|.
// No round trip is measured.
void Database::create(const ConnectParams &params, const QString &defaultCharset, int pageSize,
                      bool overwrite)
{
    detach();
    const MotorSonrasi son;
    m_params = params;
    m_win1254 = params.charset.compare(QLatin1String("WIN1254"), Qt::CaseInsensitive) == 0;
    guarded([&](ThrowStatusWrapper *st) {
        IUtil *util = master()->getUtilInterface();
        IXpbBuilder *dpb = util->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, params.password.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        dpb->insertString(st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        dpb->insertInt(st, isc_dpb_set_db_sql_dialect, 3);
        dpb->insertInt(st, isc_dpb_page_size, pageSize);
        if (overwrite)
            dpb->insertInt(st, isc_dpb_overwrite, 1);
        IProvider *prov = master()->getDispatcher();
        try {
            m_att = prov->createDatabase(st, params.database.toUtf8().constData(),
                                         dpb->getBufferLength(st), dpb->getBuffer(st));
        } catch (...) {
            dpb->dispose();
            prov->release();
            throw;
        }
        dpb->dispose();
        prov->release();
    });
    startTransaction();
}

// The listener is kept by a weak reference: one its owner has dropped is never called and is
// removed after the next notice.
void Database::islemSonundaHaberVer(const std::shared_ptr<IslemSonu> &dinleyici)
{
    m_dinleyiciler.push_back(dinleyici);
}

// Told with true when the connection is closing, with false at a commit or rollback; expired
// listeners are removed only after all have been called.
void Database::islemBitiyor(bool baglantiKapaniyor)
{
    // A listener may add another while it is told: walk a copy.
    const auto dinleyiciler = m_dinleyiciler;
    for (const auto &w : dinleyiciler)
        if (const auto d = w.lock())
            (*d)(baglantiKapaniyor);
    std::erase_if(m_dinleyiciler, [](const auto &w) { return w.expired(); });
}

void Database::detach()
{
    // The background connection goes first (after the select it may be running).
    m_arka.reset();
    // Prepared statements and generator statements belong to this connection, so they go before it
    // does.
    sayaclariBirak();
    // Listeners hear of the end only when something was open.
    if (m_tra || m_att)
        islemBitiyor(true);
    // An open transaction is committed, not rolled back; if the commit fails its handle is
    // released without the server.
    if (m_tra) {
        ITransaction *tra = m_tra;
        m_tra = nullptr;
        try {
            guarded([&](ThrowStatusWrapper *st) { tra->commit(st); });
        } catch (...) {
            tra->release();
        }
    }
    // The pointer is cleared before the call, so a failed detach still leaves the object
    // unattached and releases the handle locally.
    if (m_att) {
        IAttachment *att = m_att;
        m_att = nullptr;
        try {
            guarded([&](ThrowStatusWrapper *st) { att->detach(st); });
        } catch (...) {
            att->release();
        }
        // Statements made on it are let go where they are, without the server.
        ++m_durum->nesil;
    }
}

// Takes the other's attachment, transaction and settings; the other keeps no worker and no cached
// statements, and its listeners are not told. After this the other is unattached.
void Database::devral(Database &diger)
{
    detach();
    // Its cached statements and worker go while the connection is still its own, before the
    // handles move here.
    diger.sayaclariBirak();
    diger.m_arka.reset();
    m_att = std::exchange(diger.m_att, nullptr);
    m_tra = std::exchange(diger.m_tra, nullptr);
    m_params = diger.m_params;
    m_gidisDonusMs = diger.m_gidisDonusMs;
    m_win1254 = diger.m_win1254;
    // What was prepared on it there stays with the other's statements.
    ++diger.m_durum->nesil;
}

// The settings are copied first, since detach keeps m_params but the reconnection must not depend
// on that.
void Database::yenidenBaglan()
{
    const ConnectParams p = m_params;
    detach();
    attach(p);
}

// The transaction is rolled back first and its failure ignored; the drop's failure throws, leaving
// the attachment as it was.
void Database::drop()
{
    if (!m_att)
        throw Error(QStringLiteral("Veritabanı bağlantısı açık değil"));
    sayaclariBirak();
    if (m_tra) {
        islemBitiyor(true);
        try {
            guarded([&](ThrowStatusWrapper *st) { m_tra->rollback(st); });
        } catch (...) {
        }
        m_tra = nullptr;
    }
    guarded([&](ThrowStatusWrapper *st) { m_att->dropDatabase(st); });
    m_att = nullptr;
    ++m_durum->nesil;
}

// Does nothing when a transaction is already open. Read committed with record versions, for
// writing; with a lock timeout a conflicting row is waited for up to that many seconds, without
// one the conflict is reported at once.
void Database::startTransaction()
{
    if (!m_att)
        throw Error(QStringLiteral("Veritabanı bağlantısı açık değil"));
    if (m_tra)
        return;
    m_tra = guarded([&](ThrowStatusWrapper *st) {
        IXpbBuilder *tpb =
            master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(st, isc_tpb_write);
        tpb->insertTag(st, isc_tpb_read_committed);
        tpb->insertTag(st, isc_tpb_rec_version);
        if (m_params.lockTimeoutSec > 0) {
            tpb->insertTag(st, isc_tpb_wait);
            tpb->insertInt(st, isc_tpb_lock_timeout, m_params.lockTimeoutSec);
        } else {
            tpb->insertTag(st, isc_tpb_nowait);
        }
        ITransaction *t = m_att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        tpb->dispose();
        return t;
    });
}

// Starts a transaction when none is open, so callers always get one; throws when unattached.
ITransaction *Database::transaction()
{
    if (!m_tra)
        startTransaction();
    return m_tra;
}

// Commits and keeps the same transaction open; listeners are not told, since the transaction does
// not end.
void Database::commitRetaining()
{
    if (m_tra)
        guarded([&](ThrowStatusWrapper *st) { m_tra->commitRetaining(st); });
}

void Database::rollbackRetaining()
{
    if (m_tra)
        guarded([&](ThrowStatusWrapper *st) { m_tra->rollbackRetaining(st); });
}

// Listeners hear before the commit; m_tra is cleared only when the commit succeeded, so after a
// failed commit the transaction is still there to roll back.
void Database::commit()
{
    if (m_tra) {
        islemBitiyor(false);
        guarded([&](ThrowStatusWrapper *st) { m_tra->commit(st); });
        m_tra = nullptr;
    }
}

void Database::rollback()
{
    if (m_tra) {
        islemBitiyor(false);
        guarded([&](ThrowStatusWrapper *st) { m_tra->rollback(st); });
        m_tra = nullptr;
    }
}

// One prepared statement per generator and step, kept between calls; the generator's name and step
// go into the SQL text as given.
qint64 Database::generatorNext(const QString &generator, int step)
{
    std::unique_ptr<Query> &q = m_sayaclar[{generator, step}];
    // A statement kept from before may have outlived its generator (dropped
    // and made again): it is prepared anew once before the error counts.
    for (bool yeni = !q;; yeni = true) {
        // A cached statement that fails sends the loop round once more with |yeni| true; a fresh
        // one that fails is removed from the cache and its error thrown.
        try {
            // Made in a local first, so the cache holds a statement only once it has been
            // prepared.
            if (yeni) {
                q.reset();
                auto h = std::make_unique<Query>(*this);
                h->prepare(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                               .arg(generator)
                               .arg(step));
                q = std::move(h);
            }
            // Traced: a cached statement raises an error, the loop prepares a new one and
            // succeeds, so the caller never sees the first error.
            q->open();
            q->next();
            const qint64 v = q->value(0).toLongLong();
            q->close();
            return v;
        } catch (const Error &) {
            if (yeni) {
                m_sayaclar.erase({generator, step});
                throw;
            }
        }
    }
}

// Clears both pools; each Query in them is destroyed here.
void Database::sayaclariBirak()
{
    m_sayaclar.clear();
    m_hazirlar.clear();
}

std::unique_ptr<Query> Database::hazirSorgu(const QString &sql)
{
    // Searched from the newest; a found statement leaves the pool and belongs to the caller until
    // it is handed back. A miss prepares a new one.
    for (auto it = m_hazirlar.rbegin(); it != m_hazirlar.rend(); ++it)
        if ((*it)->sql() == sql) {
            std::unique_ptr<Query> q = std::move(*it);
            // A reverse iterator's base() points one past its element, so next(it).base() is the
            // element itself.
            m_hazirlar.erase(std::next(it).base());
            return q;
        }
    auto q = std::make_unique<Query>(*this);
    q->prepare(sql);
    return q;
}

// Hands a statement back for reuse; it is not kept when null, made on an older connection, when
// nothing is attached, or when its cursor will not close.
void Database::hazirSorguyuBirak(std::unique_ptr<Query> q)
{
    // Enough for every statement the program runs again and again; texts
    // made for one use (a list of keys) fall out.
    constexpr size_t kEnFazla = 96;
    if (!q || q->eskimis() || !m_att)
        return;
    try {
        q->close();
    } catch (const Error &) {
        return;
    }
    m_hazirlar.push_back(std::move(q));
    // Past 96 the oldest handed back goes first: a statement used again and again stays near the
    // end.
    if (m_hazirlar.size() > kEnFazla)
        m_hazirlar.erase(m_hazirlar.begin());
}

void Database::executeImmediate(const QString &sql)
{
    // Sent as it is: a procedural block's own ":name" variables stay intact.
    // It may change the metadata (DDL): statements kept for generators that
    // it drops and makes again would still take values from the old ones.
    sayaclariBirak();
    // Runs in the current transaction, starting one when none is open.
    ITransaction *tra = transaction();
    const QByteArray text = encodeText(sql);
    guarded([&](ThrowStatusWrapper *st) {
        m_att->execute(st, tra, unsigned(text.size()), text.constData(), 3, nullptr, nullptr,
                       nullptr, nullptr);
    });
}

// Runs |sql| with one text parameter passed outside the text; the generator statements are kept,
// since only the first form clears them.
void Database::executeImmediate(const QString &sql, const QString &metin)
{
    ITransaction *tra = transaction();
    const QByteArray text = encodeText(sql);
    const QByteArray deger = encodeText(metin);
    // The engine's numbers of the character sets the connection speaks.
    constexpr unsigned kUtf8 = 4, kWin1254 = 53;
    guarded([&](ThrowStatusWrapper *st) {
        IMetadataBuilder *b = master()->getMetadataBuilder(st, 1);
        // The low bit of a type marks it as nullable, so the parameter can carry a null.
        b->setType(st, 0, SQL_VARYING + 1);
        // At least one byte long, since a VARCHAR of length zero cannot be declared; an empty text
        // is still sent with length 0.
        b->setLength(st, 0, unsigned(qMax<qsizetype>(1, deger.size())));
        b->setCharSet(st, 0, m_win1254 ? kWin1254 : kUtf8);
        IMessageMetadata *m = b->getMetadata(st);
        b->release();
        std::vector<char> ileti(m->getMessageLength(st), 0);
        char *p = ileti.data() + m->getOffset(st, 0);
        const ISC_USHORT uzunluk = ISC_USHORT(deger.size());
        std::memcpy(p, &uzunluk, sizeof uzunluk);
        std::memcpy(p + sizeof uzunluk, deger.constData(), size_t(deger.size()));
        // A null QString is sent as NULL; an empty but non-null one as an empty text.
        const ISC_SHORT bos = metin.isNull() ? -1 : 0;
        std::memcpy(ileti.data() + m->getNullOffset(st, 0), &bos, sizeof bos);
        try {
            m_att->execute(st, tra, unsigned(text.size()), text.constData(), 3, m, ileti.data(),
                           nullptr, nullptr);
        } catch (...) {
            m->release();
            throw;
        }
        m->release();
    });
}

QByteArray Database::encodeText(const QString &text) const
{
    return m_win1254 ? Win1254Kodla(text) : text.toUtf8();
}

QString Database::decodeText(const char *data, qsizetype size) const
{
    return m_win1254 ? Win1254Coz(QByteArrayView(data, size)) : QString::fromUtf8(data, size);
}

// ---------------------------------------------------------------- Query

Query::Query(Database &db) : m_db(db), m_durum(db.m_durum) {}

// A statement from an older connection is released locally; one on the live connection is freed on
// the server. The metadata objects are released in either case.
Query::~Query()
{
    try {
        close();
        if (eskimis())
            birak();
        else if (m_stmt)
            guarded([&](ThrowStatusWrapper *st) { m_stmt->free(st); });
    } catch (...) {
    }
    if (m_outMeta)
        m_outMeta->release();
    if (m_inMeta)
        m_inMeta->release();
}

// Releases the handles without any server call, for statements whose connection has gone.
void Query::birak()
{
    if (m_cursor) {
        m_cursor->release();
        m_cursor = nullptr;
    }
    if (m_stmt) {
        m_stmt->release();
        m_stmt = nullptr;
    }
}

// prepare() empties the bound values, so they are copied first and put back after.
void Query::tazele()
{
    // The values bound so far stay: the text and its names are the same.
    const std::vector<QVariant> degerler = m_values;
    birak();
    prepare(m_sql);
    m_values = degerler;
}

// Replaces each :NAME outside quotes and line comments with ? and appends the upper-cased name to
// |names|, one entry per occurrence. "WHERE A = :a OR B = :A" becomes "WHERE A = ? OR B = ?" with
// names {A, A}; setParam fills both.
QString Query::parseNamedParams(const QString &sql, QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    // In an EXECUTE BLOCK only its input list takes parameters ("(X INTEGER =
    // :X, ...)"); ":NAME" in its body is one of the block's own variables.
    int sonParametre = n;
    // |sonParametre| is where rewriting stops: the text's end for ordinary SQL, the matching close
    // of the block's input list, or just after EXECUTE BLOCK when no list follows.
    static const QRegularExpression blok(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\s*"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = blok.match(sql); m.hasMatch()) {
        sonParametre = int(m.capturedEnd());
        if (sonParametre < n && sql[sonParametre] == u'(') {
            int derinlik = 0;
            for (int i = sonParametre; i < n; ++i) {
                // A quote inside the input list is skipped to its closing quote; an unclosed one
                // leaves the end of the list where it was.
                if (sql[i] == u'\'') {
                    i = int(sql.indexOf(u'\'', i + 1));
                    if (i < 0)
                        break;
                } else if (sql[i] == u'(') {
                    ++derinlik;
                } else if (sql[i] == u')' && --derinlik == 0) {
                    sonParametre = i;
                    break;
                }
            }
        }
    }
    // From the stopping point on, the rest is copied unchanged, so the block's own :variables
    // stay.
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (i >= sonParametre) {
            out += QStringView(sql).mid(i);
            break;
        }
        // A doubled quote inside a quoted text is part of it, so 'it''s :x' stays one literal with
        // no parameter; an unclosed quote copies the rest of the text.
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The comment is copied through its newline, so a colon in it is no parameter; without
            // a newline it runs to the end.
            int j = int(sql.indexOf(u'\n', i));
            if (j < 0)
                j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            // A name starts with a letter or underscore and goes on with letters, digits,
            // underscores and dollar signs.
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            names << sql.mid(i + 1, j - i - 1).toUpper();
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Frees whatever an earlier text left, then prepares the new one in the current transaction and
// reads the column layout once.
void Query::prepare(const QString &sql)
{
    // On a connection that has gone, the old handles are released without the server before
    // anything else.
    if (eskimis())
        birak();
    close();
    if (m_stmt) {
        guarded([&](ThrowStatusWrapper *st) { m_stmt->free(st); });
        m_stmt = nullptr;
    }
    if (m_outMeta) {
        m_outMeta->release();
        m_outMeta = nullptr;
    }
    if (m_inMeta) {
        m_inMeta->release();
        m_inMeta = nullptr;
    }
    m_columns.clear();
    m_paramNames.clear();
    m_girdi.clear();
    m_girdiHazir = false;
    m_sql = sql;
    const QString positional = parseNamedParams(sql, m_paramNames);
    // One empty value per occurrence of a name, so parameters bind as null until set.
    m_values.assign(size_t(m_paramNames.size()), QVariant());

    ITransaction *tra = m_db.transaction();
    const QByteArray text = m_db.encodeText(positional);
    // Records the connection's generation, which eskimis() compares against later.
    m_nesil = m_durum->nesil;
    guarded([&](ThrowStatusWrapper *st) {
        // Dialect 3; prefetching the metadata saves round trips for the calls just below.
        m_stmt = m_db.attachment()->prepare(st, tra, unsigned(text.size()), text.constData(), 3,
                                            IStatement::PREPARE_PREFETCH_METADATA);
        // Only selects open a cursor; DDL makes calistir clear the cached generator statements.
        const unsigned type = m_stmt->getType(st);
        m_isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        m_isDdl = type == isc_info_sql_stmt_ddl;
        m_inMeta = m_stmt->getInputMetadata(st);
        m_outMeta = m_stmt->getOutputMetadata(st);
        const unsigned cols = m_outMeta->getCount(st);
        m_columns.resize(cols);
        for (unsigned i = 0; i < cols; ++i) {
            Column &c = m_columns[i];
            const char *alias = m_outMeta->getAlias(st, i);
            // A column named in the SELECT by an alias takes that name, otherwise the field's.
            const char *name = alias && *alias ? alias : m_outMeta->getField(st, i);
            c.name = m_db.decodeText(name, qsizetype(std::strlen(name)));
            // The low bit only marks a nullable column, so it is cleared to compare types.
            c.type = m_outMeta->getType(st, i) & ~1u;
            c.subType = m_outMeta->getSubType(st, i);
            c.scale = m_outMeta->getScale(st, i);
            c.length = m_outMeta->getLength(st, i);
            c.offset = m_outMeta->getOffset(st, i);
            c.nullOffset = m_outMeta->getNullOffset(st, i);
            // Text in CHARACTER SET OCTETS is read back as raw bytes, not decoded.
            c.octets = (c.type == SQL_TEXT || c.type == SQL_VARYING) &&
                       m_outMeta->getCharSet(st, i) == kOctets;
        }
        m_outBuf.resize(int(m_outMeta->getMessageLength(st)));
    });
    m_bicim = SatirBicimi();
    m_bicim.m_db = &m_db;
    // One null flag bit per column, rounded up to whole bytes: 10 columns take (10 + 7) / 8 = 2.
    m_bicim.m_bayrakBayti = int((m_columns.size() + 7) / 8);
    for (const Column &c : m_columns) {
        SatirBicimi::Kolon k;
        k.type = c.type;
        k.subType = c.subType;
        k.scale = c.scale;
        switch (c.type) {
        case SQL_VARYING:
        case SQL_TEXT:
        case SQL_BLOB:
            // Text and blob columns vary in width in a packed row and carry their own length;
            // every other type takes its metadata length.
            k.sabit = 0;
            break;
        default:
            k.sabit = int(c.length);
        }
        m_bicim.m_kolonlar.push_back(k);
    }
}

// Every occurrence of the name takes the value; a name the statement does not have is ignored.
void Query::setParam(const QString &name, const QVariant &value)
{
    // The names are kept upper-cased; a name is compared without a copy.
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames[i].compare(name, Qt::CaseInsensitive) == 0)
            m_values[size_t(i)] = value;
}

void Query::clearParams()
{
    for (auto &v : m_values)
        v = QVariant();
}

// Compared without case; -1 when no column has that name.
int Query::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Builds the input message from the parameter values. Text parameters get a
// length that fits the value, so an over-long value meets the database's own
// truncation error instead of being cut here. The message's layout is kept
// from one execute to the next while the values fit it: a statement run for
// every row of a plan builds it once or twice, not at every row.
void Query::buildInput()
{
    // The first pass encodes the texts and decides whether the message layout must be built again;
    // the second builds it when needed; the third fills the buffer.
    guarded([&](ThrowStatusWrapper *st) {
        // Built at the first execute after prepare; after that only when a value no longer fits.
        bool kur = !m_girdiHazir;
        // Before the first build the count comes from the prepared statement; after it from the
        // saved layout.
        const unsigned count = kur ? m_inMeta->getCount(st) : unsigned(m_girdi.size());
        m_metinler.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            QByteArray &metin = m_metinler[i];
            metin.clear();
            const QVariant &v = m_values[i];
            if (variantIsNull(v))
                continue;
            // The original type before the first build, the rebuilt one after it; with kur already
            // true, m_girdi is never read before it exists.
            const unsigned t = kur ? m_inMeta->getType(st, i) & ~1u : m_girdi[i].type;
            if ((t == SQL_VARYING || t == SQL_TEXT) && v.typeId() == QMetaType::QByteArray) {
                // Bytes go as they are (a row's key, CHARACTER SET OCTETS).
                metin = v.toByteArray();
                // A text parameter still typed CHAR, or longer than its declared length, forces a
                // rebuild: a VARCHAR laid out for 3 bytes given 6 is rebuilt at 6.
                kur = kur || t != SQL_VARYING || unsigned(metin.size()) > m_girdi[i].length;
            } else if (t == SQL_VARYING || t == SQL_TEXT) {
                // A date given for a text parameter is written as day.month.year with two-digit
                // day and month.
                metin = m_db.encodeText(v.typeId() == QMetaType::QDate
                                            ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                            : v.toString());
                kur = kur || t != SQL_VARYING || unsigned(metin.size()) > m_girdi[i].length;
            } else if (t == SQL_FLOAT || t == SQL_D_FLOAT || t == SQL_SHORT || t == SQL_LONG) {
                // After the first build these are DOUBLE or INT64, so this no longer applies.
                kur = true; // passed as a double or a 64-bit integer
            }
        }
        // The builder starts from the current layout; null parameters keep their type, since no
        // value needs to fit.
        if (kur) {
            IMetadataBuilder *b = m_inMeta->getBuilder(st);
            for (unsigned i = 0; i < count; ++i) {
                const unsigned t = m_inMeta->getType(st, i) & ~1u;
                const QVariant &v = m_values[i];
                if (variantIsNull(v))
                    continue;
                if (t == SQL_VARYING || t == SQL_TEXT) {
                    // At least as long as before: texts of varying lengths do
                    // not make it anew each time.
                    unsigned uzunluk = unsigned(qMax<qsizetype>(1, m_metinler[i].size()));
                    // The length only grows: a parameter laid out at 6 bytes stays at 6 when later
                    // values are 2 bytes long.
                    if (t == SQL_VARYING && i < m_girdi.size())
                        uzunluk = qMax(uzunluk, m_girdi[i].length);
                    b->setType(st, i, SQL_VARYING);
                    b->setLength(st, i, uzunluk);
                } else if (t == SQL_FLOAT || t == SQL_D_FLOAT) {
                    // Small floating and integer types go as DOUBLE and INT64, so any Qt number
                    // fits without narrowing; the scale is kept from the layout.
                    b->setType(st, i, SQL_DOUBLE);
                    b->setLength(st, i, sizeof(double));
                } else if (t == SQL_SHORT || t == SQL_LONG) {
                    b->setType(st, i, SQL_INT64);
                    b->setLength(st, i, sizeof(ISC_INT64));
                }
            }
            // The new layout replaces the old metadata, which is released; later executes use it
            // until a value no longer fits.
            IMessageMetadata *meta = b->getMetadata(st);
            b->release();
            m_inMeta->release();
            m_inMeta = meta;
            m_girdi.resize(count);
            for (unsigned i = 0; i < count; ++i) {
                Girdi &g = m_girdi[i];
                g.type = meta->getType(st, i) & ~1u;
                g.length = meta->getLength(st, i);
                g.offset = meta->getOffset(st, i);
                g.nullOffset = meta->getNullOffset(st, i);
                g.scale = meta->getScale(st, i);
            }
            // The message buffer is sized for the new layout, and m_girdi now holds what the fill
            // loop reads.
            m_inBuf.resize(int(meta->getMessageLength(st)));
            m_girdiHazir = true;
        }

        // Zeroed at each execute, so bytes past a text's length from an earlier value never reach
        // the server.
        m_inBuf.fill(0);
        char *buf = m_inBuf.data();
        for (unsigned i = 0; i < count; ++i) {
            const Girdi &g = m_girdi[i];
            const unsigned t = g.type;
            short *nullInd = reinterpret_cast<short *>(buf + g.nullOffset);
            const QVariant &v = m_values[i];
            const bool emptyText = v.typeId() == QMetaType::QString && v.toString().isEmpty();
            // An empty text for a number, date or other non-text parameter goes as NULL, as the
            // text of an empty edit field would.
            if (variantIsNull(v) || (emptyText && t != SQL_VARYING && t != SQL_TEXT)) {
                *nullInd = -1;
                continue;
            }
            *nullInd = 0;
            char *p = buf + g.offset;
            switch (t) {
            // Two length bytes then the bytes, as the VARYING layout wants; the length comes from
            // the text encoded in the first pass.
            case SQL_VARYING: {
                const QByteArray &s = m_metinler[i];
                const auto len = uint16_t(s.size());
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, s.constData(), size_t(s.size()));
                break;
            }
            case SQL_INT64: {
                // Scaled numbers are passed as their integer: with a scale of -2, "12,34" is read
                // as 12.34 and stored as llround(12.34 * 100) = 1234.
                const int scale = g.scale;
                qint64 iv;
                if (scale < 0) {
                    double d = v.typeId() == QMetaType::QString
                                   ? v.toString().replace(u',', u'.').toDouble()
                                   : v.toDouble();
                    iv = std::llround(d * double(pow10(-scale)));
                } else {
                    iv = v.toLongLong();
                }
                std::memcpy(p, &iv, sizeof iv);
                break;
            }
            case SQL_DOUBLE: {
                // A decimal comma in a text is read as a point, since the C library's numbers are
                // in the C locale.
                const double d = v.typeId() == QMetaType::QString
                                     ? v.toString().replace(u',', u'.').toDouble()
                                     : v.toDouble();
                std::memcpy(p, &d, sizeof d);
                break;
            }
            case SQL_TYPE_DATE: {
                // Texts are read with parseDate; an invalid date stops the execute with an error
                // naming the value.
                QDate d = v.typeId() == QMetaType::QString ? parseDate(v.toString()) : v.toDate();
                if (!d.isValid())
                    throw Error(QStringLiteral("Geçersiz tarih: %1").arg(v.toString()));
                const ISC_DATE id = toIscDate(d);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            case SQL_TIMESTAMP: {
                // A date alone, or a text read as one, becomes the start of that day.
                QDateTime dt =
                    v.typeId() == QMetaType::QDate
                        ? v.toDate().startOfDay()
                        : (v.typeId() == QMetaType::QString ? parseDate(v.toString()).startOfDay()
                                                            : v.toDateTime());
                ISC_TIMESTAMP ts{toIscDate(dt.date()), toIscTime(dt.time())};
                std::memcpy(p, &ts, sizeof ts);
                break;
            }
            case SQL_TYPE_TIME: {
                const ISC_TIME it = toIscTime(v.toTime());
                std::memcpy(p, &it, sizeof it);
                break;
            }
            case SQL_BOOLEAN: {
                const FB_BOOLEAN bv = v.toBool() ? FB_TRUE : FB_FALSE;
                std::memcpy(p, &bv, sizeof bv);
                break;
            }
            case SQL_BLOB: {
                const QByteArray data = v.typeId() == QMetaType::QString
                                            ? m_db.encodeText(v.toString())
                                            : v.toByteArray();
                ISC_QUAD id;
                // Made in the current transaction and written in segments of at most 32768 bytes;
                // empty data gives an empty blob.
                IBlob *blob =
                    m_db.attachment()->createBlob(st, m_db.transaction(), &id, 0, nullptr);
                // 70000 bytes go as 32768, 32768 and 4464.
                for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
                    const auto chunk = unsigned(qMin<qsizetype>(32768, data.size() - pos));
                    blob->putSegment(st, chunk, data.constData() + pos);
                }
                blob->close(st);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default:
                throw Error(QStringLiteral("Desteklenmeyen parametre tipi: %1").arg(t));
            }
        }
    });
}

template <typename F> auto Query::bekleyerek(F &&f)
{
    // Times the call to tell a lock wait that ran out from an immediate conflict: with a 10-second
    // timeout, a conflict after 3 s is another seat saving at once, one after 9 s is the wait
    // running out. With no wait every conflict is the former.
    const int bekleme = m_db.m_params.lockTimeoutSec;
    QElapsedTimer sure;
    sure.start();
    try {
        // The result of |f| is passed through; only a lock conflict is turned into another error.
        return f();
    } catch (const Error &e) {
        // A wait that ran out takes its whole length (the engine checks it
        // about once a second); anything well short of it, or a refusal
        // without a wait, is another seat's save of the row at that moment.
        if (e.tur() == Error::Tur::KilitCatismasi &&
            (bekleme == 0 || sure.elapsed() < bekleme * 1000 / 2))
            throw Error::ayniAnda(e);
        throw;
    }
}

// Returns the rows a write changed; a select returns 0.
qint64 Query::execute()
{
    return calistir(true);
}

// As execute() without asking the server how many rows changed.
void Query::run()
{
    calistir(false);
}

// A statement from a connection that has gone is prepared again with the same values; a cursor
// still open is closed before the input is built.
qint64 Query::calistir(bool sayiGerekli)
{
    if (!m_stmt)
        throw Error(QStringLiteral("Sorgu hazırlanmamış"));
    if (eskimis())
        tazele();
    close();
    buildInput();
    return bekleyerek([&] {
        return guarded([&](ThrowStatusWrapper *st) -> qint64 {
            ITransaction *tra = m_db.transaction();
            if (m_isSelect) {
                m_cursor = m_stmt->openCursor(st, tra, m_inMeta, m_inBuf.data(), m_outMeta, 0);
                return 0;
            }
            // A statement with output (RETURNING, procedures) fills the row buffer.
            const bool hasOut = !m_columns.empty();
            // A DDL statement may drop and make again a generator, so the cached statements go
            // before it runs.
            if (m_isDdl)
                m_db.sayaclariBirak();
            // The output buffer is passed only when the statement has output columns, such as
            // RETURNING or a procedure.
            m_stmt->execute(st, tra, m_inMeta, m_inBuf.data(), hasOut ? m_outMeta : nullptr,
                            hasOut ? m_outBuf.data() : nullptr);
            return sayiGerekli ? qint64(m_stmt->getAffectedRecords(st)) : 0;
        });
    });
}

// Only for selects; a write throws with its SQL in the text.
void Query::open()
{
    if (!m_isSelect)
        throw Error(QStringLiteral("Sorgu bir seçim değil: %1").arg(m_sql));
    execute();
}

// False without an open cursor and when the rows have run out; the cursor stays open until
// close().
bool Query::next()
{
    if (!m_cursor)
        return false;
    // Over a network the select is sent with its first fetch: a row lock it
    // takes is waited for here.
    return bekleyerek([&] {
        return guarded([&](ThrowStatusWrapper *st) {
            return m_cursor->fetchNext(st, m_outBuf.data()) == IStatus::RESULT_OK;
        });
    });
}

// The pointer is cleared before the close, so a close that throws does not leave a cursor to close
// again.
void Query::close()
{
    if (eskimis()) {
        birak();
        return;
    }
    if (m_cursor) {
        IResultSet *c = m_cursor;
        m_cursor = nullptr;
        guarded([&](ThrowStatusWrapper *st) { c->close(st); });
    }
}

// An index out of range gives an invalid QVariant rather than throwing.
QVariant Query::value(int i) const
{
    if (i < 0 || i >= int(m_columns.size()))
        return {};
    return readColumn(m_columns[size_t(i)]);
}

void Query::readRow(QVector<QVariant> &row) const
{
    row.resize(int(m_columns.size()));
    for (size_t i = 0; i < m_columns.size(); ++i)
        row[int(i)] = readColumn(m_columns[i]);
}

namespace {

// A value of fixed width, from its bytes as the engine lays them out; a
// null QVariant for the types of variable width.
QVariant sabitGenislikte(unsigned type, int scale, const char *p)
{
    // Scaled integers come back as doubles: an INT64 of 1234 with scale -2 gives 12.34; unscaled
    // ones as int or qlonglong.
    switch (type) {
    case SQL_SHORT: {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return scale < 0 ? QVariant(double(v) / double(pow10(-scale))) : QVariant(int(v));
    }
    case SQL_LONG: {
        int32_t v;
        std::memcpy(&v, p, sizeof v);
        return scale < 0 ? QVariant(double(v) / double(pow10(-scale))) : QVariant(int(v));
    }
    case SQL_INT64: {
        int64_t v;
        std::memcpy(&v, p, sizeof v);
        return scale < 0 ? QVariant(double(v) / double(pow10(-scale))) : QVariant(qlonglong(v));
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return double(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return fromIscDate(d);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        return fromIscTime(t);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(fromIscDate(ts.timestamp_date), fromIscTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return bool(*reinterpret_cast<const FB_BOOLEAN *>(p));
    default:
        return {};
    }
}

} // namespace

QVariant Query::readColumn(const Column &c) const
{
    const char *buf = m_outBuf.constData();
    // A non-zero null indicator gives an invalid QVariant.
    if (*reinterpret_cast<const short *>(buf + c.nullOffset))
        return {};
    const char *p = buf + c.offset;
    switch (c.type) {
    case SQL_VARYING: {
        uint16_t len;
        std::memcpy(&len, p, 2);
        // Octets columns come back as raw bytes; others are decoded with the connection's text
        // coding.
        if (c.octets)
            return QByteArray(p + 2, len);
        return m_db.decodeText(p + 2, len);
    }
    case SQL_TEXT: {
        if (c.octets)
            return QByteArray(p, qsizetype(c.length));
        // CHAR values come padded with spaces to their full length; the padding is trimmed, so
        // "AB" in CHAR(5) reads back as "AB".
        int len = int(c.length);
        while (len > 0 && p[len - 1] == ' ')
            --len;
        return m_db.decodeText(p, len);
    }
    case SQL_BLOB: {
        const QByteArray data = readBlob(p);
        // Text blobs (sub-type 1) are decoded; others come back as bytes.
        if (c.subType == 1)
            return m_db.decodeText(data.constData(), data.size());
        return data;
    }
    default:
        return sabitGenislikte(c.type, c.scale, p);
    }
}

// Reads the whole blob in the current transaction, 32 KiB at a time.
QByteArray Query::readBlob(const char *idBytes) const
{
    ISC_QUAD id;
    std::memcpy(&id, idBytes, sizeof id);
    QByteArray data;
    guarded([&](ThrowStatusWrapper *st) {
        IBlob *blob = m_db.attachment()->openBlob(st, m_db.transaction(), &id, 0, nullptr);
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(st, sizeof chunk, chunk, &got);
            // A segment larger than the buffer comes back in parts marked RESULT_SEGMENT; each
            // part is appended and reading goes on until the blob has no more data.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(chunk, int(got));
            else
                break;
        }
        blob->close(st);
    });
    return data;
}

// Packs the current row: flag bytes first, then each non-null column in order, with no bytes for a
// null one.
void Query::paketle(QByteArray &hedef) const
{
    const char *buf = m_outBuf.constData();
    const int bayrak = m_bicim.m_bayrakBayti;
    hedef.resize(bayrak);
    std::memset(hedef.data(), 0, size_t(bayrak));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns[i];
        if (*reinterpret_cast<const short *>(buf + c.nullOffset)) {
            // Column i's null flag is bit i mod 8 of byte i div 8: column 10 sets bit 2 of byte 1.
            hedef[qsizetype(i >> 3)] = char(uchar(hedef[qsizetype(i >> 3)]) | (1u << (i & 7)));
            continue;
        }
        const char *p = buf + c.offset;
        switch (c.type) {
        case SQL_VARYING: {
            uint16_t len;
            std::memcpy(&len, p, 2);
            hedef.append(p, 2).append(p + 2, len);
            break;
        }
        case SQL_TEXT: {
            // CHAR padding is trimmed and the value stored in the same two-byte-length form as a
            // VARCHAR, so SatirBicimi reads both alike.
            auto len = uint16_t(c.length);
            while (len > 0 && p[len - 1] == ' ')
                --len;
            hedef.append(reinterpret_cast<const char *>(&len), 2).append(p, len);
            break;
        }
        case SQL_BLOB: {
            // The blob is read now and stored with a four-byte length, so the packed row holds its
            // contents, not its id.
            const QByteArray data = readBlob(p);
            const auto len = uint32_t(data.size());
            hedef.append(reinterpret_cast<const char *>(&len), 4).append(data);
            break;
        }
        default:
            hedef.append(p, qsizetype(c.length));
        }
    }
}

// ---------------------------------------------------------------- SatirBicimi

SatirBicimi::Tur SatirBicimi::tur(int kolon) const
{
    // An index out of range gives Diger.
    if (kolon < 0 || kolon >= columnCount())
        return Tur::Diger;
    const Kolon &k = m_kolonlar[size_t(kolon)];
    switch (k.type) {
    case SQL_VARYING:
    case SQL_TEXT:
        return Tur::Metin;
    case SQL_BLOB:
        return k.subType == 1 ? Tur::Metin : Tur::Diger;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Tur::Sayi;
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIME:
        return Tur::Tarih;
    default:
        return Tur::Diger;
    }
}

QByteArray SatirBicimi::bosSatir() const
{
    // All flag bits set and no data bytes: every column reads as null. Ten columns give two bytes.
    QByteArray r(m_bayrakBayti, '\xff');
    return r;
}

const char *SatirBicimi::konum(const char *satir, int kolon) const
{
    const char *p = satir + m_bayrakBayti;
    for (int i = 0; i < kolon; ++i) {
        if (isNull(satir, i))
            continue;
        const Kolon &k = m_kolonlar[size_t(i)];
        // Null columns take no bytes, so the walk skips them; fixed columns take their width,
        // others their stored length. For INT64, VARCHAR "ab", the third column starts at flags +
        // 8 + 2 + 2.
        if (k.sabit > 0) {
            p += k.sabit;
        } else if (k.type == SQL_BLOB) {
            uint32_t len;
            std::memcpy(&len, p, 4);
            p += 4 + len;
        } else {
            uint16_t len;
            std::memcpy(&len, p, 2);
            p += 2 + len;
        }
    }
    return p;
}

QVariant SatirBicimi::value(const char *satir, int kolon) const
{
    // A null row pointer, a bad index or a null column all give an invalid QVariant.
    if (!satir || kolon < 0 || kolon >= columnCount() || isNull(satir, kolon))
        return {};
    const Kolon &c = m_kolonlar[size_t(kolon)];
    const char *p = konum(satir, kolon);
    switch (c.type) {
    case SQL_VARYING:
    case SQL_TEXT: {
        uint16_t len;
        std::memcpy(&len, p, 2);
        return m_db->decodeText(p + 2, len);
    }
    case SQL_BLOB: {
        uint32_t len;
        std::memcpy(&len, p, 4);
        if (c.subType == 1)
            return m_db->decodeText(p + 4, qsizetype(len));
        return QByteArray(p + 4, qsizetype(len));
    }
    default:
        return sabitGenislikte(c.type, c.scale, p);
    }
}

// ---------------------------------------------------------------- Service

namespace {

// Reads n bytes least significant first: the bytes 0x10, 0x02 give 0x0210 = 528.
unsigned vax(const unsigned char *p, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Two bytes, least significant first, as the service manager reads lengths.
void putShort(std::vector<unsigned char> &b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

// Wait at most this long for output, so a step that prints nothing for a
// while (an index being built) never blocks beyond it.
constexpr unsigned kQueryTimeoutSec = 1;
// Room for one chunk of streamed data in a send block: two bytes of length
// and the block's other items must fit in its 16-bit size.
constexpr qsizetype kStdinChunk = 65535 - 16;

// As guarded(), but a failure keeps the server's own message as its text: a
// backup or restore that fails is reported in the server's words.
template <typename F> void guardedService(F &&f)
{
    // The server's message becomes the headline instead of the Turkish one.
    try {
        guarded(std::forward<F>(f));
    } catch (const Error &e) {
        throw Error::motorunSozuyle(e);
    }
}
} // namespace

// Stops the engine in this process, waiting up to |ms|; true when it was never loaded or shut
// down, false when the shutdown failed.
bool MotoruKapat(int ms)
{
    if (!g_motorYuklendi)
        return true;
    try {
        guarded([&](ThrowStatusWrapper *st) {
            // The provider is released whether the shutdown succeeds or throws.
            IProvider *prov = master()->getDispatcher();
            try {
                // fb_shutrsn_app_stopped of ibase.h
                prov->shutdown(st, unsigned(ms), -3);
            } catch (...) {
                prov->release();
                throw;
            }
            prov->release();
        });
        return true;
    } catch (const Error &) {
        return false;
    }
}

// True when the server turned down a backup that asked to ignore checksums.
bool Service::refusedIgnoringChecksums(const Error &e)
{
    return e.kodlar().contains(isc_baddpb_damaged_mode);
}

Service::Service() = default;

Service::~Service()
{
    try {
        detach();
    } catch (...) {
    }
}

// An empty host reaches the local service manager; otherwise "host:service_mgr".
void Service::attach(const QString &host, const QString &user, const QString &password)
{
    detach();
    const MotorSonrasi son;
    const QByteArray name =
        (host.isEmpty() ? QStringLiteral("service_mgr") : host + QStringLiteral(":service_mgr"))
            .toUtf8();
    m_svc = guarded([&](ThrowStatusWrapper *st) {
        IXpbBuilder *spb =
            master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(st, isc_spb_user_name, user.toUtf8().constData());
        spb->insertString(st, isc_spb_password, password.toUtf8().constData());
        // File names in the requests are UTF-8 whatever the server's code page.
        spb->insertTag(st, isc_spb_utf8_filename);
        IProvider *prov = master()->getDispatcher();
        IService *svc = nullptr;
        try {
            svc = prov->attachServiceManager(st, name.constData(), spb->getBufferLength(st),
                                             spb->getBuffer(st));
        } catch (...) {
            spb->dispose();
            prov->release();
            throw;
        }
        spb->dispose();
        prov->release();
        return svc;
    });
}

void Service::detach()
{
    if (!m_svc)
        return;
    IService *svc = m_svc;
    m_svc = nullptr;
    try {
        guarded([&](ThrowStatusWrapper *st) { svc->detach(st); });
    } catch (...) {
        svc->release();
    }
}

// With no file named, the backup data is streamed back through the query answers to |sink|; a file
// length is sent only for a file.
void Service::backup(const Backup &b, const LineFn &line, const SinkFn &sink)
{
    if (!m_svc)
        throw Error(QStringLiteral("Servis yöneticisine bağlanılmamış"));
    const bool streamed = b.file.isEmpty();
    guardedService([&](ThrowStatusWrapper *st) {
        IXpbBuilder *spb =
            master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
        spb->insertTag(st, isc_action_svc_backup);
        spb->insertString(st, isc_spb_dbname, b.database.toUtf8().constData());
        spb->insertString(st, isc_spb_bkp_file, streamed ? "stdout" : b.file.toUtf8().constData());
        if (!streamed && b.fileLength > 0)
            spb->insertInt(st, isc_spb_bkp_length, b.fileLength);
        // Damaged pages can be read past when asked; refusedIgnoringChecksums recognises the
        // server's refusal.
        if (b.ignoreChecksums)
            spb->insertInt(st, isc_spb_options, isc_spb_bkp_ignore_checksums);
        // The server refuses verbose output on a streamed backup: the
        // stream is the output.
        if (b.verbose && !streamed)
            spb->insertTag(st, isc_spb_verbose);
        try {
            m_svc->start(st, spb->getBufferLength(st), spb->getBuffer(st));
        } catch (...) {
            spb->dispose();
            throw;
        }
        spb->dispose();
    });
    run(streamed, line, sink, {});
}

// With no file named, the backup is read from |source| as the server asks for it; replace
// overwrites an existing database, create refuses one.
void Service::restore(const Restore &r, const LineFn &line, const SourceFn &source)
{
    if (!m_svc)
        throw Error(QStringLiteral("Servis yöneticisine bağlanılmamış"));
    const bool streamed = r.file.isEmpty();
    guardedService([&](ThrowStatusWrapper *st) {
        IXpbBuilder *spb =
            master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
        spb->insertTag(st, isc_action_svc_restore);
        spb->insertString(st, isc_spb_bkp_file, streamed ? "stdin" : r.file.toUtf8().constData());
        spb->insertString(st, isc_spb_dbname, r.database.toUtf8().constData());
        if (r.pageSize > 0)
            spb->insertInt(st, isc_spb_res_page_size, r.pageSize);
        spb->insertInt(st, isc_spb_options, r.replace ? isc_spb_res_replace : isc_spb_res_create);
        if (r.verbose)
            spb->insertTag(st, isc_spb_verbose);
        try {
            m_svc->start(st, spb->getBufferLength(st), spb->getBuffer(st));
        } catch (...) {
            spb->dispose();
            throw;
        }
        spb->dispose();
    });
    run(false, line, {}, streamed ? source : SourceFn{});
}

// Polls the service in a loop until a round brings nothing: no text, no request for input, and no
// sign of more to come. |toEof| takes output as a raw stream for |sink|, otherwise line by line
// for |line|.
void Service::run(bool toEof, const LineFn &line, const SinkFn &sink, const SourceFn &source)
{
    std::vector<unsigned char> receive;
    // Only the stream or the lines are asked for, plus input requests when there is a source.
    receive.push_back(toEof ? isc_info_svc_to_eof : isc_info_svc_line);
    if (source)
        receive.push_back(isc_info_svc_stdin);
    // A stream answer can be up to 65535 bytes; lines need less room.
    std::vector<unsigned char> buf(toEof ? 65535 : 16384);
    std::vector<unsigned char> send;
    std::vector<char> chunk;
    // How many bytes the server asked for in the last answer; 0 means send none.
    unsigned stdinWanted = 0;
    // Once the source has given nothing, it is not called again and each later request gets an
    // empty chunk.
    bool sourceDone = false;
    for (;;) {
        // Runs the check hook at the start of each round when one is set.
        if (m_check)
            m_check();
        send.clear();
        // Each query waits at most kQueryTimeoutSec for output, given as four bytes least
        // significant first.
        send.push_back(isc_info_svc_timeout);
        putShort(send, 4);
        for (int i = 0; i < 4; ++i)
            send.push_back(static_cast<unsigned char>((kQueryTimeoutSec >> (8 * i)) & 0xff));
        // Input goes only in answer to a request, and never more than kStdinChunk at once: a
        // request for 100000 bytes gets 65519.
        if (stdinWanted > 0) {
            const qsizetype want = qMin<qsizetype>(qsizetype(stdinWanted), kStdinChunk);
            chunk.resize(size_t(want));
            qsizetype got = sourceDone ? 0 : source(chunk.data(), want);
            // A source that returns 0 or less has ended; an empty chunk is sent to tell the server
            // so.
            if (got <= 0) {
                got = 0;
                sourceDone = true; // an empty chunk tells the server the data has ended
            }
            send.push_back(isc_info_svc_line);
            putShort(send, unsigned(got));
            send.insert(send.end(), chunk.begin(), chunk.begin() + got);
        }
        // The send block ends with its end marker, after the timeout and any input.
        send.push_back(isc_info_end);

        guardedService([&](ThrowStatusWrapper *st) {
            m_svc->query(st, unsigned(send.size()), send.data(), unsigned(receive.size()),
                         receive.data(), unsigned(buf.size()), buf.data());
        });

        // Reset for each answer: only what this answer holds decides whether to go on.
        bool more = false;
        stdinWanted = 0;
        const unsigned char *p = buf.data();
        const unsigned char *const end = p + buf.size();
        // The answer's items are read until the end marker or the buffer's end.
        while (p < end && *p != isc_info_end) {
            switch (*p++) {
            case isc_info_svc_line:
            case isc_info_svc_to_eof: {
                const unsigned len = vax(p, 2);
                p += 2;
                // An empty line or chunk means nothing this round; only a non-empty one keeps the
                // loop going.
                if (len > 0) {
                    more = true;
                    // A streamed backup's bytes go to |sink| as they come; otherwise each item is
                    // one line of UTF-8 text.
                    if (toEof) {
                        if (sink)
                            sink(reinterpret_cast<const char *>(p), qsizetype(len));
                    } else if (line) {
                        line(QString::fromUtf8(reinterpret_cast<const char *>(p), int(len)));
                    }
                }
                p += len;
                break;
            }
            case isc_info_svc_stdin:
                // The server's request for input: a four-byte count of bytes it will take next.
                stdinWanted = vax(p, 4);
                p += 4;
                if (stdinWanted > 0)
                    more = true;
                break;
            // Each of these means the server has more to say or is still working, so another round
            // follows.
            case isc_info_truncated:
            case isc_info_svc_timeout:
            case isc_info_data_not_ready:
                more = true;
                break;
            // Any other item stops the run with an error naming its tag.
            default:
                throw Error(
                    QStringLiteral("Servis yöneticisinden beklenmeyen yanıt: %1").arg(int(p[-1])));
            }
        }
        // Nothing came and nothing was asked: the service has finished.
        if (!more)
            break;
    }
}

} // namespace fb
