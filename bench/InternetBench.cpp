// The transfers and the backup encryption:
// - a 25 MB download from the loopback HTTP stand-in through the transfer class, beside a bare
//   libcurl download of the same URL into a file (aim: within 1.5×);
// - reading a listing of 10,000 entries (aim: under 200 ms);
// - encrypting and decrypting a 100 MB archive, beside copying the file (aim: within 3×, key
//   derivation apart: it is measured on its own).
#include "HttpAttrappe.h"

#include "admin/FtpSicherung.h"
#include "help/clsInternetConnection.h"
#include "platform/Internet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Size of the served file and also the byte count behind both throughput figures, so the two
// downloads stay comparable.
constexpr int kGross = 25 * 1024 * 1024;

struct Server {
    orvtest::HttpAttrappe http;
    QTemporaryDir verzeichnis;
    Server() { http.Datei(QStringLiteral("/gross.bin"), QByteArray(kGross, 'x')); }
};

// The local static is built on the first call and then shared by both download benchmarks, so
// creating the payload falls outside their timed loops. Its folder lasts until the program ends.
Server& server()
{
    static Server s;
    return s;
}

void BM_DownloadTransferklasse(benchmark::State& state)
{
    Server& s = server();
    for (auto _ : state) {
        clsInternetConnection c;
        QString basis = s.http.basis();
        c.CreateConnection(false, basis, {}, {});
        c.SetLocalDirectory(s.verzeichnis.path());
        QString datei = QStringLiteral("gross.bin");
        c.AddFile(clsInternetConnection::kDownload, datei);
        c.StartTransfer();
        if (c.LastStatus() != clsInternetConnection::kFertig)
            state.SkipWithError("Download fehlgeschlagen");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kGross);
}
BENCHMARK(BM_DownloadTransferklasse)->Unit(benchmark::kMillisecond);

// Write callback for libcurl, which passes an element size of 1, so n alone is the byte count.
// Returning fewer bytes than n, as after a short write, makes libcurl abort the transfer.
size_t InDatei(char* p, size_t, size_t n, void* f)
{
    return std::fwrite(p, 1, n, static_cast<FILE*>(f));
}

void BM_DownloadLibcurl(benchmark::State& state)
{
    Server& s = server();
    const Internet::Curl& curl = Internet::Bibliothek();
    const QByteArray url = (s.http.basis() + QStringLiteral("/gross.bin")).toUtf8();
    const QByteArray ziel = QFile::encodeName(s.verzeichnis.filePath(QStringLiteral("roh.bin")));
    // A new handle in each pass means a new connection each time, and closing the file inside the
    // loop counts the flush of its buffer.
    for (auto _ : state) {
        FILE* f = std::fopen(ziel.constData(), "wb");
        CURL* h = curl.easy_init();
        curl.easy_setopt(h, CURLOPT_URL, url.constData());
        curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, &InDatei);
        curl.easy_setopt(h, CURLOPT_WRITEDATA, static_cast<void*>(f));
        curl.easy_perform(h);
        curl.easy_cleanup(h);
        std::fclose(f);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kGross);
}
BENCHMARK(BM_DownloadLibcurl)->Unit(benchmark::kMillisecond);

// The listing is built before timing, so only the parsing is measured. Entry 7 reads
// "type=file;size=1007;", then the time stamp and "LOHNE7.LO", ended by CR LF.
void BM_Liste10000(benchmark::State& state)
{
    QByteArray daten;
    for (int i = 0; i < 10000; ++i)
        daten += "type=file;size=" + QByteArray::number(1000 + i) + ";modify=20261214103005; LOHNE" + QByteArray::number(i) + ".LO\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(clsInternetConnection::ListeAuswerten(daten, true));
}
BENCHMARK(BM_Liste10000)->Unit(benchmark::kMillisecond);

struct Archiv100 {
    QTemporaryDir verzeichnis;
    QString archiv;
    Archiv100()
    {
        archiv = verzeichnis.filePath(QStringLiteral("gross.zip"));
        QFile f(archiv);
        f.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, '\0');
        // Writes 100 blocks of 1 MiB from one reused buffer. Only each 64th byte is set: block 1
        // gets 1, 65, 129 and 193 at offsets 0, 64, 128 and 192, then repeats from offset 256. The
        // first byte equals i, so no two blocks are alike.
        for (int i = 0; i < 100; ++i) {
            for (int j = 0; j < block.size(); j += 64)
                block[j] = char(i + j);
            f.write(block);
        }
    }
};

Archiv100& archiv100()
{
    static Archiv100 a;
    return a;
}

void BM_Verschluesseln100MB(benchmark::State& state)
{
    Archiv100& a = archiv100();
    const QString lo = a.verzeichnis.filePath(QStringLiteral("gross.LO"));
    const QString zurueck = a.verzeichnis.filePath(QStringLiteral("zurueck.zip"));
    // One pass is a round trip: the decryption reads the file just encrypted and needs the same
    // key text.
    for (auto _ : state) {
        FtpSicherung::Verschluesseln(a.archiv, lo, QStringLiteral("SCHLUESSEL"), 1, QDate(2010, 3, 12));
        FtpSicherung::Entschluesseln(lo, zurueck, QStringLiteral("SCHLUESSEL"));
    }
}
BENCHMARK(BM_Verschluesseln100MB)->Unit(benchmark::kMillisecond);

void BM_Kopieren100MB(benchmark::State& state)
{
    Archiv100& a = archiv100();
    const QString kopie = a.verzeichnis.filePath(QStringLiteral("kopie.zip"));
    // Two copies stand against the encryption and decryption, the second reading the output of the
    // first in the same way. QFile::copy does not overwrite an existing file, so each target is
    // removed first; without that, every pass after the first would copy nothing.
    for (auto _ : state) {
        QFile::remove(kopie);
        QFile::copy(a.archiv, kopie);
        QFile::remove(kopie + QStringLiteral("2"));
        QFile::copy(kopie, kopie + QStringLiteral("2"));
    }
}
BENCHMARK(BM_Kopieren100MB)->Unit(benchmark::kMillisecond);

} // namespace
