#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

// The products of the benchmarks' report of about 50 KB.
constexpr int BenchReportProductCount = 1100;

inline QStringList benchReportProducts(int count = BenchReportProductCount)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Product number %1").arg(i));
    return names;
}

// Runs the terminal script with the arguments until it ends or timeoutMs pass, while this thread's event loop
// serves the machine's side. Adds the run's wall time to totalMs and keeps in maxStallMs the longest
// lateness of a 10 ms timer of this thread (the longest stall of the machine's side).
inline void runTimedTerminal(
    QProcess &terminal, QStringList const &arguments, int timeoutMs, qint64 &totalMs, qint64 &maxStallMs)
{
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer tick;
    tick.start();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] { maxStallMs = qMax(maxStallMs, tick.restart() - 10); });
    probe.start(10);
    terminal.start(QStringLiteral(ZT_EVADTS_PYTHON), arguments);
    QEventLoop loop;
    QObject::connect(&terminal, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    probe.stop();
    totalMs += clock.elapsed();
}
