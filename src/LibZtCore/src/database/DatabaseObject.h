#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// Base of every persisted domain object: its row id and its modification status.
class ZTCORE_EXPORT DatabaseObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(DatabaseObject::Status status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QString readableStatus READ readableStatus NOTIFY statusChanged)

public:
    enum Status
    {
        NotModified = 0,
        Modified = 1,
        New = 2
    };
    Q_ENUM(Status)

    explicit DatabaseObject(QObject *parent = nullptr);

    Status status() const { return m_status; }
    QString readableStatus() const;

public slots:
    int dbId() const { return m_dbId; }
    void setDbId(int arg);
    // Owners that pass their status down override it.
    virtual void setStatus(DatabaseObject::Status arg);

signals:
    void dbIdChanged();
    void statusChanged(DatabaseObject::Status status);

protected:
    // Stores and announces a different status, without the rule that keeps New.
    void storeStatus(Status status);

private:
    int m_dbId = -1;
    Status m_status = NotModified;
};
