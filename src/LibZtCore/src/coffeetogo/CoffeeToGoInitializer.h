#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "ztcore_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

class CanBus;
class CanDispatchRule;
class CanMessage;

namespace CoffeeToGoMachine {

class CoffeeToGoProtocol;

// The start-up exchange with the coffee-to-go board: set-machine, then the configuration request and its
// response, under one guard for the whole exchange.
class ZTCORE_EXPORT CoffeeToGoInitializer : public QObject
{
    Q_OBJECT

public:
    static int const SequenceTimeoutCTG = 90000;

    explicit CoffeeToGoInitializer(QObject *parent = nullptr);
    ~CoffeeToGoInitializer() override;

    bool isStarted() const { return m_started; }
    // Leaves the bus and stops the guard at once.
    void stopListening();

signals:
    void initializationDone();
    void initializationFailed();
    void initializationStarted();

public slots:
    void start();

private slots:
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> message);
    void onMessageReceived(QSharedPointer<const CanMessage> message);
    void disconnectSignals();
    void onSequenceTimeoutExpired();
    [[nodiscard]] bool sendCoffeeToGoSetMachine();
    [[nodiscard]] bool sendCoffeeToGoConfirmRequest();

private:
    void init();

    CanDispatchRule *m_pCanDispatchRule;
    CanBus *m_pCanBus;
    CanBusNode m_canBusNode;
    bool m_started = false;
    QTimer m_sequenceTimer;
    CoffeeToGoProtocol *m_pProtocol;
    int m_lastCommand = -1;
    bool m_ruleAdded = false;
};

} // namespace CoffeeToGoMachine
