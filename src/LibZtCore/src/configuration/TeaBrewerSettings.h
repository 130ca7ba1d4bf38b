#pragma once

#include "ztcore_export.h"

#include <QObject>

// The tea brewer's motion and current parameters, with two built-in profiles. The loader reads and writes the
// parameters directly; only the two flags and the rest position are properties.
class ZTCORE_EXPORT TeaBrewerSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool antiSplashFlag READ antiSplashFlag WRITE setAntiSplashFlag NOTIFY antiSplashFlagChanged)
    Q_PROPERTY(bool autoAdjustFlag READ autoAdjustFlag WRITE setAutoAdjustFlag NOTIFY autoAdjustFlagChanged)
    Q_PROPERTY(int restPosition READ restPosition WRITE setRestPosition NOTIFY restPositionChanged)

public:
    explicit TeaBrewerSettings(QObject *parent = nullptr);

    bool antiSplashFlag() const { return m_antiSplashFlag; }
    bool autoAdjustFlag() const { return m_autoAdjustFlag; }
    int restPosition() const { return m_restPosition; }

    void setProfileDefault() { setProfile2(); }
    void setProfile2();
    Q_INVOKABLE void setProfile1();
    // The sixteen parameters are equal; flags and rest position are not compared.
    bool compareProfile(TeaBrewerSettings const &other) const;
    Q_INVOKABLE bool isProfile1() const;
    Q_INVOKABLE bool isProfile2() const;
    // 0 for profile 1, 1 for profile 2, -1 (with a warning) for neither.
    Q_INVOKABLE int profileIndex() const;
    Q_INVOKABLE bool setProfileIndex(int index);
    // The flags sent to the actuator board: bit 0 second scraper or sustain opening, bit 1 anti-splash,
    // bit 2 auto-adjust, bit 3 write warnings.
    int bitsConfiguration() const;

    int dbId = -1;
    int openingSpeed = 140;
    int closingSpeed = 140;
    int closingDispensingSpeed = 140;
    int kDrinkSpeedLoss = 6;
    int kGramsSpeedLoss = 0;
    int lowPassFilterTau = 4;
    int pistonTime = 10;
    int currentThresholdOpeningEnd = 80;
    int currentThresholdClosingEnd = 200;
    int currentThresholdOpening = 350;
    int currentThresholdClosing = 300;
    int powderThresholdGrams = 20;
    int waterLossInCake = 28;
    int scraperDelay = 0;
    int splashPause = 127;
    int emptySpeed = 110;
    bool secondScraperEnable = true;
    bool writeWarningsEnable = false;
    bool sustainOpeningEnable = false;

public slots:
    void setAntiSplashFlag(bool value);
    void setAutoAdjustFlag(bool value);
    void setRestPosition(int value);

signals:
    void antiSplashFlagChanged();
    void autoAdjustFlagChanged();
    void restPositionChanged();

private:
    // The two profiles differ only in the current threshold at the end of opening.
    void applyProfile(int currentThresholdAtOpeningEnd);

    bool m_antiSplashFlag = true;
    bool m_autoAdjustFlag = true;
    int m_restPosition = 0;
};
