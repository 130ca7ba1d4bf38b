#include "MachineStateDialogItems.h"

#include "RootWindowFixture.h"
#include "SharedQmlModules.h"

#include "guimodule/GuiManager.h"

#include <functional>

MachineStateDialogItems::MachineStateDialogItems(RootWindowFixture &root)
    : m_root(root)
{
}

void MachineStateDialogItems::useBuiltQmlModules() { qputenv("QML2_IMPORT_PATH", builtQmlPluginsFolder().toUtf8()); }

QStringList MachineStateDialogItems::dialogNames()
{
    return { QStringLiteral("heatingDialog"), QStringLiteral("heatingDialog2Boiler"),
        QStringLiteral("checkingWaterDialog"), QStringLiteral("cleaningDialog"), QStringLiteral("needCleaningDialog"),
        QStringLiteral("brewerOnInitDialog"), QStringLiteral("energySavingDialog"),
        QStringLiteral("outOfServiceDialog"), QStringLiteral("emptyWaterErrorDialog"),
        QStringLiteral("cleaningConfirmationDialog"), QStringLiteral("failuresDialog") };
}

QQuickItem *MachineStateDialogItems::dialog(QString const &name) const { return m_root.item(name); }

QList<QObject *> MachineStateDialogItems::allInside(QString const &dialogName, QString const &objectName) const
{
    QList<QObject *> found;
    QQuickItem *root = dialog(dialogName);
    if (!root)
        return found;
    // Loaders and repeaters leave their items children of the visual tree only.
    std::function<void(QObject *)> walk = [&](QObject *object) {
        if (object->objectName() == objectName && !found.contains(object))
            found << object;
        for (QObject *child : object->children())
            walk(child);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems()) {
                if (child->parent() != object)
                    walk(child);
            }
        }
    };
    walk(root);
    return found;
}

QObject *MachineStateDialogItems::inside(QString const &dialogName, QString const &objectName) const
{
    QList<QObject *> const found = allInside(dialogName, objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QString MachineStateDialogItems::text(QString const &dialogName, QString const &objectName) const
{
    QObject *object = inside(dialogName, objectName);
    return object ? object->property("text").toString() : QString();
}

bool MachineStateDialogItems::shown(QString const &dialogName) const
{
    return RootWindowFixture::isShown(dialog(dialogName));
}

bool MachineStateDialogItems::shownInside(QString const &dialogName, QString const &objectName) const
{
    return RootWindowFixture::isShown(itemInside(dialogName, objectName));
}

QStringList MachineStateDialogItems::shownDialogs() const
{
    QStringList names;
    for (QString const &name : dialogNames()) {
        if (shown(name))
            names << name;
    }
    return names;
}

void MachineStateDialogItems::clearFlags()
{
    GuiManager *manager = m_root.guiManager();
    manager->setHeatingDialogVisible(false);
    manager->setCleaningDialogVisible(false);
    manager->setNeedCleaningDialogVisible(false);
    manager->setCheckingWaterDialogVisible(false);
    manager->setOutOfServiceDialogVisible(false);
    manager->setEmptyWaterErrorDialogVisible(false);
    manager->setEnergySavingDialogVisible(false);
    manager->setBrewerInitDialogVisible(false);
    RootWindowFixture::processEvents();
}
