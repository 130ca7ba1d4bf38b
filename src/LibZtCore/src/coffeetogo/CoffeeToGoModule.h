/*
 * Declares the AbstractCoffeeToGo implementation that talks to the board over CAN. It joins an
 * initialiser that exists only around an initialisation, a vending manager and a protocol kept for
 * the object's whole life, and the state of one pending failure reset. Initialisation has to
 * succeed before erogateSelection() accepts a vend.
 */
#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "ztcore_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

class CanBus;
class CanDispatchRule;
class CanMessage;

namespace CoffeeToGoMachine {

class CoffeeToGoInitializer;
class CoffeeToGoProtocol;
class CoffeeToGoVendingManager;

// The coffee-to-go unit as seen over CAN.
class ZTCORE_EXPORT CoffeeToGoModule : public AbstractCoffeeToGo
{
    Q_OBJECT
    Q_PROPERTY(
        QString coffeeToGoMainBoardVersion READ coffeeToGoMainBoardVersion NOTIFY coffeeToGoMainBoardVersionChanged)

public:
    // Passed through TimerScale before use; a second init() within this delay is ignored.
    static int const InitializerStartDelayMs = 500;
    // The board's failure report after a reset may be lost: resets are accepted again after this.
    static int const ResetFailureTimeoutMs = 30000;

    explicit CoffeeToGoModule(QObject *parent = nullptr);
    ~CoffeeToGoModule() override;

    // Null before the first init() and again once an initialisation has succeeded or failed.
    QObject *coffeeToGoMachineInitializer() const override;
    void stopListening() override;
    // Same path as init(), so it changes nothing while an initialisation is pending or running.
    void redoInitCoffeeToGo() { init(); }
    CoffeeToGoVendingManager *canVendingManager() const { return m_pVendingManager; }

signals:
    void coffeeToGoMainBoardVersionChanged();

public slots:
    void init() override;
    bool isSelectionAvailable(int selectionNumber, bool isLid) const override;
    [[nodiscard]] bool sendCoffeeToGoResetFailure() override;
    bool isInitializationStarted() const override;
    bool erogateSelection(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime,
        int fanTime) override;
    bool openDoorCoffeeToGoModule(int openDoorTime) override;
    bool openCoffeeToGoModuleHatchWithDelay(int delayTime) override;
    bool switchFanOnCoffeeToGo() override;
    bool switchFanOffCoffeeToGo() override;

protected slots:
    void onInitSucceeded() override;
    void onInitStart() override;
    void onInitFailed() override;
    void onErogationRetried(int idSelection) override;

private slots:
    void startCoffeeToGoMachineInitializer();
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> message);
    void onMessageReceived(QSharedPointer<const CanMessage> message);

private:
    void dropInitializer();

    CoffeeToGoInitializer *m_pInitializer = nullptr;
    CoffeeToGoVendingManager *m_pVendingManager;
    CoffeeToGoProtocol *m_pProtocol;
    CanDispatchRule *m_pCanDispatchRule;
    CanBus *m_pCanBus;
    CanBusNode m_canBusNode;
    // 2 while a sent reset waits for the board's failure report, otherwise -1.
    int m_lastCommand = -1;
    QTimer m_startTimer;
    QTimer m_resetTimer;
    // True while the rule is registered; stopListening() clears it so that the destructor does not
    // remove the rule a second time.
    bool m_ruleAdded = false;
    // Once false, init() and failure resets are refused.
    bool m_listening = true;
};

} // namespace CoffeeToGoMachine
