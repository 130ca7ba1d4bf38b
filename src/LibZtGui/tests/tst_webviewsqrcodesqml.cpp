/*
 * Builds a small QML page in a real engine on top of the objects of a SelectionFixture, changes
 * those objects from C++ or through the page's own functions, and reads the outcome back as
 * properties of the page. The bindings are live, so a change made after loading shows up only if
 * the C++ side notifies it. Every test gets its own fixture, warning collector, engine and page
 * from init. cleanup takes them apart in reverse order and turns a collected QML warning into a
 * test failure.
 */
#include "SelectionFixture.h"

#include "GuiTestMain.h"
#include "LogNode.h"
#include "QmlWarningCollector.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "guienvironment/GuiEnvironment.h"
#include "machine/Machine.h"
#include "parameters/ParametersLimits.h"
#include "product/Beverage.h"
#include "qrcode/QrCode.h"
#include "qrcode/SelectionQrCode.h"
#include "userselection/UserSelectionManager.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

using webview::HostRelativeUrl;

namespace {

// Items bound to the machine's two codes, the web views and the parameter ranges, as the pages bind them.
char const *const Page = R"(
import QtQuick 2.15
import com.zt 1.0
Item {
    readonly property var espressoTemp: ParametersRanges.espressoTemp
    readonly property var espressoSoftMode: ParametersRanges.espressoBoilerTempSoftMode
    readonly property var instantDeepMode: ParametersRanges.instantBoilerTempDeepMode
    readonly property int timeBeforeSoftModeMax: ParametersRanges.timeBeforeSoftMode.max
    readonly property int wakeUpMax: ParametersRanges.wakeUpTimeDeepMode.max
    readonly property int selfLearningMin: ParametersRanges.selfLearningEnergySavingMode.min
    readonly property int addresses: webViews.listUrls.length
    readonly property string firstPath: addresses > 0 ? webViews.listUrls[0].path : ""
    readonly property int secondProtocol: addresses > 1 ? webViews.listUrls[1].protocol : -1
    readonly property string secondPrefix: addresses > 1
                                           ? webViews.listUrls[1].protocolToString(webViews.listUrls[1].protocol) : ""
    readonly property var validUrls: webViews.listValidUrls
    readonly property var supported: webViews.getSupportedProtocols()
    Text {
        objectName: "selection"
        text: machine.selectionQrCode.data
        enabled: machine.selectionQrCode.isValid
    }
    Text {
        objectName: "receipt"
        text: machine.receiptQrCode.data
        enabled: machine.receiptQrCode.isValid
    }
    function editFirst() {
        webViews.setUrlPath(0, "edited.example.com")
        webViews.setUrlProtocol(1, HostRelativeUrl.HTTPS)
    }
    function closeReceipt() { machine.receiptQrCodeReset() }
}
)";

} // namespace

// What QML reads of the QR codes, the web views and the parameter ranges, in a real engine: values, their
// change notifications, and no warning.
class TestWebViewsQrCodesQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void codesFollowed();
    void webViewsReadAndEdited();
    void parameterRanges();

private:
    // Searches the page's children by objectName, so the name must match one in Page; with no
    // match the result is null, and the tests use it without checking. The item belongs to the
    // page and dies with it in cleanup.
    QQuickItem *text(char const *name) const { return m_page->findChild<QQuickItem *>(QLatin1String(name)); }

    // The four members are declared in order of dependence, so even their implicit destruction
    // removes the page before the engine, and the engine before the fixture whose objects its
    // context refers to.
    std::unique_ptr<SelectionFixture> m_fixture;
    std::unique_ptr<QmlWarningCollector> m_warnings;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_page;
};

void TestWebViewsQrCodesQml::initTestCase()
{
    // Runs once, before the first init. Type registration is process-wide and therefore serves
    // every engine created later, but it has to precede the first component because the page
    // imports com.zt.
    LogNode::instance();
    GuiEnvironment::registerQmlTypes();
}

void TestWebViewsQrCodesQml::init()
{
    m_fixture = std::make_unique<SelectionFixture>();
    // Created ahead of the engine, so that the loading of the page already falls within the
    // collector's lifetime.
    m_warnings = std::make_unique<QmlWarningCollector>();
    m_engine = std::make_unique<QQmlEngine>();
    QQmlContext *context = m_engine->rootContext();
    // The three names must be in the context before create(), which evaluates the bindings; a name
    // still unknown at that moment would raise a ReferenceError warning. The context does not take
    // ownership of the objects.
    context->setContextProperty(QStringLiteral("ParametersRanges"), Parameters::ParametersLimits::instance());
    context->setContextProperty(QStringLiteral("machine"), m_fixture->machine());
    context->setContextProperty(QStringLiteral("webViews"), m_fixture->configuration()->generalSettings()->webViews());
    QQmlComponent component(m_engine.get());
    // The document comes from Page; the URL serves as its base address and as its name in error
    // messages.
    component.setData(Page, QUrl(QStringLiteral("qrc:/page.qml")));
    // create() returns null when the text does not compile, and errorString() then tells why. The
    // caller owns the new object, hence the unique_ptr.
    m_page.reset(component.create());
    QVERIFY2(m_page, qPrintable(component.errorString()));
}

void TestWebViewsQrCodesQml::cleanup()
{
    // The page goes first, while its engine still exists, and the warnings are judged only after
    // both are gone, so that a binding failing during teardown counts too. The null checks let
    // this run after an init that stopped early.
    m_page.reset();
    m_engine.reset();
    if (m_warnings)
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->text()));
    m_warnings.reset();
    // codesFollowed hands the manager a pointer to the fixture's beverage, so the selection is
    // cleared while the fixture is still alive.
    if (m_fixture)
        m_fixture->manager()->resetSelectedProduct();
    m_fixture.reset();
}

void TestWebViewsQrCodesQml::codesFollowed()
{
    // The cast yields null for a code of another type, and the check stops the test before the
    // pointer is used.
    auto *selection = qobject_cast<SelectionQrCode *>(m_fixture->machine()->selectionQrCode());
    QVERIFY(selection);
    QQuickItem *shown = text("selection");
    // isEnabled() also depends on the parent items, but the page leaves those enabled, so here it
    // mirrors isValid alone.
    QVERIFY(!shown->isEnabled());

    // The connectivity service's data makes the code valid; the customer's pick writes the link.
    selection->setSelectionData(7, QStringLiteral("https://pay.example.com/link"));
    QVERIFY(shown->isEnabled());
    Beverage *beverage = &m_fixture->beverage();
    beverage->setSelectionNumber(12);
    m_fixture->manager()->setSelectedProduct(beverage);
    // The link is composed from the state at this call, so number and selection come first: 12
    // from the beverage becomes goodsID, 7 from setSelectionData becomes deviceID. The amount of
    // 150 is not set by this test.
    m_fixture->machine()->generateSelectionQrCode();
    QCOMPARE(shown->property("text").toString(),
        QStringLiteral("https://pay.example.com/link?goodsID=12&deviceID=7&payMoney=150"));
    // Resetting drops the link, the number (0) and the device (-1) but keeps the amount. The text
    // is therefore not empty, and only isValid tells that the code must not be shown.
    selection->reset();
    QVERIFY(!shown->isEnabled());
    QCOMPARE(shown->property("text").toString(), QStringLiteral("?goodsID=0&deviceID=-1&payMoney=150"));

    // The receipt code, from an audit report's text until the dialog closes it.
    QQuickItem *receipt = text("receipt");
    QVERIFY(!receipt->isEnabled());
    qobject_cast<QrCode *>(m_fixture->machine()->receiptQrCode())->setData(QStringLiteral("https://r.example/1"));
    QVERIFY(receipt->isEnabled());
    QCOMPARE(receipt->property("text").toString(), QStringLiteral("https://r.example/1"));
    // Closes the code from the QML side. invokeMethod returns false if the page has no such
    // function, while an error inside it would surface as a warning in cleanup.
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "closeReceipt"));
    QVERIFY(!receipt->isEnabled());
    QVERIFY(receipt->property("text").toString().isEmpty());
}

void TestWebViewsQrCodesQml::webViewsReadAndEdited()
{
    webview::WebViews *views = m_fixture->configuration()->generalSettings()->webViews();
    HostRelativeUrl first;
    first.setPath(QStringLiteral("first.example.com"));
    HostRelativeUrl second;
    second.setProtocol(HostRelativeUrl::HTTP);
    second.setPath(QStringLiteral("second.example.com/menu"));
    // The list receives the addresses of two locals; setUrls({}) at the end empties it while both
    // are still in scope.
    views->setUrls({ &first, &second });
    QCOMPARE(m_page->property("addresses").toInt(), 2);
    QCOMPARE(m_page->property("firstPath").toString(), QStringLiteral("first.example.com"));
    QCOMPARE(m_page->property("secondProtocol").toInt(), int(HostRelativeUrl::HTTP));
    QCOMPARE(m_page->property("secondPrefix").toString(), QStringLiteral("http://"));
    QCOMPARE(m_page->property("validUrls").toStringList(),
        (QStringList {
            QStringLiteral("https://first.example.com"), QStringLiteral("http://second.example.com/menu") }));
    QCOMPARE(m_page->property("supported").toList(), (QVariantList { 0, 1 }));

    // One call changes the path of entry 0 and the protocol of entry 1. The checks below also show
    // that the other halves survive: the first stays https, the second keeps its /menu path.
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "editFirst"));
    QCOMPARE(m_page->property("firstPath").toString(), QStringLiteral("edited.example.com"));
    QCOMPARE(m_page->property("secondProtocol").toInt(), int(HostRelativeUrl::HTTPS));
    QCOMPARE(m_page->property("validUrls").toStringList(),
        (QStringList {
            QStringLiteral("https://edited.example.com"), QStringLiteral("https://second.example.com/menu") }));
    views->setUrls({});
    // With no entries the page's length guards fall back to an empty string and -1; indexing an
    // empty list would give undefined and a warning that fails cleanup.
    QCOMPARE(m_page->property("addresses").toInt(), 0);
    QVERIFY(m_page->property("validUrls").toStringList().isEmpty());
}

void TestWebViewsQrCodesQml::parameterRanges()
{
    Parameters::ParametersLimits const *limits = Parameters::ParametersLimits::instance();
    QCOMPARE(m_page->property("espressoTemp").toMap(), limits->espressoTemp_dC());
    // The upper end of the espresso soft mode range is the boiler temperature currently
    // configured, so it is read from the settings, whereas the lower end is fixed at 700.
    int const espresso = m_fixture->configuration()->machineSettings()->boilerEspressoTemperature();
    QCOMPARE(m_page->property("espressoSoftMode").toMap(), (QVariantMap { { "min", 700 }, { "max", espresso } }));
    QCOMPARE(m_page->property("instantDeepMode").toMap(), limits->instantBoilerTempDeepMode_dC());
    // These page properties pick a single key out of a range map. A misspelt key would be
    // undefined, which cannot be assigned to an int and would also leave a warning.
    QCOMPARE(m_page->property("timeBeforeSoftModeMax").toInt(), 120);
    QCOMPARE(m_page->property("wakeUpMax").toInt(), 30);
    QCOMPARE(m_page->property("selfLearningMin").toInt(), 1);
}

ZT_GUI_TEST_MAIN(TestWebViewsQrCodesQml)
#include "tst_webviewsqrcodesqml.moc"
