/*
 * Runs test generators on a real thread and turns event maps into data blocks. EvadtsThread starts
 * its thread at once and ties the generators it makes to the thread's end; the machine only moves
 * its own ones there.
 */
#include "TestMachineInterface.h"

EvadtsThread::EvadtsThread() { m_thread.start(); }

EvadtsThread::~EvadtsThread()
{
    // quit() must come first: wait() would block for good while the event loop still runs.
    m_thread.quit();
    m_thread.wait();
}

TestEvadts *EvadtsThread::createEvadts()
{
    auto *evadts = new TestEvadts;
    evadts->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, evadts, &QObject::deleteLater);
    return evadts;
}

TestMachineInterface::TestMachineInterface(EvadtsThread *thread)
    : m_thread(thread)
{
}

AbstractEvadts *TestMachineInterface::createEvadts()
{
    ++m_created;
    auto *evadts = new TestEvadts;
    evadts->moveToThread(m_thread->thread());
    return evadts;
}

QVector<EvadtsBlock *> TestMachineInterface::blocksFromEvent(QMap<QString, QVariant> const &event)
{
    auto *ea1 = new EvadtsBlock("EA", 1);
    ea1->setDataElement(1, event.value(QStringLiteral("name")).toString());
    ea1->setDataElement(2, event.value(QStringLiteral("date")).toString());
    ea1->setDataElement(3, event.value(QStringLiteral("time")).toString());
    auto *ea2 = new EvadtsBlock("EA", 2);
    ea2->setDataElement(1, event.value(QStringLiteral("name")).toString());
    ea2->setDataElement(2, event.value(QStringLiteral("count")).toString());
    // Elements 3 and 4 stay unset, so name EGS_1 with a count of 4 and active true becomes
    // EA2*EGS_1*4***1.
    ea2->setDataElement(5, event.value(QStringLiteral("active")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    return { ea1, ea2 };
}
