#pragma once

#include "ztcore_export.h"

#include <QObject>

// The door, cup and UV-C lights of a configuration.
class ZTCORE_EXPORT LightsSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool doorLightSetting READ doorLightSetting WRITE setDoorLightSetting NOTIFY doorLightSettingChanged)
    Q_PROPERTY(CupLights cupLightSetting READ cupLightSetting WRITE setCupLightSetting NOTIFY cupLightSettingChanged)
    Q_PROPERTY(int cupLightOnDelayAfterDispensing READ cupLightOnDelayAfterDispensing WRITE
            setCupLightOnDelayAfterDispensing NOTIFY cupLightOnDelayAfterDispensingChanged)
    Q_PROPERTY(bool doorLightSettingInOutOfService READ doorLightSettingInOutOfService WRITE
            setDoorLightSettingInOutOfservice NOTIFY doorLightSettingInOutOfServiceChanged)
    Q_PROPERTY(bool UVCLightSetting READ UVCLightSetting WRITE setUVCLightSetting NOTIFY UVCLightSettingChanged)

public:
    enum CupLights
    {
        CupLightsAlwaysOff = 0,
        CupLightsOnOnlyDuringDispensing = 1,
        CupLightsAlwaysOn = 2
    };
    Q_ENUM(CupLights)

    explicit LightsSettings(QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    bool doorLightSetting() const { return m_doorLightSetting; }
    CupLights cupLightSetting() const { return m_cupLightSetting; }
    int cupLightOnDelayAfterDispensing() const { return m_cupLightOnDelayAfterDispensing; }
    bool doorLightSettingInOutOfService() const { return m_doorLightSettingInOutOfService; }
    bool UVCLightSetting() const { return m_UVCLightSetting; }

public slots:
    void setDoorLightSetting(bool value);
    void setCupLightSetting(LightsSettings::CupLights value);
    void setCupLightOnDelayAfterDispensing(int value);
    void setDoorLightSettingInOutOfservice(bool value);
    void setUVCLightSetting(bool value);

signals:
    void doorLightSettingChanged();
    void cupLightSettingChanged();
    void cupLightOnDelayAfterDispensingChanged();
    void doorLightSettingInOutOfServiceChanged();
    void UVCLightSettingChanged();

private:
    int m_dbId = -1;
    bool m_doorLightSetting = true;
    CupLights m_cupLightSetting = CupLightsOnOnlyDuringDispensing;
    int m_cupLightOnDelayAfterDispensing = 5000;
    bool m_doorLightSettingInOutOfService = true;
    bool m_UVCLightSetting = false;
};
