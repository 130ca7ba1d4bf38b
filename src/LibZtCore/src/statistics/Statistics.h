#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The machine's statistics: the terminal of the last audit readout.
class ZTCORE_EXPORT Statistics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString lastReadoutTerminalId() const { return m_lastReadoutTerminalId; }
    void saveLastReadoutTerminalId(QString const &terminalId) { m_lastReadoutTerminalId = terminalId; }

private:
    QString m_lastReadoutTerminalId;
};
