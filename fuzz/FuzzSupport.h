#pragma once

// Shared pieces of the fuzz targets: a quiet application object, a scratch folder, file helpers, the seed
// writer switch, invariant checks and a reader that splits the fuzzer's bytes into choices and payload.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// A broken invariant is a finding: print it and abort, so libFuzzer saves the input.
#define FUZZ_CHECK(condition, what)                                                                                \
    do {                                                                                                           \
        if (!(condition)) {                                                                                        \
            std::fprintf(stderr, "Invariant broken at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition);   \
            std::fflush(stderr);                                                                                   \
            std::abort();                                                                                          \
        }                                                                                                          \
    } while (false)

// ASan keeps no allocation stacks for the program that says FUZZ_WITHOUT_ALLOCATION_STACKS() once: unwound
// through Qt's frames, which have no frame pointers, they come out as noise that fills its stack store (hundreds
// of MB over a long run) and slows every allocation. A bad access is still reported with its own stack; a replay
// with ASAN_OPTIONS=malloc_context_size=30 gives the allocation's too.
#define FUZZ_WITHOUT_ALLOCATION_STACKS()                                                                           \
    extern "C" char const *__asan_default_options() { return "malloc_context_size=0"; }

// A function of the target's own bookkeeping (its model of the peer, its checks of what the decoder did) that
// libFuzzer does not follow: its edges would only be features to keep count of, for every input, beside the
// decoder's, which are the ones that guide the search. AddressSanitizer still checks it.
#define FUZZ_UNCOVERED __attribute__((no_sanitize("coverage")))

namespace fuzz {

inline void quietMessageHandler(QtMsgType, QMessageLogContext const &, QString const &) {}

// The application object and a silent Qt message handler: millions of warnings would only slow the run.
inline void initialise()
{
    static int argc = 1;
    static char name[] = "fuzzer";
    static char *argv[] = { name, nullptr };
    // Never destroyed: at exit Qt's own statics may already be gone.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    qInstallMessageHandler(quietMessageHandler);
}

// A private folder for files the decoders read, in memory (/dev/shm) where the system has it.
inline QString scratchDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        QFileInfo const shm(QStringLiteral("/dev/shm"));
        QString const base = shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/ztfuzz-XXXXXX"));
        FUZZ_CHECK(dir->isValid(), "scratch folder");
    }
    return dir->path();
}

inline void writeFile(QString const &path, QByteArray const &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
    FUZZ_CHECK(file.write(bytes) == bytes.size(), "scratch file written");
}

inline QByteArray readFile(QString const &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "file opens");
    return file.readAll();
}

// With ZT_FUZZ_WRITE_SEEDS=<folder> set, the target writes its seed inputs there and the process ends.
inline void writeSeedsIfAsked(void (*writeSeeds)(QString const &folder))
{
    if (char const *folder = std::getenv("ZT_FUZZ_WRITE_SEEDS")) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        writeSeeds(QString::fromLocal8Bit(folder));
        std::exit(0);
    }
}

// Chunk lengths of 1 to 64 bytes from a seed: a byte stream delivered in arbitrary splits.
struct Splitter
{
    quint32 seed;
    int next()
    {
        seed = seed * 1103515245u + 12345u;
        return 1 + int((seed >> 16) % 64);
    }
};

// Takes choices from the front of the input; the rest is the payload.
class Input
{
public:
    Input(uint8_t const *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool empty() const { return m_pos >= m_size; }
    size_t remaining() const { return m_size - m_pos; }

    uint8_t byte()
    {
        return empty() ? 0 : m_data[m_pos++];
    }

    QByteArray bytes(size_t count)
    {
        count = count < remaining() ? count : remaining();
        QByteArray const out(reinterpret_cast<char const *>(m_data + m_pos), int(count));
        m_pos += count;
        return out;
    }

    QByteArray rest() { return bytes(remaining()); }

private:
    uint8_t const *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace fuzz
