#pragma once

#include "ztcore_export.h"

#include <QObject>

// A video playlist of the configuration: its id and the roles it plays.
class ZTCORE_EXPORT VideoPlaylist : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(int typeFlags READ typeFlags NOTIFY typeFlagsChanged)

public:
    enum PlaylistType
    {
        None = 0,
        Screensaver = 2,
        Dispensing = 4,
        BreakingNewsP1 = 8,
        BreakingNewsP2 = 16,
        BreakingNewsP3 = 32,
        HomePage = 64,
        DisabilityUI = 128
    };
    Q_ENUM(PlaylistType)

    explicit VideoPlaylist(int id = -1, QObject *parent = nullptr)
        : QObject(parent)
        , m_dbId(id)
    {
    }

    int dbId() const { return m_dbId; }
    void setDbId(int id)
    {
        if (m_dbId == id)
            return;
        m_dbId = id;
        emit dbIdChanged();
    }
    int typeFlags() const { return m_typeFlags; }
    bool hasTypeFlag(PlaylistType type) const { return (m_typeFlags & type) != 0; }
    void addTypeFlag(PlaylistType const &type) { setTypeFlags(m_typeFlags | type); }
    void removeTypeFlag(PlaylistType const &type) { setTypeFlags(m_typeFlags & ~int(type)); }

signals:
    void dbIdChanged();
    void typeFlagsChanged();

private:
    void setTypeFlags(int flags)
    {
        if (m_typeFlags == flags)
            return;
        m_typeFlags = flags;
        emit typeFlagsChanged();
    }

    int m_dbId;
    int m_typeFlags = None;
};
