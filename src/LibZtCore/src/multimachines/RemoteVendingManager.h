#pragma once

#include "multimachines/AbstractRemoteVendingManager.h"
#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

class CanBus;
class CanDispatchRule;

namespace MultiMachines {

class MultiMachinesProtocol;

// Runs a remote vend with one slave over CAN: the direct vend order, the approval of the slave's request with
// the vend's price and the slave's report, inside one guard time; and asks whether a selection can be
// dispensed. Approvals go out only inside a vend this object started, for its selection, once. Main thread.
class ZTCORE_EXPORT RemoteVendingManager : public AbstractRemoteVendingManager
{
    Q_OBJECT

public:
    static constexpr int s_vendTimeout = 120000;
    static QList<int> const s_acceptedCommands;

    explicit RemoteVendingManager(CanZt::Channels channel, QObject *parent = nullptr);
    ~RemoteVendingManager() override;

    void setRemoteMachineAddress(int address) { m_remoteMachineAddress = address; }
    int remoteMachineAddress() const { return m_remoteMachineAddress; }
    // (Re)configures the rule and the connections for the current address; safe to call again.
    void init();

    bool isStarted() const { return m_started; }
    int price() const { return m_price; }
    // The selection of the last availability question, held apart from the vend's.
    int checkedSelection() const { return m_checkedSelection; }
    CanDispatchRule *dispatchRule() const { return m_pDispatchRule; }

public slots:
    bool startVendSequence(int selectionNumber, int price) override;
    bool isSelectionAvailable(int selectionNumber, bool isPromotion) override;

signals:
    void selectionStatusReceived();

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage);
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void onSequenceTimedOut();
    void start();
    void stop();
    [[nodiscard]] bool sendErogateSelection();
    [[nodiscard]] bool sendVendApproved();
    [[nodiscard]] bool sendVendDenied(int selectionNumber, int price);
    [[nodiscard]] bool sendVendDenied();

private:
    bool configureMessage(CanMessage *pMessage) const;
    [[nodiscard]] bool sendOnCan(CanMessage *pMessage);
    void checkupBeforeSending() const;
    void checkupBeforeCheckingSelection() const;
    void onVendRequest(int selectionNumber, char const *signature);

    CanDispatchRule *m_pDispatchRule;
    QPointer<CanBus> m_pCanBus;
    CanBusNode m_canBusNode;
    MultiMachinesProtocol *m_pProtocol;
    int m_remoteMachineAddress = -1;
    int m_price = -1;
    bool m_started = false;
    // The vend's request was approved: a repeat is denied.
    bool m_approved = false;
    // A second start is being refused: its vendFailed leaves the running vend alone.
    bool m_refusing = false;
    int m_checkedSelection = -1;
    QTimer m_vendTimer;
};

} // namespace MultiMachines
