#include "configuration/PriceUIVisibilitySettings.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

namespace {

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

PriceUIVisibilitySettings::PriceUIVisibilitySettings(unsigned int options, QObject *parent)
    : QObject(parent)
{
    selectPricesOnUI(options & SelectPricesOnUI);
    showCoinOnUI(options & ShowCoinOnUI);
    showCashless1OnUI(options & ShowCashless1OnUI);
    showCashless2OnUI(options & ShowCashless2OnUI);
    if (gCoreEnv) {
        connect(
            gCoreEnv, &CoreEnvironment::configurationChanged, this, &PriceUIVisibilitySettings::onConfigurationChanged);
    }
}

PriceUIVisibilitySettings &PriceUIVisibilitySettings::operator=(PriceUIVisibilitySettings const &other)
{
    if (&other != this) {
        selectPricesOnUI(other.isSelectPricesOnUI());
        showCoinOnUI(other.isShowCoinOnUI());
        showCashless1OnUI(other.isShowCashless1OnUI());
        showCashless2OnUI(other.isShowCashless2OnUI());
    }
    return *this;
}

bool PriceUIVisibilitySettings::setOption(VisibilityOption option, bool on)
{
    bool const set = (m_options & option) != 0;
    if (on == set) {
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << Q_FUNC_INFO << (on ? "Flag already applied!" : "Flag wasn't applied at all");
        return false;
    }
    if (on)
        m_options |= option;
    else
        m_options &= ~static_cast<unsigned int>(option);
    return true;
}

void PriceUIVisibilitySettings::selectPricesOnUI(bool on)
{
    if (setOption(SelectPricesOnUI, on))
        emit selectPricesOnUIChanged();
    if (!on) {
        showCoinOnUI(false);
        showCashless1OnUI(false);
        showCashless2OnUI(false);
    }
}

void PriceUIVisibilitySettings::showCoinOnUI(bool on)
{
    if (setOption(ShowCoinOnUI, on))
        emit showCoinOnUIChanged();
}

void PriceUIVisibilitySettings::showCashless1OnUI(bool on)
{
    if (setOption(ShowCashless1OnUI, on))
        emit showCashless1OnUIChanged();
}

void PriceUIVisibilitySettings::showCashless2OnUI(bool on)
{
    if (setOption(ShowCashless2OnUI, on))
        emit showCashless2OnUIChanged();
}

void PriceUIVisibilitySettings::onConfigurationChanged()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    onPaymentSettingsChanged();
    connect(configuration->paymentSettings(), &PaymentSettings::protocolChanged, this,
        &PriceUIVisibilitySettings::onPaymentSettingsChanged, Qt::UniqueConnection);
    connect(configuration->physicalMachine(), &PhysicalMachine::hasCoinChanged, this,
        &PriceUIVisibilitySettings::onPaymentSettingsChanged, Qt::UniqueConnection);
}

void PriceUIVisibilitySettings::onPaymentSettingsChanged()
{
    Configuration *configuration = currentConfiguration();
    bool const available = configuration && configuration->paymentSettings()->protocol() == Payment::GeneralProtocolMdb
        && configuration->physicalMachine()->hasCoin();
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}
