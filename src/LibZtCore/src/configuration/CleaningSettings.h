#pragma once

#include "ztcore_export.h"

#include <QObject>

// The cleaning settings of a configuration: for now the flag of the timed cleanings; the cleanings, warnings
// and doses come with the cleaning work.
class ZTCORE_EXPORT CleaningSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enableAutomaticCleaning READ enableAutomaticCleaning WRITE setEnableAutomaticCleaning NOTIFY
            enableAutomaticCleaningChanged)

public:
    explicit CleaningSettings(QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    bool enableAutomaticCleaning() const { return m_enableAutomaticCleaning; }
    void setEnableAutomaticCleaning(bool enable);

signals:
    void enableAutomaticCleaningChanged();

private:
    int m_dbId = -1;
    bool m_enableAutomaticCleaning = false;
};
