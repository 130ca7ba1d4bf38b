#include "MultiMachineFrames.h"

#include "multimachines/commands/DataTransmissionCommands.h"
#include "multimachines/commands/EVADTSCommands.h"
#include "multimachines/commands/RemoteDisplayCommands.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "multimachines/commands/VendCommands.h"

#include <QStringList>

using namespace MultiMachines::Commands;

namespace multimachineframes {

QByteArray hex(char const *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QSharedPointer<const CanMessage> received(QByteArray const &data, int command)
{
    auto message = QSharedPointer<CanMessage>::create(-1, command);
    message->setData(data);
    message->setSourceAddress(1313);
    return message;
}

QString payloadOf(CanMessage const *pMessage)
{
    if (!pMessage)
        return QStringLiteral("null");
    QByteArray bytes;
    for (unsigned char byte : pMessage->data())
        bytes.append(static_cast<char>(byte));
    return QString::fromLatin1(bytes.toHex(' '));
}

namespace describing {

QString rowsOf(GrafRemoteBase const &record)
{
    QStringList rows;
    for (RowDescription const &row : record.rows()) {
        rows.append(QStringLiteral("[row %1 column %2 length %3 parameter %4 command %5 '%6']")
                        .arg(row.row)
                        .arg(row.column)
                        .arg(row.length)
                        .arg(row.parameter)
                        .arg(row.lcdCommand)
                        .arg(row.text));
    }
    return QStringLiteral("rows %1 %2").arg(record.rowCount()).arg(rows.join(QLatin1Char(' '))).trimmed();
}

QString fieldsOf(MultiMachineCommand const *p)
{
    if (auto r = dynamic_cast<VendRequest const *>(p))
        return QStringLiteral("selection %1").arg(r->selectionNumber());
    if (auto r = dynamic_cast<VendDenied const *>(p))
        return QStringLiteral("selection %1 price %2").arg(r->selectionNumber()).arg(r->price());
    if (auto r = dynamic_cast<VendApproved const *>(p))
        return QStringLiteral("selection %1 price %2").arg(r->selectionNumber()).arg(r->price());
    if (auto r = dynamic_cast<VendSuccess const *>(p)) {
        return QStringLiteral("selection %1 price %2 status %3")
            .arg(r->selectionNumber())
            .arg(r->price())
            .arg(int(r->status()));
    }
    if (auto r = dynamic_cast<SelectionState const *>(p))
        return QStringLiteral("selection %1 state %2").arg(r->selectionNumber()).arg(int(r->state()));
    if (auto r = dynamic_cast<ErogateSelectionDirect const *>(p))
        return QStringLiteral("selection %1").arg(r->selection());
    if (auto r = dynamic_cast<CheckSelectionForSuperMasterBank const *>(p))
        return QStringLiteral("selection %1 promotion %2").arg(r->selection()).arg(int(r->isPromotion()));
    if (auto r = dynamic_cast<SendKey const *>(p))
        return QStringLiteral("key %1").arg(int(r->keyCode()));
    if (auto r = dynamic_cast<ConfigurationSlave const *>(p))
        return QStringLiteral("slave %1 master %2").arg(r->slaveAddress()).arg(r->masterAddress());
    if (auto r = dynamic_cast<EnableStringsOnCan const *>(p))
        return QStringLiteral("enabled %1 target %2").arg(int(r->isEnabled())).arg(r->targetAddress());
    if (auto r = dynamic_cast<SlavePayType const *>(p))
        return QStringLiteral("payment %1").arg(int(r->paymentSystemType()));
    if (auto r = dynamic_cast<CommParameter const *>(p))
        return QStringLiteral("parameter %1").arg(int(r->paymentSystemParameter()));
    if (auto r = dynamic_cast<GetMachineOnCanReply const *>(p)) {
        return QStringLiteral("address %1 name '%2' mode %3 type %4")
            .arg(r->address())
            .arg(r->name())
            .arg(int(r->mode()))
            .arg(int(r->type()));
    }
    if (auto r = dynamic_cast<SlaveSoftwareRevisionReply const *>(p))
        return QStringLiteral("revision '%1'").arg(r->revision());
    if (auto r = dynamic_cast<BankMode const *>(p))
        return QStringLiteral("touch %1 immediate %2")
            .arg(int(r->touchPatternMode()))
            .arg(int(r->masterImediateChange()));
    if (auto r = dynamic_cast<Master4xx6xxSlavesTypesReply const *>(p))
        return QStringLiteral("layout %1").arg(int(r->selectionType()));
    if (auto r = dynamic_cast<OpenDataTransmission const *>(p))
        return QStringLiteral("description %1 length %2").arg(r->dataDescription()).arg(r->dataToSendLenght());
    if (auto r = dynamic_cast<DataTransmission const *>(p))
        return QStringLiteral("data '%1'").arg(QString::fromLatin1(r->data().toHex(' ')));
    if (auto r = dynamic_cast<EVADTSDataFrame const *>(p))
        return QStringLiteral("type 4 frame %1 data '%2'")
            .arg(r->frameNumber)
            .arg(QString::fromLatin1(r->data.toHex(' ')));
    if (auto r = dynamic_cast<EVADTSSlaveEvent const *>(p))
        return QStringLiteral("type 9 length %1").arg(r->dataLength);
    if (auto r = dynamic_cast<EVADTSMasterConfig const *>(p))
        return QStringLiteral("type 10 mode %1").arg(int(r->mode()));
    if (auto r = dynamic_cast<EVADTSSlaveEventEnd const *>(p))
        return QStringLiteral("type 11 status %1").arg(r->status);
    if (auto r = dynamic_cast<AbstractEVADTSCommand const *>(p))
        return QStringLiteral("type %1").arg(r->type());
    if (auto r = dynamic_cast<GrafRemoteBase const *>(p))
        return rowsOf(*r);
    return QString();
}

} // namespace describing

QString describe(MultiMachineCommand const *pRecord)
{
    if (!pRecord)
        return QStringLiteral("null");
    return QStringLiteral("%1 %2").arg(pRecord->command()).arg(describing::fieldsOf(pRecord)).trimmed();
}

} // namespace multimachineframes
