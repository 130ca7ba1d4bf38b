#pragma once

#include "loyalty/QrCode.h"
#include "userselection/UserSelectionManager.h"
#include "ztcore_export.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

namespace core {
namespace loyalty {

// The loyalty programme of the customer edition: its settings, and the QR code shown while a qualifying
// beverage is dispensed, a deep link carrying a signed token that names the machine and the kind of product.
class ZTCORE_EXPORT Manager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool enabledForGrains READ enabledForGrains WRITE setEnabledForGrains NOTIFY enabledForGrainsChanged)
    Q_PROPERTY(
        bool useTestEnvironment READ useTestEnvironment WRITE setUseTestEnvironment NOTIFY useTestEnvironmentChanged)
    Q_PROPERTY(
        QDateTime firstLoyaltyDate READ firstLoyaltyDate WRITE setFirstLoyaltyDate NOTIFY firstLoyaltyDateChanged)
    Q_PROPERTY(
        QDateTime secondLoyaltyDate READ secondLoyaltyDate WRITE setSecondLoyaltyDate NOTIFY secondLoyaltyDateChanged)
    Q_PROPERTY(QString loyaltyValidityText READ loyaltyValidityText WRITE setLoyaltyValidityText NOTIFY
            loyaltyValidityTextChanged)
    Q_PROPERTY(QString translatedloyaltyValidityText READ translatedLoyaltyValidityText WRITE setLoyaltyValidityText
            NOTIFY loyaltyValidityTextChanged)
    Q_PROPERTY(QString loyaltyInfoText READ loyaltyInfoText WRITE setLoyaltyInfoText NOTIFY loyaltyInfoTextChanged)
    Q_PROPERTY(QString translatedloyaltyInfoText READ translatedLoyaltyInfoText WRITE setLoyaltyInfoText NOTIFY
            loyaltyInfoTextChanged)
    Q_PROPERTY(AbstractQrCode *qrCode READ qrCode CONSTANT)

public:
    enum LoyaltyDates
    {
        FirstLoyaltyDate = 0,
        SecondLoyaltyDate = 1
    };
    Q_ENUM(LoyaltyDates)

    explicit Manager(QObject *parent = nullptr);
    ~Manager() override;

    QString machineSerialNumber() const { return m_machineSerialNumber; }

    // The programme's switches, dates and texts; each writer emits its signal only on a change. A date is
    // kept at 00:00 of its day.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool enabledForGrains() const { return m_enabledForGrains; }
    void setEnabledForGrains(bool enabled);
    // The app's test environment instead of its production one; a switch clears the code.
    bool useTestEnvironment() const { return m_qrCode.environment() == QrCode::Test; }
    void setUseTestEnvironment(bool use);
    QDateTime firstLoyaltyDate() const { return m_firstLoyaltyDate; }
    void setFirstLoyaltyDate(QDateTime const &date);
    QDateTime secondLoyaltyDate() const { return m_secondLoyaltyDate; }
    void setSecondLoyaltyDate(QDateTime const &date);
    QString loyaltyValidityText() const { return m_loyaltyValidityText; }
    void setLoyaltyValidityText(QString const &text);
    QString loyaltyInfoText() const { return m_loyaltyInfoText; }
    void setLoyaltyInfoText(QString const &text);
    // The texts translated as user data of the loaded configuration group.
    QString translatedLoyaltyValidityText() const;
    QString translatedLoyaltyInfoText() const;

    QrCode *qrCode() { return &m_qrCode; }

    // The date to show: the first date while it is today or later, else the second one while it is, else
    // none. Today is the local clock's.
    Q_INVOKABLE QDateTime loyaltyDate() const;
    // Dates a technician may save: primary before secondary, and today before primary.
    Q_INVOKABLE static bool loyaltyDatesValid(QDate primaryDate, QDate secondaryDate);
    // The second date lies before today; on that day itself the programme still runs.
    bool loyaltyDatesExpired() const;
    // A new code for a product of the Tossani brewer (true) or a bean-espresso product. Without a usable
    // signing key or the environment's address, the code is cleared and one Warning line names the settings.
    void generateQrCode(bool tossaniBrewer);

public slots:
    void setMachineSerialNumber(QString serialNumber) { m_machineSerialNumber = serialNumber; }
    // A code while a qualifying beverage is dispensed, none otherwise; nothing changes while the programme
    // is off or its dates have expired.
    void handleSelectionStateChanged(UserSelectionManager::CurrentState state);

signals:
    void enabledChanged();
    void enabledForGrainsChanged();
    void useTestEnvironmentChanged();
    void firstLoyaltyDateChanged();
    void secondLoyaltyDateChanged();
    void loyaltyValidityTextChanged();
    void loyaltyInfoTextChanged();

private:
    QString m_machineSerialNumber;
    bool m_enabled = false;
    bool m_enabledForGrains = false;
    QrCode m_qrCode { this };
    QDateTime m_firstLoyaltyDate;
    QDateTime m_secondLoyaltyDate;
    QString m_loyaltyValidityText;
    QString m_loyaltyInfoText;
};

} // namespace loyalty
} // namespace core
