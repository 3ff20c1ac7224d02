/*
 * A TCP proxy that runs on its own thread. The constructor binds a loopback listener on a free
 * port and starts calis(), which polls the listener, a wake-up pipe and both sockets of each
 * connection. Each read is queued as a Parca due half a round trip later and written out once due;
 * the client's first send after an answer counts one round trip. sifirla() and kes() change the
 * counts and the cut under m_kesmeKilidi, which the thread also takes. The destructor sets m_dur,
 * writes to the pipe to break poll, and joins before closing sockets.
 */
#include "gecikmelivekil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <list>
#include <vector>

namespace {

using Saat = std::chrono::steady_clock;

void bloklamasiz(int fd)
{
    // Nonblocking, so a read or write in the poll loop never stalls the other connections;
    // TCP_NODELAY, so small requests are not held back by Nagle's algorithm, which would add a
    // delay of its own to the measured times.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int bir = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
}

// Data read from one side, to be written to the other at |zaman|.
struct Parca
{
    Saat::time_point zaman;
    std::vector<char> veri;
    // Bytes of veri already written; after a partial write the rest waits for the next POLLOUT.
    size_t yazilan = 0;
};

struct Baglanti
{
    int istemci = -1;
    int sunucu = -1;
    std::deque<Parca> ileri; // to the server
    std::deque<Parca> geri;  // to the client
    // Set when the client sends, and cleared by a server answer, sifirla() or kes(); a send while
    // it is false starts a new round trip.
    bool istemciSonKonustu = false;
    bool istemciBitti = false; // it closed its side: close once its data is through
    bool sunucuBitti = false;
    bool yanitiKes = false; // the next answer is dropped and every connection cut
    bool eski = false;      // open at the last sifirla()
    Saat::time_point hazir; // nothing passes before the TCP handshake is done
};

} // namespace

struct GecikmeliVekil::Ic
{
    std::list<Baglanti> baglantilar;
};

GecikmeliVekil::GecikmeliVekil(const std::string &hedefAdres, int hedefPort)
    : m_hedefAdres(hedefAdres), m_hedefPort(hedefPort), m_ic(std::make_unique<Ic>())
{
    // Port 0 asks the system for a free port; getsockname reads back which one it gave.
    m_dinleyen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t uz = sizeof a;
    // Any failure leaves m_dinleyen at -1, which calisiyor() reports, and no thread is started.
    if (m_dinleyen < 0 || bind(m_dinleyen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        listen(m_dinleyen, 16) != 0 ||
        getsockname(m_dinleyen, reinterpret_cast<sockaddr *>(&a), &uz) != 0 ||
        pipe2(m_uyandir, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (m_dinleyen >= 0)
            close(m_dinleyen);
        m_dinleyen = -1;
        return;
    }
    m_port = ntohs(a.sin_port);
    bloklamasiz(m_dinleyen);
    // The thread starts last, once the port and the pipe are set.
    m_is = std::thread([this] { calis(); });
}

GecikmeliVekil::~GecikmeliVekil()
{
    // On its own, m_dur is seen only when poll returns, up to a second later; the byte on the pipe
    // wakes poll at once.
    m_dur = true;
    if (m_uyandir[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const auto n = write(m_uyandir[1], &c, 1);
    }
    if (m_is.joinable())
        m_is.join();
    // The thread has stopped, so the list can be walked without the lock.
    for (Baglanti &b : m_ic->baglantilar) {
        close(b.istemci);
        close(b.sunucu);
    }
    for (int fd : {m_dinleyen, m_uyandir[0], m_uyandir[1]})
        if (fd >= 0)
            close(fd);
}

void GecikmeliVekil::sifirla()
{
    // Holding the lock keeps the thread from counting, or dropping a connection, while the counts
    // are cleared and each connection is marked eski.
    std::lock_guard l(m_kesmeKilidi);
    m_turlar = 0;
    m_eskiTurlar = 0;
    m_baglantilar = 0;
    for (Baglanti &b : m_ic->baglantilar) {
        b.eski = true;
        // What it sends next starts a round trip, even after data that
        // needed no answer (a statement freed in passing).
        b.istemciSonKonustu = false;
    }
}

std::string GecikmeliVekil::adres() const
{
    return "127.0.0.1/" + std::to_string(m_port);
}

void GecikmeliVekil::kes(int kacinci, Kesme nasil)
{
    std::lock_guard l(m_kesmeKilidi);
    // e.g. kes(2, YanittanOnce): the first new request passes; the second reaches the server, and
    // its answer triggers the cut.
    m_kesmeKalan = kacinci;
    m_kesme = nasil;
    m_kesildi = false;
    // Counted from what the client sends next, as sifirla() counts.
    for (Baglanti &b : m_ic->baglantilar)
        b.istemciSonKonustu = false;
}

void GecikmeliVekil::calis()
{
    std::list<Baglanti> &baglantilar = m_ic->baglantilar;
    std::vector<char> tampon(65536);
    // Closes every connection at once, then empties the list under the lock.
    const auto hepsiniKes = [&] {
        // Said before the sockets go: the client may look as soon as it sees them go.
        m_kesildi = true;
        for (Baglanti &b : baglantilar) {
            // A reset, as a network that is gone leaves the client: no orderly end.
            const linger l{1, 0};
            // SO_LINGER with a zero timeout makes close() send a reset at once and drop any unsent
            // data.
            setsockopt(b.istemci, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            setsockopt(b.sunucu, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            close(b.istemci);
            close(b.sunucu);
        }
        std::lock_guard l(m_kesmeKilidi);
        baglantilar.clear();
    };
    while (!m_dur) {
        const auto simdi = Saat::now();
        std::vector<pollfd> fds;
        fds.push_back({m_uyandir[0], POLLIN, 0});
        fds.push_back({m_dinleyen, POLLIN, 0});
        // Poll waits at most a second, shortened to the nearest queued piece that is not yet due.
        int bekle = 1000;
        const auto sure = [&](Saat::time_point t) {
            // The +1 rounds up; for a piece due in 0.4 ms the cast gives 0, and polling with 0
            // would spin until the piece is due.
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(t - simdi).count() + 1;
            bekle = std::max(0, std::min(bekle, int(ms)));
        };
        for (Baglanti &b : baglantilar) {
            short ist = b.istemciBitti ? 0 : POLLIN;
            short sun = b.sunucuBitti ? 0 : POLLIN;
            if (!b.ileri.empty()) {
                // POLLOUT is asked for only when a piece is due; asking for it otherwise would
                // wake poll at once on a writable socket.
                if (b.ileri.front().zaman <= simdi)
                    sun |= POLLOUT;
                else
                    sure(b.ileri.front().zaman);
            }
            if (!b.geri.empty()) {
                if (b.geri.front().zaman <= simdi)
                    ist |= POLLOUT;
                else
                    sure(b.geri.front().zaman);
            }
            fds.push_back({b.istemci, ist, 0});
            fds.push_back({b.sunucu, sun, 0});
        }
        // On EINTR every revents is still zero, so nothing is handled this turn and the loop polls
        // again.
        if (poll(fds.data(), fds.size(), bekle) < 0 && errno != EINTR)
            break;
        if (fds[0].revents) {
            char c[16];
            // The pipe is drained so that it does not keep waking poll.
            while (read(m_uyandir[0], c, sizeof c) > 0) {
            }
        }
        // Connections accepted below have no place in |fds| yet.
        const size_t eskiSayi = baglantilar.size();
        if (fds[1].revents & POLLIN) {
            const int yeni = accept4(m_dinleyen, nullptr, nullptr, SOCK_CLOEXEC);
            if (yeni >= 0) {
                const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_port = htons(uint16_t(m_hedefPort));
                inet_pton(AF_INET, m_hedefAdres.c_str(), &a.sin_addr);
                // The connect to the server blocks, because both sockets are made nonblocking only
                // afterwards; if it fails, the client's socket is closed at once.
                if (s >= 0 && connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
                    bloklamasiz(yeni);
                    bloklamasiz(s);
                    Baglanti b;
                    b.istemci = yeni;
                    b.sunucu = s;
                    // The handshake of a far connection takes a round trip.
                    b.hazir = Saat::now() + std::chrono::microseconds(2 * m_yarim.load());
                    std::lock_guard l(m_kesmeKilidi);
                    baglantilar.push_back(std::move(b));
                    // The new connection counts as one round trip before anything has been read
                    // from it.
                    ++m_turlar;
                    ++m_baglantilar;
                } else {
                    close(yeni);
                    if (s >= 0)
                        close(s);
                }
            }
        }
        bool kes = false;
        size_t j = 0;
        // Only the connections that were in the list when fds was built are walked; entries 2+2j
        // and 3+2j, after the pipe and the listener, are connection j's client and server sockets.
        for (auto it = baglantilar.begin(); j < eskiSayi && it != baglantilar.end(); ++j) {
            Baglanti &b = *it;
            const pollfd &pi = fds[2 + 2 * j];
            const pollfd &ps = fds[3 + 2 * j];
            const auto yarim = std::chrono::microseconds(m_yarim.load());
            const auto simdi2 = Saat::now();
            // From the client.
            if (pi.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = read(b.istemci, tampon.data(), tampon.size());
                if (n > 0) {
                    std::unique_lock l(m_kesmeKilidi);
                    if (!b.istemciSonKonustu) {
                        b.istemciSonKonustu = true;
                        ++m_turlar;
                        if (b.eski)
                            ++m_eskiTurlar;
                        // Only the first send of a round trip counts toward the cut; e.g. a
                        // request that arrives in two reads counts once.
                        if (m_kesmeKalan > 0 && --m_kesmeKalan == 0) {
                            if (m_kesme == Kesme::IstektenOnce)
                                kes = true;
                            else
                                b.yanitiKes = true;
                        }
                    }
                    l.unlock();
                    if (kes)
                        break;
                    // Client data waits for the handshake to finish, then half a round trip more.
                    b.ileri.push_back(
                        {std::max(simdi2, b.hazir) + yarim, {tampon.data(), tampon.data() + n}});
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    b.istemciBitti = true;
                }
            }
            // From the server.
            if (ps.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = read(b.sunucu, tampon.data(), tampon.size());
                if (n > 0) {
                    // The answer to the marked request is read but never queued: the server has
                    // done the request, and the client never gets its reply.
                    if (b.yanitiKes) {
                        kes = true;
                        break;
                    }
                    std::lock_guard l(m_kesmeKilidi);
                    // An answer ends the round trip, so the client's next send opens another.
                    b.istemciSonKonustu = false;
                    b.geri.push_back({simdi2 + yarim, {tampon.data(), tampon.data() + n}});
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    b.sunucuBitti = true;
                }
            }
            // Due data onward.
            const auto yaz = [&](std::deque<Parca> &q, int fd) {
                // Writes each due piece in order until the socket takes no more; it returns false
                // only on a real write error, which closes the connection.
                while (!q.empty() && q.front().zaman <= Saat::now()) {
                    Parca &p = q.front();
                    const ssize_t n =
                        write(fd, p.veri.data() + p.yazilan, p.veri.size() - p.yazilan);
                    if (n < 0)
                        return errno == EAGAIN || errno == EINTR;
                    p.yazilan += size_t(n);
                    if (p.yazilan < p.veri.size())
                        return true;
                    q.pop_front();
                }
                return true;
            };
            const bool ileriTamam = yaz(b.ileri, b.sunucu);
            const bool geriTamam = yaz(b.geri, b.istemci);
            // A side that has ended closes the connection only after its queued data has gone on
            // to the other side.
            const bool bitti = !ileriTamam || !geriTamam || (b.istemciBitti && b.ileri.empty()) ||
                               (b.sunucuBitti && b.geri.empty());
            if (bitti) {
                close(b.istemci);
                close(b.sunucu);
                std::lock_guard l(m_kesmeKilidi);
                it = baglantilar.erase(it);
            } else {
                ++it;
            }
        }
        // The cut runs after the loop, so the list is not cleared while it is being walked.
        if (kes)
            hepsiniKes();
    }
}
