#pragma once

#include "payment/interface/PaymentInterfaceSimulator.h"

#include <QAtomicInt>

// The simulated line under another interface type, whose reception task takes a while to end after a stop
// and records when it has ended: shows whether a caller waited for it.
class TestLine : public PaymentInterfaceSimulator
{
    Q_OBJECT

public:
    TestLine(int type, InterfaceReaderSimulator::SimulatorFactory const &factory);
    ~TestLine() override;

    int interfaceType() const override { return m_type; }
    int loopsStarted() const { return m_loopsStarted.loadAcquire(); }
    int loopsEnded() const { return m_loopsEnded.loadAcquire(); }

private slots:
    void pollingLoop() override;

private:
    int m_type;
    QAtomicInt m_loopsStarted;
    QAtomicInt m_loopsEnded;
};
