#include "RootWindowFixture.h"

#include "configuration/ConfigurationManager.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The root window on the embedded board, started without a configuration: the family's content is turned by -90
// degrees and never scaled; the window has no configuration and no web-view settings to offer.
class TestRootWindowBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void noConfiguration();
    void contentIsRotatedNotScaled_data();
    void contentIsRotatedNotScaled();

private:
    std::unique_ptr<RootWindowFixture> m_root;
};

void TestRootWindowBoard::initTestCase()
{
    RootWindowOptions options;
    options.platform = HardwareEnvironment::PlatformBoard;
    options.configuration = false;
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestRootWindowBoard::cleanupTestCase() { m_root.reset(); }

void TestRootWindowBoard::cleanup() { QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text())); }

void TestRootWindowBoard::noConfiguration()
{
    QVERIFY(!m_root->environment()->configurationManager()->hasConfiguration());
    QVERIFY(m_root->windowProperty("currentConfig").isValid());
    QCOMPARE(m_root->windowProperty("currentConfig").value<QObject *>(), nullptr);
    QCOMPARE(m_root->windowProperty("webViews").value<QObject *>(), nullptr);
    QCOMPARE(m_root->item(QStringLiteral("screenSaver"))->property("source").toUrl(),
        QUrl(QStringLiteral("qrc:/qml/ScreenSaver.qml")));
}

void TestRootWindowBoard::contentIsRotatedNotScaled_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("the layout's size") << QSize(1080, 1920);
    QTest::newRow("the panel's landscape size") << QSize(1920, 1080);
    QTest::newRow("a smaller window") << QSize(540, 960);
}

void TestRootWindowBoard::contentIsRotatedNotScaled()
{
    QFETCH(QSize, windowSize);
    m_root->window()->resize(windowSize);
    RootWindowFixture::processEvents();
    QQuickItem *content = m_root->mainItem();
    QObject *layout = m_root->layout();
    QCOMPARE(content->property("fitScale").toReal(), 1.0);
    QCOMPARE(layout->property("rotationAngle").toReal(), -90.0);
    QCOMPARE(layout->property("rotationOriginX").toReal(), 960.0);
    QCOMPARE(layout->property("rotationOriginY").toReal(), 540.0);
    // Turned a quarter round at its full size: the landscape panel's shape.
    QRectF const shown = content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
    QCOMPARE(shown.size(), QSizeF(1920, 1080));
    QPointF const origin = content->mapToScene(QPointF(960, 540));
    QPointF const right = content->mapToScene(QPointF(1060, 540));
    // Rotated counter-clockwise: a step to the right of the content goes up on the screen.
    QCOMPARE(right - origin, QPointF(0, -100));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestRootWindowBoard)
#include "tst_rootwindowboard.moc"
