#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace core {

// Touch event player as the GUI environment and QML see it.
class ZTCORE_EXPORT AbstractEventPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)

public:
    using QObject::QObject;
    ~AbstractEventPlayer() override;

public slots:
    virtual void startPlaying(QString path, int repetitions) = 0;
    // QML's form without a count plays once.
    void startPlaying(QString path) { startPlaying(path, 1); }
    virtual void startPlayingInfinitely(QString path) = 0;
    virtual void stopPlaying() = 0;
    virtual bool isPlaying() const = 0;

signals:
    void isPlayingChanged();
    void pressSimulated(int x, int y);
};

} // namespace core
