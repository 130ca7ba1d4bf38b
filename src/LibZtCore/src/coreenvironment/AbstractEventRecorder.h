#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace core {

// Touch event recorder as the GUI environment and QML see it.
class ZTCORE_EXPORT AbstractEventRecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)

public:
    using QObject::QObject;
    ~AbstractEventRecorder() override;

public slots:
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;
    virtual bool isRecording() const = 0;
    virtual void setExitAreaSize(int width, int height) = 0;

signals:
    void isRecordingChanged();
};

} // namespace core
