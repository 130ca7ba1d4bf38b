#pragma once

#include "tavlo/Worker.h"
#include "ztcore_export.h"

#include "MonitoredQThread.h"

#include <QObject>

namespace tavlo {

// Exports the pictures the machine shows for its products to the stick's "tavlo-pictures" folder, for the
// server of the Tavlo payment app, on a monitored thread of its own.
class ZTCORE_EXPORT TavloImagesExport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(int currentImageIndex READ currentImageIndex NOTIFY currentImageIndexChanged)
    Q_PROPERTY(int imagesCount READ imagesCount NOTIFY imagesCountChanged)

public:
    enum State
    {
        Idle = 0,
        Running = 1,
        Success = 2,
        Cancelled = 3,
        Failed = 4
    };
    Q_ENUM(State)

    explicit TavloImagesExport(QObject *parent = nullptr);
    ~TavloImagesExport() override;

    State state() const { return m_state; }
    int currentImageIndex() const { return m_currentImageIndex; }
    int imagesCount() const { return m_imagesCount; }

    // Refused while a run is under way. Reads the stick's folder and the database pictures here, on the
    // thread of the configuration's connection, then starts the run.
    Q_INVOKABLE bool startExport();
    Q_INVOKABLE void cancelExport();

    void setState(State state);
    void setImagesCount(int imagesCount);
    void setCurrentImageIndex(int currentImageIndex);

    // The run's own signals come from the export thread.
    Worker const *worker() const { return &m_worker; }

signals:
    void stateChanged();
    void currentImageIndexChanged();
    void imagesCountChanged();

private slots:
    void onWorkerFinished(bool result);
    void onWorkerCancelled();

private:
    // Joins the export thread before the final state is shown, so a handler of that state may start again.
    void endRun(State state);

    int m_currentImageIndex = 0;
    int m_imagesCount = 0;
    State m_state = Idle;
    monitored_threads::MonitoredQThread m_thread;
    // Destroyed before the thread it was moved to.
    Worker m_worker;
};

} // namespace tavlo
