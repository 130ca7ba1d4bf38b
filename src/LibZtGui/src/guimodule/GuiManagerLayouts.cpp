// GuiManager: grid layouts, the modal-dialog stack and the toast.

#include "guimodule/GuiManager.h"

#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "settings/GuiSettings.h"

#include <QJsonObject>
#include <QQuickItem>

#include <algorithm>

namespace {

AbstractSettings const *settings()
{
    if (gGuiEnv && gGuiEnv->guiSettings())
        return gGuiEnv->guiSettings();
    return gCoreEnv ? gCoreEnv->coreSettings() : nullptr;
}

int layoutCount(QQmlListProperty<GuiLayout> *property)
{
    return static_cast<QList<GuiLayout *> *>(property->data)->size();
}

GuiLayout *layoutAt(QQmlListProperty<GuiLayout> *property, int index)
{
    auto const *list = static_cast<QList<GuiLayout *> *>(property->data);
    return index >= 0 && index < list->size() ? list->at(index) : nullptr;
}

constexpr qreal BelowTopZ = 99;
constexpr qreal TopZ = 101;

} // namespace

QList<GuiLayout *> GuiManager::readLayouts(QString const &key, QObject *parent)
{
    QList<GuiLayout *> layouts;
    AbstractSettings const *modelSettings = settings();
    if (!modelSettings)
        return layouts;
    for (QJsonObject const &object : modelSettings->objectListSetting(key, nullptr, true))
        layouts.append(new GuiLayout(
            parent, object.value(QStringLiteral("rows")).toInt(), object.value(QStringLiteral("columns")).toInt()));
    return layouts;
}

void GuiManager::createLayoutsLists()
{
    clearCategoriesLayoutsList();
    clearProductsLayoutsList();
    clearDirectSelectionLayouts();
    m_productsLayoutsList = readLayouts(QStringLiteral("gui/productsLayoutsSupported"), this);
    m_categoriesLayouts = readLayouts(QStringLiteral("gui/categoriesLayoutsSupported"), this);
    m_directSelectionLayoutsMap.insert(Short, readLayouts(QStringLiteral("gui/directSelectionLayouts/short"), this));
    m_directSelectionLayoutsMap.insert(Tall, readLayouts(QStringLiteral("gui/directSelectionLayouts/tall"), this));
    m_bestSellerLayoutsList = readLayouts(QStringLiteral("gui/bestSellerLayouts"), this);
}

void GuiManager::clearCategoriesLayoutsList()
{
    for (GuiLayout *layout : qAsConst(m_categoriesLayouts))
        layout->deleteLater();
    m_categoriesLayouts.clear();
}

void GuiManager::clearProductsLayoutsList()
{
    for (GuiLayout *layout : qAsConst(m_productsLayoutsList))
        layout->deleteLater();
    m_productsLayoutsList.clear();
}

void GuiManager::clearDirectSelectionLayouts()
{
    for (QList<GuiLayout *> const &layouts : qAsConst(m_directSelectionLayoutsMap)) {
        for (GuiLayout *layout : layouts)
            layout->deleteLater();
    }
    m_directSelectionLayoutsMap.clear();
}

QList<GuiLayout *> GuiManager::directSelectionLayouts() const
{
    Configuration *config = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!config)
        return {};
    bool const mixed
        = config->generalSettings()->directSelectionSettings()->selectionModeSetup() == DirectSelectionSettings::Mixed;
    return m_directSelectionLayoutsMap.value(mixed ? Short : Tall);
}

QList<GuiLayout *> GuiManager::bestSellerLayouts() const
{
    return m_bestSellerLayoutsList;
}

QString GuiManager::layoutFile() const
{
    AbstractSettings const *modelSettings = settings();
    return modelSettings ? modelSettings->stringSetting(QStringLiteral("gui/layoutFile")) : QString();
}

QQmlListProperty<GuiLayout> GuiManager::categoriesLayoutsProperty()
{
    return QQmlListProperty<GuiLayout>(this, &m_categoriesLayouts, &layoutCount, &layoutAt);
}

// Dialogs.

gui::dialog::ModalItem *GuiManager::topMostDialog() const
{
    return m_dialogStack.isEmpty() ? nullptr : m_dialogStack.last().data();
}

QList<gui::dialog::ModalItem *> GuiManager::dialogs() const
{
    QList<gui::dialog::ModalItem *> list;
    for (QPointer<gui::dialog::ModalItem> const &dialog : m_dialogStack)
        list.append(dialog.data());
    return list;
}

void GuiManager::stackDialog(gui::dialog::ModalItem *dialog)
{
    if (!dialog)
        return;
    if (QQuickItem *mainItem = gGuiEnv ? gGuiEnv->mainItem() : nullptr)
        dialog->setParentItem(mainItem);
    // Entries of dialogs destroyed without popDialog have no level left to compare.
    m_dialogStack.erase(std::remove_if(m_dialogStack.begin(), m_dialogStack.end(),
                            [](QPointer<gui::dialog::ModalItem> const &entry) { return entry.isNull(); }),
        m_dialogStack.end());
    int position = m_dialogStack.size();
    for (int i = 0; i < m_dialogStack.size(); ++i) {
        if (m_dialogStack.at(i)->modalityLevel() > dialog->modalityLevel()) {
            position = i;
            break;
        }
    }
    if (position == m_dialogStack.size()) {
        if (gui::dialog::ModalItem *top = topMostDialog()) {
            top->setZ(BelowTopZ);
            top->setEnabled(false);
        }
        dialog->setZ(TopZ);
        dialog->setEnabled(true);
        m_dialogStack.append(dialog);
        emit topMostDialogChanged();
        return;
    }
    dialog->setZ(BelowTopZ);
    dialog->setEnabled(false);
    m_dialogStack.insert(position, dialog);
}

void GuiManager::popDialog(gui::dialog::ModalItem *dialog)
{
    if (!dialog)
        return;
    for (int i = m_dialogStack.size() - 1; i >= 0; --i) {
        if (m_dialogStack.at(i).isNull() || m_dialogStack.at(i) == dialog)
            m_dialogStack.removeAt(i);
    }
    if (gui::dialog::ModalItem *top = topMostDialog()) {
        top->setZ(TopZ);
        top->setEnabled(true);
    }
    emit topMostDialogChanged();
}

// Toast.

void GuiManager::displayToast(QString message)
{
    displayToast(message, std::max(2, std::min(10, int(message.size() / 20))), false);
}

void GuiManager::displayToast(QString message, int delay) { displayToast(message, delay, false); }

void GuiManager::displayToast(QString message, int delay, bool append)
{
    if (message.isEmpty())
        return;
    if (append && m_toastTimer.isActive())
        m_toastText = m_toastText + QStringLiteral("\n") + message;
    else
        m_toastText = message;
    m_toastVisible = true;
    m_toastTimer.start(TimerScale::scaled(delay * 1000));
    emit toastChanged();
}

void GuiManager::hideToast()
{
    m_toastVisible = false;
    emit toastChanged();
}

void GuiManager::onToastTimeout() { hideToast(); }
