/*
 * Keeps the list of manual codes in step with the core environment's configuration: a change loads
 * the codes through it, and save hands them back to it. Setting, clearing or adding codes emits
 * qrCodesChanged, which makes QML read the list again.
 */
#include "usermanual/UserManual.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

UserManual::UserManual(QObject *parent)
    : QObject(parent)
{
    if (gCoreEnv)
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &UserManual::onConfigurationChanged,
            Qt::UniqueConnection);
}

// Deleting a child also takes it off its parent, so QObject does not delete it again.
UserManual::~UserManual() { qDeleteAll(m_codes); }

QQmlListProperty<QRCodeWithTitle> UserManual::qrCodes()
{
    // Without append and clear functions the list is read-only for QML.
    return QQmlListProperty<QRCodeWithTitle>(this, nullptr, &UserManual::count, &UserManual::at);
}

int UserManual::count(QQmlListProperty<QRCodeWithTitle> *list)
{
    return static_cast<UserManual *>(list->object)->m_codes.size();
}

QRCodeWithTitle *UserManual::at(QQmlListProperty<QRCodeWithTitle> *list, int index)
{
    // An index out of range gives null.
    return static_cast<UserManual *>(list->object)->m_codes.value(index);
}

void UserManual::releaseCodes()
{
    for (QRCodeWithTitle *code : qAsConst(m_codes)) {
        if (code)
            code->deleteLater();
    }
    m_codes.clear();
}

void UserManual::setQRCodes(QList<QRCodeWithTitle *> const &codes)
{
    releaseCodes();
    m_codes = codes;
    for (QRCodeWithTitle *code : qAsConst(m_codes)) {
        if (code)
            code->setParent(this);
    }
    emit qrCodesChanged();
}

void UserManual::clearQRCodes()
{
    releaseCodes();
    emit qrCodesChanged();
}

void UserManual::addQRCode(QRCodeWithTitle *code)
{
    if (!code)
        return;
    code->setParent(this);
    m_codes.append(code);
    emit qrCodesChanged();
}

bool UserManual::save()
{
    // Null before the first configuration and after its deletion.
    if (!m_configuration)
        return false;
    return m_configuration->saveUserManual(*this);
}

void UserManual::onConfigurationChanged(Configuration const *configuration)
{
    m_configuration = configuration;
    if (configuration)
        configuration->loadUserManual(*this);
}
