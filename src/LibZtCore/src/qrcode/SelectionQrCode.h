#pragma once

#include "qrcode/AbstractQrCode.h"
#include "qrcode/QRCodePSPreselection.h"
#include "ztcore_export.h"

#include <QMap>
#include <QPointer>
#include <QString>

class UserSelectionManager;

// The payment link of the selected product. A connectivity service gives it the link's base address with an id
// (the selection data) and the machine's address with an id; generate() takes the product, its price and its
// customisation levels from the user-selection manager. Valid while the selection address is not empty.
class ZTCORE_EXPORT SelectionQrCode : public AbstractQrCode
{
    Q_OBJECT

public:
    // The manager stays the caller's; without one generate() does nothing.
    explicit SelectionQrCode(UserSelectionManager *selection, QObject *parent = nullptr);

    QString data() const override;
    bool isValid() const override { return !m_selectionUrl.isEmpty(); }

    QString machineUrl() const { return m_machineUrl; }
    int machineId() const { return m_machineId; }
    QString selectionUrl() const { return m_selectionUrl; }
    int selectionId() const { return m_selectionId; }

public slots:
    void setMachineData(int id, QString const &url);
    void setSelectionData(int id, QString const &url);
    void generate();
    void reset() override;

signals:
    void machineDataChanged(int machineId, QString const &machineUrl);
    void selectionDataChanged(int selectionId, QString const &selectionUrl);

private:
    QString m_machineUrl;
    int m_machineId = -1;
    int m_goodsId = 0;
    // Level per type, so each type once and the link in ascending type order.
    QMap<QRCodePSPreselection::Type, int> m_preselections;
    int m_payMoney = 0;
    QString m_selectionUrl;
    int m_selectionId = -1;
    QPointer<UserSelectionManager> m_pSelection;
};
