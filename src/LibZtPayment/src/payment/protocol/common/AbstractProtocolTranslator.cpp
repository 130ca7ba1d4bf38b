#include "payment/protocol/common/AbstractProtocolTranslator.h"

AbstractProtocolTranslator::AbstractProtocolTranslator(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

void AbstractProtocolTranslator::onPollDataReady() { }
