#pragma once

#include "machine/connectivity/modem3G/Modem3GNamespace.h"
#include "ztcore_export.h"

#include <QMutex>
#include <QObject>
#include <QString>

// The one channel to the modem's AT command port: one command per freshly opened port, its answer gathered for
// the command's time-out, one exchange at a time from any thread. The SIM PIN is never logged.
class ZTCORE_EXPORT ATExecutor : public QObject
{
    Q_OBJECT

public:
    struct CregData
    {
        bool isRoaming = false;
        QString locationAreaCode;
        QString cellId;
    };

    // Result codes of executeAndGetOutput.
    enum
    {
        ExchangeOk = 0,
        ExchangeOpenFailed = 1,
        ExchangeWriteFailed = 2,
        ExchangeReadFailed = 3
    };

    // What the SIM said to a PIN command.
    enum PinAnswer
    {
        PinAccepted, // "OK"
        PinRefused, // an error result
        PinUnanswered, // nothing read back, or no result code
        PinNotSent // not a PIN that goes into a command
    };

    explicit ATExecutor(QObject *parent = nullptr);

    void init(QString portName, int baudRate, modem3Gnamespace::Modems model);

    int executeAndGetOutput(QString cmd, QString &output, int timeoutMs);

    bool enableErrorString();
    [[nodiscard]] bool setPIN(QString &pin);
    [[nodiscard]] PinAnswer sendPIN(QString const &pin);
    bool unlockSIM(QString pin);
    bool getSIMStatus(modem3Gnamespace::SimStatus &status);
    bool resetModem();

    bool getCurrentPLMN(QString &plmn);
    bool getMccAndMnc(QString &mcc, QString &mnc);
    bool getImsi(QString &imsi);
    bool getImei(QString &imei);
    bool getRSSI(int &rssi);
    CregData getCregData();
    int getChanceLeft();
    bool getModemManifacturer(QString &manufacturer);
    bool getModemModel(QString &model);
    bool getModemFwVersion(QString &version);

    static QString getFirstLineNotEmpty(QString const &text, QString const &skip);
    // 4 to 8 decimal digits: the only PINs that are put into a command.
    static bool isAcceptablePin(QString const &pin);
    // The command as it may be logged or reported: the PIN of a PIN command masked.
    static QString maskedCommand(QString const &cmd);

    QString portName() const;
    int baudRate() const;
    modem3Gnamespace::Modems model() const;

signals:
    void errorOnCmd(QString cmd, QString msg);

protected:
    // One command on the line, called with the exchange mutex held: a fresh port opened, set to 115200 baud with
    // RTS off, the bytes written, the answer gathered for the time-out, the port closed. Answers a result code
    // of executeAndGetOutput; the answer is filled only with 0.
    virtual int transfer(QString const &portName, QByteArray const &bytes, QByteArray &answer, int timeoutMs);
    // The wait between the steps of a query.
    virtual void pause(int milliseconds);

private:
    // One exchange of a query: true when it succeeded; output is empty otherwise.
    bool query(QString const &cmd, QString &output, int timeoutMs);

    QString m_portName;
    int m_baudRate;
    modem3Gnamespace::Modems m_model;
    mutable QMutex m_mutex;
};
