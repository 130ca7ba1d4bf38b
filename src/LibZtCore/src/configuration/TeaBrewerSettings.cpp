#include "configuration/TeaBrewerSettings.h"

#include "LogFormatter.h"
#include "configuration/StoreIfChanged.h"

#include <tuple>

namespace {

int const profile1OpeningEnd = 200;
int const profile2OpeningEnd = 80;

} // namespace

TeaBrewerSettings::TeaBrewerSettings(QObject *parent)
    : QObject(parent)
{
}

void TeaBrewerSettings::applyProfile(int currentThresholdAtOpeningEnd)
{
    openingSpeed = 140;
    closingSpeed = 140;
    closingDispensingSpeed = 140;
    kDrinkSpeedLoss = 6;
    kGramsSpeedLoss = 0;
    lowPassFilterTau = 4;
    pistonTime = 10;
    currentThresholdOpeningEnd = currentThresholdAtOpeningEnd;
    currentThresholdClosingEnd = 200;
    currentThresholdOpening = 350;
    currentThresholdClosing = 300;
    powderThresholdGrams = 20;
    waterLossInCake = 28;
    scraperDelay = 0;
    splashPause = 127;
    emptySpeed = 110;
    secondScraperEnable = true;
    writeWarningsEnable = false;
    sustainOpeningEnable = false;
}

void TeaBrewerSettings::setProfile1() { applyProfile(profile1OpeningEnd); }

void TeaBrewerSettings::setProfile2() { applyProfile(profile2OpeningEnd); }

bool TeaBrewerSettings::compareProfile(TeaBrewerSettings const &other) const
{
    auto parameters = [](TeaBrewerSettings const &s) {
        return std::make_tuple(s.openingSpeed, s.closingSpeed, s.closingDispensingSpeed, s.kDrinkSpeedLoss,
            s.kGramsSpeedLoss, s.lowPassFilterTau, s.pistonTime, s.currentThresholdOpeningEnd,
            s.currentThresholdClosingEnd, s.currentThresholdOpening, s.currentThresholdClosing, s.powderThresholdGrams,
            s.waterLossInCake, s.scraperDelay, s.splashPause, s.emptySpeed);
    };
    return parameters(*this) == parameters(other);
}

bool TeaBrewerSettings::isProfile1() const
{
    TeaBrewerSettings profile;
    profile.setProfile1();
    return compareProfile(profile);
}

bool TeaBrewerSettings::isProfile2() const
{
    TeaBrewerSettings profile;
    profile.setProfile2();
    return compareProfile(profile);
}

int TeaBrewerSettings::profileIndex() const
{
    if (isProfile1())
        return 0;
    if (isProfile2())
        return 1;
    LogFormatter(LogLevel::Warning).log(Log::Machine) << "int TeaBrewerSettings::profileIndex()"
                                                      << "Profile is not profile 1 nor profile 2 !";
    return -1;
}

bool TeaBrewerSettings::setProfileIndex(int index)
{
    switch (index) {
    case 0:
        setProfile1();
        return true;
    case 1:
        setProfile2();
        return true;
    default:
        LogFormatter(LogLevel::Error).log(Log::Machine) << "bool TeaBrewerSettings::setProfileIndex(int)"
                                                        << "Invalid profile index" << index;
        return false;
    }
}

int TeaBrewerSettings::bitsConfiguration() const
{
    int bits = 0;
    if (secondScraperEnable || sustainOpeningEnable)
        bits |= 1;
    if (m_antiSplashFlag)
        bits |= 2;
    if (m_autoAdjustFlag)
        bits |= 4;
    if (writeWarningsEnable)
        bits |= 8;
    return bits;
}

void TeaBrewerSettings::setAntiSplashFlag(bool value)
{
    if (storeIfChanged(m_antiSplashFlag, value))
        emit antiSplashFlagChanged();
}

void TeaBrewerSettings::setAutoAdjustFlag(bool value)
{
    if (storeIfChanged(m_autoAdjustFlag, value))
        emit autoAdjustFlagChanged();
}

void TeaBrewerSettings::setRestPosition(int value)
{
    if (storeIfChanged(m_restPosition, value))
        emit restPositionChanged();
}
