#pragma once

#include "qrcode/QrCode.h"
#include "ztcore_export.h"

#include <QString>

namespace core {
namespace loyalty {

// The content of the loyalty QR code: a deep link into the consumer app followed by a signed token; empty
// while no code is shown.
class ZTCORE_EXPORT QrCode : public ::QrCode
{
    Q_OBJECT

public:
    enum Environment
    {
        Production = 0,
        Test = 1
    };
    Q_ENUM(Environment)

    explicit QrCode(QObject *parent = nullptr);

    // The deep-link prefix of the environment, ending in "/vending?token=" (a deployment setting); empty
    // while it is unset.
    static QString environmentUrl(Environment environment);
    // The name of the setting that holds the environment's prefix.
    static char const *environmentUrlName(Environment environment);

    Environment environment() const { return m_environment; }
    // Another environment clears the code.
    void setEnvironment(Environment environment);
    // The environment's prefix followed by the token; an unset prefix or an empty token clears the code.
    void generate(QString const &token);

private:
    Environment m_environment = Production;
};

} // namespace loyalty
} // namespace core
