#include "payment/simulators/ParallelCoinValidatorDeviceSimulator.h"

#include "LogFormatter.h"
#include "payment/Payment.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"

namespace {

ParallelCoinValidatorDevice *facadeValidator()
{
    return Payment::m_pInstance ? Payment::m_pInstance->parallelCoinValidatorDevice() : nullptr;
}

} // namespace

ParallelCoinValidatorDeviceSimulator::ParallelCoinValidatorDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}

bool ParallelCoinValidatorDeviceSimulator::simulateCoinInsertionWithValue(int value)
{
    if (ParallelCoinValidatorDevice *device = facadeValidator()) {
        QList<Token *> const lines = device->coins();
        for (int line = 0; line < lines.size(); ++line) {
            if (lines.at(line)->value() == value) {
                device->onCoinInserted(line);
                return true;
            }
        }
    }
    // The signature as the line has always read, without the "virtual" the test simulators need.
    LogFormatter(LogLevel::Error).log(Log::Payment)
        << "bool ParallelCoinValidatorDeviceSimulator::simulateCoinInsertionWithValue(int)"
        << "value" << value << "not found in coins list !";
    return false;
}

void ParallelCoinValidatorDeviceSimulator::setupTestCoinsList()
{
    ParallelCoinValidatorDevice *device = facadeValidator();
    if (!device)
        return;
    QList<Token *> lines;
    int const values[] = { 5, 10, 20, 50, 100, 200 };
    for (int line = 0; line < 6; ++line) {
        auto *token = new Token;
        token->setTokenType(Token::TokenTypeParallel);
        token->setAccepted(true);
        token->setValue(values[line]);
        token->setLine(line);
        lines.append(token);
    }
    device->updateCoinsFromPaymentSettings(lines);
    qDeleteAll(lines);
}
