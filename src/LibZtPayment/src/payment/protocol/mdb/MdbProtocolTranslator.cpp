#include "payment/protocol/mdb/MdbProtocolTranslator.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/Mdb.h"

MdbProtocolTranslator::MdbProtocolTranslator(QString name, QObject *parent)
    : AbstractProtocolTranslator(std::move(name), parent)
{
    qRegisterMetaType<MdbMessage>("MdbMessage");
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
    std::lock_guard<std::mutex> locker(m_lock);
    quint8 data = 0;
    bool mode = false;
    while (manager->readByte(data, mode)) {
        m_partial.append(MdbByte(mode, data));
        if (mode || m_partial.size() >= MaxAnswerLength) {
            MdbMessage const answer = m_partial;
            m_partial.clear();
            manager->logString(name(), Mdb::msgToString(answer), true);
            emit answerRead(answer, !mode);
            return;
        }
    }
    manager->continueReception();
}
