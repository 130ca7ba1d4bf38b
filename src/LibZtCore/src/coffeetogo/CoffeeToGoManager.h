#pragma once

#include "FailureCommonList.h"
#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "erogation/DispensingInterface.h"
#include "ztcore_export.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class CanBus;
class CanDispatchRule;
class CanMessage;
class CoffeeToGoProduct;

namespace CoffeeToGoMachine {

class CoffeeToGoProtocol;

// The machine's entry to the coffee-to-go unit: it owns the attached unit object, keeps the settings pushed into
// it, turns the unit's events into the five coffee-to-go failures and the vend signals, and tells whether the unit
// is in service.
class ZTCORE_EXPORT CoffeeToGoManager : public DispensingInterface
{
    Q_OBJECT
    Q_PROPERTY(CoffeeToGoMachine::AbstractCoffeeToGo *coffeeToGo READ coffeeToGo NOTIFY coffeeToGoMachineDetected)
    Q_PROPERTY(bool isCoffeeToGoMachineActive READ isCoffeeToGoMachineActive NOTIFY coffeeToGoMachineActiveChanged)

public:
    using LidStates = AbstractCoffeeToGo::LidStates;
    using LidVersions = AbstractCoffeeToGo::LidVersions;

    explicit CoffeeToGoManager(QObject *parent = nullptr);
    ~CoffeeToGoManager() override;

    bool isErogating() const override { return m_enabled && m_coffeeToGo && m_coffeeToGo->isErogating(); }
    void makeConnections() override;

    bool isEnabled() const { return m_enabled; }
    void disableCoffeeToGoMachine();
    // Replaces the attached unit (null for none); the previous one stops listening and goes through the event loop.
    void setCoffeeToGoMachine(AbstractCoffeeToGo *coffeeToGoMachine);
    void deleteCoffeeToGoMachine() { setCoffeeToGoMachine(nullptr); }
    AbstractCoffeeToGo *coffeeToGo() const { return m_coffeeToGo; }
    int openDoorTime() const { return m_openDoorTime; }
    bool rotationSelectionEnabled() const { return m_rotationSelectionEnabled; }
    QList<CoffeeToGoSpiralsGroup *> spiralsGroups() const { return m_spiralsGroups; }
    bool isCoffeeToGoInitialisationBlockedforABInit() const { return m_initialisationBlocked; }
    void setCoffeeToGoInitialisationBlockedforABInit(bool blocked) { m_initialisationBlocked = blocked; }
    void resetCoffeeToGoMachineErrors();
    bool isCoffeeToGoMachineActive() const { return m_active; }

    // What the protocol's decoders read from the board.
    void setCoffeeToGoModule(QList<int> const &trays, LidStates const &lidsStates, LidVersions const &lidsVersions);
    void setCoffeeToGoLidsState(LidStates const &lidsStates);
    void setCoffeeToGoError(int failureBits);
    void setCoffeeToGoSpiralEmpty(int spiral);
    void setCoffeeToGoSpiralError(int spiral);
    void setCoffeeToGoMainBoardVersion(QString const &version);

    // The attached unit's answers; false without one.
    bool isSelectionAvailable(int planogramId) const;
    bool isLidAvailable() const;
    bool isSeletectedLidAvailable(AbstractCoffeeToGo::LidsNumber lid) const;

    // Vends and commands go to the attached unit; false without one.
    bool erogateSelection(bool isLid, LidErogationMode lidErogationMode, AbstractCoffeeToGo::LidsNumber lidNumber,
        int planogramId, int settlingTime, int fanTime);
    // A test vend of the product; it stays the product being vended until cleared.
    bool erogateTestCoffeeToGoProduct(::CoffeeToGoProduct *product);
    ::CoffeeToGoProduct *currentProduct() const;
    void clearCurrentProduct() { m_pTestProduct.clear(); }
    void simulateErogationFailure();
    // Asks the attached unit to clear its door and trap-door errors; false (nothing sent) without a unit.
    bool resetCoffeeToGoError();
    bool openDoorCoffeeToGoModule(int openDoorTime);
    Q_INVOKABLE bool openCoffeeToGoModuleHatchWithDelay(int delayTime);
    Q_INVOKABLE bool switchFanOnCoffeeToGo();
    Q_INVOKABLE bool switchFanOffCoffeeToGo();
    Q_INVOKABLE bool startLidTestErogation(CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lid);
    bool isInitializationStarted() const;
    void reinitializeCoffeeToGoMachine();

    static int const PowerOnDelayMs = 1500;

public slots:
    void delayedCoffeeToGoInit();
    void initCoffeeToGoMachine();
    bool isCoffeeToGoInitialized() const { return m_coffeeToGo && m_enabled && m_coffeeToGo->isInitialized(); }
    // Attaches the unit of the configured kind; the enabled flag.
    bool configureCoffeeToGoMachine();
    void setEnabled(bool enabled);
    void onErogationFailed() override;
    void onCoffeeToGoSelectionsStatusesChanged();
    void setOpenDoorTime(int openDoorTime);
    void setFanTime(int fanTime);
    int fanTime() const { return m_fanTime; }
    void setRotationSelectionEnabled(bool enabled);
    void setSpiralsGroups(QList<CoffeeToGoMachine::CoffeeToGoSpiralsGroup *> spiralsGroups);
    // Recomputes the active state and announces it only when it changed.
    void onCheckCofffeeToGoMachineActivation();

signals:
    void enabledChanged();
    void coffeeToGoMachineDetected(CoffeeToGoMachine::AbstractCoffeeToGo *coffeeToGoMachine);
    void coffeeToGoInitialized();
    void coffeeToGoInitialisationStatusChanged();
    void coffeeToGoMachineActiveChanged();
    void checkCoffeeToGoMachineActivation();
    void selectionsStatusesUpdated();
    void failure(FailureCommonList::FailureID failureId, bool active);
    // The manager's own, beside the dispensing interface's: listeners connect to these.
    void erogationDone();
    void erogationFailed();
    void erogationStarted();
    void isErogatingChanged();
    // The reset request the unit receives for its door and trap-door errors.
    void resetFailureSent();

private slots:
    void handleMessage(QSharedPointer<const CanMessage> message);
    void handleAnswer(CanAnswer answser, QSharedPointer<const CanMessage> pMessage);
    void sendCoffeeToGoPowerOn();
    void onCoffeeToGoMachineInitialized();
    void onCoffeeToGoInitializationFailed();
    void onCoffeeToGoInitializationStarted();
    void onCommunicationError();
    void onLidsStateChanged();

private:
    void connectCoffeeToGoMachine(AbstractCoffeeToGo *coffeeToGoMachine);
    AbstractCoffeeToGo *senderModule(char const *signature);
    bool moduleCommand(char const *signature, char const *failure, std::function<bool()> const &command);

    CanDispatchRule *m_pCanDispatchRule;
    CanBus *m_pCanBus;
    CanBusNode m_canBusNode;
    CoffeeToGoProtocol *m_pProtocol;
    bool m_enabled = false;
    AbstractCoffeeToGo *m_coffeeToGo = nullptr;
    int m_lastCommand = -1;
    QPointer<::CoffeeToGoProduct> m_pTestProduct;
    int m_openDoorTime = 20;
    int m_fanTime = 5;
    bool m_rotationSelectionEnabled = false;
    bool m_initialisationBlocked = true;
    QList<CoffeeToGoSpiralsGroup *> m_spiralsGroups;
    bool m_active = false;
};

} // namespace CoffeeToGoMachine
