#include "WrongByteDataException.h"

namespace {

std::string messageFor(QString const &details)
{
    QString message = QStringLiteral("WrongByteDataException");
    if (!details.isEmpty())
        message += QStringLiteral(" details: \"%1\"").arg(details);
    return message.toLocal8Bit().toStdString();
}

} // namespace

WrongByteDataException::WrongByteDataException(QString const &details)
    : std::invalid_argument(messageFor(details))
{
}

WrongByteDataException::~WrongByteDataException() = default;
