#pragma once

#include "kio/Optional.h"
#include "ztconnectivity_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace testconsole {

class Connector;

namespace resources {
namespace products {

// What the console's product resources share: their answers, passed on to the console's API.
class ZTCONNECTIVITY_EXPORT TestConsoleResource : public QObject
{
    Q_OBJECT

signals:
    void notifyString(QString const &response);
    void notifyResult(bool success, nonstd::optional<std::uint32_t> result = nonstd::nullopt);

protected:
    explicit TestConsoleResource(testconsole::Connector &connector);
};

} // namespace products
} // namespace resources
} // namespace testconsole
