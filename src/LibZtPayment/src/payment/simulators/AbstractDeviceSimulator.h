#pragma once

#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QElapsedTimer>
#include <QObject>

// Base of the byte-level peripheral simulators: takes the machine's frames and prepares the answer that the
// simulated bus sends back.
class ZTPAYMENT_EXPORT AbstractDeviceSimulator : public QObject
{
    Q_OBJECT

public:
    explicit AbstractDeviceSimulator(QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    // Tells the simulator only when the flag changes.
    void setEnabled(bool enabled);

    // True when the frame is a complete command that was handled (answer prepared, possibly empty); false when
    // more bytes are needed, or with *decoding cleared when the frame cannot be decoded. While a simulated
    // communication time-out runs, every frame is taken and nothing is prepared.
    bool handleCommand(MdbMessage const &frame, bool *decoding);
    // An ACK, RET or NAK from the machine after this simulator's answer.
    void handleMdbSignalization(MdbByte byte);

    MdbMessage const &answer() const { return m_answer; }
    // Set when the prepared answer is a single data byte, not an ACK, RET or NAK.
    bool isDataAnswer() const { return m_dataAnswer; }
    void clearAnswer();

    // Stays silent for that many milliseconds.
    bool simulateCommTimeout(int durationMs);
    bool isCommTimeoutActive() const;

protected:
    virtual bool onCommand(MdbMessage const &frame, bool *decoding);
    virtual void onMdbSignalization(MdbByte byte);
    virtual void onSetEnabled(bool enabled);
    void setAnswer(MdbMessage const &answer, bool dataAnswer = false);

private:
    bool m_enabled = false;
    MdbMessage m_answer;
    bool m_dataAnswer = false;
    QElapsedTimer m_commTimeout;
    qint64 m_commTimeoutMs = 0;
};
