#pragma once

#include "ztstatistics_export.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class AbstractMachineInterface;

// The data source of one audit protocol: the bytes of a report, and whether they are complete.
class ZTSTATISTICS_EXPORT AbstractAuditDevice : public QObject
{
    Q_OBJECT

public:
    // What the buffer holds.
    enum DataState
    {
        DataStateNone = 0,
        DataStateAuditCollection = 1,
        DataStateEvent = 2
    };

    AbstractAuditDevice(AbstractMachineInterface *machineInterface, QObject *parent);
    ~AbstractAuditDevice() override;

    virtual bool setupDataBuffer(int listNumber, int asyncGenerationBlockSize) = 0;
    virtual bool setupDataBufferFromEvent(QMap<QString, QVariant> const &event) = 0;
    virtual void releaseDataBuffer() = 0;
    virtual char const *dataBuffer() const = 0;
    virtual int dataLen() const = 0;

    int dataState() const { return m_dataState; }
    bool isComplete() const { return m_complete; }
    AbstractMachineInterface *machineInterface() const { return m_machineInterface; }

public slots:
    virtual void onDataGenerationProgressChanged(bool bTerminated, int length) = 0;

signals:
    // The buffer holds length bytes, the whole report when bTerminated.
    void dataGenerationProgressChanged(bool bTerminated, int length);

protected:
    void setDataState(int state) { m_dataState = state; }
    void setComplete(bool complete) { m_complete = complete; }

private:
    int m_dataState = DataStateNone;
    bool m_complete = false;
    AbstractMachineInterface *m_machineInterface;
};
