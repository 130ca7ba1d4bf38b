#include "TestConsoleTavlo.h"

#include "common/Environment.h"
#include "common/GLogs.h"

#include "kio/Factories.h"
#include "kio/interface/Selection.h"
#include "kio/persistence/Logs.h"
#include "kio/products/Products.h"

#include <exception>

namespace testconsole {
namespace resources {
namespace tavlo {

namespace {

using kio::persistence::Logs;

// Numbers the configurations of the whole process.
std::uint32_t s_configurationCounter = 0;

void log(Logs::Level level, QString const &text)
{
    if (connectivity::gLogs)
        connectivity::gLogs->push(level, Logs::Module::Payment, text);
}

// A refusal thrown by the data model is logged; the program runs on.
template <typename Function> void guarded(char const *signature, Function const &function)
{
    try {
        function();
    } catch (std::exception const &error) {
        log(Logs::Level::Warning,
            QLatin1String(signature) + QStringLiteral(" Refused by the data model: ")
                + QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

TestConsoleTavlo::TestConsoleTavlo(connectivity::Environment &environment, testconsole::Connector &)
    : QObject(nullptr)
    , m_tavlo(environment.factories().paymentFactory->createImp(static_cast<kio::payment::Tavlo *>(nullptr), this))
    , m_selection(
          environment.factories().interfaceFactory->createImp(static_cast<kio::interface::Selection *>(nullptr), this))
    , m_products(
          environment.factories().productsFactory->createImp(static_cast<kio::products::Products *>(nullptr), this))
    , m_states(environment.factories().miscFactory->createImp(static_cast<kio::misc::States *>(nullptr), this))
{
    connect(m_tavlo, &kio::payment::Tavlo::fileFromDevice, this, &TestConsoleTavlo::onFileFromDevice);
    connect(m_tavlo, &kio::payment::Tavlo::remoteSelection, this, &TestConsoleTavlo::onRemoteSelection);
    connect(m_states, &kio::misc::States::stateChanged, this, &TestConsoleTavlo::onVmcStateChanged);
    onVmcStateChanged();
}

QByteArray TestConsoleTavlo::generatePartialConfig()
{
    ++s_configurationCounter;
    return QStringLiteral("Configuration-%1").arg(s_configurationCounter).toLatin1();
}

QByteArray TestConsoleTavlo::generateCompleteConfig() { return generatePartialConfig() + m_pricesTable; }

void TestConsoleTavlo::onFileFromDevice(kio::payment::Tavlo::FileType fileType, const QByteArray &fileData)
{
    guarded(Q_FUNC_INFO, [&] { handleFileFromDevice(fileType, fileData); });
}

void TestConsoleTavlo::handleFileFromDevice(kio::payment::Tavlo::FileType fileType, const QByteArray &fileData)
{
    if (fileType != kio::payment::Tavlo::FileType::PricesTable) {
        log(Logs::Level::Warning,
            QStringLiteral("void testconsole::resources::tavlo::TestConsoleTavlo::onFileFromDevice("
                           "kio::payment::Tavlo::FileType, const QByteArray&) Unhandled file type %1")
                .arg(static_cast<std::int32_t>(fileType)));
        return;
    }
    log(Logs::Level::Info, QStringLiteral("Got price table from device, will generate a full configuration"));
    m_pricesTable = fileData;
    m_tavlo->fileToDevice(kio::payment::Tavlo::FileType::CompleteConfig, generateCompleteConfig());
}

void TestConsoleTavlo::onVmcStateChanged()
{
    guarded(Q_FUNC_INFO, [&] { handleVmcStateChanged(); });
}

void TestConsoleTavlo::handleVmcStateChanged()
{
    kio::misc::States::State const current = m_states->status().state;
    if (m_lastState == kio::misc::States::State::TechnicalIntervention) {
        // Recorded first: a refused send must not send again on the next change.
        m_lastState = current;
        if (!m_pricesTable.isEmpty()) {
            m_tavlo->fileToDevice(kio::payment::Tavlo::FileType::CompleteConfig, generateCompleteConfig());
        } else {
            log(Logs::Level::Info,
                QStringLiteral("VMC left technical intervention, prices table is empty, sending a partial config"));
            m_tavlo->fileToDevice(kio::payment::Tavlo::FileType::PartialConfig, generatePartialConfig());
        }
        return;
    }
    m_lastState = current;
}

void TestConsoleTavlo::onRemoteSelection(const kio::connectivity::RemoteSelection &remoteSelection)
{
    guarded(Q_FUNC_INFO, [&] { handleRemoteSelection(remoteSelection); });
}

void TestConsoleTavlo::handleRemoteSelection(const kio::connectivity::RemoteSelection &remoteSelection)
{
    auto const products = m_products->products();
    for (auto const &entry : products) {
        if (entry.second.itemNumber && *entry.second.itemNumber == remoteSelection.itemNumber) {
            m_selection->setSelection(entry.first);
            m_selection->startDelivery();
            return;
        }
    }
    log(Logs::Level::Warning,
        QStringLiteral("void testconsole::resources::tavlo::TestConsoleTavlo::onRemoteSelection(const "
                       "kio::connectivity::RemoteSelection&) No product found for item number %1")
            .arg(remoteSelection.itemNumber));
}

} // namespace tavlo
} // namespace resources
} // namespace testconsole
