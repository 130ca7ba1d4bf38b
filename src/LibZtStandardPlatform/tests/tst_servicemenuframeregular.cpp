/*
 * Loads the regular menu frame in place of the fixture's default and checks its style values and
 * its geometry in two window widths. The tests share one fixture and depend on their order:
 * largeLayout() needs the starting width, while smallLayout() narrows the main item to 800 and
 * does not widen it again. Both layout tests open the menu through the door and leave it at the
 * end, so the next one starts from a closed menu. Positions that may be animated are polled, the
 * others are compared directly.
 */
#include "ServiceMenuFrameFixture.h"

#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The regular technician-menu frame: the navigation column beside the page on large layouts; on small ones
// the favourite limit of 12 and a button that opens the column over the page.
class TestServiceMenuFrameRegular : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void technicalStyle();
    void largeLayout();
    void smallLayout();

private:
    std::unique_ptr<ServiceMenuFrameFixture> m_menu;
};

void TestServiceMenuFrameRegular::initTestCase()
{
    ServiceMenuFrameFixture::Options options;
    options.frame = QStringLiteral("qrc:/qml/Technical/ServiceMenuRegular.qml");
    m_menu = std::make_unique<ServiceMenuFrameFixture>(options);
    QVERIFY2(m_menu->start(), qPrintable(m_menu->error() + m_menu->root().warnings().text()));
    // Confirms that the frame named in the options was loaded, since the layout checks would mean
    // little against another one.
    QCOMPARE(m_menu->frame()->objectName(), QStringLiteral("serviceMenuRegular"));
}

void TestServiceMenuFrameRegular::cleanupTestCase()
{
    if (m_menu)
        QVERIFY2(m_menu->root().warnings().isEmpty(), qPrintable(m_menu->root().warnings().text()));
    m_menu.reset();
}

// The technician style of the platform's resources: its colours and pixel sizes.
void TestServiceMenuFrameRegular::technicalStyle()
{
    // The component is created in the window's own engine, so it sees the same imports and
    // resources as the menu.
    QQmlEngine *engine = qmlEngine(m_menu->root().window());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/Technical/TechnicalStyle.qml")));
    // The caller owns what create() returns. Being declared after the component, the style object
    // is destroyed before it.
    std::unique_ptr<QObject> style(component.create());
    QVERIFY2(style, qPrintable(component.errorString()));
    QCOMPARE(style->property("buttonColor").value<QColor>(), QColor(QStringLiteral("#737D8C")));
    QCOMPARE(style->property("buttonCheckedColor").value<QColor>(), QColor(QStringLiteral("#5C636D")));
    QCOMPARE(style->property("buttonDisabledColor").value<QColor>(), QColor(QStringLiteral("#A0A0A0")));
    QList<QPair<char const *, int>> const sizes { { "huge1FontPixelSize", 50 }, { "huge2FontPixelSize", 40 },
        { "huge3FontPixelSize", 50 }, { "title1FontPixelSize", 30 }, { "title2FontPixelSize", 26 },
        { "title3FontPixelSize", 22 }, { "body1FontPixelSize", 20 }, { "body2FontPixelSize", 18 },
        { "body3FontPixelSize", 16 }, { "body4FontPixelSize", 15 }, { "body5FontPixelSize", 14 },
        { "body6FontPixelSize", 12 } };
    // Each pair is a property name and its pixel size; the name doubles as the failure message, so
    // a wrong size says which property it belongs to. A missing property reads as 0 and fails as
    // well.
    for (auto const &size : sizes)
        QVERIFY2(style->property(size.first).toInt() == size.second, size.first);
}

void TestServiceMenuFrameRegular::largeLayout()
{
    QCOMPARE(m_menu->tree()->maxFavoriteCount(), 28);
    m_menu->setAccessManagement(false);
    QVERIFY(m_menu->openDoor());
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    QQuickItem *page = m_menu->item(QStringLiteral("serviceMenuRightLayout"));
    QVERIFY(RootWindowFixture::isShown(column));
    QCOMPARE(column->x(), 0.0);
    // Column and page share the frame without gap or overlap: with a frame 1000 wide and a column
    // of 300, the page would have to be 700.
    QCOMPARE(page->width(), m_menu->frame()->width() - column->width());
    QCOMPARE(m_menu->item(QStringLiteral("serviceMenuHeader"))->height(), 60.0);
    // With the column permanently in view there is nothing for the button to open, so it is
    // hidden.
    QVERIFY(!m_menu->item(QStringLiteral("navigationModeButton"))->isVisible());
    // Opening a page keeps the column.
    m_menu->tree()->goToWithAction(MenuItem::ActionCleaning);
    QVERIFY(RootWindowFixture::isShown(column));
    QVERIFY(m_menu->leaveMenu());
}

// A window narrower than the small limit, the frame loaded again.
void TestServiceMenuFrameRegular::smallLayout()
{
    m_menu->root().mainItem()->setWidth(800);
    QVERIFY(m_menu->root().layout()->property("isSmall").toBool());
    QQuickItem *loader = m_menu->root().item(QStringLiteral("technicalUiLoader"));
    // The frame is unloaded and loaded anew so that it starts out with the small width. Its
    // disappearance is awaited first; otherwise the later wait could be met by the old frame.
    QVERIFY(loader->setProperty("active", false));
    QTRY_VERIFY(!m_menu->frame());
    QVERIFY(loader->setProperty("active", true));
    // The operands go from frame to tree to list, so each pointer is tested before it is used; a
    // filled list shows that the menu has been built.
    QTRY_VERIFY(m_menu->frame() && m_menu->tree() && !m_menu->tree()->menuList().isEmpty());
    QCOMPARE(m_menu->tree()->maxFavoriteCount(), 12);

    m_menu->setAccessManagement(false);
    QVERIFY(m_menu->openDoor());
    QQuickItem *column = m_menu->item(QStringLiteral("navigationColumn"));
    QQuickItem *button = m_menu->item(QStringLiteral("navigationModeButton"));
    // Closed, the column is parked just outside the left edge: with a width of 300 it would rest
    // at x = -300, and the page keeps the full width of the frame.
    QTRY_COMPARE(column->x(), -column->width());
    QCOMPARE(m_menu->item(QStringLiteral("serviceMenuRightLayout"))->width(), m_menu->frame()->width());
    QVERIFY(RootWindowFixture::isShown(button));
    QVERIFY(m_menu->root().click(button));
    QVERIFY(m_menu->frame()->property("menuNavigationMode").toBool());
    QTRY_COMPARE(column->x(), 0.0);
    // Unlike in the large layout, opening a page ends the navigation mode, because the column
    // would otherwise cover that page.
    m_menu->tree()->goToWithAction(MenuItem::ActionCleaning);
    QVERIFY(!m_menu->frame()->property("menuNavigationMode").toBool());
    QVERIFY(m_menu->leaveMenu());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestServiceMenuFrameRegular)
#include "tst_servicemenuframeregular.moc"
