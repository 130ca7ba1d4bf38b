/*
 * Joins the protocol to the serial line by signals in both directions: frames to send, repeats and
 * rate requests go to the line, while received bytes, time-outs, errors and rate changes come
 * back. Call open() after construction, then let this thread's event loop run, since the line's
 * reception depends on it. The terminal's side is a separate script whose last output line is
 * parsed as its result.
 */
#include "DdcmpPtyLink.h"
#include "TerminalProcess.h"

#include "ddcmp/DdcmpDevice.h"

#include <QJsonDocument>

DdcmpPtyLink::DdcmpPtyLink(bool slave, bool eddcmp, int products)
    : machine(&thread)
    , protocol(&machine, nullptr)
    , rates(&line, &AbstractAuditUartInterface::notifyBaudrateChange)
{
    QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer, &line,
        [this](quint8 *buffer, int length) { line.onWriteBufferToInterface(buffer, length); });
    QObject::connect(
        &protocol, &AbstractAuditProtocol::notifyRewriteBuffer, &line, &AbstractAuditUartInterface::onRewriteBuffer);
    QObject::connect(&protocol, &AbstractAuditProtocol::baudrateChangeRequired, &line,
        &AbstractAuditUartInterface::onBaudrateChangeRequired);
    QObject::connect(
        &line, &AbstractAuditUartInterface::notifyRxByte, &protocol, &AbstractAuditProtocol::onInterfaceRxByte);
    QObject::connect(
        &line, &AbstractAuditUartInterface::notifyRxTimeout, &protocol, &AbstractAuditProtocol::onInterfaceRxTimeout);
    QObject::connect(
        &line, &AbstractAuditUartInterface::notifyRxError, &protocol, &AbstractAuditProtocol::onInterfaceRxError);
    QObject::connect(&line, &AbstractAuditUartInterface::notifyBaudrateChange, &protocol,
        &AbstractAuditProtocol::onInterfaceBaudrateChanged);
    if (auto *evadts = qobject_cast<TestEvadts *>(protocol.ddcmpDevice()->evadts())) {
        // The report object is deleted as its thread finishes, not by this struct's destructor.
        QObject::connect(thread.thread(), &QThread::finished, evadts, &QObject::deleteLater);
        QStringList names;
        for (int i = 0; i < products; ++i)
            names.append(QStringLiteral("Product %1").arg(i));
        evadts->setProducts(names);
    }
    protocol.enableEddcmp(eddcmp);
    protocol.setExtendACKTimeout(true);
    if (slave)
        protocol.setIsSlave();
    else
        protocol.setIsMaster();
}

bool DdcmpPtyLink::open(QString const &device)
{
    // The order matters: a step runs only if the one before it succeeded, and 9600 is set on a
    // line that is already receiving.
    bool const opened = line.open(device) && line.startReception() && line.onBaudrateChangeRequired(9600);
    // Forgets the change to 9600 made just above, so that rateChanges() holds later changes only.
    rates.clear();
    return opened;
}

QList<int> DdcmpPtyLink::rateChanges() const
{
    QList<int> values;
    for (QList<QVariant> const &arguments : rates)
        values.append(arguments.at(0).toInt());
    return values;
}

QJsonObject parseDdcmpResult(QByteArray const &out)
{
    // Trimming first drops the final newline, without which the last piece of the split would be
    // empty. Empty output still splits into one empty piece, so last() is valid and the result is
    // an empty object.
    return QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
}

QJsonObject runDdcmpTerminal(QString const &device, QStringList const &steps, QStringList const &options)
{
    return runTerminalScript(QStringLiteral(ZT_DDCMP_TERMINAL), QStringList { device } + steps + options);
}
