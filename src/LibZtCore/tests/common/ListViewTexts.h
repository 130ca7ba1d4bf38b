#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QStringList>

// The "text" of the first rows of a QML ListView; empty for a row without an item. Without a window nothing
// polishes the view, so it lays out its rows first. The test links Qt5::Quick.
inline QStringList listViewTexts(QQuickItem *view, int rows)
{
    QMetaObject::invokeMethod(view, "forceLayout");
    QStringList texts;
    for (int row = 0; row < rows; ++row) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
        texts.append(item ? item->property("text").toString() : QString());
    }
    return texts;
}
