#pragma once

#include "userselection/UserSelectionManager.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace core {
namespace loyalty {

// The loyalty programme of the customer edition: QR codes tied to the machine and the customer's selection.
class ZTCORE_EXPORT Manager : public QObject
{
    Q_OBJECT

public:
    explicit Manager(QObject *parent = nullptr);
    ~Manager() override;

    QString machineSerialNumber() const { return m_machineSerialNumber; }
    void setMachineSerialNumber(QString const &serialNumber) { m_machineSerialNumber = serialNumber; }

    // The programme's switches, validity dates and texts, stored with the configuration.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabledForGrains() const { return m_enabledForGrains; }
    void setEnabledForGrains(bool enabled) { m_enabledForGrains = enabled; }
    bool useTestEnvironment() const { return m_useTestEnvironment; }
    void setUseTestEnvironment(bool use) { m_useTestEnvironment = use; }
    QDateTime firstLoyaltyDate() const { return m_firstLoyaltyDate; }
    void setFirstLoyaltyDate(QDateTime const &date) { m_firstLoyaltyDate = date; }
    QDateTime secondLoyaltyDate() const { return m_secondLoyaltyDate; }
    void setSecondLoyaltyDate(QDateTime const &date) { m_secondLoyaltyDate = date; }
    QString loyaltyValidityText() const { return m_loyaltyValidityText; }
    void setLoyaltyValidityText(QString const &text) { m_loyaltyValidityText = text; }
    QString loyaltyInfoText() const { return m_loyaltyInfoText; }
    void setLoyaltyInfoText(QString const &text) { m_loyaltyInfoText = text; }

public slots:
    void handleSelectionStateChanged(UserSelectionManager::CurrentState state);

private:
    QString m_machineSerialNumber;
    bool m_enabled = false;
    bool m_enabledForGrains = false;
    bool m_useTestEnvironment = true;
    QDateTime m_firstLoyaltyDate;
    QDateTime m_secondLoyaltyDate;
    QString m_loyaltyValidityText;
    QString m_loyaltyInfoText;
};

} // namespace loyalty
} // namespace core
