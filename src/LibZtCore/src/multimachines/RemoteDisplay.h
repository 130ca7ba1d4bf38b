#pragma once

#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "canbus/CanSenderReceiver.h"
#include "canbus/CanZt.h"

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>

class ListModel;

namespace MultiMachines {

// The character display of an RQ slave mirrored on the master as a grid of cells for QML, switched on and
// off at the slave, kept current by the slave's write frames, and the slave's keys pressed from here.
class ZTCORE_EXPORT RemoteDisplay : public CanSenderReceiver
{
    Q_OBJECT
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY columnCountChanged)
    Q_PROPERTY(ListModel *model READ model CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    // A key of a slave's keypad; KeyRemoteOn and KeyRemoteOff switch its remote key management.
    enum KeyCode : int
    {
        InvalidKey = -1,
        Key0 = 0,
        Key1 = 1,
        Key2 = 2,
        Key3 = 3,
        Key4 = 4,
        Key5 = 5,
        Key6 = 6,
        Key7 = 7,
        Key8 = 8,
        Key9 = 9,
        KeyRemoteOff = 10,
        KeyRemoteOn = 11,
        KeyEnter = 90,
        KeyEscape = 91
    };
    Q_ENUM(KeyCode)

    enum Font : int
    {
        Small = 0,
        SmallBold = 1,
        Big = 2,
        BigBold = 3,
        Huge = 4
    };
    Q_ENUM(Font)

    // The command with which a slave writes a display row.
    enum LCDCommand : int
    {
        CmdOff = 0,
        CmdInit = 1,
        CmdReset = 2,
        CmdClearLine = 3,
        CmdEmptyLine = 4,
        CmdClearFunctionalMenuArea = 5,
        CmdClearDisplay = 6,
        CmdStrShow = 1000,
        CmdStrShowOk = 1001,
        CmdStr_DA_VISUAL_2ndL = 1100,
        CmdStr_DA_VISUAL_2ndL_OK = 1101,
        CmdStrShowInv = 2000,
        CmdStrShowInvOk = 2001,
        CmdStrBlink = 3000,
        CmdStrBlinkOk = 3001,
        CmdStr_DA_VISUAL_PRENOTA = 4000,
        CmdStr_DA_VISUAL_PRENOTA_OK = 4001,
        CmdStr_DA_VISUAL_TESTO_5x16 = 4500,
        CmdStr_DA_VISUAL_TESTO_5x16_OK = 4501,
        CmdStr_DA_VISUAL_TESTO_5x16_TEMP = 4600,
        CmdStr_DA_VISUAL_TESTO_5x16_TEMP_OK = 4601,
        CmdStr_DA_VISUAL_EROGAZ = 5000,
        CmdStr_DA_VISUAL_EROGAZ_OK = 5001,
        CmdStr_DA_VISUAL_EROGAZ_BLINK = 5200,
        CmdStr_DA_VISUAL_EROGAZ_BLINK_OK = 5201,
        CmdStr_DA_VISUAL_EROGAZ_END = 5500,
        CmdStr_DA_VISUAL_EROGAZ_END_OK = 5501,
        CmdStr_DA_VISUAL_PRG = 6000,
        CmdStr_DA_VISUAL_PRG_OK = 6001,
        CmdStr_DA_VISUAL_PRG_INV = 7000,
        CmdStr_DA_VISUAL_PRG_INV_OK = 7001,
        CmdStrShowFixed = 8000,
        CmdStrShowFixedOk = 8001,
        CmdANIMAZ_DA_VISUAL = 10000,
        CmdANIMAZ_DA_VISUAL_RUN = 10001,
        CmdANIMAZ_BARRA_DA_VISUAL_RUN = 11000,
        CmdANIMAZ_BARRA_DA_VISUAL = 11001,
        CmdANIMAZ_BARRA_DA_VISUAL_END = 11002,
        CmdIMMAGINE_DA_VISUAL = 12000,
        CmdIMMAGINE_DA_VISUAL_OK = 11240
    };
    Q_ENUM(LCDCommand)

    static int const s_defaultRowCount;
    static int const s_defaultColumnCount;
    static QList<int> const s_acceptedCommands;

    RemoteDisplay(CanZt::Channels channel, QObject *parent = nullptr);
    // An enabled display is switched off at the slave, while the bus still exists.
    ~RemoteDisplay() override;

    // "INVALID KEY" for a value outside the enumeration.
    static QString keyCodeToString(KeyCode key);
    // "INVALID COMMAND" for a value outside the enumeration.
    static QString lcdCommandToString(LCDCommand command);

    ListModel *model() const { return m_pModel; }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    // Neither rebuilds the grid.
    void setRowCount(int count);
    void setColumnCount(int count);
    bool enabled() const { return m_enabled; }
    int remoteMachineAddress() const { return m_remoteMachineAddress; }
    void setRemoteMachineAddress(int address);

    // Every cell a space, written with CmdClearDisplay.
    void ClearDisplay();
    // The model indexes of a row's first and last cell.
    QPair<QModelIndex, QModelIndex> rowIndexes(int row) const;

public slots:
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    [[nodiscard]] bool sendKey(MultiMachines::RemoteDisplay::KeyCode key);

signals:
    void rowCountChanged(int count);
    void columnCountChanged(int count);
    void enabledChanged(bool enabled);

protected:
    void configureDispatchRule() override;

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override;
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage) override;

private:
    void writeCell(int cell, QChar character, int command);
    CanMessage *addressed(CanMessage *pMessage) const;

    ListModel *m_pModel;
    int m_rowCount;
    int m_columnCount;
    int m_remoteMachineAddress = -1;
    bool m_enabled = false;
};

} // namespace MultiMachines
