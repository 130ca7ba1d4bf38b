#include "multimachines/RemoteDisplay.h"

#include "datamodels/ListModel.h"
#include "multimachines/CharItem.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/commands/RemoteDisplayCommands.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"

#include "Log.h"
#include "LogFormatter.h"

#include "canbus/CanBus.h"
#include "canbus/CanDispatchRule.h"

#include <memory>

namespace MultiMachines {

namespace remotedisplay {

// Characters the slave's display has but that do not print as they are.
QChar replacement(QChar character)
{
    static QHash<ushort, QChar> const table { { 0x80, QChar(0x20AC) }, { 0x7F, QChar(0x20A4) } };
    return table.value(character.unicode(), QChar(QLatin1Char(' ')));
}

} // namespace remotedisplay

int const RemoteDisplay::s_defaultRowCount = Commands::GrafRemoteBase::s_maxRowCount;
int const RemoteDisplay::s_defaultColumnCount = 22;
QList<int> const RemoteDisplay::s_acceptedCommands { CanZt::BANK_WRITE_GRAF_REMOTE, CanZt::BANK_WRITE_PRG_GRAF_REMOTE };

RemoteDisplay::RemoteDisplay(CanZt::Channels channel, QObject *parent)
    : CanSenderReceiver(channel, parent)
    , m_rowCount(s_defaultRowCount)
    , m_columnCount(s_defaultColumnCount)
{
    new MultiMachinesProtocol(this);
    auto *prototype = new CharItem();
    m_pModel = new ListModel(prototype, this);
    prototype->setParent(m_pModel);
    QList<AbstractListItem *> cells;
    cells.reserve(m_rowCount * m_columnCount);
    for (int cell = 0; cell < m_rowCount * m_columnCount; ++cell)
        cells.append(new CharItem());
    m_pModel->appendRows(cells);
    configureDispatchRule();
}

RemoteDisplay::~RemoteDisplay()
{
    // The platform deletes the bus first: with it gone there is nobody to tell.
    if (m_enabled && m_pCanBus)
        setEnabled(false);
}

void RemoteDisplay::setRemoteMachineAddress(int address)
{
    m_remoteMachineAddress = address;
    configureDispatchRule();
}

void RemoteDisplay::configureDispatchRule()
{
    m_pDispatchRule->setObjectName(QStringLiteral("RemoteDisplay dispatcher"));
    m_pDispatchRule->setSourceAddressList(m_remoteMachineAddress);
    m_pDispatchRule->setSourceAddressesRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsRule(CanDispatchRule::RuleInList);
    m_pDispatchRule->setCommandsList(CanZt::BatteryCommand);
}

void RemoteDisplay::setRowCount(int count)
{
    if (count == m_rowCount)
        return;
    m_rowCount = count;
    emit rowCountChanged(count);
}

void RemoteDisplay::setColumnCount(int count)
{
    if (count == m_columnCount)
        return;
    m_columnCount = count;
    emit columnCountChanged(count);
}

CanMessage *RemoteDisplay::addressed(CanMessage *pMessage) const
{
    if (pMessage) {
        pMessage->setSourceAddress(CanZt::Address::cpuBoard());
        pMessage->setDestinationAddress(m_remoteMachineAddress);
    }
    return pMessage;
}

void RemoteDisplay::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
    if (enabled)
        ClearDisplay();

    Commands::EnableStringsOnCan strings;
    strings.setEnabled(enabled);
    strings.setTargetAddress(static_cast<quint16>(CanZt::Address::cpuBoard()));
    Commands::SendKey key;
    key.setKeyCode(enabled ? KeyRemoteOn : KeyRemoteOff);
    std::unique_ptr<CanMessage> stringsMessage(addressed(MultiMachinesProtocol::encodeMultiMachineCommand(strings)));
    if (!stringsMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to encode" << MultiMachinesProtocol::commmandToString(strings.command())
            << "command";
        return;
    }
    std::unique_ptr<CanMessage> keyMessage(addressed(MultiMachinesProtocol::encodeMultiMachineCommand(key)));
    if (!keyMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << "Failed to encode" << MultiMachinesProtocol::commmandToString(key.command()) << "command";
        return;
    }
    // The slave keeps its previous display: the next change sends the state again.
    if (!send(QList<CanMessage *> { stringsMessage.release(), keyMessage.release() }))
        LogFormatter(LogLevel::Error).log(Log::MultiMachines | Log::CanBus)
            << Q_FUNC_INFO << "Failed to send the remote display state" << enabled;
}

bool RemoteDisplay::sendKey(MultiMachines::RemoteDisplay::KeyCode key)
{
    Commands::SendKey command;
    command.setKeyCode(key);
    CanMessage *pMessage = addressed(MultiMachinesProtocol::encodeMultiMachineCommand(command));
    if (!pMessage) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines) << Q_FUNC_INFO << "Command encoding failed";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::MultiMachines) << "RemoteDisplay: Sending key" << keyCodeToString(key);
    return send(pMessage);
}

void RemoteDisplay::writeCell(int cell, QChar character, int command)
{
    QModelIndex const index = m_pModel->index(cell);
    m_pModel->setData(index, QString(character), CharItem::CharacterRole);
    m_pModel->setData(index, command, CharItem::CommandRole);
}

void RemoteDisplay::ClearDisplay()
{
    for (int cell = 0; cell < m_pModel->rowCount(); ++cell)
        writeCell(cell, QLatin1Char(' '), CmdClearDisplay);
}

QPair<QModelIndex, QModelIndex> RemoteDisplay::rowIndexes(int row) const
{
    QModelIndex const first = m_pModel->index(row * m_columnCount);
    return { first, m_pModel->index(first.row() + m_columnCount - 1) };
}

void RemoteDisplay::onAnswerReceived(CanAnswer, QSharedPointer<const CanMessage>) { }

void RemoteDisplay::onMessageReceived(QSharedPointer<const CanMessage> pMessage)
{
    std::unique_ptr<Commands::MultiMachineCommand const> record(MultiMachinesProtocol::decodeReceivedFrame(
        pMessage, MultiMachinesProtocol::ForeignFrame::Assertion, Q_FUNC_INFO, __FILE__, __LINE__));
    if (!record)
        return;
    if (!s_acceptedCommands.contains(record->command()))
        return;
    auto const *pRows = dynamic_cast<Commands::GrafRemoteBase const *>(record.get());
    if (!pRows)
        return;
    bool const partial = record->command() == CanZt::BANK_WRITE_PRG_GRAF_REMOTE;
    int const cellCount = m_pModel->rowCount();
    for (Commands::RowDescription const &row : pRows->rows()) {
        int const command = row.lcdCommand;
        int const rowNumber = static_cast<qint8>(row.row);
        bool const write = partial ? (command == CmdStr_DA_VISUAL_PRG || command == CmdStrShowFixed)
                                   : (command == CmdClearLine || command == CmdStrShow || command == CmdStrShowInv
                                       || command == CmdStrBlink || command == CmdStr_DA_VISUAL_TESTO_5x16);
        if (!partial && command == CmdClearFunctionalMenuArea) {
            for (int cell = m_columnCount; cell < cellCount; ++cell)
                writeCell(cell, QLatin1Char(' '), CmdClearFunctionalMenuArea);
            continue;
        }
        if (!partial && command == CmdClearDisplay) {
            ClearDisplay();
            continue;
        }
        if (!write) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines) << Q_FUNC_INFO << "Unhandled LCDCommand" << command;
            continue;
        }
        // A row the grid does not have would spill into the rows it has.
        if (rowNumber < 0 || rowNumber >= m_rowCount) {
            LogFormatter(LogLevel::Warning).log(Log::MultiMachines)
                << Q_FUNC_INFO << "Row" << rowNumber << "outside the display, skipped";
            continue;
        }
        QString const &text = row.text;
        if (partial) {
            int const start = rowIndexes(rowNumber).first.row() + row.column;
            for (int i = 0; i < row.length && start + i < cellCount; ++i)
                writeCell(start + i, i < text.size() ? text.at(i) : QChar(QLatin1Char(' ')), command);
            continue;
        }
        QPair<QModelIndex, QModelIndex> const cells = rowIndexes(rowNumber);
        for (int cell = cells.first.row(), i = 0; cell <= cells.second.row(); ++cell, ++i) {
            QChar character = i < text.size() ? text.at(i) : QChar(QLatin1Char(' '));
            if (!character.isPrint())
                character = remotedisplay::replacement(character);
            writeCell(cell, character, command);
        }
    }
}

QString RemoteDisplay::keyCodeToString(KeyCode key)
{
    switch (key) {
    case Key0:
    case Key1:
    case Key2:
    case Key3:
    case Key4:
    case Key5:
    case Key6:
    case Key7:
    case Key8:
    case Key9:
        return QStringLiteral("Key %1").arg(int(key));
    case KeyRemoteOff:
        return QStringLiteral("Key Remote Key management OFF");
    case KeyRemoteOn:
        return QStringLiteral("Key Remote Key management ON");
    case KeyEnter:
        return QStringLiteral("Key Enter");
    case KeyEscape:
        return QStringLiteral("Key Escape");
    case InvalidKey:
        break;
    }
    return QStringLiteral("INVALID KEY");
}

QString RemoteDisplay::lcdCommandToString(LCDCommand command)
{
    switch (command) {
    case CmdOff:
        return QStringLiteral("Off");
    case CmdInit:
        return QStringLiteral("Init");
    case CmdReset:
        return QStringLiteral("Reset");
    case CmdClearLine:
        return QStringLiteral("Clear line");
    case CmdEmptyLine:
        return QStringLiteral("Empty line");
    case CmdClearFunctionalMenuArea:
        return QStringLiteral("Clear menu area");
    case CmdClearDisplay:
        return QStringLiteral("Clear display");
    case CmdStrShow:
        return QStringLiteral("Show string");
    case CmdStrShowOk:
        return QStringLiteral("Show string OK");
    case CmdStrShowInv:
        return QStringLiteral("Show string inverted");
    case CmdStrShowInvOk:
        return QStringLiteral("Show string inverted OK");
    case CmdStrBlink:
        return QStringLiteral("Blink string");
    case CmdStrBlinkOk:
        return QStringLiteral("Blink string OK");
    case CmdStr_DA_VISUAL_PRG:
        return QStringLiteral("User input");
    case CmdStrShowFixed:
        return QStringLiteral("Show fixed string");
    case CmdStrShowFixedOk:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_FIX_OK");
    case CmdStr_DA_VISUAL_2ndL:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_2ndL");
    case CmdStr_DA_VISUAL_2ndL_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_2ndL_OK");
    case CmdStr_DA_VISUAL_PRENOTA:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRENOTA");
    case CmdStr_DA_VISUAL_PRENOTA_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRENOTA_OK");
    case CmdStr_DA_VISUAL_TESTO_5x16:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16");
    case CmdStr_DA_VISUAL_TESTO_5x16_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_OK");
    case CmdStr_DA_VISUAL_TESTO_5x16_TEMP:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_TEMP");
    case CmdStr_DA_VISUAL_TESTO_5x16_TEMP_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_TEMP_OK");
    case CmdStr_DA_VISUAL_EROGAZ:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ");
    case CmdStr_DA_VISUAL_EROGAZ_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_OK");
    case CmdStr_DA_VISUAL_EROGAZ_BLINK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_BLINK");
    case CmdStr_DA_VISUAL_EROGAZ_BLINK_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_BLINK_OK");
    case CmdStr_DA_VISUAL_EROGAZ_END:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_END");
    case CmdStr_DA_VISUAL_EROGAZ_END_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_END_OK");
    case CmdStr_DA_VISUAL_PRG_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_OK");
    case CmdStr_DA_VISUAL_PRG_INV:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_INV");
    case CmdStr_DA_VISUAL_PRG_INV_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_INV_OK");
    case CmdANIMAZ_DA_VISUAL:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_DA_VISUAL");
    case CmdANIMAZ_DA_VISUAL_RUN:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_DA_VISUAL_RUN");
    case CmdANIMAZ_BARRA_DA_VISUAL_RUN:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL_RUN");
    case CmdANIMAZ_BARRA_DA_VISUAL:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL");
    case CmdANIMAZ_BARRA_DA_VISUAL_END:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL_END");
    case CmdIMMAGINE_DA_VISUAL:
        return QStringLiteral("DGraf_Cmd_IMMAGINE_DA_VISUAL");
    case CmdIMMAGINE_DA_VISUAL_OK:
        return QStringLiteral("DGraf_Cmd_IMMAGINE_DA_VISUAL_OK");
    }
    return QStringLiteral("INVALID COMMAND");
}

} // namespace MultiMachines
