#pragma once

#include "zttools_export.h"

class QObject;

// Deletes a framework object when the scope ends, at once or through the event loop.
class ZTTOOLS_EXPORT QObjectDeleter
{
public:
    QObjectDeleter(QObject *object, bool deleteLater);
    ~QObjectDeleter();

    QObjectDeleter(QObjectDeleter const &) = delete;
    QObjectDeleter &operator=(QObjectDeleter const &) = delete;

private:
    QObject *m_pObject;
    bool m_deleteLater;
};
