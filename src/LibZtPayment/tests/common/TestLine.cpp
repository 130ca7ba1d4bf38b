/*
 * Polls the simulated line in steps of a millisecond until data arrives, the time runs out or the
 * reception is stopped, and counts loops at their start and at their very end.
 */
#include "TestLine.h"

#include "TestDumpConfiguration.h"

#include <QThread>

TestLine::TestLine(int type, InterfaceReaderSimulator::SimulatorFactory const &factory)
    : PaymentInterfaceSimulator(QStringLiteral("testline"), testDumpConfiguration(), factory)
    , m_type(type)
{
}

TestLine::~TestLine() { stopReceptionForDestruction(); }

void TestLine::pollingLoop()
{
    m_loopsStarted.fetchAndAddOrdered(1);
    while (isRunning()) {
        if (isDataReady()) {
            if (claimRunning())
                emit pollDataReady();
            break;
        }
        // Checked after the data, so bytes that are there when the time runs out still count as an
        // answer.
        if (remainingTime() <= 0) {
            if (claimRunning())
                emit pollTimeout();
            break;
        }
        QThread::msleep(1);
    }
    // A slow end, so that a caller that does not wait returns before it.
    QThread::msleep(30);
    m_loopsEnded.fetchAndAddOrdered(1);
}
