/*
 * Reads from the model settings which customization modes the machine offers and gives the base
 * class a clean list of them. The entries are first marked in an array with one place per mode,
 * and the list is then built by walking that array, which sorts the modes and removes repeats.
 */
#include "statistics/EvadtsCustomizationSettings.h"

#include "configuration/CoreSettings.h"
#include "configuration/ModelSettingsKeys.h"
#include "coreenvironment/CoreEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <cmath>

EvadtsCustomizationSettings::EvadtsCustomizationSettings(QObject *parent)
    : BaseEvadtsCustomizationSettings(parent)
{
    loadModeAvailabilityMap();
}

void EvadtsCustomizationSettings::loadModeAvailabilityMap()
{
    // Without core settings the array stays empty, and an empty list of modes is set at the end.
    QJsonArray elements;
    if (CoreSettings const *settings = coreSettings())
        elements = settings->arraySetting(
            QLatin1String(modelsettingskeys::EvadtsCustomizationModesAvailability), nullptr, true);

    // The menu lists the modes in enumeration order and converts indexes in list order: both agree only on an
    // ascending list without repeats, whatever order the file gives.
    std::array<bool, Pa7ToLa1CashLess1_2 + 1> available {};
    // An entry that is not an object converts to an empty one, so it has no available flag and is
    // skipped.
    for (QJsonValue const &element : qAsConst(elements)) {
        QJsonObject const entry = element.toObject();
        if (!entry.value(QLatin1String("available")).toBool(false))
            continue;
        QJsonValue const id = entry.value(QLatin1String("id"));
        if (!id.isUndefined() && !id.isDouble()) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO
                << ": skipped a customization mode id that is not a number:" << id.toVariant().toString();
            continue;
        }
        // An absent id is mode Off.
        double const number = id.toDouble(0.0);
        // Tested before the conversion to int, which is undefined for a double out of range. 2.5
        // differs from its floor 2 and is skipped.
        if (number < Off || number > Pa7ToLa1CashLess1_2 || number != std::floor(number)) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << Q_FUNC_INFO << ": skipped the unknown customization mode id" << number;
            continue;
        }
        int const mode = int(number);
        available[std::size_t(mode)] = true;
    }

    QList<EvadtsCustomizationMode> modes;
    for (int mode = Off; mode <= Pa7ToLa1CashLess1_2; ++mode) {
        if (available[std::size_t(mode)])
            modes.append(EvadtsCustomizationMode(mode));
    }
    setAvailableCustomizationModes(modes);
}
