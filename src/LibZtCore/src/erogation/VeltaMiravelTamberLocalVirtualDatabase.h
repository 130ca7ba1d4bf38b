#pragma once

#include "ztcore_export.h"

#include "FailureCommonList.h"
#include "erogation/AbstractLocalVirtualDatabase.h"

// The local virtual database of the VeltaMiravel, Tamber and NewFenzo actuator boards. Besides its read and
// store tables it follows the board's boiler-installation and heating states: it keeps the flag that the
// boilers must be installed by hand and raises and clears the boiler temperature-low and manual-installation
// failures through the same path as the board's own failure reports.
class ZTCORE_EXPORT VeltaMiravelTamberLocalVirtualDatabase : public AbstractLocalVirtualDatabase
{
    Q_OBJECT

public:
    // Delay between leaving the manual installation and clearing its failures, in milliseconds.
    static constexpr int ResetMustInstallBoilerDelay = 8000;
    // The board states of the phase word's low seven bits.
    static constexpr int StateMask = 0x7F;
    // The accepted current threshold at the end of the tea brewer's opening: the span of its two profiles.
    static constexpr int TeaBrewerOpeningEndThresholdMin = 80;
    static constexpr int TeaBrewerOpeningEndThresholdMax = 200;

    VeltaMiravelTamberLocalVirtualDatabase();

    // Without a loaded configuration nothing is stored.
    void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value) override;
    // -1 without a loaded configuration.
    int readLocalValue(VirtualDB::VDB_Parameter parameter) override;

    int actuatorBoardPhase() const { return m_actuatorBoardPhase; }
    void setActuatorBoardPhase(int phase) { m_actuatorBoardPhase = phase; }
    bool mustManuallyInstallBoilers() const { return m_mustManuallyInstallBoilers; }
    // Announced by mustManuallyInstallBoilersChanged when it changes.
    void setMustManuallyInstallBoilers(bool must);
    // Raises the manual-installation failure of each boiler the machine has.
    void setFailuresForManualBoilersInstalling();
    // With a water tank, leaves the manual installation and clears its failures 8 s later.
    void checkAndExitFromMustInstallBoiler();
    // Applies one board phase word; always true.
    bool decodeActuatorBoardPhase(int phase);
    // Writes the board's grinder-inversion report to the capsule log.
    void decodeInversions(int value);

signals:
    void mustManuallyInstallBoilersChanged();

private slots:
    void resetFailureMustInstallBoiler();

private:
    void clearMustManuallyInstallBoilers();
    void raiseFailure(FailureCommonList::FailureID id);
    void clearFailure(FailureCommonList::FailureID id);
    bool isFailureActive(FailureCommonList::FailureID id) const;
    // Stores the tea brewer's reported threshold when it lies within the setting's range.
    void storeTeaBrewerOpeningEndThreshold(int value);

    int m_actuatorBoardPhase = 0x1200;
    bool m_mustManuallyInstallBoilers = false;
};
