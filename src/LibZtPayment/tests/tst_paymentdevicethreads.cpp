#include "MdbTokenLists.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

// The payment protocols thread replaces the coin and bill lists and writes the devices while the main thread
// reads the tube views, coins() and the recycler, and a third thread reads the value copy of the coin types.
// Run under the sanitizers: a token deleted while one of them reads it fails the run.
class TestPaymentDeviceThreads : public QObject
{
    Q_OBJECT

private slots:
    void protocolsReplaceListsWhileOthersRead();
    void settingsWriteWhileProtocolsRead();
    void creditChangedFromTwoThreads();
};

void TestPaymentDeviceThreads::protocolsReplaceListsWhileOthersRead()
{
    ChangeGiverDevice changer;
    BillValidatorDevice validator;
    validator.setBillsFromMDB(mdbtokens::billTypes(0));
    validator.setOperational(true);
    changer.setCoinsFromMDB(mdbtokens::coinTypes(0));
    changer.setOperational(true);

    QAtomicInt stop(0);
    QAtomicInt replacements(0);
    QAtomicInt copies(0);
    // Standard threads, whose end ThreadSanitizer sees in the join; Qt's own wait is invisible to it.
    std::thread protocols([&] {
        int round = 0;
        while (!stop.loadAcquire()) {
            QList<Token *> coins = mdbtokens::coinTypes(round % 3);
            for (int i = 0; i < coins.size(); ++i)
                coins.at(i)->setCount((round + i) % 20);
            changer.setCoinsFromMDB(coins);
            changer.updateExactChangeMode();
            changer.emitTubesLevelChanged();
            changer.emitChangeGiven(10, 10);
            if (round % 7 == 0) {
                // The changer resets: its list is dropped and a new one follows.
                changer.setOperational(false);
                changer.setCoinsFromMDB(mdbtokens::coinTypes(1));
                changer.setOperational(true);
            }
            QList<Token *> bills = mdbtokens::billTypes(round % 2 ? 0 : 3);
            for (Token *bill : bills) {
                bill->setRoutable(true);
                bill->setCount(round % 4);
            }
            validator.setBillsFromMDB(bills);
            validator.setEscrowCredit(round % 5, 0);
            ++round;
            replacements.fetchAndAddRelease(1);
            QThread::usleep(300);
        }
    });
    std::thread report([&] {
        while (!stop.loadAcquire()) {
            for (ChangeGiverDevice::CoinTypeValue const &coin : changer.coinTypeValues()) {
                if (coin.type != Token::TokenTypeCoin && coin.type != Token::TokenTypeVendToken)
                    qFatal("coin type of an unknown kind: %d", int(coin.type));
            }
            copies.fetchAndAddRelease(1);
            QThread::usleep(100);
        }
    });

    QSet<int> const knownCoinValues { 0, 1, 2, 5, 10, 20, 50, 100, 200 };
    QElapsedTimer elapsed;
    elapsed.start();
    int reads = 0;
    while (elapsed.elapsed() < 1500 || replacements.loadAcquire() < 50 || copies.loadAcquire() < 50) {
        for (Token const *coin : changer.coins())
            QVERIFY(knownCoinValues.contains(coin->value()));
        QStringList const rows = changer.tubesLevelData();
        QCOMPARE(rows.size() % 4, 0);
        changer.tubeString();
        changer.tubesTotalContentData();
        changer.emptySelectedTube(0);
        for (Token const *coin : changer.acceptedRoutableCoins())
            QVERIFY(coin->value() > 0);
        QVERIFY(validator.recyclerCredit(-1) >= 0);
        int const recyclable = validator.getRecyclableCredit(1700, -1);
        QVERIFY(recyclable >= 0 && recyclable <= 1700);
        // The replaced tokens are deleted here, between two reads.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++reads;
        if (elapsed.elapsed() > 15000)
            break;
    }
    stop.storeRelease(1);
    protocols.join();
    report.join();
    QVERIFY(reads > 0);
    QVERIFY(replacements.loadAcquire() >= 50);
    QVERIFY(copies.loadAcquire() >= 50);
    // Every token handed over lives on the devices' thread.
    for (Token const *coin : changer.coins())
        QCOMPARE(coin->thread(), changer.thread());
    for (Token const *bill : validator.bills())
        QCOMPARE(bill->thread(), validator.thread());
}

// The settings and the facade write the devices' fields on the main thread while the protocols thread reads them
// and writes its own: the exact-change algorithm (out of range too) and the tube levels against the exact-change
// decision, the maximum change against the payouts, the validator's escrow position and exact-change mode against
// its escrow credit and feature flags, and the configured bill flags against the protocol's copy of the bill types.
// Run under the sanitizers: an unguarded field both threads touch fails the ThreadSanitizer run.
void TestPaymentDeviceThreads::settingsWriteWhileProtocolsRead()
{
    ChangeGiverDevice changer;
    BillValidatorDevice validator;
    validator.setBillsFromMDB(mdbtokens::billTypes(0));
    validator.setOperational(true);
    changer.setCoinsFromMDB(mdbtokens::coinTypes(0));
    changer.setOperational(true);
    std::vector<std::unique_ptr<Token>> owned;
    QList<Token *> configured;
    for (Token *bill : mdbtokens::billTypes(0)) {
        owned.emplace_back(bill);
        configured.append(bill);
    }

    QAtomicInt stop(0);
    QAtomicInt rounds(0);
    QAtomicInt unknownBills(0);
    std::thread protocols([&] {
        int round = 0;
        while (!stop.loadAcquire()) {
            changer.updateExactChangeMode();
            changer.emitChangeGiven(10, 10);
            changer.payoutInProgress = round % 2 == 0;
            changer.scalingFactor = 1 + round % 3;
            // What the protocol reads as it builds its bill-type masks.
            if (validator.exactChangeMode() || validator.escrowPosition() || changer.maximumChange(-1) > 0) {
                for (TokenValue const &bill : validator.billTypeValues()) {
                    if (bill.type != Token::TokenTypeBill && bill.type != Token::TokenTypeCoupon)
                        unknownBills.fetchAndAddRelease(1);
                }
            }
            validator.setEscrowCredit(round % 5 * 100, 0);
            validator.setFeatureLevel(quint8(1 + round % 2));
            validator.setHasRecycling(round % 2 == 0);
            validator.payoutInProgress = round % 3 == 0;
            validator.scalingFactor = quint16(100 * (1 + round % 2));
            ++round;
            rounds.fetchAndAddRelease(1);
            QThread::usleep(100);
        }
    });

    // Checked once the protocols thread is stopped: it reads the devices until then.
    bool consistent = true;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; rounds.loadAcquire() < 300 && elapsed.elapsed() < 15000; ++i) {
        changer.exactChangeAlgorithm = i % 32;
        changer.coinTubeLevelA = i % 4;
        changer.coinTubeLevelB = (i + 1) % 4;
        changer.coinTubeLevelF = (i + 2) % 4;
        changer.setMaximumChange(100 + i % 100, -1);
        validator.setEscrowPosition(i % 2 == 0);
        validator.setExactChangeMode(i % 3 == 0);
        configured.at(i % configured.size())->setAccepted(i % 3 != 0);
        configured.at(i % configured.size())->setAcceptedExactChange(i % 5 != 0);
        consistent = consistent && validator.updateBillsFromPaymentSettings(configured);
        consistent = consistent && changer.changeAlreadyGiven(-1) >= 0 && validator.escrowCredit(-1) >= 0;
        unsigned char const level = validator.featureLevel();
        consistent = consistent && (level == 1 || level == 2);
        quint16 const scaling = validator.scalingFactor;
        consistent = consistent && (scaling == 0 || scaling == 100 || scaling == 200);
        bool const busy = changer.exactChangeMode() || changer.payoutInProgress || validator.payoutInProgress
            || validator.hasRecycling();
        Q_UNUSED(busy)
        QCoreApplication::processEvents();
    }
    stop.storeRelease(1);
    protocols.join();
    QVERIFY(consistent);
    QVERIFY(rounds.loadAcquire() >= 300);
    QCOMPARE(unknownBills.loadAcquire(), 0);
}

// The facade adds each coin to the changer's credit on the main thread while a payout takes the change off it on
// the protocols thread: no addition or removal is lost, whatever their interleaving.
void TestPaymentDeviceThreads::creditChangedFromTwoThreads()
{
    // Above what the removals could take at once, so that the floor at 0 never applies.
    int const steps = 50000;
    int const start = 3 * steps + 1000;
    ChangeGiverDevice changer;
    changer.setCredit(start, -1);
    std::thread protocols([&changer, steps] {
        for (int i = 0; i < steps; ++i)
            changer.decreaseCredit(3, -1);
    });
    for (int i = 0; i < steps; ++i)
        changer.increaseCredit(3, -1);
    protocols.join();
    changer.setOperational(true);
    QCOMPARE(changer.credit(-1), start);
}

QTEST_GUILESS_MAIN(TestPaymentDeviceThreads)

#include "tst_paymentdevicethreads.moc"
