#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QString>

class ZTGUI_EXPORT NewsFeeds : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)

public:
    explicit NewsFeeds(QObject *parent = nullptr);

    bool isActive() const { return m_isActive; }
    // The feed address in use, as the last load read it.
    QString address() const { return m_address; }

public slots:
    // Reads the settings of the current configuration.
    void load();
    void setIsActive(bool active);

signals:
    void isActiveChanged();

private:
    bool m_isActive = false;
    QString m_address;
};
