#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QByteArray>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace products {

// The canisters of the physical machine: contents, levels, calibrations and images.
class ZTKIO_EXPORT Canisters : public QObject
{
    Q_OBJECT

public:
    enum class LogicalIngredient : std::int32_t
    {
        Barley = 0,
        Biscotto = 1,
        Chamomile = 2,
        Chocolate = 3,
        Cioccolatino = 4,
        Decaffeinated = 5,
        DrySugar = 6,
        Espresso = 7,
        Espresso2 = 8,
        EspressoTSI = 9,
        GenericInstant = 10,
        GenericInstant2 = 11,
        GenericInstant3 = 12,
        Ginseng = 13,
        InstantCoffee = 14,
        InstantSugar = 15,
        Irish = 16,
        Madelein = 17,
        Milk = 18,
        Nut = 19,
        RoastAndGround = 20,
        RoastAndGround2 = 21,
        Soup = 22,
        SyrupCaramel = 23,
        SyrupGeneric1 = 24,
        SyrupGeneric2 = 25,
        SyrupHazelnut = 26,
        SyrupVanilla = 27,
        Tea = 28,
        ToppingOreo = 29,
        ToppingVermicelly = 30,
        UpsellingAccessory1 = 31,
        UpsellingAccessory2 = 32,
        UpsellingAccessory3 = 33,
        UpsellingLid = 34,
        Vanilla = 35,
        Chokyccino = 36,
        FreshMilk = 37,
        NoCanister = 38
    };
    Q_ENUM(LogicalIngredient)

    struct CanisterIngredient
    {
        LogicalIngredient logicalIngredient = LogicalIngredient::NoCanister;
        QString text;
        std::vector<kio::Translation> translations;
    };

    struct Canister
    {
        kio::CanisterDbId id { 0u };
        QString name;
        std::vector<kio::Translation> translations;
        nonstd::optional_lite::optional<CanisterIngredient> ingredient;
        bool isAvailable = false;
        bool isSyrup = false;
        std::vector<QString> allergens;
        bool isPresent = false;
    };

    struct CanisterLevel
    {
        kio::CanisterDbId id { 0u };
        bool emptyCheckEnabled = false;
        bool levelSensorEnabled = false;
        std::int32_t gramsEmptyThreshold = 0;
        std::int32_t weightWhenFull = 0;
        std::int32_t currentGrams = 0;
    };

    struct CanisterCalibration
    {
        kio::CanisterDbId id { 0u };
        std::int32_t calibrationMin = 0;
        std::int32_t calibrationMax = 0;
    };

    explicit Canisters(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::vector<CanisterLevel> levels() const = 0;
    virtual void setLevels(std::vector<CanisterLevel> const &levels) = 0;
    virtual std::vector<CanisterCalibration> calibrations() const = 0;
    virtual void setCalibrations(std::vector<CanisterCalibration> const &calibrations) = 0;
    virtual std::vector<Canister> canisters() const = 0;
    virtual QByteArray getFirstImageBase64(kio::CanisterDbId id) const = 0;
    virtual QFileInfo getFirstImagePath(kio::CanisterDbId id) const = 0;
    virtual QByteArray getSecondImageBase64(kio::CanisterDbId id) const = 0;
    virtual QFileInfo getSecondImagePath(kio::CanisterDbId id) const = 0;
    virtual QString getGlobalAllergens() const = 0;
};

} // namespace products
} // namespace kio
