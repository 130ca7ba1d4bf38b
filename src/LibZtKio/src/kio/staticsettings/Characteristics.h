#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace staticsettings {

// What kind of machine this is and how it is set up.
class ZTKIO_EXPORT Characteristics : public QObject
{
    Q_OBJECT

public:
    // The gaps are models this system does not build.
    enum class Model : std::int32_t
    {
        Hallvik2300 = 0,
        Mursa = 1,
        VeltaMiravel = 4,
        SirkoTouch = 5,
        SirkoCapacitiveKeys = 6,
        Tamber = 7,
        NewFenzo = 10
    };

    // How a slave machine numbers its selections.
    enum class SlaveSelection : std::int32_t
    {
        Undefined = 0,
        SelectionXX = 1,
        Selection6XX = 2,
        Selection4XX = 3
    };

    struct Screen
    {
        QSize size;
        bool isPortrait = false;
        double refreshRate = 0.0;
    };

    struct Version
    {
        std::uint16_t major = 0;
        std::uint16_t minor = 0;
        std::uint16_t patch = 0;
        nonstd::optional_lite::optional<std::int32_t> fourth;
    };

    struct Software
    {
        Model model = Model::Hallvik2300;
        Version applicationVersion;
        Version secondVersion;
        QString buildType;
        bool tossaniEdition = false;
    };

    struct Machine
    {
        QString name;
        QString serialNumber;
        QString assetNumber;
        QString configurationName;
        QDateTime installationDate;
    };

    struct Capabilities
    {
        bool capability1 = false;
        bool capability2 = false;
        bool capability3 = false;
        bool capability4 = false;
        bool capability5 = false;
        bool capability6 = false;
        bool capability7 = false;
        bool capability8 = false;
        bool capability9 = false;
        bool capability10 = false;
        bool capability11 = false;
        bool capability12 = false;
        bool capability13 = false;
        bool capability14 = false;
        bool capability15 = false;
        bool capability16 = false;
        bool capability17 = false;
        bool deletePlaylistsRemotely = false;
    };

    struct ActuatorBoard
    {
        std::int32_t version = 0;
        std::int32_t revision = 0;
    };

    struct ConfigurationGroupSettings
    {
        QString signature;
        QString label;
        QString description;
        QString modelName;
        QString connectivityId;
    };

    struct ConfigurationSettings
    {
        std::int32_t reserved = 0;
        QString label;
        QString description;
        bool slaveMachinesEnabled = false;
        std::vector<SlaveSelection> slaveSelections;
    };

    struct RemoteControls
    {
        bool machineRebootEnabled = false;
        bool appRebootEnabled = false;
        bool resetFailuresEnabled = false;
    };

    explicit Characteristics(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Screen screen() const = 0;
    virtual Software software() const = 0;
    virtual Machine machine() const = 0;
    virtual Capabilities capabilities() const = 0;
    virtual ActuatorBoard actuatorBoard() const = 0;
    virtual ConfigurationGroupSettings configurationGroupSettings() const = 0;
    virtual ConfigurationSettings configurationSettings() const = 0;
    virtual RemoteControls remoteControls() const = 0;
    virtual bool isPlatformDesktop() const = 0;
    virtual QString guiCustomizationFileName() const = 0;
};

} // namespace staticsettings
} // namespace kio
