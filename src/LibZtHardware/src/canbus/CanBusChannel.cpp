#include "canbus/CanBusChannel.h"

QMap<int, CanBusChannel *> CanBusChannel::s_channels;
int CanBusChannel::s_timeout = CanBusChannel::DefaultTimeout;

namespace {

constexpr int NoCommandDestination = 65535;

} // namespace

CanBusChannel::CanBusChannel(int channelId)
    : m_channelId(channelId)
    , m_lastMessageSent(QSharedPointer<const CanMessage>::create())
    , m_noCommandMessage(QSharedPointer<const CanMessage>::create(NoCommandDestination, -1))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(s_timeout);
    connect(&m_timer, &QTimer::timeout, this, &CanBusChannel::onTimeout);
}

CanBusChannel::~CanBusChannel()
{
    // A channel destroyed on its own leaves the registry too.
    auto const it = s_channels.find(m_channelId);
    if (it != s_channels.end() && it.value() == this)
        s_channels.erase(it);
}

CanBusChannel *CanBusChannel::channel(int channelId)
{
    auto it = s_channels.find(channelId);
    if (it == s_channels.end())
        it = s_channels.insert(channelId, new CanBusChannel(channelId));
    return it.value();
}

void CanBusChannel::deleteChannels()
{
    QMap<int, CanBusChannel *> const channels = s_channels;
    s_channels.clear();
    for (CanBusChannel *channel : channels)
        delete channel;
}

void CanBusChannel::setGlobalTimeoutValue(int milliseconds)
{
    s_timeout = milliseconds;
    for (CanBusChannel *channel : qAsConst(s_channels))
        channel->m_timer.setInterval(milliseconds);
}

void CanBusChannel::setTimeoutValue(int milliseconds) { m_timer.setInterval(milliseconds); }

void CanBusChannel::setIsWaitingForAnswer(bool waiting)
{
    m_isWaitingForAnswer = waiting;
    if (waiting)
        m_timer.start();
    else
        m_timer.stop();
}

void CanBusChannel::setLastMessageSent(QSharedPointer<const CanMessage> const &message)
{
    m_lastMessageSent = message;
    m_lastMessageSentTime = QTime::currentTime();
}

void CanBusChannel::resetLastCommandMessageSent() { m_lastMessageSent = m_noCommandMessage; }

void CanBusChannel::onTimeout() { emit timeout(this); }
