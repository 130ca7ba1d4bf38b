#include "VeltaMiravelGuiPackage.h"

#include "Clock.h"
#include "FpsCounter.h"
#include "InternetConnectionInfo.h"
#include "PageModel.h"
#include "SectionModel.h"
#include "UserActivityMonitor.h"
#include "VerticalWindow.h"

#include <QCoreApplication>
#include <QtQml>

// Outside any namespace, as the resource macros need.
static void initPackageResources()
{
    Q_INIT_RESOURCE(veltamiravelguipackage);
    Q_INIT_RESOURCE(veltamiravelfonts);
}

static void cleanupPackageResources()
{
    Q_CLEANUP_RESOURCE(veltamiravelfonts);
    Q_CLEANUP_RESOURCE(veltamiravelguipackage);
}

namespace {

// Set once the process has begun destroying its statics, by then maybe the QML type registry too.
bool s_qmlRegistryEnding = false;

struct QmlRegistryEndWatch
{
    ~QmlRegistryEndWatch() { s_qmlRegistryEnding = true; }
};

// Made after a first registration has made the registry, so the process's end destroys it before the
// registry. A package nobody unloads is deleted later still, with the loaders' clean-up; a real unload
// deletes the package before the library's statics go.
void watchQmlRegistryEnd() { static QmlRegistryEndWatch const watch; }

} // namespace

VeltaMiravelGuiPackage::VeltaMiravelGuiPackage(QObject *parent)
    : QObject(parent)
{
    initPackageResources();
    registerQmlTypes();
    watchQmlRegistryEnd();
}

VeltaMiravelGuiPackage::~VeltaMiravelGuiPackage()
{
    // A registry that ends with the process keeps nothing of ours; one that goes on must lose our types.
    if (!s_qmlRegistryEnding)
        unregisterQmlTypes();
    cleanupPackageResources();
}

QString VeltaMiravelGuiPackage::name() const
{
    return QCoreApplication::translate("VeltaMiravelGuiPackage", "VeltaMiravel");
}

QString VeltaMiravelGuiPackage::description() const
{
    return QCoreApplication::translate("VeltaMiravelGuiPackage", "VeltaMiravel layout");
}

QUrl VeltaMiravelGuiPackage::mainUrl() const { return QUrl(QStringLiteral("qrc:/view/VeltaMiravelUserUI.qml")); }

void VeltaMiravelGuiPackage::registerQmlTypes()
{
    char const controls[] = "Controls";
    char const models[] = "Models";
    qRegisterMetaType<SetOfBearerTypes>("SetOfBearerTypes");
    m_typeIds = {
        qmlRegisterType<Clock>(controls, 1, 0, "Clock"),
        qmlRegisterType<InternetConnectionInfo>(controls, 1, 0, "InternetConnectionInfo"),
        qmlRegisterType<VerticalWindow>(controls, 1, 0, "VerticalWindow"),
        qmlRegisterUncreatableType<QAbstractItemModel>(
            models, 1, 0, "QAbstractItemModel", QStringLiteral("QAbstractItemModel is abstract")),
        qmlRegisterType<PageModel>(models, 1, 0, "PageModel"),
        qmlRegisterType<SectionModel>(models, 1, 0, "SectionModel"),
        qmlRegisterType<UserActivityMonitor>("Controllers", 1, 0, "UserActivityMonitor"),
        qmlRegisterType<FpsCounter>(controls, 1, 0, "FpsCounter"),
    };
}

void VeltaMiravelGuiPackage::unregisterQmlTypes()
{
    for (int const id : qAsConst(m_typeIds))
        QQmlPrivate::qmlunregister(QQmlPrivate::TypeRegistration, quintptr(id));
    m_typeIds.clear();
}
