#pragma once

#include "ztcore_export.h"

#include <QObject>

// How much ingredient is left in one canister, in tenths of grams, with its under-threshold and empty
// states. Doses are subtracted by the dispensing protocol, the board's level sensor sets and clears the
// threshold state, and the machine stores the level on every change.
class ZTCORE_EXPORT PowderLevel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        bool levelSensorEnabled READ levelSensorEnabled WRITE setLevelSensorEnabled NOTIFY levelSensorEnabledChanged)
    Q_PROPERTY(bool emptyCheckEnabled READ emptyCheckEnabled WRITE setEmptyCheckEnabled NOTIFY emptyCheckEnabledChanged)
    Q_PROPERTY(int weightWhenFull READ weightWhenFull WRITE setWeightWhenFull NOTIFY weightWhenFullChanged)
    Q_PROPERTY(
        int gramsEmptyTreshold READ gramsEmptyTreshold WRITE setGramsEmptyTreshold NOTIFY gramsEmptyTresholdChanged)
    Q_PROPERTY(int erogationsAllowedInThreshold READ erogationsAllowedInThreshold WRITE setErogationsAllowedInThreshold
            NOTIFY erogationsAllowedInThresholdChanged)
    Q_PROPERTY(bool isUnderThreshold READ isUnderThreshold WRITE setIsUnderThreshold NOTIFY isUnderThresholdChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty WRITE setIsEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(int percentOfSize READ percentOfSize NOTIFY percentOfSizeChanged)
    Q_PROPERTY(int currentGrams READ currentGrams WRITE setCurrentGrams NOTIFY currentGramsChanged)

public:
    explicit PowderLevel(QObject *parent = nullptr);

    bool levelSensorEnabled() const { return m_levelSensorEnabled; }
    bool emptyCheckEnabled() const { return m_emptyCheckEnabled; }
    int weightWhenFull() const { return m_weightWhenFull; }
    int gramsEmptyTreshold() const { return m_gramsEmptyTreshold; }
    int erogationsAllowedInThreshold() const { return m_erogationsAllowedInThreshold; }
    bool isUnderThreshold() const { return m_isUnderThreshold; }
    bool isEmpty() const { return m_isEmpty; }
    int currentDecimalGrams() const { return m_currentDecimalGrams; }
    int currentGrams() const { return m_currentDecimalGrams / 10; }
    int percentOfSize() const;

    void setLevelSensorEnabled(bool enabled);
    void setEmptyCheckEnabled(bool enabled);
    void setWeightWhenFull(int grams);
    void setGramsEmptyTreshold(int grams);
    void setErogationsAllowedInThreshold(int count);
    void setIsUnderThreshold(bool underThreshold);
    void setIsEmpty(bool empty);
    void setCurrentDecimalGrams(int decimalGrams);
    void setCurrentGrams(int grams);
    void subtractToCurrentDecimalGrams(int decimalGrams);
    // Fills the canister.
    void resetTreshold();
    // Evaluates the empty state without storing it; may change the threshold state and the count.
    bool updateIsEmpty();
    // The persisted settings, stored without signals or evaluation.
    void loadFromDB(bool levelSensorEnabled, bool emptyCheckEnabled, int weightWhenFull, int gramsEmptyTreshold,
        int erogationsAllowedInThreshold);
    void clone(PowderLevel const *other);

    // Dispensings done under the threshold; persisted with the level and assigned directly when loaded.
    int selectionsUnderThreshold = 0;

public slots:
    void init();
    void slotSensorLevelOn();
    void slotSensorLevelOff();

signals:
    void levelSensorEnabledChanged();
    void emptyCheckEnabledChanged();
    void weightWhenFullChanged();
    void gramsEmptyTresholdChanged();
    void erogationsAllowedInThresholdChanged();
    void isUnderThresholdChanged();
    void isEmptyChanged();
    void percentOfSizeChanged();
    void currentGramsChanged();

private:
    bool m_levelSensorEnabled = false;
    bool m_emptyCheckEnabled = false;
    int m_weightWhenFull = 0;
    int m_gramsEmptyTreshold = 0;
    int m_erogationsAllowedInThreshold = 0;
    bool m_isUnderThreshold = false;
    int m_currentDecimalGrams = 0;
    bool m_isEmpty = false;
};
