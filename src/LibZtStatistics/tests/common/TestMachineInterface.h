#pragma once

#include "TestEvadts.h"
#include "devices/AbstractMachineInterface.h"

#include <QList>
#include <QThread>

// The statistics thread of the tests: a real thread with its event loop, ended and joined on destruction.
class EvadtsThread
{
public:
    EvadtsThread();
    ~EvadtsThread();
    EvadtsThread(EvadtsThread const &) = delete;
    EvadtsThread &operator=(EvadtsThread const &) = delete;

    QThread *thread() { return &m_thread; }
    // A test generator living on the thread; deleted on it when the thread ends.
    TestEvadts *createEvadts();

private:
    QThread m_thread;
};

// The machine of the tests: its generators live on the given thread; an event map becomes EA1 and EA2.
class TestMachineInterface : public AbstractMachineInterface
{
public:
    explicit TestMachineInterface(EvadtsThread *thread);

    QString machineSerialNumber() override { return m_serialNumber; }
    bool isPlatformBoard() override { return false; }
    // Recorded as year, month, day, hour, minute, second.
    bool setDateTime(int year, int month, int day, int hour, int minute, int second) override
    {
        m_dateTimes.append({ year, month, day, hour, minute, second });
        return true;
    }
    bool hasStatistics() const override { return true; }
    AbstractEvadts *createEvadts() override;
    QVector<EvadtsBlock *> blocksFromEvent(QMap<QString, QVariant> const &event) override;

    int createdCount() const { return m_created; }
    // A null text makes the machine answer that it has none.
    void setSerialNumber(QString const &serialNumber) { m_serialNumber = serialNumber; }
    QList<QList<int>> const &dateTimes() const { return m_dateTimes; }

private:
    EvadtsThread *m_thread;
    int m_created = 0;
    QString m_serialNumber = QStringLiteral("ZT000042");
    QList<QList<int>> m_dateTimes;
};
