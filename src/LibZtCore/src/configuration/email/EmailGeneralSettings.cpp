#include "configuration/email/EmailGeneralSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QHostAddress>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QRegularExpression>

namespace emailgeneral {

int recipientCount(QQmlListProperty<Recipient> *list)
{
    return static_cast<EmailGeneralSettings *>(list->object)->recipients().size();
}

Recipient *recipientAt(QQmlListProperty<Recipient> *list, int index)
{
    QList<Recipient *> const recipients = static_cast<EmailGeneralSettings *>(list->object)->recipients();
    return index >= 0 && index < recipients.size() ? recipients.at(index) : nullptr;
}

} // namespace emailgeneral

QString EmailGeneralSettings::placeholderSenderAddress() { return QStringLiteral("Sender Name"); }
QString EmailGeneralSettings::placeholderSmtpAddress() { return QStringLiteral("smtp.example.com"); }
QString EmailGeneralSettings::placeholderSmtpUser() { return QStringLiteral("user@example.com"); }

EmailGeneralSettings::EmailGeneralSettings(QObject *parent)
    : QObject(parent)
    , m_senderAddress(placeholderSenderAddress())
    , m_smtpAddress(placeholderSmtpAddress())
    , m_smtpUser(placeholderSmtpUser())
    , m_smtpPassword(dbsecrets::defaultSmtpPassword())
    , m_invalidSenderCharacters { QStringLiteral("("), QStringLiteral(")"), QStringLiteral("<"), QStringLiteral(">"),
        QStringLiteral("["), QStringLiteral("]"), QStringLiteral(":"), QStringLiteral(";"), QStringLiteral("@"),
        QStringLiteral("\\"), QStringLiteral(","), QStringLiteral(".") }
{
    QMetaEnum const presets = QMetaEnum::fromType<PresetID>();
    for (int index = 0; index < presets.keyCount(); ++index)
        m_presetList.append(presetToString(PresetID(presets.value(index))));
}

EmailGeneralSettings::~EmailGeneralSettings()
{
    qDeleteAll(m_recipients);
    qDeleteAll(m_initialRecipients);
}

QQmlListProperty<Recipient> EmailGeneralSettings::recipientsProperty()
{
    return QQmlListProperty<Recipient>(this, nullptr, &emailgeneral::recipientCount, &emailgeneral::recipientAt);
}

void EmailGeneralSettings::setIsEmailActive(bool active)
{
    if (active == m_isEmailActive)
        return;
    m_isEmailActive = active;
    emit isEmailActiveChanged();
}

void EmailGeneralSettings::setSenderAddress(QString const &value)
{
    if (value == m_senderAddress)
        return;
    m_senderAddress = value;
    emit senderAddressChanged();
}

void EmailGeneralSettings::setPreset(PresetID preset)
{
    if (preset == m_preset)
        return;
    m_preset = preset;
    emit presetChanged();
}

void EmailGeneralSettings::setSmtpAddress(QString const &value)
{
    if (value == m_smtpAddress)
        return;
    m_smtpAddress = value;
    emit smtpAddressChanged();
}

void EmailGeneralSettings::setSmtpPort(int value)
{
    if (value == m_smtpPort)
        return;
    m_smtpPort = value;
    emit smtpPortChanged();
}

void EmailGeneralSettings::setIsAuthRequested(bool value)
{
    if (value == m_isAuthRequested)
        return;
    m_isAuthRequested = value;
    emit isAuthRequestedChanged();
}

void EmailGeneralSettings::setSmtpUser(QString const &value)
{
    if (value == m_smtpUser)
        return;
    m_smtpUser = value;
    emit smtpUserChanged();
}

void EmailGeneralSettings::setSmtpPassword(QString const &value)
{
    if (value == m_smtpPassword)
        return;
    m_smtpPassword = value;
    emit smtpPasswordChanged();
}

void EmailGeneralSettings::setIsSMTPSecure(bool value)
{
    if (value == m_isSMTPSecure)
        return;
    m_isSMTPSecure = value;
    emit isSMTPSecureChanged();
}

bool EmailGeneralSettings::isAValidEmailAddress(QString const &address) const
{
    static QRegularExpression const expression(
        QStringLiteral("^[0-9a-zA-Z]+([0-9a-zA-Z]*[-._+])*[0-9a-zA-Z]+"
                       "@[0-9a-zA-Z]+([-.][0-9a-zA-Z]+)*([0-9a-zA-Z]*[.])[a-zA-Z]{2,6}$"));
    return expression.match(address).hasMatch();
}

bool EmailGeneralSettings::isAValidIPAddress(QString const &address) const
{
    static QRegularExpression const hostName(
        QStringLiteral("^[0-9a-zA-Z]+([-.][0-9a-zA-Z]+)*([0-9a-zA-Z]*[.])[a-zA-Z]{2,6}$"));
    QHostAddress literal;
    return literal.setAddress(address) || hostName.match(address).hasMatch();
}

QString EmailGeneralSettings::presetToString(PresetID preset) const
{
    switch (preset) {
    case PresetCustom:
        return QStringLiteral("Custom");
    case PresetGmail:
        return QStringLiteral("Gmail");
    case PresetYahoo:
        return QStringLiteral("Yahoo");
    }
    printAssertMsg("", QStringLiteral("case not handled: %1").arg(int(preset)), __FILE__, __LINE__);
    return tr("Unkonwn");
}

QString EmailGeneralSettings::invalidSenderCharacters() const { return m_invalidSenderCharacters.join(' '); }

bool EmailGeneralSettings::isSenderDisplayedValid(QString const &sender) const
{
    for (QString const &character : m_invalidSenderCharacters) {
        if (sender.contains(character))
            return false;
    }
    return true;
}

void EmailGeneralSettings::addRecipient(Recipient *recipient)
{
    if (!recipient) {
        recipient = new Recipient;
    } else if (m_recipients.contains(recipient) || m_initialRecipients.contains(recipient)) {
        // Listed twice, it would be released twice.
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "recipient already listed";
        return;
    }
    recipient->setParent(nullptr);
    // One made by a page stays alive after the page's script lets go of it.
    QQmlEngine::setObjectOwnership(recipient, QQmlEngine::CppOwnership);
    m_recipients.append(recipient);
    emit recipientsChanged();
    checkRecipientList();
}

void EmailGeneralSettings::removeRecipient(Recipient *recipient)
{
    // A recipient of another list (or already gone) stays untouched.
    if (!recipient || !m_recipients.removeOne(recipient))
        return;
    recipient->deleteLater();
    emit recipientsChanged();
    checkRecipientList();
}

void EmailGeneralSettings::restoreRecipients()
{
    releaseAll(m_recipients);
    for (Recipient const *recipient : qAsConst(m_initialRecipients))
        addRecipient(new Recipient(recipient));
    emit recipientsChanged();
    m_areRecipientsAsInit = true;
    emit areRecipientsAsInitChanged();
}

void EmailGeneralSettings::checkRecipientList()
{
    bool asInit = m_recipients.size() == m_initialRecipients.size();
    for (int index = 0; asInit && index < m_recipients.size(); ++index)
        asInit = m_recipients.at(index)->isEqualTo(m_initialRecipients.at(index));
    if (asInit != m_areRecipientsAsInit) {
        m_areRecipientsAsInit = asInit;
        emit areRecipientsAsInitChanged();
    }
    LogFormatter(LogLevel::Debug).log(Log::Global)
        << Q_FUNC_INFO << "isRecipientListAsInit:" << (asInit ? "true" : "false");
}

void EmailGeneralSettings::initRecipientList(QList<Recipient *> const &recipients)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Num of current recipients:" << m_recipients.size()
                                                   << ", num of recipients to set:" << recipients.size();
    QList<Recipient *> taken;
    for (Recipient *recipient : recipients) {
        if (recipient && !taken.contains(recipient))
            taken.append(recipient);
    }
    // A recipient handed back in the new list stays alive.
    for (QList<Recipient *> *previous : { &m_recipients, &m_initialRecipients }) {
        for (Recipient *recipient : qAsConst(*previous)) {
            if (!taken.contains(recipient))
                recipient->deleteLater();
        }
        previous->clear();
    }
    m_initialRecipients = taken;
    for (Recipient *recipient : qAsConst(taken)) {
        recipient->setParent(nullptr);
        addRecipient(new Recipient(recipient));
    }
    emit recipientsChanged();
}

QString EmailGeneralSettings::findInvalidRecipient() const
{
    for (Recipient const *recipient : m_recipients) {
        if (recipient->address().isEmpty())
            return tr("Current config can't be saved because\nsome email address is empty.");
        if (!isAValidEmailAddress(recipient->address()))
            return tr("Current config can't be saved because\nemail address %1 is not valid.")
                .arg(recipient->address());
    }
    return QString();
}

bool EmailGeneralSettings::saveAll()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine || !machine->saveEmailSettings(this)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Error on saving data into machine DB";
        return false;
    }
    Configuration *configuration = gCoreEnv->configuration();
    if (!configuration || !configuration->saveEmailGeneralSettings(this)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Error on saving data into confGroup DB";
        return false;
    }
    QList<Recipient *> saved;
    for (Recipient const *recipient : qAsConst(m_recipients))
        saved.append(new Recipient(recipient));
    initRecipientList(saved);
    return true;
}

void EmailGeneralSettings::releaseAll(QList<Recipient *> &recipients)
{
    for (Recipient *recipient : qAsConst(recipients))
        recipient->deleteLater();
    recipients.clear();
}
