/*
 * Joins the selected environment's prefix and a token into the text of the code, and falls back to
 * reset() when either half is missing, so that no partial link is set.
 */
#include "loyalty/QrCode.h"

#include "LogFormatter.h"
#include "loyalty/DeploymentSettings.h"

namespace core {
namespace loyalty {

QrCode::QrCode(QObject *parent)
    : ::QrCode(parent)
{
}

QString QrCode::environmentUrl(Environment environment)
{
    return environment == Test ? deployment::testUrl() : deployment::productionUrl();
}

char const *QrCode::environmentUrlName(Environment environment)
{
    return environment == Test ? deployment::TestUrlName : deployment::ProductionUrlName;
}

void QrCode::setEnvironment(Environment environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    // The content on show carries the prefix of the environment just left, so it has to go; the
    // early return above keeps a repeated setting from clearing a valid code.
    reset();
}

void QrCode::generate(QString const &token)
{
    QString const prefix = environmentUrl(m_environment);
    if (prefix.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << "No loyalty QR code: setting missing:" << environmentUrlName(m_environment);
        reset();
        return;
    }
    if (token.isEmpty()) {
        reset();
        return;
    }
    setData(QStringLiteral("%1%2").arg(prefix, token));
}

} // namespace loyalty
} // namespace core
