#pragma once

#include "FailureCommonList.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

// The failures whose raising or solving the e-mail reports carry.
class ZTCORE_EXPORT EmailFailureSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInitState READ isInitState NOTIFY isInitStateChanged)

public:
    using QObject::QObject;

    // Takes the failures as the current and the initial selection.
    void initEnabledFailures(QList<FailureCommonList::FailureID> const &failures);
    QList<FailureCommonList::FailureID> enabledFailures() const { return m_enabledFailures; }

public slots:
    bool isInitState() const { return m_isInitState; }
    bool isEnabled(FailureCommonList::FailureID failure) const { return m_enabledFailures.contains(failure); }
    void setFailure(FailureCommonList::FailureID failure, bool enabled);
    void restoreFailures();
    [[nodiscard]] bool saveAll();

signals:
    void isInitStateChanged();

private:
    void updateInitailState();

    QList<FailureCommonList::FailureID> m_initialEnabledFailures;
    QList<FailureCommonList::FailureID> m_enabledFailures;
    bool m_isInitState = true;
};
