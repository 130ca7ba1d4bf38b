#pragma once

#include "userselection/UserSelectionManager.h"
#include "ztcore_export.h"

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

public slots:
    void handleSelectionStateChanged(UserSelectionManager::CurrentState state);

private:
    QString m_machineSerialNumber;
};

} // namespace loyalty
} // namespace core
