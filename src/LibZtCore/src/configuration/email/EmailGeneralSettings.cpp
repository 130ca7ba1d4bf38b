#include "configuration/email/EmailGeneralSettings.h"

EmailGeneralSettings::~EmailGeneralSettings() { qDeleteAll(m_recipients); }

void EmailGeneralSettings::initRecipientList(QList<Recipient *> const &recipients)
{
    QList<Recipient *> const previous = m_recipients;
    m_recipients = recipients;
    for (Recipient *recipient : previous) {
        if (!m_recipients.contains(recipient))
            delete recipient;
    }
}
