/*
 * Runs one root window, started once through RootWindowFixture, and checks it from C++ by reading
 * QML properties by name. Data functions supply the rows and their partner tests fetch them;
 * cleanup() runs after each row and fails it if the fixture holds a warning. The rows share the
 * window, its layout and the environment's customisation, so a test that resizes the window or
 * sets a theme member puts the former value back. Two tests keep away from that shared state:
 * layoutDerivedValues() builds a layout in a context of its own, and customizationDefaults() uses
 * a fresh GuiCustomization.
 */
#include "RootWindowFixture.h"

#include "configuration/ConfigurationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "keysignalgenerator/KeySignalGenerator.h"

#include <QColor>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The content item's rectangle in window coordinates.
QRectF contentRect(QQuickItem const *content)
{
    // mapRectToScene() applies the item's scale, rotation and position and returns the bounding
    // rectangle, so this is the area drawn, not the item's own size. At a scale of 0.5 the item
    // still reports 1080 x 1920 while the rectangle is 540 x 960.
    return content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
}

} // namespace

// The root window on the Linux desktop: the frame's fit, the layouts' values, the style, the window properties.
class TestRootWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration. Being first, this one sees the
    // size the window started with, before frameFitsTheWindow() resizes it.
    void startsWithTheLayoutsSize();
    void frameFitsTheWindow_data();
    void frameFitsTheWindow();
    void modelLayoutValues_data();
    void modelLayoutValues();
    void layoutDerivedValues_data();
    void layoutDerivedValues();
    void customizationDefaults_data();
    void customizationDefaults();
    void styleFollowsTheCustomization_data();
    void styleFollowsTheCustomization();
    void windowProperties();

private:
    std::unique_ptr<RootWindowFixture> m_root;
};

// A failed check here keeps Qt Test from running the test functions, so the tests below can rely
// on a started window.
void TestRootWindow::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestRootWindow::cleanupTestCase() { m_root.reset(); }

// Makes a warning fail a row even when the row's own checks passed.
void TestRootWindow::cleanup() { QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text())); }

// The window takes the layout's size, is handed to the key binder and the GUI level and shows the content item.
void TestRootWindow::startsWithTheLayoutsSize()
{
    QQuickWindow *window = m_root->window();
    QVERIFY(window->isVisible());
    QCOMPARE(window->color(), QColor(Qt::black));
    // No minimum width is set, which lets frameFitsTheWindow() shrink the window to 540, half the
    // layout's width.
    QCOMPARE(window->minimumWidth(), 0);
    QCOMPARE(m_root->environment()->mainWindow(), window);
    QCOMPARE(m_root->environment()->keySignalGenerator()->receiver(), window);
    QQuickItem *content = m_root->mainItem();
    QVERIFY(content);
    QCOMPARE(content, m_root->item(QStringLiteral("mainWindow")));
    QCOMPARE(QSizeF(content->width(), content->height()), QSizeF(1080, 1920));
    QCOMPARE(m_root->layout()->property("mainWindowWidth").toInt(), 1080);
    QCOMPARE(m_root->layout()->property("mainWindowHeight").toInt(), 1920);
}

// The scale is the smallest of 1, window width / 1080 and window height / 1920. For 1920 x 1080
// the ratios are 1.78 and 0.5625, so 0.5625 counts and the content is drawn 607.5 x 1080. For 540
// x 1920 they are 0.5 and 1, so the width decides. For 3000 x 1920 they are 2.78 and 1, and the
// scale stays 1.
void TestRootWindow::frameFitsTheWindow_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("the layout's own size") << QSize(1080, 1920) << 1.0;
    QTest::newRow("landscape desktop") << QSize(1920, 1080) << 0.5625;
    QTest::newRow("half size") << QSize(540, 960) << 0.5;
    QTest::newRow("narrow") << QSize(540, 1920) << 0.5;
    QTest::newRow("twice the size, never enlarged") << QSize(2160, 3840) << 1.0;
    QTest::newRow("wider only") << QSize(3000, 1920) << 1.0;
}

// The content keeps the layout's size, scaled by the smallest ratio (never above 1), centred, not rotated.
void TestRootWindow::frameFitsTheWindow()
{
    QFETCH(QSize, windowSize);
    QFETCH(qreal, scale);
    QQuickWindow *window = m_root->window();
    window->resize(windowSize);
    // The resize reaches the QML side through events, so they are processed before anything is
    // read.
    RootWindowFixture::processEvents();
    QQuickItem *content = m_root->mainItem();
    // Fitting must not touch the item's own size: the layouts take their size classes from it, so
    // a change here could switch a layout to other values.
    QCOMPARE(QSizeF(content->width(), content->height()), QSizeF(1080, 1920));
    QCOMPARE(content->property("fitScale").toReal(), scale);
    QRectF const shown = contentRect(content);
    QCOMPARE(shown.size(), QSizeF(1080 * scale, 1920 * scale));
    // Centring leaves equal margins: at 1920 x 1080 the content is 607.5 wide, with 656.25 free on
    // the left and on the right.
    QCOMPARE(shown.center(), QPointF(windowSize.width() / 2.0, windowSize.height() / 2.0));
    QCOMPARE(m_root->layout()->property("rotationAngle").toReal(), 0.0);
    window->resize(1080, 1920);
    RootWindowFixture::processEvents();
}

// Rows are pairs of a property name and the expected number or bool. Several equal a share of the
// layout's 1080 x 1920: dialogsWidth 972 and dialogsHeight 1728 are 90 % of it,
// specialDialogsWidth 864 is 80 % of the width and canisterDialogsHeight 1056 is 55 % of the
// height.
void TestRootWindow::modelLayoutValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    // The technician style of the family scales by 1.5: buttons rows of 90.
    QList<QPair<char const *, QVariant>> const values {
        { "smallLimit", 1024 },
        { "isSmall", false },
        { "isMedium", true },
        { "isLarge", false },
        { "isVertical", true },
        { "defaultScreenDpi", 96 },
        { "screenSize", 0 },
        { "controlHeight", 75 },
        { "initWidth", 450 },
        { "initHeight", 350 },
        { "rotationAngle", 0 },
        { "rotationOriginX", 960 },
        { "rotationOriginY", 540 },
        { "dialogsWidth", 972 },
        { "dialogsHeight", 1728 },
        { "listViewDelegateHeight", 80 },
        { "listViewEmptyDelegateHeight", 150 },
        { "iPDialogsWidth", 600 },
        { "iPDialogsHeight", 280 },
        { "keyboardHeight", 500 },
        { "keyboardBottomMargin", 200 },
        { "statusBarIconsWidth", 800 },
        { "statusBarIconsHeight", 460 },
        { "statusBarIconsTopMargin", 0 },
        { "initMachineUiWidth", 600 },
        { "initUITextTopMargin", 20 },
        { "initUITextLeftMargin", 108 },
        { "liquidWasteLeftMargin", 80 },
        { "col1", 130 },
        { "col2", 260 },
        { "col3", 390 },
        { "col4", 520 },
        { "col5", 650 },
        { "col6", 702 },
        { "spacing", 20 },
        { "keypadCellWidth", 90 },
        { "confirmDialogsWidth", 450 },
        { "confirmDialogsHeight", 300 },
        { "editDialogsWidth", 1024 },
        { "editDialogsHeight", 600 },
        { "paymentDevicesSimulatorDialogHeight", 1632 },
        { "outletTextHeight", 35 },
        { "canisterDialogsHeight", 1056 },
        { "canisterDelegateHeight", 500 },
        { "canisterDelegateSpecialHeight", 200 },
        { "nutritionalInformationDialogsHeight", 900 },
        { "firstUseFontFactor", 1.5 },
        { "firstUseRadioGroupHeight", 500 },
        { "firstUseListViewSpacing", 30 },
        { "firstUseRadioHeight", 30 },
        { "firstUseRadioWidth", 30 },
        { "firstUseTextWidth", 400 },
        { "firstUseSetupTextWidth", 600 },
        { "firstUseCommonSpacing", 100 },
        { "firstUseSpacing", 50 },
        { "firstUseTabHeight", 100 },
        { "firstUseListViewDelegateHeight", 100 },
        { "firstUseLayoutSpacing", 50 },
        { "firstUseLayoutVerticalMargin", 10 },
        { "firstUseTitleHorizontalMargins", 100 },
        { "firstUseGroupLayoutWidth", 700 },
        { "firstUseSecondLayoutSpacing", 30 },
        { "firstUseBackupBrowserHeight", 800 },
        { "firstUseConfLayoutWidth", 600 },
        { "firstUseConfLayoutHeight", 800 },
        { "firstUseSpacerHeight", 5 },
        { "buttonsRowHeight", 90 },
        { "timeBandComponentHeight", 1080 },
        { "priceTimeBandComponentHeight", 1380 },
        { "comboboxWidth", 300 },
        { "statisticsRowHeight", 60 },
        { "availableTestsDialogWidth", 400 },
        { "availableTestsDialogHeight", 500 },
        { "fpsVisible", false },
        { "imageWidth", 322 },
        { "imageHeight", 198 },
        { "imageCatWidth", 489 },
        { "imageCatHeight", 626 },
        { "textBottomMargin", 0 },
        { "textTopMargin", 0 },
        { "textSubCatTopMargin", 5 },
        { "textCatTopMargin", 40 },
        { "textCatBottomMargin", 50 },
        { "imageDefaultTopMargin", 5 },
        { "regularContentSize", 800 },
        { "bottomContentMargin", 1120 },
        { "specialDialogsHeight", 672 },
        { "specialDialogsWidth", 864 },
        { "gridSixCellHeight", 502 },
        { "gridSixMultipleCellHeight", 401 },
        { "gridEightCellHeight", 376 },
        { "standardCellHeight", 301 },
        { "standardCellWidth", 489 },
        { "rootCategoriesCellHeight", 754 },
        { "priceFontFactor", 1.3 },
        { "volumeFontFactor", 1.375 },
        { "nameFontFactorBig", 1.333 },
        { "nameFontFactorSmall", 1.2 },
        { "priceVolumeLogoMargins", 10 },
        { "logoWidth", 120 },
        { "logoHeight", 70 },
    };
    // The property name doubles as the row's tag, so a failure names the property and a single
    // value can be run by itself, such as modelLayoutValues:logoWidth.
    for (auto const &value : values)
        QTest::newRow(value.first) << QString::fromLatin1(value.first) << value.second;
}

// The family's layout, as the window loaded it from the model settings.
void TestRootWindow::modelLayoutValues()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QObject *layout = m_root->layout();
    QVERIFY(layout);
    QVariant const actual = layout->property(name.toLatin1().constData());
    // property() returns an invalid variant for a name the layout does not have. Without this
    // check it would convert to 0 or false and match rows such as screenSize or fpsVisible.
    QVERIFY2(actual.isValid(), qPrintable(name));
    // The type of the expected value chooses the comparison. Numbers are compared as reals, so a
    // row may say 75 whether the QML property is an int or a real, and 1.375 is not cut to 1.
    if (value.type() == QVariant::Bool)
        QCOMPARE(actual.toBool(), value.toBool());
    else
        QCOMPARE(actual.toReal(), value.toReal());
}

// In these rows screenHeight is the screen's height less 20, and fontFactor is screenHeight / 1920
// * 96 / dpi. A height of 1920 at 96 dpi gives 1900 / 1920 = 0.98958, at 144 dpi 0.65972. The
// item's width picks the class: 1023 is small, 1024 medium and 1440 large. The item counts as
// vertical when it is higher than wide, so the square of 1024 does not.
void TestRootWindow::layoutDerivedValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSizeF>("itemSize");
    QTest::addColumn<QSize>("screenSize");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<QString>("expected");
    // small medium large vertical screenHeight fontFactor (for a 1080 x 1920 layout)
    QTest::newRow("base: portrait 1080") << "AppLayout" << QSizeF(1080, 1920) << QSize(1080, 1920) << 96.0
                                         << "0 1 0 1 1900 0.98958";
    QTest::newRow("base: narrower than 1024")
        << "AppLayout" << QSizeF(1023, 600) << QSize(1920, 1080) << 96.0 << "1 0 0 0 1060 0.55208";
    QTest::newRow("base: 1024 is medium")
        << "AppLayout" << QSizeF(1024, 1024) << QSize(1080, 1920) << 192.0 << "0 1 0 0 1900 0.49479";
    QTest::newRow("base: 1440 is large") << "AppLayout" << QSizeF(1440, 900) << QSize(2160, 3860) << 96.0
                                         << "0 0 1 0 3840 2";
    QTest::newRow("family: landscape screen")
        << "AppLayoutVeltaMiravel" << QSizeF(1920, 1080) << QSize(1920, 1100) << 96.0 << "0 0 1 0 1080 0.5625";
    QTest::newRow("Tamber: high density")
        << "AppLayoutTamber" << QSizeF(800, 1280) << QSize(1080, 1920) << 144.0 << "1 0 0 1 1900 0.65972";
}

// The size classes follow the content item, the screen values the main screen; built outside the window with
// an item and a screen of the test.
void TestRootWindow::layoutDerivedValues()
{
    QFETCH(QString, file);
    QFETCH(QSizeF, itemSize);
    QFETCH(QSize, screenSize);
    QFETCH(qreal, dpi);
    QFETCH(QString, expected);
    QQmlEngine *engine = m_root->environment()->viewer();
    // Locals are destroyed in reverse order: the layout goes first, then the context, then the
    // screen and the item. The context refers to these two without owning them, so they have to
    // outlive it and the layout's bindings.
    QQuickItem item;
    item.setSize(itemSize);
    QQmlPropertyMap screen;
    screen.insert(QStringLiteral("logicalDotsPerInch"), dpi);
    screen.insert(QStringLiteral("orientation"), int(Qt::PortraitOrientation));
    screen.insert(QStringLiteral("size"), screenSize);
    // The names set on this child context hide the ones inherited from the root context for this
    // layout alone; the layout of the running window is left as it is.
    QQmlContext context(engine->rootContext());
    context.setContextProperty(QStringLiteral("mainWindow"), &item);
    context.setContextProperty(QStringLiteral("mainScreen"), &screen);
    context.setContextProperty(QStringLiteral("window"), m_root->window());
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/%1.qml").arg(file)));
    std::unique_ptr<QObject> layout(component.create(&context));
    QVERIFY2(layout, qPrintable(component.errorString()));
    QStringList values;
    for (char const *name : { "isSmall", "isMedium", "isLarge", "isVertical" })
        values << QString::number(int(layout->property(name).toBool()));
    values << QString::number(layout->property("screenHeight").toInt());
    values << QString::number(layout->property("fontFactor").toReal(), 'g', 5);
    QCOMPARE(values.join(QLatin1Char(' ')), expected);
    QCOMPARE(layout->property("screenWidth").toInt(), screenSize.width());
    QCOMPARE(layout->property("screenDpi").toReal(), dpi);
    QCOMPARE(layout->property("screenOrientation").toInt(), int(Qt::PortraitOrientation));
    // Growing the item moves it between the classes.
    item.setSize(QSizeF(1500, 3000));
    // The same layout object must follow the item: 1500 is above the 1440 of the large class, and
    // 3000 is higher than wide. A layout that read the size once at its creation would keep the
    // class it started with.
    QCOMPARE(layout->property("isLarge").toBool(), true);
    QCOMPARE(layout->property("isVertical").toBool(), true);
    // The Tamber layout never rotates; its margin around price and volume has its own name.
    if (file == QLatin1String("AppLayoutTamber")) {
        QCOMPARE(layout->property("rotationAngle").toReal(), 0.0);
        QCOMPARE(layout->property("priceVolumeMargins").toInt(), 10);
        QVERIFY(!layout->property("priceVolumeLogoMargins").isValid());
    }
}

// A size of 0 stands for unset, which makes the style fall back to the shared value in
// styleFollowsTheCustomization(). The arrays count from 0 and the members from 1: titles[4] is
// title5Size with 20, and bodies[11] is body12Size with 15.
void TestRootWindow::customizationDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("background") << "backgroundSource" << QVariant(QString());
    QTest::newRow("first light colour") << "lightColor1" << QVariant(QString());
    QTest::newRow("third dark colour") << "darkColor3" << QVariant(QString());
    int const titles[] = { 0, 0, 0, 0, 20 };
    for (int i = 0; i < 5; ++i)
        QTest::addRow("title%dSize", i + 1) << QStringLiteral("title%1Size").arg(i + 1) << QVariant(titles[i]);
    int const bodies[] = { 0, 0, 0, 0, 5, 5, 5, 5, 20, 20, 5, 15, 5, 5, 5, 5, 5 };
    for (int i = 0; i < 17; ++i)
        QTest::addRow("body%dSize", i + 1) << QStringLiteral("body%1Size").arg(i + 1) << QVariant(bodies[i]);
    for (int i = 0; i < 3; ++i)
        QTest::addRow("huge%dSize", i + 1) << QStringLiteral("huge%1Size").arg(i + 1) << QVariant(0);
}

// The customisation's theme members before any file is loaded, each announcing its changes.
void TestRootWindow::customizationDefaults()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    // A fresh object rather than the environment's, so its values are the defaults whatever other
    // tests have set.
    GuiCustomization customization;
    QByteArray const property = name.toLatin1();
    QCOMPARE(customization.property(property.constData()), value);
    int const index = customization.metaObject()->indexOfProperty(property.constData());
    QVERIFY(index >= 0);
    QMetaProperty const meta = customization.metaObject()->property(index);
    QVERIFY(meta.hasNotifySignal() && meta.isWritable());
    QSignalSpy changed(&customization, meta.notifySignal());
    // The new value has to differ from the default, or the first write would change nothing: 33 is
    // none of the sizes 0, 5, 15 and 20.
    QVariant const other = value.type() == QVariant::Int ? QVariant(33) : QVariant(QStringLiteral("#abcdef"));
    QVERIFY(customization.setProperty(property.constData(), other));
    QCOMPARE(changed.count(), 1);
    // Writing the same value again must leave the count at 1. A setter that announced it anyway
    // would make dependent bindings run for nothing.
    QVERIFY(customization.setProperty(property.constData(), other));
    QCOMPARE(changed.count(), 1);
}

// The names of the two sides differ for sizes: huge1Size feeds huge1FontPixelSize. One colour
// member feeds two style properties, as darkColor1 does with darkColor1 and textDarkColor1.
void TestRootWindow::styleFollowsTheCustomization_data()
{
    QTest::addColumn<QString>("customization");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("style");
    // An empty expectation: the shared style's own value.
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("huge size set") << "huge1Size" << QVariant(96) << "huge1FontPixelSize" << QVariant(96);
    QTest::newRow("huge size unset") << "huge3Size" << QVariant(0) << "huge3FontPixelSize" << QVariant();
    QTest::newRow("title size set") << "title2Size" << QVariant(41) << "title2FontPixelSize" << QVariant(41);
    QTest::newRow("title size unset") << "title1Size" << QVariant(0) << "title1FontPixelSize" << QVariant();
    QTest::newRow("body size set") << "body17Size" << QVariant(13) << "body17FontPixelSize" << QVariant(13);
    QTest::newRow("body size unset") << "body1Size" << QVariant(0) << "body1FontPixelSize" << QVariant();
    QTest::newRow("light colour set") << "lightColor1" << QVariant("#102030") << "lightColor1" << QVariant("#102030");
    QTest::newRow("light colour unset") << "lightColor2" << QVariant("") << "lightColor2" << QVariant();
    QTest::newRow("dark colour set") << "darkColor2" << QVariant("#405060") << "darkColor2" << QVariant("#405060");
    QTest::newRow("dark colour unset") << "darkColor1" << QVariant("") << "darkColor1" << QVariant();
    QTest::newRow("text colour repeats the dark colour")
        << "darkColor1" << QVariant("#708090") << "textDarkColor1" << QVariant("#708090");
    QTest::newRow("text colour repeats the light colour")
        << "lightColor2" << QVariant("#a0b0c0") << "textLightColor2" << QVariant("#a0b0c0");
    QTest::newRow("third light colour set")
        << "lightColor3" << QVariant("#c0c0c0") << "lightColor3" << QVariant("#c0c0c0");
    QTest::newRow("third light colour unset is white")
        << "lightColor3" << QVariant("") << "lightColor3" << QVariant("#ffffff");
    QTest::newRow("third dark colour and its text colour")
        << "darkColor3" << QVariant("#0a0b0c") << "textDarkColor3" << QVariant("#0a0b0c");
}

// The style reads the customisation's member of the same stem, and the shared style's value where it is unset.
void TestRootWindow::styleFollowsTheCustomization()
{
    QFETCH(QString, customization);
    QFETCH(QVariant, value);
    QFETCH(QString, style);
    QFETCH(QVariant, expected);
    GuiCustomization *theme = m_root->environment()->guiCustomization();
    QObject *appStyle = m_root->style();
    QVERIFY(appStyle);
    QObject *shared = appStyle->property("base").value<QObject *>();
    QVERIFY(shared);
    QByteArray const themeName = customization.toLatin1();
    QByteArray const styleName = style.toLatin1();
    // This customisation belongs to the running window, so the member's value is kept here and
    // written back at the end; otherwise the next row would start from a changed theme.
    QVariant const before = theme->property(themeName.constData());
    QVERIFY(theme->setProperty(themeName.constData(), value));
    QVariant const want = expected.isValid() ? expected : shared->property(styleName.constData());
    QVariant const actual = appStyle->property(styleName.constData());
    // Numbers are compared as ints, the rest as colours. Strings are kept out of the first branch
    // explicitly because a QString variant also claims to convert to int. A text such as "#102030"
    // is turned into a colour first; a variant whose text is no colour is read as a QColor
    // directly.
    if (want.canConvert<int>() && want.type() != QVariant::String && want.type() != QVariant::Color)
        QCOMPARE(actual.toInt(), want.toInt());
    else
        QCOMPARE(
            actual.value<QColor>(), QColor(want.toString()).isValid() ? QColor(want.toString()) : want.value<QColor>());
    theme->setProperty(themeName.constData(), before);
}

// The window's own properties: the interfaces asked for, the configuration and its web-view settings.
void TestRootWindow::windowProperties()
{
    ConfigurationManager *configurations = m_root->environment()->configurationManager();
    QVERIFY(configurations->hasConfiguration());
    QCOMPARE(m_root->windowProperty("currentConfig").value<QObject *>(), configurations->configuration());
    QObject *general = configurations->configuration()->property("generalSettings").value<QObject *>();
    QVERIFY(general);
    QCOMPARE(m_root->windowProperty("webViews").value<QObject *>(), general->property("webViews").value<QObject *>());
    // The comparison above would also hold for two null pointers; this rules that out.
    QVERIFY(m_root->windowProperty("webViews").value<QObject *>());

    // Not loaded until the GUI manager asks.
    QVERIFY(m_root->window()->setProperty("loadUI", false));
    QCOMPARE(m_root->windowProperty("loadUI").toBool(), false);
    // Emitted by the test in place of the GUI manager. The handler has run when emit returns, so
    // the property can be read at once. loadUI stays true afterwards, which disturbs no other test
    // because this one is declared last.
    emit m_root->guiManager()->loadUiComponents();
    QCOMPARE(m_root->windowProperty("loadUI").toBool(), true);
}

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class would lack its meta object, from which Qt Test takes the list of test
// slots.
ZT_ROOT_WINDOW_TEST_MAIN(TestRootWindow)
#include "tst_rootwindow.moc"
