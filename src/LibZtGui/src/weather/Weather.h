#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QString>

class ZTGUI_EXPORT Weather : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    explicit Weather(QObject *parent = nullptr);

    bool isActive() const { return m_isActive; }
    // The weather address in use and the city, as the last load read them.
    QString address() const { return m_address; }
    QString city() const { return m_city; }

public slots:
    // Reads the settings of the current configuration.
    void load();
    void setIsActive(bool active);

signals:
    void isActiveChanged();

private:
    bool m_isActive = false;
    QString m_address;
    QString m_city;
};
