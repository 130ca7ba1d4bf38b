#pragma once

#include "ztgui_export.h"

#include <QObject>

// Base of the GUI manager's screen modules: a visibility flag.
class ZTGUI_EXPORT GuiModule : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)

public:
    using QObject::QObject;

    bool visible() const { return m_visible; }
    // Stores and notifies on a change.
    virtual void setVisible(bool visible);

signals:
    void visibleChanged();

private:
    bool m_visible = false;
};
