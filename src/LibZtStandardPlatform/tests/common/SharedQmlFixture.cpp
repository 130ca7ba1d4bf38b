/*
 * Sets up a GUI manager with the shared QML modules and the context objects they read, then
 * creates test documents below its main item. The constructor returns early when the manager or
 * the staging fails, which leaves isReady() false. create() remembers each object it makes and
 * clear(), which the destructor also runs, deletes them while the engine and window still live.
 */
#include "SharedQmlFixture.h"

#include "Path.h"
#include "QmlEvaluate.h"
#include "SharedQmlModules.h"

#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
#include "translation/Translator.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

SharedQmlFixture::SharedQmlFixture(std::function<void(TestGuiSettings &)> const &prepareSettings)
{
    m_gui = prepareSettings ? std::make_unique<GuiManagerFixture>(prepareSettings)
                            : std::make_unique<GuiManagerFixture>();
    if (!m_gui->isReady())
        return;
    if (!stageSharedQmlModules(Path::instance()->applicationPath() + QStringLiteral("/plugins"))) {
        qWarning("SharedQmlFixture: the QML modules of %s cannot be staged", qPrintable(builtQmlPluginsFolder()));
        return;
    }
    // Types and context properties have to be in place before the first document is created, since
    // its imports and bindings are resolved then.
    GuiEnvironment::registerQmlTypes();
    TestGuiEnvironment *environment = m_gui->environment();
    QQmlContext *context = environment->engine()->rootContext();
    context->setContextProperty(QStringLiteral("gGuiEnv"), environment);
    context->setContextProperty(QStringLiteral("guiSettings"), environment->guiSettings());
    context->setContextProperty(QStringLiteral("machineModel"), int(environment->machineModel()));
    context->setContextProperty(QStringLiteral("playlistController"), environment->playlistController());
    // The texts of the modules end in tr.bind, as everywhere in the program.
    context->setContextProperty(QStringLiteral("tr"), environment->translator());
    // Room for the dialogs' own sizes.
    m_gui->window()->resize(1280, 1024);
    m_ready = true;
}

SharedQmlFixture::~SharedQmlFixture() { clear(); }

QQuickItem *SharedQmlFixture::create(QByteArray const &qml, QVariantMap const &contextProperties)
{
    QQmlEngine *engine = m_gui->environment()->engine();
    // A context for each document keeps its properties out of the root context, where later
    // documents would see them.
    auto *context = new QQmlContext(engine->rootContext());
    for (auto it = contextProperties.cbegin(); it != contextProperties.cend(); ++it)
        context->setContextProperty(it.key(), it.value());
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("file:///sharedqmltest/Test.qml")));
    QObject *object = component.beginCreate(context);
    if (!object) {
        for (QQmlError const &error : component.errors())
            qWarning("%s", qPrintable(error.toString()));
        delete context;
        return nullptr;
    }
    // From here the context lives as long as the object; on the failure path above nothing owned
    // it yet, hence the explicit delete.
    context->setParent(object);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item)
        item->setParentItem(mainItem());
    // Creation is finished only after the parent item is set, so that bindings and
    // Component.onCompleted already find the parent.
    component.completeCreate();
    m_created.append(object);
    // A root that is no item cannot be shown and is dropped. Its guarded pointer in m_created
    // turns null, and deleting null in clear() does nothing.
    if (!item)
        delete object;
    return item;
}

void SharedQmlFixture::clear()
{
    for (QPointer<QObject> const &object : m_created)
        delete object.data();
    m_created.clear();
    // Objects given up with deleteLater() go now instead of at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The scene graph lets go of the deleted items' textures at its next frame.
    if (QQuickWindow *window = m_gui ? m_gui->window() : nullptr)
        window->grabWindow();
}

QQuickItem *SharedQmlFixture::find(QObject *root, QString const &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return qobject_cast<QQuickItem *>(root);
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        // Visual children are searched first, depth first. The search over QObject children below
        // finds items that are owned by the root but not placed under it.
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
    }
    return root->findChild<QQuickItem *>(name);
}

QVariant SharedQmlFixture::evaluate(QObject *item, QString const &expression)
{
    return evaluateQml(qmlContext(item), expression, item);
}

bool SharedQmlFixture::click(QQuickItem *item) const
{
    QQuickWindow *window = m_gui->window();
    if (!item || !window || !item->isVisible() || !item->isEnabled())
        return false;
    // Positioners place their children when the window polishes its items, before a frame: one frame first
    // puts the item where it is drawn.
    window->grabWindow();
    // An unscaled item of 100 by 40 at scene position (10, 20) is clicked at (60, 40).
    QPointF const centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}
