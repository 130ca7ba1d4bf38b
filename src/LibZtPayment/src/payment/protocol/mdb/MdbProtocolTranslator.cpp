#include "payment/protocol/mdb/MdbProtocolTranslator.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/Mdb.h"

MdbProtocolTranslator::MdbProtocolTranslator(QString name, QObject *parent)
    : AbstractProtocolTranslator(std::move(name), parent)
{
    // Once per process: the registration looks the name up each time.
    static int const s_messageType = qRegisterMetaType<MdbMessage>("MdbMessage");
    Q_UNUSED(s_messageType)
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
            // The answer's text only for a record that is on: this runs for every answer on the line.
            if (manager->isTrafficLogged())
                manager->logString(name(), Mdb::msgToString(answer), true);
            emit answerRead(answer, !mode);
            return;
        }
    }
    manager->continueReception();
}
