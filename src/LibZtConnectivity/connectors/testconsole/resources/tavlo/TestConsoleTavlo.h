#pragma once

#include "kio/connectivity/RemoteSelection.h"
#include "kio/misc/States.h"
#include "kio/payment/Tavlo.h"
#include "ztconnectivity_export.h"

#include <QByteArray>
#include <QObject>

namespace connectivity {
class Environment;
} // namespace connectivity

namespace kio {
namespace interface {
class Selection;
} // namespace interface
namespace products {
class Products;
} // namespace products
} // namespace kio

namespace testconsole {

class Connector;

namespace resources {
namespace tavlo {

// Answers the mobile-payment device: configurations for its prices tables and for leaving technical
// intervention, deliveries for its remote selections.
class ZTCONNECTIVITY_EXPORT TestConsoleTavlo : public QObject
{
    Q_OBJECT

public:
    TestConsoleTavlo(connectivity::Environment &environment, testconsole::Connector &connector);

private slots:
    void onFileFromDevice(kio::payment::Tavlo::FileType fileType, const QByteArray &fileData);
    void onRemoteSelection(const kio::connectivity::RemoteSelection &remoteSelection);
    void onVmcStateChanged();

private:
    QByteArray generatePartialConfig();
    QByteArray generateCompleteConfig();
    void handleFileFromDevice(kio::payment::Tavlo::FileType fileType, const QByteArray &fileData);
    void handleRemoteSelection(const kio::connectivity::RemoteSelection &remoteSelection);
    void handleVmcStateChanged();

    kio::payment::Tavlo *m_tavlo;
    kio::interface::Selection *m_selection;
    kio::products::Products *m_products;
    kio::misc::States *m_states;
    QByteArray m_pricesTable;
    kio::misc::States::State m_lastState = kio::misc::States::State::Init;
};

} // namespace tavlo
} // namespace resources
} // namespace testconsole
