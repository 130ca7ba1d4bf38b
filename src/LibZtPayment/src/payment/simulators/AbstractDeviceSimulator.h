#pragma once

#include "payment/devices/Token.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AbstractPaymentDevice;
class QTimer;

// Base of the byte-level peripheral simulators: takes the machine's frames and prepares the answer that the
// simulated bus sends back. Lives on the thread of the simulated line; its timers are its children.
class ZTPAYMENT_EXPORT AbstractDeviceSimulator : public QObject
{
    Q_OBJECT

public:
    // Silence of the machine after which the simulator says so.
    static constexpr int VmcTimeoutMs = 5000;

    explicit AbstractDeviceSimulator(QObject *parent = nullptr);
    ~AbstractDeviceSimulator() override;

    // The simulator's own device model.
    virtual AbstractPaymentDevice *device();

    bool isEnabled() const { return m_enabled; }
    // Tells the simulator only when the flag changes.
    void setEnabled(bool enabled);
    QString const &deviceName() const { return m_deviceName; }

    // True when the frame is a complete command that was handled (answer prepared, possibly empty); false when
    // more bytes are needed, or with *ok cleared when the frame cannot be decoded. While a simulated
    // communication time-out runs, every frame is taken and nothing is prepared.
    bool handleCommand(MdbMessage const &frame, bool *ok);
    // An ACK, RET or NAK from the machine after this simulator's answer.
    bool handleMdbSignalization(MdbByte byte);

    MdbMessage const &answer() const { return m_answer; }
    // Set when the prepared answer is a single data byte, not an ACK, RET or NAK.
    bool isDataAnswer() const { return m_dataAnswer; }
    void clearAnswer();

    // Stops answering for that many milliseconds; 0 or below until a later request with a positive duration
    // has run out. The silence starts on the simulator's thread.
    bool simulateCommTimeout(int durationMs);
    bool isCommTimeoutActive() const { return m_commTimeout; }

    bool isJustReset() const { return m_justReset; }
    bool isBusy() const { return m_busy; }
    quint16 scalingFactor() const { return m_scalingFactor; }
    quint8 decimals() const { return m_decimals; }
    // Keeps the low 8 bits.
    void setDecimals(int decimals);

    void initModelsParams();
    bool setModel(QString const &model);
    // Selects the model the environment variable names; false when it is unset or empty.
    bool setModelFromEnv(char const *variable);
    QString const &model() const { return m_model; }
    int modelParam(QString const &name, int defaultValue);

signals:
    void simulateCommTimeoutRequested(int durationMs);

protected slots:
    void onSimulateCommTimeoutRequested(int durationMs);
    virtual void onCommTimeoutExpired();
    void onVmcTimeout();
    void onBusyExpired();

protected:
    // Called first by simulateCommTimeout, on the caller's thread.
    virtual void onSimulateCommTimeout(int durationMs);
    virtual bool onHandleCommand(MdbMessage frame, bool *ok);
    virtual bool onHandleMdbSignalization(MdbByte byte);
    virtual void onSetEnabled(bool enabled);
    virtual QStringList models() const;
    virtual QMap<QString, int> modelsParams(QString const &model) const;

    void setDeviceName(QString const &name) { m_deviceName = name; }
    // The answer under construction; data bytes with their mode bits clear, no checksum.
    MdbMessage &pendingAnswer() { return m_answer; }
    void appendAnswer(quint8 data) { m_answer.append(MdbByte(false, data)); }
    void setAnswer(MdbMessage const &answer, bool dataAnswer = false);
    // Marks a one-byte answer as data, to be sent with its checksum.
    void setDataAnswer(bool dataAnswer) { m_dataAnswer = dataAnswer; }
    void setJustReset(bool justReset) { m_justReset = justReset; }
    void setScalingFactor(quint16 factor) { m_scalingFactor = factor; }
    // Busy for that period; a new start restarts it.
    void startBusy(int periodMs);
    // Counts one more waiting token on that line; false, with a log line naming the kind of token (and the
    // caller's function when the line is unknown), when there is none or it is not accepted.
    [[nodiscard]] static bool insertTokenOfLine(QList<Token *> const &tokens, int line, char const *kind, char const *function);

    // The handler of one command of a subclass; false while the frame is shorter than the command needs.
    template <typename Simulator> using CommandHandler = bool (Simulator::*)(MdbMessage const &);
    // Hands the frame, *ok set, to the handler of its command (the low three bits of its first byte). An empty
    // frame is logged as a Warning of the signature, when there is one, and the text, and gives false; a
    // command without a handler is logged with "received invalid command !", clears *ok and gives false.
    template <typename Simulator>
    bool dispatchCommand(MdbMessage const &frame, bool *ok, CommandHandler<Simulator> const (&handlers)[8],
        char const *signature, char const *emptyFrameText)
    {
        *ok = true;
        if (frame.isEmpty()) {
            logCommandWarning(signature, emptyFrameText);
            return false;
        }
        CommandHandler<Simulator> const handler = handlers[frame.first().data & 0x07];
        if (!handler) {
            logCommandWarning(signature, "received invalid command !");
            *ok = false;
            return false;
        }
        return (static_cast<Simulator *>(this)->*handler)(frame);
    }
    // A reset command: acknowledged, the reset reported by the next poll.
    bool acknowledgeReset(MdbMessage const &frame);
    // A type command, complete at 6 bytes: its acceptance mask and its second mask (bit n for token n, high
    // byte first) go to the tokens, the device is inhibited when no token stays accepted, or freed when the
    // first one is (the log line starts with the device's text), and the command is acknowledged.
    bool handleTypeCommand(MdbMessage const &frame, QList<Token *> const &tokens, void (Token::*setSecondEnabled)(bool),
        char const *deviceText);
    // The head of a set-up answer: the feature level, then the country code 0x1978.
    void appendSetupHead(quint8 featureLevel);
    // One byte per token, the low 8 bits of its value.
    void appendTokenValues(QList<Token *> const &tokens);
    // The simulated peripherals' identification: manufacturer code, serial number, model number, then the
    // software version.
    void appendIdentification(quint8 versionHigh, quint8 versionLow);
    // The tokens waiting to be reported, in list order: the count of each grows by the number waiting
    // (coupons and vend tokens keep theirs), nothing waits any more, and report gets its index and that number.
    static void takeWaitingTokens(QList<Token *> const &tokens, std::function<void(int, int)> const &report);
    // A token of the simulator's list, its child so that it moves with it to the line's thread.
    Token *newToken(Token::TokenType type, int value, int count);

private:
    static void logCommandWarning(char const *signature, char const *text);

    bool m_enabled = false;
    QString m_deviceName;
    bool m_justReset = false;
    MdbMessage m_answer;
    bool m_dataAnswer = false;
    quint16 m_scalingFactor = 1;
    quint8 m_decimals = 2;
    QTimer *m_commTimer;
    QTimer *m_vmcTimer;
    QTimer *m_busyTimer;
    bool m_busy = false;
    bool m_commTimeout = false;
    QString m_model;
    QMap<QString, QMap<QString, int>> m_modelsParams;
    bool m_modelsParamsBuilt = false;
};
