#pragma once

#include "ztgui_export.h"

#include <QObject>

class ZTGUI_EXPORT Weather : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    explicit Weather(QObject *parent = nullptr);

    bool isActive() const { return m_isActive; }

public slots:
    // Reads the settings of the current configuration.
    void load();
    void setIsActive(bool active);

signals:
    void isActiveChanged();

private:
    bool m_isActive = false;
};
