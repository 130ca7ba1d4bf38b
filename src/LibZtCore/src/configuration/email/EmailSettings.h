#pragma once

#include "configuration/email/EmailEvadtsSettings.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailFailureSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "ztcore_export.h"

// The e-mail settings of a configuration: general part, events, failures and the EVA-DTS schedule.
class ZTCORE_EXPORT EmailSettings
{
public:
    EmailGeneralSettings *generalSettings() { return &m_general; }
    EmailEventSettings *eventSettings() { return &m_events; }
    EmailFailureSettings *failureSettings() { return &m_failures; }
    EmailEvadtsSettings *evadtsSettings() { return &m_evadts; }

private:
    EmailGeneralSettings m_general;
    EmailEventSettings m_events;
    EmailFailureSettings m_failures;
    EmailEvadtsSettings m_evadts;
};
