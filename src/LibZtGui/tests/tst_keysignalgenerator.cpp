#include "GuiTestMain.h"
#include "keysignalgenerator/KeySignalGenerator.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// The key generator: a press and a release of the key, to the receiver or to the application.
class TestKeySignalGenerator : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void withoutReceiver();
    void resetKeepsReceiver();
};

namespace {

// Records the key events that reach the watched object, as "press Return 1" (type, text, count).
class KeyWatcher : public QObject
{
public:
    explicit KeyWatcher(QObject *watched) : m_watched(watched) { watched->installEventFilter(this); }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(event->type() == QEvent::KeyPress ? QStringLiteral("press") : QStringLiteral("release"))
                            .arg(key->key())
                            .arg(key->text())
                            .arg(key->isAutoRepeat())
                            .arg(int(key->modifiers())));
        }
        return false;
    }

    QStringList keys;

private:
    QObject *m_watched;
};

} // namespace

void TestKeySignalGenerator::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("letter") << int(Qt::Key_A) << "A";
    QTest::newRow("return") << int(Qt::Key_Return) << "Return";
    QTest::newRow("escape") << int(Qt::Key_Escape) << "Esc";
    QTest::newRow("digit") << int(Qt::Key_5) << "5";
}

void TestKeySignalGenerator::keys()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    KeySignalGenerator generator;
    QObject receiver;
    QSignalSpy changes(&generator, &KeySignalGenerator::receiverChanged);
    generator.setReceiver(&receiver);
    generator.setReceiver(&receiver);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(generator.receiver(), &receiver);

    KeyWatcher watcher(&receiver);
    generator.pressKey(static_cast<Qt::Key>(key));
    QCOMPARE(watcher.keys, (QStringList { QStringLiteral("press %1 %2 0 0").arg(key).arg(text),
                                QStringLiteral("release %1 %2 0 0").arg(key).arg(text) }));
}

void TestKeySignalGenerator::withoutReceiver()
{
    KeySignalGenerator generator;
    KeyWatcher watcher(QCoreApplication::instance());
    generator.pressKey(Qt::Key_Space);
    QCOMPARE(watcher.keys, (QStringList { QStringLiteral("press %1 Space 0 0").arg(int(Qt::Key_Space)),
                                QStringLiteral("release %1 Space 0 0").arg(int(Qt::Key_Space)) }));

    // A receiver that went falls back to the application.
    watcher.keys.clear();
    auto *gone = new QObject;
    generator.setReceiver(gone);
    delete gone;
    QCOMPARE(generator.receiver(), nullptr);
    generator.pressKey(Qt::Key_Space);
    QCOMPARE(watcher.keys.size(), 2);
}

// The receiver is the root window the QML engine owns: a reset forgets it and leaves it alive.
void TestKeySignalGenerator::resetKeepsReceiver()
{
    KeySignalGenerator generator;
    QObject receiver;
    QPointer<QObject> watched(&receiver);
    generator.setReceiver(&receiver);
    QSignalSpy changes(&generator, &KeySignalGenerator::receiverChanged);
    generator.resetReceiver();
    QVERIFY(watched);
    QCOMPARE(generator.receiver(), nullptr);
    QCOMPARE(changes.count(), 0);
    // Reset twice, and without a receiver: nothing happens.
    generator.resetReceiver();

    KeyWatcher watcher(&receiver);
    generator.pressKey(Qt::Key_A);
    QVERIFY(watcher.keys.isEmpty());
}

ZT_GUI_TEST_MAIN(TestKeySignalGenerator)
#include "tst_keysignalgenerator.moc"
