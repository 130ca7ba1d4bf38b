#pragma once

#include "physicalbuttons/PhysicalButtonId.h"
#include "zthardware_export.h"

#include <QObject>
#include <QThread>

class AbstractPhysicalButtonsReader;

// Process-wide source of the machine's physical push-buttons, fed by the platform's reader on a thread of
// its own. This system's platforms provide no reader.
class ZTHARDWARE_EXPORT PhysicalButtons : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the reader (may be null).
    explicit PhysicalButtons(AbstractPhysicalButtonsReader *reader = nullptr);
    ~PhysicalButtons() override;

    // The one object, created without parent on first use.
    static PhysicalButtons *instance();

    AbstractPhysicalButtonsReader *reader() const { return m_pReader; }

signals:
    void buttonPressed(PhysicalButtonId button);
    void buttonReleased(PhysicalButtonId button);

private:
    QThread m_thread;
    AbstractPhysicalButtonsReader *m_pReader;

    static PhysicalButtons *s_instance;
};
