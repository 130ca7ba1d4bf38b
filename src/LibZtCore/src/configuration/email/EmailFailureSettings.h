#pragma once

#include "FailureCommonList.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

// The failures whose raising or solving the e-mail reports carry.
class ZTCORE_EXPORT EmailFailureSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void initEnabledFailures(QList<FailureCommonList::FailureID> const &failures) { m_enabled = failures; }
    bool isEnabled(FailureCommonList::FailureID failure) const { return m_enabled.contains(failure); }

private:
    QList<FailureCommonList::FailureID> m_enabled;
};
