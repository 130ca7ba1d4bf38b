#pragma once

#include "zthardware_export.h"

#include <QMetaType>
#include <QObject>

// How a sent message was answered. Every type above Acknowledged drops the rest of the channel's queue.
class ZTHARDWARE_EXPORT CanAnswer
{
    Q_GADGET

public:
    enum AnswerType : qint32
    {
        NoAnswer = 0,
        Acknowledged = 1,
        SendingError = 2,
        NotAcknowledged = 3,
        Timeout = 4
    };
    Q_ENUM(AnswerType)

    CanAnswer() = default;
    CanAnswer(AnswerType type)
        : m_type(type)
    {
    }

    AnswerType type() const { return m_type; }
    operator AnswerType() const { return m_type; }

private:
    AnswerType m_type = NoAnswer;
};

Q_DECLARE_METATYPE(CanAnswer)
