#include "statistics/Evadts.h"

#include "LogFormatter.h"
#include "configuration/ModelSettingsKeys.h"
#include "coreenvironment/CoreEnvironment.h"
#include "statistics/Statistics.h"

Evadts::Evadts(Statistics *statistics)
    : AbstractEvadts(nullptr)
    , m_pStatistics(statistics)
{
    setupExtractors(statistics ? statistics->plugin() : nullptr);
    QString supplier;
    if (gCoreEnv && gCoreEnv->hardwareSettings())
        supplier = gCoreEnv->hardwareSettings()->stringOptionalSetting(
            QLatin1String(modelsettingskeys::SupplierIdCode), QString());
    setCommunicationId(supplier + QStringLiteral("0000000"));
}

Evadts::~Evadts() = default;

bool Evadts::generate(QObject *pOwner)
{
    if (!checkIsOwner(pOwner)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Trying to use generate while not the owner !";
        return false;
    }
    clear();
    for (AbstractEvadtsExtr *extractor : headerExtractors()) {
        if (!isExtractorEnabled(extractor))
            continue;
        extractor->setGenerator(this);
        append(extractor->toString(), extractor->blockName(), extractor->blockId(), extractor->dataId(),
            QStringLiteral("0"));
    }
    generateTrailer();
    if (isChunkedGeneration())
        finishChunkedGeneration();
    return true;
}

QVector<AbstractEvadtsExtr *> Evadts::headerExtractors() { return {}; }

QVector<AbstractEvadtsExtr *> Evadts::trailerExtractors() { return {}; }

void Evadts::handleReceivedReport() { }

void Evadts::onTransmitAuditReportDone(QDateTime, QString) { }
