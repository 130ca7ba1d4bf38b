#pragma once

#include "ztcore_export.h"

#include <QObject>

// The two switches of the accessibility display mode: whether customers may switch to it and whether the
// machine starts in it. Part of the general settings; changed() follows every change of either.
class ZTCORE_EXPORT DisplayDisabledModes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool disabilityUIAllowed READ disabilityUIAllowed WRITE setDisabilityUIAllowed NOTIFY
            disabilityUIAllowedChanged)
    Q_PROPERTY(bool disabilityUIIsDefault READ disabilityUIIsDefault WRITE setDisabilityUIIsDefault NOTIFY
            disabilityUIIsDefaultChanged)

public:
    explicit DisplayDisabledModes(QObject *parent = nullptr);

    bool disabilityUIAllowed() const { return m_disabilityUIAllowed; }
    void setDisabilityUIAllowed(bool allowed);
    bool disabilityUIIsDefault() const { return m_disabilityUIIsDefault; }
    void setDisabilityUIIsDefault(bool isDefault);

signals:
    void disabilityUIAllowedChanged();
    void disabilityUIIsDefaultChanged();
    void changed();

private:
    bool m_disabilityUIAllowed = false;
    bool m_disabilityUIIsDefault = false;
};
