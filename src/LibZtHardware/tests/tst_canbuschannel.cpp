/*
 * Checks the static registry that hands out one CanBusChannel per id, and the state each channel
 * keeps: time-out, answer timer, queue, last message and node. The registry and the global
 * time-out outlive a single test, so cleanup() runs after each test function and resets both. The
 * timer tests wait in real time and need the running event loop that the guiless main provides.
 */
#include "canbus/CanBusChannel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TestCanBusChannel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void registryCreatesOnFirstUse();
    void timeouts();
    void answerTimer();
    void pendingMessages();
    void lastMessageSent();
    void nodeIsGuarded();
};

void TestCanBusChannel::cleanup()
{
    // Destroys the channels, so a pointer obtained from channel() must not be kept across tests.
    CanBusChannel::deleteChannels();
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
}

void TestCanBusChannel::registryCreatesOnFirstUse()
{
    QVERIFY(CanBusChannel::channels().isEmpty());
    CanBusChannel *first = CanBusChannel::channel(4);
    QCOMPARE(first->channelId(), 4);
    QCOMPARE(CanBusChannel::channel(4), first);
    CanBusChannel::channel(1);
    // Channel 4 was created before channel 1, so this comparison depends on the keys coming back
    // in ascending order, not in order of creation.
    QCOMPARE(CanBusChannel::channels().keys(), (QList<int> { 1, 4 }));
    QVERIFY(!first->isWaitingForAnswer());
    QVERIFY(!first->isSimulated());
    QCOMPARE(first->retryCount(), 0);
    QVERIFY(first->lastMessageSentTime().isNull());

    // A QPointer turns null when its object is destroyed. No event loop runs before the check, so
    // deleteChannels() has to delete at once rather than later.
    QPointer<CanBusChannel> guard(first);
    CanBusChannel::deleteChannels();
    QVERIFY(guard.isNull());
    QVERIFY(CanBusChannel::channels().isEmpty());
    CanBusChannel *again = CanBusChannel::channel(4);
    QCOMPARE(again->channelId(), 4);
    QCOMPARE(CanBusChannel::channels().size(), 1);
}

void TestCanBusChannel::timeouts()
{
    CanBusChannel *before = CanBusChannel::channel(1);
    QCOMPARE(before->timeoutValue(), 1200);
    // The global setter reaches channels that already exist as well as later ones: channel 1 goes
    // from 1200 to 200, and channel 2 starts at 200. The 50 set below stays local to channel 2.
    CanBusChannel::setGlobalTimeoutValue(200);
    QCOMPARE(before->timeoutValue(), 200);
    CanBusChannel *after = CanBusChannel::channel(2);
    QCOMPARE(after->timeoutValue(), 200);

    after->setTimeoutValue(50);
    QCOMPARE(after->timeoutValue(), 50);
    QCOMPARE(before->timeoutValue(), 200);
    QCOMPARE(CanBusChannel::globalTimeoutValue(), 200);
}

void TestCanBusChannel::answerTimer()
{
    CanBusChannel *channel = CanBusChannel::channel(5);
    channel->setTimeoutValue(20);
    QSignalSpy spy(channel, &CanBusChannel::timeout);

    channel->setIsWaitingForAnswer(true);
    QVERIFY(channel->isWaitingForAnswer());
    QVERIFY(channel->isAnswerTimerActive());
    // The time-out is 20 ms; the 5000 ms is only an upper limit for slow machines, as wait()
    // returns once the signal arrives.
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().value<CanBusChannel *>(), channel);
    // Single shot: it does not fire again by itself.
    QTest::qWait(60);
    QCOMPARE(spy.size(), 1);

    // Stopping the wait stops the timer.
    channel->setTimeoutValue(30);
    channel->setIsWaitingForAnswer(true);
    channel->setIsWaitingForAnswer(false);
    QVERIFY(!channel->isAnswerTimerActive());
    // Three times the 30 ms time-out, so a timer still running would have raised the count to 2.
    QTest::qWait(90);
    QCOMPARE(spy.size(), 1);
}

void TestCanBusChannel::pendingMessages()
{
    CanBusChannel *channel = CanBusChannel::channel(1);
    channel->setIsWaitingForAnswer(true);
    QVERIFY(!channel->hasPendingMessages());
    // The append goes through the returned queue itself, so hasPendingMessages() sees it at once.
    // Waiting for an answer does not count as pending.
    channel->messagesToSend().append(QSharedPointer<const CanMessage>::create(1051, 3));
    QVERIFY(channel->hasPendingMessages());
    channel->messagesToSend().clear();
    QVERIFY(!channel->hasPendingMessages());
    channel->setIsWaitingForAnswer(false);
}

void TestCanBusChannel::lastMessageSent()
{
    CanBusChannel *channel = CanBusChannel::channel(1);
    // Before anything is sent the channel still returns a message that can be dereferenced, with
    // -1 for both fields. After a reset the destination is 65535 instead.
    QCOMPARE(channel->lastMessageSent()->command(), -1);
    QCOMPARE(channel->lastMessageSent()->destinationAddress(), -1);

    auto const message = QSharedPointer<const CanMessage>::create(1051, 10);
    channel->setLastMessageSent(message);
    QCOMPARE(channel->lastMessageSent(), message);
    QVERIFY(channel->lastMessageSentTime().isValid());

    channel->resetLastCommandMessageSent();
    QCOMPARE(channel->lastMessageSent()->destinationAddress(), 65535);
    QCOMPARE(channel->lastMessageSent()->command(), -1);
    // The placeholder is built once per channel.
    auto const placeholder = channel->lastMessageSent();
    channel->setLastMessageSent(message);
    channel->resetLastCommandMessageSent();
    // Shared pointers compare by address, so this proves the same object is reused, not merely an
    // equal one.
    QCOMPARE(channel->lastMessageSent(), placeholder);
}

void TestCanBusChannel::nodeIsGuarded()
{
    CanBusChannel *channel = CanBusChannel::channel(1);
    QCOMPARE(channel->canBusNode<QObject>(), nullptr);
    auto *node = new QObject;
    channel->setCanBusNode(node);
    QCOMPARE(channel->canBusNode<QObject>(), node);
    // The node is deleted from outside while still set; the channel must then return null instead
    // of a dangling pointer.
    delete node;
    QCOMPARE(channel->canBusNode<QObject>(), nullptr);
}

QTEST_GUILESS_MAIN(TestCanBusChannel)
#include "tst_canbuschannel.moc"
