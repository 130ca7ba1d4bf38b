/*
 * Logs the requests made to the scripted protocols and plays back the answers the test has set.
 * Answers are posted with a zero timer, so a request returns before its result is raised. Settings
 * are read when the request comes in, so a later change affects only later requests.
 */
#include "ScriptedProtocols.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include <QThread>
#include <QTimer>

bool ScriptedCashlessProtocol::sendVendRequest(int price, int decimals, int productId)
{
    log.add(QStringLiteral("vend %1 %2 %3").arg(price).arg(decimals).arg(productId));
    pending = true;
    int const result = answer;
    // With -1 no result is posted and pending stays true, as with a reader that never answers.
    if (result >= 0) {
        CashlessDevice *const reader = &device();
        QTimer::singleShot(0, this, [this, reader, price, result] {
            // Cleared before the result is raised, so a directly called handler already finds no
            // request pending.
            pending = false;
            reader->emitCashlessVendRequestResult(price, CashlessDevice::VendRequestResult(result));
        });
    }
    return true;
}

bool ScriptedBillValidatorProtocol::dispenseValueFromRecycler(int amount)
{
    log.add(QStringLiteral("recycler %1").arg(amount));
    int const paid = recyclerPays < 0 ? amount : int(recyclerPays);
    QTimer::singleShot(0, this, [this, paid] { emit recyclerPayoutCompleted(paid); });
    return true;
}

bool ScriptedExecutiveProtocol::sendVendRequest(int price, int executiveLine, int decimals, int productId)
{
    log.add(QStringLiteral("vend %1 %2 %3 %4").arg(price).arg(executiveLine).arg(decimals).arg(productId));
    int const result = answer;
    if (result >= 0) {
        auto *const executive = static_cast<ExecutiveChangeGiverDevice *>(abstractDevice());
        // Only 1 approves; 0 or a larger number is reported as a refusal.
        QTimer::singleShot(0, this, [executive, price, result] { executive->emitVendRequestResult(price, result == 1); });
    }
    return true;
}

bool ScriptedCashlessProtocol::revalue(int amount)
{
    log.add(QStringLiteral("revalue %1").arg(amount));
    // The call is logged even when it is not queued, but no result follows.
    if (!revalueQueued)
        return false;
    int const result = revalueAnswer;
    if (result >= 0) {
        CashlessDevice *const reader = &device();
        QTimer::singleShot(0, this, [reader, result] { reader->emitCashlessRevalueResult(result == 1); });
    }
    return true;
}

void ScriptedExecutiveProtocol::setExecutiveLines(QList<int> lines)
{
    QStringList texts;
    for (int line : lines)
        texts << QString::number(line);
    log.add(QStringLiteral("lines ") + texts.join(QLatin1Char(',')));
}

void ScriptedCciProtocol::setBeverageIdList(QList<int> ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    log.add(QStringLiteral("ids ") + texts.join(QLatin1Char(',')));
}

bool ScriptedAuditProtocol::handleEvadtsDataBuffer(bool last, int length, unsigned char *buffer)
{
    // The flag is never cleared here, so one block on a wrong thread marks the whole run.
    if (QThread::currentThread() != thread())
        blockOnOtherThread = true;
    // The length bounds the text, so the buffer needs no terminator. A last block holding abc is
    // logged as "1 3 abc".
    log.add(QStringLiteral("%1 %2 %3")
                .arg(last)
                .arg(length)
                .arg(QString::fromLatin1(reinterpret_cast<char const *>(buffer), length)));
    return true;
}
