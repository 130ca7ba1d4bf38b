#include "payment/protocol/mdb/MdbProtocolTranslator.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/Mdb.h"

MdbProtocolTranslator::MdbProtocolTranslator(QString name, QObject *parent)
    : AbstractProtocolTranslator(std::move(name), parent)
{
    // Once per process: the registration looks the name up each time.
    static int const s_messageType = qRegisterMetaType<MdbMessage>("MdbMessage");
    Q_UNUSED(s_messageType)
    m_partial.reserve(MaxAnswerLength);
}

MdbProtocolTranslator::~MdbProtocolTranslator()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_partial.clear();
}

void MdbProtocolTranslator::clear()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_partial.clear();
}

void MdbProtocolTranslator::onPollDataReady()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return;
    MdbMessage answer;
    bool mode = false;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        quint8 data = 0;
        while (answer.isEmpty() && manager->readByte(data, mode)) {
            m_partial.append(MdbByte(mode, data));
            // A copy of its own, not one that shares the partial answer: the partial answer keeps its room for
            // the next one, and its clear copies nothing.
            if (mode || m_partial.size() >= MaxAnswerLength) {
                answer = MdbMessage(m_partial.constBegin(), m_partial.constEnd());
                m_partial.clear();
            }
        }
    }
    if (answer.isEmpty()) {
        manager->continueReception();
        return;
    }
    // The answer's text only for a record that is on: this runs for every answer on the line.
    if (manager->isTrafficLogged())
        manager->logString(name(), Mdb::msgToString(answer), true);
    // Handed over outside the lock: a receiver on this thread starts its next exchange at once, and that clears
    // the partial answer under the same lock.
    emit answerRead(answer, !mode);
}
