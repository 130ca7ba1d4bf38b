#pragma once

#include "configuration/CoreSettings.h"

#include <QByteArray>

#include <functional>

// The model settings of the core tests: the core's defaults, the model's factories answering null, a
// dispensing protocol, a local virtual database, a failure converter (the base by default) and a hardware
// controller a test chooses (a SECO controller on
// the backlight files by default) and the model settings document given in memory.
class TestCoreSettings : public CoreSettings
{
    Q_OBJECT

public:
    // Loads the document as the process's model settings.
    explicit TestCoreSettings(QByteArray const &modelSettings = defaultModelSettings());

    static QByteArray defaultModelSettings();

    AbstractHardwareController *createHardwareController() const override;
    AbstractErogationProtocol *createErogationProtocol() const override
    {
        return erogationProtocolFactory ? erogationProtocolFactory() : nullptr;
    }
    AbstractLocalVirtualDatabase *createLocalVirtualDatabase() const override
    {
        return localVirtualDatabaseFactory ? localVirtualDatabaseFactory() : nullptr;
    }
    // The converter base unless the test chooses one.
    AbstractFailureManagerAndConverter *createFailureManagerAndConverter() const override;
    AbstractPhysicalLayoutHelper *createPhysicalLayoutHelper() const override { return nullptr; }

    std::function<AbstractHardwareController *()> controllerFactory;
    std::function<AbstractErogationProtocol *()> erogationProtocolFactory;
    std::function<AbstractLocalVirtualDatabase *()> localVirtualDatabaseFactory;
    std::function<AbstractFailureManagerAndConverter *()> failureConverterFactory;

    // The protected flags, for tests that play the model's settings class.
    using CoreSettings::m_beveragesEnabled;
    using CoreSettings::m_displayCanBeSwitchedOff;
    using CoreSettings::m_hasBranchPipe;
    using CoreSettings::m_hasBrewerCleaningSupport;
    using CoreSettings::m_hasCanisterBrandResizeEnabled;
    using CoreSettings::m_hasCupTypeMenu;
    using CoreSettings::m_hasFbBrewerPosition;
    using CoreSettings::m_hasHundredPercentIndex;
    using CoreSettings::m_hasIngredientsMenu;
    using CoreSettings::m_hasNonBlockingFailuresOnCustomization;
    using CoreSettings::m_hasQ6100SmallSouthEurope;
    using CoreSettings::m_hasSpeaker;
    using CoreSettings::m_hasWetSugarManagement;
    using HardwareSettings::m_allowColdWaterWithAnyStep;
    using HardwareSettings::m_allowHotWaterWithAnyStep;
    using HardwareSettings::m_allowLeftOutletStepAlways;
    using HardwareSettings::m_allowRightOutletStepAlways;
    using HardwareSettings::m_defaultSolidWasteCountFull;
    using HardwareSettings::m_defaultSolidWasteCountWarn;
    using HardwareSettings::m_hasABDoorSwitch;
    using HardwareSettings::m_hasActuatorBoardVeltaMiravelSirko;
    using HardwareSettings::m_hasCleaningDoseSettable;
    using HardwareSettings::m_hasDripTray;
    using HardwareSettings::m_hasDrySugarSupport;
    using HardwareSettings::m_hasHydraulicCircuitSelection;
    using HardwareSettings::m_hasInactivityRinsingByDefault;
    using HardwareSettings::m_hasOwnCupDiscount;
    using HardwareSettings::m_hasOwnCupManagement;
    using HardwareSettings::m_hasParallelStepSupport;
    using HardwareSettings::m_hasRinsingWithTablet;
    using HardwareSettings::m_hasSafetySwitch;
    using HardwareSettings::m_hasSqueezePwmLimit;
    using HardwareSettings::m_hasVoltageSupplySelection;
    using HardwareSettings::m_hasWasteBucket;
    using HardwareSettings::m_hideEspressoCanisterFailureIfDoorOpened;
    using HardwareSettings::m_isDispensingLightOnAB;
    using HardwareSettings::m_isMechanicalBeverageCounterOnAB;
    using HardwareSettings::m_isWasteFullBlockingFailure;
    using HardwareSettings::m_mechanicalBeverageCounterDuration;
    using HardwareSettings::m_minDrippingTimeHotWater;
    using HardwareSettings::m_postEspressoTime;
    using HardwareSettings::m_prePostPumpingTime;
    using HardwareSettings::m_solidWasteCountInGrams;
};
