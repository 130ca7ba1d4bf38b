/*
 * Groups the four e-mail parts of a configuration in one object and exposes them to QML as
 * constant pointer properties. The pointers stay the same for the object's lifetime; a change
 * inside a part is announced by that part's own signals.
 */
#pragma once

#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "ztcore_export.h"

#include <QObject>

// The e-mail settings of a configuration: general part, events, failures and the EVA-DTS schedule.
class ZTCORE_EXPORT EmailSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(EmailGeneralSettings *emailGeneralSettings READ generalSettings CONSTANT)
    Q_PROPERTY(EmailEventSettings *emailEventSettings READ eventSettings CONSTANT)
    Q_PROPERTY(EmailFailureSettings *emailFailureSettings READ failureSettings CONSTANT)
    Q_PROPERTY(EmailEvadtsSettings *emailEvadtsSettings READ evadtsSettings CONSTANT)

public:
    using QObject::QObject;

    // Points to a member, so it is never null and the caller must not delete it.
    EmailGeneralSettings *generalSettings() { return &m_general; }
    EmailEventSettings *eventSettings() { return &m_events; }
    EmailFailureSettings *failureSettings() { return &m_failures; }
    EmailEvadtsSettings *evadtsSettings() { return &m_evadts; }

private:
    // Held by value without a parent, so this object's destructor ends it.
    EmailGeneralSettings m_general;
    EmailEventSettings m_events;
    EmailFailureSettings m_failures;
    EmailEvadtsSettings m_evadts;
};
