#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace quickselection {

// The quick-selection codes of the configuration's products.
class ZTCORE_EXPORT QuickSelectionManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Days before the warning about codes to renew.
    int warningMessageDelay() const { return m_warningMessageDelay; }
    void setWarningMessageDelay(int days) { m_warningMessageDelay = days; }
    int firstFreeOffset() const { return m_firstFreeOffset; }
    void setFirstFreeOffset(int offset) { m_firstFreeOffset = offset; }

private:
    bool m_enabled = false;
    int m_warningMessageDelay = 3;
    int m_firstFreeOffset = 0;
};

} // namespace quickselection
