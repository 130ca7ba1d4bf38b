#pragma once

#include "kio/staticsettings/Characteristics.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// What the machine is and how its configuration is set up, read from the live core objects on each call.
class ZTBRIDGE_EXPORT Characteristics : public kio::staticsettings::Characteristics
{
    Q_OBJECT

public:
    // The versions this bridge reports; checked against the program's own in the tests.
    static constexpr std::uint16_t ApplicationVersionMajor = 1;
    static constexpr std::uint16_t ApplicationVersionMinor = 4;
    static constexpr std::uint16_t ApplicationVersionPatch = 13;
    static constexpr std::uint16_t SecondVersionMajor = 1;
    static constexpr std::uint16_t SecondVersionMinor = 56;
    static constexpr std::uint16_t SecondVersionPatch = 12;

    explicit Characteristics(QObject *parent);

    Screen screen() const override;
    Software software() const override;
    Machine machine() const override;
    Capabilities capabilities() const override;
    ActuatorBoard actuatorBoard() const override;
    ConfigurationGroupSettings configurationGroupSettings() const override;
    ConfigurationSettings configurationSettings() const override;
    RemoteControls remoteControls() const override;
    bool isPlatformDesktop() const override;
    QString guiCustomizationFileName() const override;
};

} // namespace staticsettings
} // namespace bridge
