#pragma once

#include "payment/Executive.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "ztpayment_export.h"

#include <QList>
#include <QMap>
#include <QTimer>

#include <atomic>

class ExecutiveChangeGiverDevice;
class PaymentProtocol_Hi;
class ProtocolTranslatorExecutive;

// The Executive change-giver protocol. The change giver sends command bytes and this side answers each: status,
// credit (with the pending vend request or the price line being aligned), vend (held until the delivery's
// result), accepted-data and accept-selection blocks, and the switch to Hi, which hands the line to the Hi
// extension.
class ZTPAYMENT_EXPORT PaymentProtocol_ExecutiveChangeGiver : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateStopped = 0,
        StateWaitCommand = 1,
        StateWaitHiReadyToSwitch = 11,
        StateHiExtensionActive = 12
    };

    // Answer time-out of the Executive line.
    static constexpr int AnswerTimeoutMs = 1000;
    // Silent answer time-outs after which an operational change giver is taken as lost.
    static constexpr int SilentTimeoutsLimit = 3;
    // Status polls of a change giver not yet heard from, after which it is asked for its data again.
    static constexpr int StatusPollsBeforePnak = 5;
    // More nibbles than any block holds: the block is dropped.
    static constexpr int MaxBlockNibbles = 64;

    // Where the machine's vend request stands.
    enum VendStage
    {
        VendNone,
        // Waits for a credit command to be offered.
        VendRequested,
        // Offered in answer to a credit command; the change giver has not decided yet.
        VendOffered,
        // The change giver charged it (its new credit came in); the vend command follows.
        VendAccepted,
        // The vend command waits for the delivery's result.
        VendHeld,
        // Answered as a success at the delivery's start; the delivery's end is still to come.
        VendAnswered,
        // The delivery's result came before the vend command, which gets it at once.
        VendConcluded
    };

    explicit PaymentProtocol_ExecutiveChangeGiver(ExecutiveChangeGiverDevice &device, QObject *parent = nullptr);

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolExe; }
    QString protocolString() const override { return QStringLiteral("EXE"); }
    AbstractPaymentDevice *abstractDevice() const override;
    // The change giver reported its data and answers.
    bool isOperational() const override;

    int initState() const override { return StateWaitCommand; }
    int disabledState() const override { return StateStopped; }
    int extensionProtocolActiveState(Payment::PaymentProtocolType type) const override;
    // Starts listening to the change giver; while Hi holds the line, Executive takes it back when Hi is done.
    void start();
    // Leaves the line to another general protocol: the change giver is no longer listened to, counts as lost,
    // and the line is released at once.
    void stop();
    PaymentProtocol_Hi *hiProtocol() const { return m_pHiProtocol; }
    bool isSwitchToHiRequested() const { return m_switchToHiRequested; }

    virtual bool isHiProtocolEnabled() const { return m_hiProtocolEnabled; }
    virtual bool isAlignmentInProgress() const { return m_alignmentInProgress; }
    // A price-holding change giver whose prices the machine reads line by line.
    virtual bool isAlignmentEnabled() const;
    // The price the change giver showed for a line, in the device's decimals; 0 when none was shown.
    virtual int priceForLine(int line) const;
    QList<int> executiveLines() const { return m_lines; }
    VendStage vendStage() const { return m_vendStage; }
    // A zero block after a price display was not taken: the next status or credit command asks for the data again.
    bool isCreditResendPending() const { return m_creditResendPending; }
    virtual bool requestAlignment();
    virtual void setExecutiveLines(QList<int> lines);
    [[nodiscard]] virtual bool sendVendRequest(int price, int executiveLine, int decimals, int productId);
    virtual void abortPendingVend();

    // An always-idle cashless reader may take part in vends beside the Executive change giver.
    bool isAlwaysIdleOverExecutiveEnabled() const { return m_alwaysIdleOverExecutive; }
    virtual void setAlwaysIdleOverExecutiveEnabled(bool enabled) { m_alwaysIdleOverExecutive = enabled; }
    // A test vend runs (FAS peripherals are told so).
    bool isTestVendActive() const { return m_testVendActive; }
    virtual void setTestVendActive(bool active) { m_testVendActive = active; }

public slots:
    void setIsHiProtocolEnabled(bool enabled);
    virtual void onManagerSwitchToHiRequest();
    virtual void onDeliverySuccessDelayed();
    virtual void onDeliveryFinished(bool success);
    virtual void onExitHiProtocol();
    void onExecutiveByteReceived(quint8 byte);

signals:
    void remoteSelection(Executive::RemoteSelection selection);

protected:
    void onStateEnter(int state) override;
    void handleAnswerTimeout() override;
    // The change giver goes on sending after an error on the line: the protocol listens again.
    void handleRxError() override;

private:
    void handleExecutiveByte(quint8 byte);
    // False when the line did not take it.
    bool answer(quint8 byte);
    quint8 statusAnswer();
    quint8 creditAnswer();
    // A PNAK that has the change giver report its credit again.
    quint8 askCreditAgain();
    void handleVendCommand();
    void handleDataByte(quint8 nibble);
    void startBlock(int kind);
    void endBlock();
    void decodeAcceptedData();
    void decodeSelection();
    void finishVend(bool success);
    // The price line being aligned got its price (in the device's decimals), or none (-1).
    void alignmentLineDone(int price);
    void startAlignment();
    void finishAlignment(bool success);
    // The vend request is no more: the machine hears of its failure.
    void dropVendRequest(char const *why);
    // The change giver no longer counts: not operational, its vend request dropped, its alignment failed.
    void loseChangeGiver();
    bool vendNegotiating() const;
    // Takes the line unless it owns it, and listens when no reception runs; retries while the line is busy.
    void listen();

    ExecutiveChangeGiverDevice &m_device;
    ProtocolTranslatorExecutive *m_pTranslator = nullptr;
    PaymentProtocol_Hi *m_pHiProtocol = nullptr;
    // Set from the main thread at creation.
    std::atomic<bool> m_hiProtocolEnabled { false };
    bool m_switchToHiRequested = false;
    // Asked while Hi held the line.
    bool m_switchToHiDeferred = false;
    QTimer m_lockRetryTimer;

    enum BlockKind
    {
        BlockNone,
        BlockAccepted,
        BlockSelection
    };
    int m_block = BlockNone;
    QList<quint8> m_nibbles;
    int m_silentTimeouts = 0;
    int m_statusPollsUnheard = 0;
    bool m_overMaximumLogged = false;
    // The change giver showed a price since it came up: its zero blocks may end a display.
    bool m_priceShown = false;
    // A zero block left the credit in doubt: the next status or credit command is answered with a PNAK.
    bool m_creditResendPending = false;
    // The PNAK went out: the next block is the change giver's credit.
    bool m_creditResendAsked = false;

    VendStage m_vendStage = VendNone;
    // As the payment object asked, in its decimals.
    int m_vendPrice = 0;
    int m_vendDecimals = 0;
    int m_vendLine = 0;
    quint8 m_vendByte = 0;
    // The change giver's credit (device decimals) when the request was offered.
    int m_creditAtOffer = 0;
    bool m_vendResult = false;
    // The last vend answer, until another command shows that the change giver read it.
    quint8 m_vendAnswer = 0;
    bool m_vendAnswerUnread = false;
    bool m_deliveryEnded = false;
    quint8 m_lastAnswer = 0;
    bool m_hasAnswered = false;
    QList<int> m_lines;
    QMap<int, int> m_linePrices;

    // Read from the main thread by the payment object.
    std::atomic<bool> m_alignmentInProgress { false };
    // Asked for; starts when the change giver polls for credit with no vend in progress.
    bool m_alignmentPending = false;
    QList<int> m_alignmentLines;
    int m_alignmentIndex = 0;
    int m_alignmentPriced = 0;
    // The line was offered in answer to a credit command; the change giver has not shown its price yet.
    bool m_alignmentOffered = false;
    // Restarted while a line was on offer.
    bool m_alignmentStale = false;
    // The change giver charged an offer that was no vend of the machine (a price line being aligned, a withdrawn
    // vend request): its vend command gets a failure, which pays it back.
    bool m_refundOwed = false;
    // An offer went out in answer to a credit command; the change giver's answer to it is still to come.
    bool m_offerOpen = false;
    std::atomic<bool> m_alwaysIdleOverExecutive { false };
    std::atomic<bool> m_testVendActive { false };
};
