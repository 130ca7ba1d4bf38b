#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace kio {
namespace misc {

// The machine's operating state and the dispensing events as remote services follow them.
class ZTKIO_EXPORT States : public QObject
{
    Q_OBJECT

public:
    enum class State : std::int32_t
    {
        Undefined = 0,
        Start = 1,
        Init = 2,
        OutOfService = 3,
        CheckInstallation = 4,
        Installing = 5,
        Heating = 6,
        Ready = 7,
        Cleaning = 8,
        NeedCleaning = 9,
        EnergySaving = 10,
        TechnicalIntervention = 11,
        Dispensing = 12,
        PromptEspressoBrewerInit = 13,
        SolidWastePopUp = 14,
        SteamBoilerEmptying = 15
    };
    Q_ENUM(State)

    enum class ErogationState : std::int32_t
    {
        Idle = 0,
        InProgress = 1,
        TakeCup = 2,
        Failed = 3,
        Done = 4,
        Reserved = 5
    };

    struct Status
    {
        State state = State::Undefined;
        ErogationState erogationState = ErogationState::Idle;
        bool poweredOn = false;
        bool cleaningInProgress = false;
        std::uint8_t rinsingType = 0;
        nonstd::optional_lite::optional<bool> promotionDispensing;
        nonstd::optional_lite::optional<bool> multipleDispensing;
        nonstd::optional_lite::optional<bool> snackDispensing;
        nonstd::optional_lite::optional<bool> coffeeToGoDispensing;
        nonstd::optional_lite::optional<bool> reservedFlag;
        nonstd::optional_lite::optional<bool> preDispensingStep;
    };

    explicit States(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Status status() const = 0;
    virtual void addConfigurationTask(std::function<void()> &&task, std::function<void()> &&onCanceled) = 0;

signals:
    void stateChanged();
    void erogationStarted();
    void erogationDone();
    void erogationSuccess();
    void erogationFailed();
    void erogationDoneCupRemoved();
    void erogationTakeCup();
    void erogationTakeProduct();
    void erogationNone();
    void erogationProductRemoved();
    void takeTheProduct();
    void notEnoughCredit();
    void checkCreditNoCancel();
    void checkCreditWithCancel();
    void lastActiveTestChanged();
};

} // namespace misc
} // namespace kio
