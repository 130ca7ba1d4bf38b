#pragma once

#include "ThreadRunner.h"

#include "payment/devices/ChangeGiverDevice.h"

#include <QThread>

#include <functional>

class ChangeGiverDeviceSimulator;
class InterfaceManager;
class PaymentCreator;
class PaymentInterfaceSimulator;
class PaymentProtocol_ChangeGiver;

// The coin changer master on the in-process simulated line, as the payment object sets it up: the creator
// on a worker thread standing for the payment protocols thread makes the interface manager, the line and
// the protocol there; the changer device stays on the thread that builds the fixture.
class ChangerLine
{
public:
    // The protocol polls with that period; 0 retries: no limit.
    explicit ChangerLine(int pollPeriodMs = 10, uint maxInitRetries = 0);
    ~ChangerLine();

    ChangerLine(ChangerLine const &) = delete;
    ChangerLine &operator=(ChangerLine const &) = delete;

    // Starts the protocol from its reset, on the protocols thread.
    void start();
    // Runs the work on the protocols thread and waits for it.
    void run(std::function<void()> const &work);
    template <typename T> T get(std::function<T()> const &function)
    {
        T value {};
        run([&]() { value = function(); });
        return value;
    }

    ChangeGiverDevice device;
    QThread worker;
    ThreadRunner runner { &worker };
    PaymentCreator *creator = nullptr;
    InterfaceManager *manager = nullptr;
    PaymentInterfaceSimulator *line = nullptr;
    PaymentProtocol_ChangeGiver *protocol = nullptr;
    // Lives on the protocols thread: reach it through run().
    ChangeGiverDeviceSimulator *simulator = nullptr;
};
