/*
 * Builds the key and row records of the remote display and guards the row list, which both write
 * forms share through GrafRemoteBase.
 */
#include "multimachines/commands/RemoteDisplayCommands.h"

#include "ZtAssert.h"
#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

SendKey::SendKey()
    : MultiMachineCommand(CanZt::BANK_INVIO_TASTO)
{
}

QString SendKey::keyCodeToString() const { return RemoteDisplay::keyCodeToString(m_keyCode); }

const quint8 GrafRemoteBase::s_maxRowCount = 8;

GrafRemoteBase::GrafRemoteBase(int command)
    : MultiMachineCommand(command)
{
}

bool GrafRemoteBase::insertRow(const RowDescription &row, int index)
{
    const QString signature = QString::fromLatin1(Q_FUNC_INFO);
    // Checked before the index, so a full list reports the limit whatever index was given.
    if (m_rows.size() >= s_maxRowCount) {
        printAssertMsg("", signature + QStringLiteral("maximum row's number reached. Can't insert more rows !"),
            __FILE__, __LINE__);
        return false;
    }
    // An index equal to the size is valid and appends, which appendRow relies on. With 3 rows, 0
    // to 3 are accepted and 4 is refused, leaving the list as it was.
    if (index < 0 || index > m_rows.size()) {
        const QString message
            = QStringLiteral("row index %1 outside 0 to %2. Can't insert the row !").arg(index).arg(m_rows.size());
        printAssertMsg("", signature + message, __FILE__, __LINE__);
        return false;
    }
    m_rows.insert(index, row);
    return true;
}

WriteGrafRemote::WriteGrafRemote()
    : GrafRemoteBase(CanZt::BANK_WRITE_GRAF_REMOTE)
{
}

WritePrgGrafRemote::WritePrgGrafRemote()
    : GrafRemoteBase(CanZt::BANK_WRITE_PRG_GRAF_REMOTE)
{
}

} // namespace Commands
} // namespace MultiMachines
