#pragma once

#include "machine/cups/Cup.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace multicup {

// A cup type of the multicup module: its name, where the gripper takes it, and whether it may be edited.
class ZTCORE_EXPORT MulticupCup : public core::cups::Cup
{
    Q_OBJECT
    Q_PROPERTY(int gripperPosition READ gripperPosition WRITE setGripperPosition NOTIFY gripperPositionChanged)
    Q_PROPERTY(bool isReadOnly READ isReadOnly NOTIFY gripperPositionChanged)

public:
    // An id of -1 for a cup type not stored yet.
    MulticupCup(QString const &name, int gripperPosition, bool isReadOnly, int id, QObject *parent = nullptr);

    // Set once the cup type is stored.
    using Cup::setId;
    int gripperPosition() const { return m_gripperPosition; }
    void setGripperPosition(int position);
    bool isReadOnly() const { return m_isReadOnly; }

signals:
    void gripperPositionChanged();

private:
    int m_gripperPosition;
    bool m_isReadOnly;
};

} // namespace multicup
