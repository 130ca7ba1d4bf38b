#pragma once

#include "ztgui_export.h"

#include <QColor>
#include <QQuickItem>

namespace gui {
namespace dialog {

// Base of the QML dialogs: the look of the modal mask drawn under it and its rank in the GUI manager's
// dialog stack.
class ZTGUI_EXPORT ModalItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor modalMaskColor READ modalMaskColor WRITE setModalMaskColor NOTIFY modalMaskColorChanged)
    Q_PROPERTY(float modalMaskOpacity READ modalMaskOpacity WRITE setModalMaskOpacity NOTIFY modalMaskOpacityChanged)
    Q_PROPERTY(bool animateDialog READ animateDialog WRITE setAnimateDialog NOTIFY animateDialogChanged)
    Q_PROPERTY(ModalityLevel modalityLevel READ modalityLevel WRITE setModalityLevel NOTIFY modalityLevelChanged)

public:
    enum ModalityLevel
    {
        Normal = 0,
        High = 1
    };
    Q_ENUM(ModalityLevel)

    explicit ModalItem(QQuickItem *parent = nullptr);

    QColor modalMaskColor() const { return m_modalMaskColor; }
    float modalMaskOpacity() const { return m_modalMaskOpacity; }
    bool animateDialog() const { return m_animateDialog; }
    ModalityLevel modalityLevel() const { return m_modalityLevel; }

    // True when the two count as equal: |a - b| * 100000 <= min(|a|, |b|).
    static bool opacityEquals(float a, float b);

public slots:
    void setModalMaskColor(QColor const &color);
    void setModalMaskOpacity(float opacity);
    void setAnimateDialog(bool animate);
    void setModalityLevel(ModalityLevel level);

signals:
    void modalMaskColorChanged();
    void modalMaskOpacityChanged();
    void animateDialogChanged();
    void modalityLevelChanged();

private:
    QColor m_modalMaskColor { QStringLiteral("black") };
    float m_modalMaskOpacity = 0.9F;
    bool m_animateDialog = true;
    ModalityLevel m_modalityLevel = Normal;
};

} // namespace dialog
} // namespace gui
