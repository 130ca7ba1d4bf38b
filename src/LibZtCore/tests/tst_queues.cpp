/*
 * Runs the Lifo and Fifo list-item queues through one set of data-driven checks, by way of their
 * common base AbstractQueue. makeQueue builds a variant together with spies on its full and empty
 * signals, and a test then works on the base reference alone, so both variants are held to the
 * same rows. Ownership is the thread through the tests: an accepted item belongs to the queue
 * until it is dequeued, a refused one stays with the caller. The spies count signals from
 * construction on, so the expected counts are totals for the queue's whole life.
 */
#include "datamodels/Fifo.h"
#include "datamodels/Lifo.h"
#include "datamodels/SimpleListItem.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The variant under test, with the signals it raises when it becomes full and empty.
struct Queue
{
    // Declared first and so destroyed last: the spies go before the object they watch.
    std::unique_ptr<AbstractQueue> queue;
    std::unique_ptr<QSignalSpy> full;
    std::unique_ptr<QSignalSpy> empty;
    // The other variant's signals, which this one must not raise.
    std::unique_ptr<QSignalSpy> otherFull;
    std::unique_ptr<QSignalSpy> otherEmpty;
};

// A queue of the variant, from its parent alone when size is unset.
Queue makeQueue(bool lifo, std::optional<int> size)
{
    Queue made;
    if (lifo) {
        // The variable keeps the concrete type, as lifoFull and lifoEmpty are members of Lifo and
        // cannot be reached through the base pointer that the unique_ptr holds.
        auto *queue = size ? new Lifo(nullptr, *size) : new Lifo;
        made.queue.reset(queue);
        made.full = std::make_unique<QSignalSpy>(queue, &Lifo::lifoFull);
        made.empty = std::make_unique<QSignalSpy>(queue, &Lifo::lifoEmpty);
        // A Lifo inherits these two from the base, and the tests expect them to stay silent in
        // favour of its own pair.
        made.otherFull = std::make_unique<QSignalSpy>(queue, &AbstractQueue::queueFull);
        made.otherEmpty = std::make_unique<QSignalSpy>(queue, &AbstractQueue::queueEmpty);
    } else {
        auto *queue = size ? new Fifo(nullptr, *size) : new Fifo;
        made.queue.reset(queue);
        made.full = std::make_unique<QSignalSpy>(queue, &AbstractQueue::queueFull);
        made.empty = std::make_unique<QSignalSpy>(queue, &AbstractQueue::queueEmpty);
        // A Fifo has no signals of its own beside the base's.
        made.otherFull = std::make_unique<QSignalSpy>(queue, &AbstractQueue::itemEnqueded);
        made.otherEmpty = std::make_unique<QSignalSpy>(queue, &AbstractQueue::itemDequeuded);
    }
    return made;
}

// Turns items into text, so that a failed comparison prints readable lists. A null entry becomes
// "null"; anything else must really be a SimpleListItem, as the cast is not checked.
QStringList values(QList<AbstractListItem *> const &items)
{
    QStringList result;
    for (AbstractListItem const *item : items)
        result.append(item ? static_cast<SimpleListItem const *>(item)->value().toString() : QStringLiteral("null"));
    return result;
}

} // namespace

// QTest keeps column values by meta-type, so the optional has to be declared before addColumn and
// QFETCH name it. The macro specialises a template of Qt's and therefore stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(std::optional<int>)

// The bounded queues of list items: what they take and hand out, their signals and what they delete.
class TestQueues : public QObject
{
    Q_OBJECT

private slots:
    void addingAndTaking_data();
    void addingAndTaking();
    void sizeRule_data();
    void sizeRule();
    void heldItemsDeleted_data();
    void heldItemsDeleted();
    void unsupportedOperations();
};

void TestQueues::addingAndTaking_data()
{
    QTest::addColumn<bool>("lifo");
    QTest::addColumn<std::optional<int>>("size");
    // Answers of enqueue for a, b, c in turn.
    QTest::addColumn<QList<bool>>("taken");
    // How often the full signal has come once all three items were offered.
    QTest::addColumn<int>("fullAfter");
    // The content afterwards, front first, then what dequeue answers until null.
    QTest::addColumn<QStringList>("content");
    // How often the empty signal has come once the queue is drained; 0 where nothing was ever
    // accepted, as no item then leaves.
    QTest::addColumn<int>("emptyAfter");

    // Both variants get identical expectations, order included: the newest item is expected at the
    // front of a Fifo too.
    for (bool lifo : { false, true }) {
        QByteArray const variant = lifo ? "Lifo" : "Fifo";
        QTest::newRow(variant + ", parent only: full until sized")
            << lifo << std::optional<int>() << QList<bool> { false, false, false } << 0 << QStringList() << 0;
        QTest::newRow(variant + ", size -1")
            << lifo << std::optional<int>(-1) << QList<bool> { false, false, false } << 0 << QStringList() << 0;
        QTest::newRow(variant + ", size 0 takes nothing")
            << lifo << std::optional<int>(0) << QList<bool> { false, false, false } << 0 << QStringList() << 0;
        // Traced: a is accepted, b fills the queue and brings the one full signal, c is refused.
        // Draining hands out b, then a, and the empty signal comes with a.
        QTest::newRow(variant + ", size 2")
            << lifo << std::optional<int>(2) << QList<bool> { true, true, false } << 1 << QStringList { "b", "a" } << 1;
        QTest::newRow(variant + ", size 3, newest first")
            << lifo << std::optional<int>(3) << QList<bool> { true, true, true } << 1 << QStringList { "c", "b", "a" }
            << 1;
    }
}

// Offers three items, compares the content, drains the queue and then destroys it, checking the
// signals at each step and finally that no item was deleted on the way.
void TestQueues::addingAndTaking()
{
    QFETCH(bool, lifo);
    QFETCH(std::optional<int>, size);
    QFETCH(QList<bool>, taken);
    QFETCH(int, fullAfter);
    QFETCH(QStringList, content);
    QFETCH(int, emptyAfter);

    Queue made = makeQueue(lifo, size);
    AbstractQueue &queue = *made.queue;
    // A queue built without a size reports -1, the same as one given -1.
    QCOMPARE(queue.size(), size.value_or(-1));
    QVERIFY(queue.isEmpty());

    QVERIFY(!queue.enqueue(nullptr));
    QCOMPARE(queue.count(), 0);

    // Refused items stay with the caller, as the pointers show after the queue is gone.
    std::vector<std::unique_ptr<SimpleListItem>> refused;
    QList<QPointer<SimpleListItem>> all;
    QStringList const names { "a", "b", "c" };
    for (int i = 0; i < names.size(); ++i) {
        auto item = std::make_unique<SimpleListItem>(names.at(i));
        all.append(item.get());
        // The full signal comes with the item that fills the queue, never before.
        int const fullBefore = made.full->count();
        // The queue gets the bare pointer while the unique_ptr still owns the item; ownership is
        // released below only after acceptance, or a refused item would leak.
        bool const accepted = queue.enqueue(item.get());
        QCOMPARE(accepted, taken.at(i));
        if (accepted) {
            item.release();
            QCOMPARE(made.full->count(), fullBefore + (queue.isFull() ? 1 : 0));
        } else {
            QCOMPARE(made.full->count(), fullBefore);
            refused.push_back(std::move(item));
        }
    }
    QCOMPARE(made.full->count(), fullAfter);
    // Holds for each row: an unsized queue and one of size 0 count as full while they are empty.
    QCOMPARE(queue.isFull(), true);
    QCOMPARE(values(queue.toList()), content);
    QCOMPARE(queue.count(), content.size());

    QStringList handedOut;
    std::vector<std::unique_ptr<AbstractListItem>> caller;
    // Each item goes into a unique_ptr at once, since the queue gives up ownership on dequeue. The
    // vector outlives the queue, so the pointers checked at the end are still set.
    while (AbstractListItem *item = queue.dequeue()) {
        caller.emplace_back(item);
        handedOut.append(values({ item }));
        QCOMPARE(made.empty->count(), queue.isEmpty() ? 1 : 0);
    }
    QCOMPARE(handedOut, content);
    // An empty queue answers null and, as the next count shows, does not raise the empty signal a
    // second time.
    QCOMPARE(queue.dequeue(), nullptr);
    QCOMPARE(made.empty->count(), emptyAfter);
    QCOMPARE(made.otherFull->count(), 0);
    QCOMPARE(made.otherEmpty->count(), 0);

    made.queue.reset();
    for (QPointer<SimpleListItem> const &item : all)
        QVERIFY(item);
}

void TestQueues::sizeRule_data()
{
    QTest::addColumn<bool>("lifo");
    QTest::newRow("Fifo") << false;
    QTest::newRow("Lifo") << true;
}

// Follows one queue from unsized to size 2 and down to 1, checking when setSize answers true, when
// it signals and how a size below the count behaves.
void TestQueues::sizeRule()
{
    QFETCH(bool, lifo);

    Queue made = makeQueue(lifo, std::nullopt);
    AbstractQueue &queue = *made.queue;
    QSignalSpy sizeChanges(&queue, &AbstractQueue::sizeChanged);
    std::unique_ptr<QSignalSpy> lifoSizeChanges;
    if (lifo)
        lifoSizeChanges = std::make_unique<QSignalSpy>(static_cast<Lifo *>(&queue), &Lifo::sizeChanged);

    // An unsized queue already has size -1; the call answers false and raises no signal, as does
    // repeating size 2 below.
    QVERIFY(!queue.setSize(-1));
    QCOMPARE(sizeChanges.count(), 0);
    QVERIFY(queue.setSize(2));
    QCOMPARE(sizeChanges.count(), 1);
    QVERIFY(!queue.setSize(2));
    QCOMPARE(sizeChanges.count(), 1);
    QVERIFY(!queue.isFull());
    QVERIFY(queue.enqueue(new SimpleListItem(1)));
    QVERIFY(queue.enqueue(new SimpleListItem(2)));
    QCOMPARE(made.full->count(), 1);

    // A smaller size leaves the items; the queue is full until they are taken below it.
    QVERIFY(queue.setSize(1));
    QCOMPARE(sizeChanges.count(), 2);
    QCOMPARE(queue.count(), 2);
    // On the stack, which is fine only because the queue refuses it: an accepted item would be
    // deleted by the queue.
    SimpleListItem third(3);
    QVERIFY(!queue.enqueue(&third));
    // Two items at size 1: taking one leaves 1, which is still full; taking the second leaves 0
    // and makes room.
    std::unique_ptr<AbstractListItem> taken(queue.dequeue());
    QVERIFY(queue.isFull());
    taken.reset(queue.dequeue());
    QVERIFY(!queue.isFull());
    QCOMPARE(made.empty->count(), 1);

    // The Lifo's own signal of the same name stays silent: size changes come through the base's.
    if (lifo)
        QCOMPARE(lifoSizeChanges->count(), 0);
}

void TestQueues::heldItemsDeleted_data()
{
    QTest::addColumn<bool>("lifo");
    QTest::addColumn<bool>("byClear");
    QTest::newRow("Fifo, clear") << false << true;
    QTest::newRow("Lifo, clear") << true << true;
    QTest::newRow("Fifo, destroyed") << false << false;
    QTest::newRow("Lifo, destroyed") << true << false;
}

void TestQueues::heldItemsDeleted()
{
    QFETCH(bool, lifo);
    QFETCH(bool, byClear);

    // Room for four with three items offered, so the full signal must not come at all.
    Queue made = makeQueue(lifo, 4);
    AbstractQueue *queue = made.queue.get();
    QSignalSpy sizeChanges(queue, &AbstractQueue::sizeChanged);
    auto *first = new SimpleListItem("first");
    auto *second = new SimpleListItem("second");
    auto *third = new SimpleListItem("third");
    // Spies on destroyed, unlike a QPointer, also show that each item is deleted exactly once.
    QSignalSpy firstDestroyed(first, &QObject::destroyed);
    QSignalSpy secondDestroyed(second, &QObject::destroyed);
    QSignalSpy thirdDestroyed(third, &QObject::destroyed);
    QVERIFY(queue->enqueue(first));
    QVERIFY(queue->enqueue(second));
    QVERIFY(queue->enqueue(third));
    // The newest item goes to the caller, who then owns it.
    std::unique_ptr<AbstractListItem> handedOut(queue->dequeue());
    QCOMPARE(handedOut.get(), third);

    if (byClear) {
        queue->clear();
        QCOMPARE(queue->count(), 0);
        QVERIFY(queue->isEmpty());
        // Deleted at once, silently.
        QCOMPARE(made.empty->count(), 0);
        QCOMPARE(made.full->count(), 0);
        QCOMPARE(sizeChanges.count(), 0);
    } else {
        made.queue.reset();
    }
    // No event loop has run since the clear or the destruction, so a deferred deletion would still
    // count 0 here.
    QCOMPARE(firstDestroyed.count(), 1);
    QCOMPARE(secondDestroyed.count(), 1);
    QCOMPARE(thirdDestroyed.count(), 0);
    handedOut.reset();
    QCOMPARE(thirdDestroyed.count(), 1);
}

// Enqueueing a list and resizing by a rule both answer false and must leave the queue as it was.
void TestQueues::unsupportedOperations()
{
    for (bool lifo : { false, true }) {
        Queue made = makeQueue(lifo, 3);
        SimpleListItem item(1);
        // An arbitrary start value: it shows that a refused call does not write to the output
        // argument.
        int enqueued = 7;
        QVERIFY(!made.queue->enqueue({ &item }, enqueued));
        QCOMPARE(enqueued, 7);
        QVERIFY(!made.queue->resize(1, AbstractQueue::ResizeRuleKeepNewest));
        QCOMPARE(made.queue->size(), 3);
        QCOMPARE(made.queue->count(), 0);
    }
}

QTEST_GUILESS_MAIN(TestQueues)

#include "tst_queues.moc"
