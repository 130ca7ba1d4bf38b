#pragma once

#include "coffeetogo/CoffeeToGoSpiralsGroup.h"
#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>

namespace CoffeeToGoMachine {

class AbstractCoffeeToGoVendingManager;

enum SpiralStates
{
    SpiralNotPresent = 0,
    SpiralAvailable = 1,
    SpiralEmpty = 2,
    SpiralError = 3
};

struct Spiral
{
    int id;
    SpiralStates state;
};

// Board values other than these two are kept as they come: a lid that is fitted but cannot dispense.
enum LidState : std::int32_t
{
    LidNotPresent = 0,
    LidAvailable = 1
};

enum LidErogationMode
{
    LidErogationProduct = 1,
    LidErogationTest = 2,
    LidErogationNone = 255
};

using TraysNumber = int;

// What the system knows of the coffee-to-go unit (trays, spirals, lids, versions, hatch, the settings pushed in by
// the manager) and the commands each concrete unit implements.
class ZTCORE_EXPORT AbstractCoffeeToGo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY isInitializedChanged)
    Q_PROPERTY(
        QString coffeeToGoMainBoardVersion READ coffeeToGoMainBoardVersion NOTIFY coffeeToGoMainBoardVersionChanged)
    Q_PROPERTY(HatchAvailabilityStatus hatchAvailabilityStatus READ hatchAvailabilityStatus NOTIFY
            hatchAvailabilityStatusChanged)
    Q_PROPERTY(QString updateLidSwVersion READ updateLidSwVersion NOTIFY coffeeToGoLidsSwVersionChanged)
    Q_PROPERTY(bool isSecondLidAvailable READ isSecondLidAvailable NOTIFY lidsStateChanged)
    Q_PROPERTY(bool isThirdLidAvailable READ isThirdLidAvailable NOTIFY lidsStateChanged)
    Q_PROPERTY(bool isFourthLidAvailable READ isFourthLidAvailable NOTIFY lidsStateChanged)

public:
    enum SelectionDispensingState
    {
        DispensingFault = 0,
        Dispensing = 1,
        NotDispensing = 2
    };
    Q_ENUM(SelectionDispensingState)

    enum LidsNumber
    {
        LidOne = 1,
        LidTwo = 2,
        LidThree = 3,
        LidFour = 4,
        LidMax = 5,
        LidUndefined = 255
    };
    Q_ENUM(LidsNumber)

    enum HatchAvailabilityStatus
    {
        HatchIsAvailable = 0,
        HatchIsNotAvailable = 1
    };
    Q_ENUM(HatchAvailabilityStatus)

    using LidStates = QMap<LidsNumber, LidState>;
    using LidVersions = QMap<LidsNumber, QString>;

    explicit AbstractCoffeeToGo(QObject *parent = nullptr);
    ~AbstractCoffeeToGo() override;

    AbstractCoffeeToGoVendingManager *vendingManager() const { return m_pVendingManager; }

    bool isInitialized() const { return m_initialized; }
    void setIsInitialized(bool initialized);
    void setErogating(bool erogating);
    QString coffeeToGoMainBoardVersion() const { return m_mainBoardVersion; }
    void setCoffeeToGoMainBoardVersion(QString const &version);
    int openDoorTime() const { return m_openDoorTime; }
    void setOpenDoorTime(int openDoorTime);
    int fanTime() const { return m_fanTime; }
    void setFanTime(int fanTime);
    bool rotationSelectionEnabled() const { return m_rotationSelectionEnabled; }
    void setRotationSelectionEnabled(bool enabled);
    HatchAvailabilityStatus hatchAvailabilityStatus() const { return m_hatchAvailabilityStatus; }
    void setHatchAvailabilityStatus(HatchAvailabilityStatus status);
    QList<CoffeeToGoSpiralsGroup *> spiralsGroups() const { return m_spiralsGroups; }
    void setSpiralsGroups(QList<CoffeeToGoSpiralsGroup *> const &groups);
    LidStates lidsStates() const { return m_lidsStates; }
    void setLidsStates(LidStates const &states);
    void setSpiralState(int id, SpiralStates state);
    // The unit's layout: one spiral bit word per tray, the lids fitted and their versions.
    void setModule(QList<int> const &trays, LidStates const &lidsStates, LidVersions const &lidsVersions);

    QString updateLidSwVersion() const { return QString(); }
    LidVersions lidsSwVersion() const { return m_lidsSwVersions; }
    QList<Spiral> spirals() const { return m_spirals; }
    QList<int> trays() const { return m_trays; }
    SpiralStates stateSpiral(int id) const;
    bool trayIsPresent(TraysNumber tray) const;
    int spiralsInTray(TraysNumber tray) const;
    LidState stateLid(LidsNumber lid) const;
    bool lidIsPresent(LidsNumber lid) const;
    bool isSeletectedLidAvailable(LidsNumber lid) const;
    bool isSecondLidAvailable() const { return isSeletectedLidAvailable(LidTwo); }
    bool isThirdLidAvailable() const { return isSeletectedLidAvailable(LidThree); }
    bool isFourthLidAvailable() const { return isSeletectedLidAvailable(LidFour); }
    bool isLidAvailable() const;
    // Null with rotation off; else the first group that holds the spiral.
    CoffeeToGoSpiralsGroup *getFirstSpiralsGroupOfRequestedSelection(int selection) const;
    // The order in which a rotation vend tries its group's spirals, starting after the one used last.
    QList<int> getSpiralsListAvailableForThisSelection(int selection) const;
    // The spiral's own state, or with rotation another available spiral of its group.
    bool isSelectionAvailable(int selection) const;

    Q_INVOKABLE bool isErogating() const { return m_erogating; }
    Q_INVOKABLE QString lidSwVersion(CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidsNumber) const;

    virtual QObject *coffeeToGoMachineInitializer() const = 0;
    virtual void simulateErogationFailure();
    // Leaves the bus and stops every timer at once, before the manager deletes the object through the event loop.
    virtual void stopListening() = 0;

public slots:
    virtual void init() = 0;
    virtual bool isSelectionAvailable(int selectionNumber, bool isLid) const = 0;
    [[nodiscard]] virtual bool sendCoffeeToGoResetFailure() = 0;
    virtual bool isInitializationStarted() const = 0;
    virtual bool erogateSelection(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime)
        = 0;
    virtual bool openDoorCoffeeToGoModule(int openDoorTime) = 0;
    virtual bool openCoffeeToGoModuleHatchWithDelay(int delayTime) = 0;
    virtual bool switchFanOnCoffeeToGo() = 0;
    virtual bool switchFanOffCoffeeToGo() = 0;

protected slots:
    virtual void onInitFailed();
    virtual void onInitSucceeded();
    virtual void onInitStart();
    virtual void onErogationFailed();
    virtual void onErogationSucceeded();
    virtual void onErogationRetried(int idSelection);

signals:
    void initializationSucceeded();
    void initializationFailed();
    void initializationStarted();
    void selectionsStatusesChanged();
    void erogationSucceeded();
    void erogationFailed();
    void erogationRetried(int idSelection);
    void isErogatingChanged();
    void communicationError();
    void lidsStateChanged();
    void coffeeToGoMainBoardVersionChanged();
    void coffeeToGoLidsSwVersionChanged();
    void isInitializedChanged();
    void openDoorTimeChanged(int openDoorTime);
    void fanTimeChanged(int fanTime);
    void rotationSelectionEnabledChanged(bool enabled);
    void rotationsGroupsChanged(QList<CoffeeToGoMachine::CoffeeToGoSpiralsGroup *> groups);
    void hatchAvailabilityStatusChanged();

protected:
    void setVendingManager(AbstractCoffeeToGoVendingManager *manager) { m_pVendingManager = manager; }
    // A rotation vend's next attempt: the vending manager's next spiral, or the failure once none is left.
    void retryOnNextSpiral(int idSelection);
    // A vend through the vending manager: a spiral product with its first available group and the spirals to
    // rotate over; the erogating flag follows whether it started.
    bool startVend(bool isLid, LidErogationMode lidErogationMode, LidsNumber lidNumber, int selection, int settlingTime,
        int fanTime);

private:
    AbstractCoffeeToGoVendingManager *m_pVendingManager = nullptr;
    bool m_initialized = false;
    bool m_erogating = false;
    QString m_mainBoardVersion;
    QList<int> m_trays;
    QList<Spiral> m_spirals;
    LidStates m_lidsStates;
    int m_openDoorTime = 20;
    int m_fanTime = 5;
    bool m_rotationSelectionEnabled = false;
    HatchAvailabilityStatus m_hatchAvailabilityStatus = HatchIsAvailable;
    QList<CoffeeToGoSpiralsGroup *> m_spiralsGroups;
    LidVersions m_lidsSwVersions;
};

} // namespace CoffeeToGoMachine
