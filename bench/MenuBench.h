#pragma once

#include "GuiBenchmarkMain.h"
#include "LogNode.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QString>

#include <benchmark/benchmark.h>

// A generated technician menu of five levels as QML builds it: 4 + 12 + 36 + 108 + 432 = 592 entries, pages at the
// bottom, every entry owned by the root and parented into its node, titled by its place ("Réglage 1.2.3").
namespace benchmenu {

// Children per entry at each of the five levels.
int const FanOut[] = { 4, 3, 3, 3, 4 };
int const Levels = 5;

// The entries of one level under the parent and, below each node, those of the next; actions are given in turn.
inline void addLevel(
    QQuickItem *root, QQuickItem *parent, int level, QString const &prefix, int &action, QString const &subtitle)
{
    for (int i = 1; i <= FanOut[level]; ++i) {
        bool const leaf = level == Levels - 1;
        MenuItem *entry = leaf ? static_cast<MenuItem *>(new MenuPage) : new MenuNode;
        entry->setParent(root);
        entry->setAction(static_cast<MenuItem::Action>(action++ % 300 + 2));
        QString const index = prefix.isEmpty() ? QString::number(i) : prefix + QLatin1Char('.') + QString::number(i);
        entry->setTitle(QStringLiteral("Réglage %1").arg(index));
        if (!subtitle.isNull())
            entry->setSubtitle(subtitle);
        entry->setParentItem(parent);
        if (!leaf)
            addLevel(root, entry, level + 1, index, action, subtitle);
    }
}

// The whole menu under the root; a null subtitle leaves the entries' own.
inline void addMenu(QQuickItem *root, QString const &subtitle = QString())
{
    int action = MenuItem::ActionDailyAction;
    addLevel(root, root, 0, QString(), action, subtitle);
}

} // namespace benchmenu
