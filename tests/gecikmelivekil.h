#pragma once

// A TCP proxy of our own in front of a database server, for the tests and the
// benchmarks of a seat far from its server: it listens on 127.0.0.1 (a free
// port), passes every connection on to the server, holds each piece of data
// for half the round trip in each direction, and counts the round trips: the
// times a client spoke again after the server had answered (and the TCP
// handshake of each connection). A count is the same on every machine, a
// time is not: tests hold the counts, benchmarks the times.
//
// It can also cut every connection at a chosen request, before the request
// reaches the server or after the server has done it but before its answer
// comes back: a seat whose network goes in the middle of a save.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class GecikmeliVekil
{
public:
    // Passes on to |hedefAdres|:|hedefPort| (an IPv4 address).
    GecikmeliVekil(const std::string &hedefAdres, int hedefPort);
    ~GecikmeliVekil();
    GecikmeliVekil(const GecikmeliVekil &) = delete;
    GecikmeliVekil &operator=(const GecikmeliVekil &) = delete;

    // False when it could not listen.
    bool calisiyor() const { return m_dinleyen >= 0; }
    int port() const { return m_port; }
    // "127.0.0.1/PORT": a Firebird server address that leads through here.
    std::string adres() const;

    // The round trip in milliseconds; half of it each way. New data only.
    void setGecikme(int gidisDonusMs) { m_yarim.store(gidisDonusMs * 500); } // in µs

    // Round trips since the last sifirla(), over every connection.
    long turlar() const { return m_turlar.load(); }
    // ... over the connections that were open at the last sifirla(): a
    // seat's own, not a second one it opens to work in the background.
    long eskiBaglantilarinTurlari() const { return m_eskiTurlar.load(); }
    long baglantilar() const { return m_baglantilar.load(); }
    void sifirla();

    enum class Kesme
    {
        IstektenOnce, // the request is dropped: the server never sees it
        YanittanOnce  // the server does it; its answer is dropped
    };
    // Cuts every connection at the |kacinci|-th request from now (1: the next
    // one), in the way given; the connections made later are passed on again.
    void kes(int kacinci, Kesme nasil);
    // Whether a cut asked for has happened.
    bool kesildi() const { return m_kesildi.load(); }

private:
    struct Ic;
    void calis();

    std::string m_hedefAdres;
    int m_hedefPort;
    int m_dinleyen = -1;
    int m_port = 0;
    int m_uyandir[2] = {-1, -1};
    std::atomic<int> m_yarim{0};
    std::atomic<long> m_turlar{0};
    std::atomic<long> m_eskiTurlar{0};
    std::atomic<long> m_baglantilar{0};
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_kesildi{false};
    mutable std::mutex m_kesmeKilidi; // also over the counts of each connection
    int m_kesmeKalan = 0;
    Kesme m_kesme = Kesme::IstektenOnce;
    std::unique_ptr<Ic> m_ic;
    std::thread m_is;
};
