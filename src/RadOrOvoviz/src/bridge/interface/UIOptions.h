#pragma once

#include "kio/interface/UIOptions.h"
#include "ztbridge_export.h"

#include <QPointer>

class Configuration;

namespace bridge {
namespace interface {

// The customer interface's options of the loaded configuration; the change signals follow every newly loaded
// configuration.
class ZTBRIDGE_EXPORT UIOptions : public kio::interface::UIOptions
{
    Q_OBJECT

public:
    explicit UIOptions(QObject *parent);

    DisabilityUI disabilityUI() const override;
    Informations informations() const override;
    SetupUI setupUI() const override;

private slots:
    void onConfigurationChanged();

private:
    void connectTo(Configuration *configuration);
    void disconnectFrom(Configuration *configuration);

    QPointer<Configuration> m_configuration;
};

} // namespace interface
} // namespace bridge
