#include "keysignalgenerator/KeySignalGenerator.h"

KeySignalGenerator::KeySignalGenerator(QObject *parent)
    : QObject(parent)
{
}

void KeySignalGenerator::setReceiver(QObject *receiver)
{
    if (m_pReceiver == receiver)
        return;
    m_pReceiver = receiver;
    emit receiverChanged();
}
