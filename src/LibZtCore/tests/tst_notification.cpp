/*
 * Checks a Notification on its own and then as a QML reader sees it through a machine. The direct
 * tests cover the icon chosen for a type, the defaults, and that a setter signals a change once.
 * The QML test switches one Failure of the fixture's machine on and off and calls small QML
 * functions that read the machine's list after each step. It needs no event loop between switching
 * and reading, so the list has to follow the failure at once.
 */
#include "BeverageFixture.h"
#include "QmlWarningCollector.h"

#include "machine/Machine.h"
#include "machine/Notification.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using F = FailureCommonList;

// One entry of the machine's notification list: its texts, its type's icon, and the list as QML reads it.
class TestNotification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The spy on typeChanged in changesOnly() stores the signal's argument in a QVariant,
        // which requires the enum to be known to the meta-type system.
        qRegisterMetaType<Notification::NotificationType>();
        // As the user interface registers it.
        qmlRegisterUncreatableType<Notification>("com.zt", 1, 0, "Notification", "Notification is read only");
    }
    void icons_data();
    void icons();
    void changesOnly();
    void failureNotificationsInQml();
};

void TestNotification::icons_data()
{
    // The type travels as a plain int so that a row can also hold a number outside the named
    // types.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");

    QTest::newRow("Info") << int(Notification::Info) << "qrc:/qml/Images/info_icon.png";
    QTest::newRow("Warning") << int(Notification::Warning) << "qrc:/qml/Images/warning_icon.png";
    QTest::newRow("Error") << int(Notification::Error) << "qrc:/qml/Images/error_icon.png";
    QTest::newRow("Critical") << int(Notification::Critical) << "qrc:/qml/Images/critical_icon.png";
    // Pins the fallback: a type without an icon of its own gets the warning icon, not an empty
    // URL.
    QTest::newRow("unknown type") << 7 << "qrc:/qml/Images/warning_icon.png";
}

void TestNotification::icons()
{
    QFETCH(int, type);
    QFETCH(QString, icon);

    Notification notification;
    notification.setType(Notification::NotificationType(type));
    QCOMPARE(notification.icon(), QUrl(icon));
    // Reads the icon again by property name, the way QML reaches it.
    QCOMPARE(notification.property("icon").toUrl(), QUrl(icon));
}

void TestNotification::changesOnly()
{
    Notification notification;
    QCOMPARE(notification.type(), Notification::Info);
    QCOMPARE(notification.failureID(), -1);
    QVERIFY(notification.title().isEmpty() && notification.message().isEmpty() && notification.dateTime().isEmpty());
    QSignalSpy title(&notification, &Notification::titleChanged);
    QSignalSpy message(&notification, &Notification::messageChanged);
    QSignalSpy dateTime(&notification, &Notification::dateTimeChanged);
    QSignalSpy type(&notification, &Notification::typeChanged);
    // The second round sets equal values and must emit nothing, so each count below is 1 and not
    // 2.
    for (int round = 0; round < 2; ++round) {
        notification.setTitle(QStringLiteral("No water"));
        notification.setMessage(QStringLiteral("Open the tap"));
        notification.setDateTime(QStringLiteral("Dec 19, 10:00"));
        notification.setType(Notification::Error);
    }
    QCOMPARE(title.count(), 1);
    QCOMPARE(title.first().first().toString(), QStringLiteral("No water"));
    QCOMPARE(message.count(), 1);
    QCOMPARE(message.first().first().toString(), QStringLiteral("Open the tap"));
    QCOMPARE(dateTime.count(), 1);
    QCOMPARE(dateTime.first().first().toString(), QStringLiteral("Dec 19, 10:00"));
    QCOMPARE(type.count(), 1);
    QCOMPARE(type.first().first().value<Notification::NotificationType>(), Notification::Error);
    notification.setFailureID(int(F::FailureEmptyWater));
    QCOMPARE(notification.failureID(), int(F::FailureEmptyWater));
}

void TestNotification::failureNotificationsInQml()
{
    // Declared outside the inner block so that it outlives the engine and also collects warnings
    // raised while the engine is torn down.
    QmlWarningCollector warnings;
    BeverageFixture fixture;
    Machine *machine = fixture.machine();
    Failure *water = machine->failure(F::FailureEmptyWater);
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("machine", machine);
        QQmlComponent component(&engine);
        // These are functions rather than bindings, so each call reads the list afresh and the
        // result does not depend on a change signal.
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                function count() { return machine.notifications.length }
                function title() { return machine.notifications[0].title }
                function icon() { return machine.notifications[0].icon.toString() }
            })",
            QUrl("qrc:/Notifications.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Untyped QML functions return a QVariant, hence the return argument's type. A call that
        // cannot be made yields an invalid QVariant.
        auto call = [&root](char const *name) {
            QVariant value;
            return QMetaObject::invokeMethod(root.get(), name, Q_RETURN_ARG(QVariant, value)) ? value : QVariant();
        };
        QCOMPARE(call("count").toInt(), 0);
        // The failure becomes active: one notification, a blocking failure's; cleared, it goes.
        water->setIsActive(true);
        QCOMPARE(call("count").toInt(), 1);
        QCOMPARE(call("title").toString(), QStringLiteral("No water"));
        QCOMPARE(call("icon").toString(), QStringLiteral("qrc:/qml/Images/error_icon.png"));
        water->setIsActive(false);
        QCOMPARE(call("count").toInt(), 0);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

QTEST_GUILESS_MAIN(TestNotification)
#include "tst_notification.moc"
