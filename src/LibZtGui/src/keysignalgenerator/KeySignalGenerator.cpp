/*
 * Synthesises key strokes by sending a press and a release synchronously to a chosen receiver or
 * to the application object. The receiver is held by a guarded pointer, which becomes null when
 * the object dies.
 */
#include "keysignalgenerator/KeySignalGenerator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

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

void KeySignalGenerator::pressKey(Qt::Key key)
{
    // Both events carry the key's portable name as their text, for example "Return" for
    // Qt::Key_Return.
    QString const text = QKeySequence(key).toString(QKeySequence::PortableText);
    QObject *target = m_pReceiver ? m_pReceiver.data() : QCoreApplication::instance();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    QCoreApplication::sendEvent(target, &press);
    // The press may have destroyed the receiver.
    target = m_pReceiver ? m_pReceiver.data() : QCoreApplication::instance();
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
    QCoreApplication::sendEvent(target, &release);
}

void KeySignalGenerator::resetReceiver()
{
    m_pReceiver = nullptr;
}
