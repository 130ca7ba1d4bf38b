#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace multicup {

// A cup type of the multicup module: its name, where the gripper takes it, and whether it may be edited.
class ZTCORE_EXPORT MulticupCup : public QObject
{
    Q_OBJECT

public:
    MulticupCup(QString const &name, int gripperPosition, bool isReadOnly, int id, QObject *parent = nullptr);

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    QString const &name() const { return m_name; }
    void setName(QString const &name) { m_name = name; }
    int gripperPosition() const { return m_gripperPosition; }
    void setGripperPosition(int position) { m_gripperPosition = position; }
    bool isReadOnly() const { return m_isReadOnly; }

private:
    QString m_name;
    int m_gripperPosition;
    bool m_isReadOnly;
    int m_id;
};

} // namespace multicup
