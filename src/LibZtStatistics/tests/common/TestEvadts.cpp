/*
 * Generates a small audit report with known contents, so that tests can predict its elements. The
 * constructor fills the header, data and trailer lists with extractors, and setProducts() gives
 * the data extractors their values. generate() then walks header, products, once-per-report
 * elements and trailer in that order, pointing each extractor at the object it reads from before
 * taking its text. The thread of each accepted walk is noted under a mutex, so a test can ask from
 * another thread where reports were generated.
 */
#include "TestEvadts.h"

#include "LogFormatter.h"

#include <QMutexLocker>
#include <QVariantList>

TestProduct::TestProduct(int id, QString name, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_name(std::move(name))
{
}

TestEvadts::TestEvadts(QObject *parent)
    : AbstractEvadts(parent)
{
    setCommunicationId(QStringLiteral("ZTT0000001"));
    // The order of the pushes is the order of the elements in the report, since generate() walks
    // the list from front to back.
    m_header.push_back(methodExtractor(QStringLiteral("DXS01"), QStringLiteral("communicationId")));
    m_header.push_back(constantExtractor(QStringLiteral("DXS02"), QStringLiteral("VA")));
    m_header.push_back(constantExtractor(QStringLiteral("DXS03"), QStringLiteral("V0/6")));
    m_header.push_back(constantExtractor(QStringLiteral("DXS04"), QStringLiteral("1")));
    m_header.push_back(constantExtractor(QStringLiteral("ST01"), QStringLiteral("001")));
    m_header.push_back(constantExtractor(QStringLiteral("ST02"), QStringLiteral("0001")));
    m_header.push_back(methodExtractor(QStringLiteral("ID101"), QStringLiteral("machineSerial")));
    m_header.push_back(constantExtractor(QStringLiteral("ID102"), QStringLiteral("TEST")));
    // Only in the reports of one customisation.
    m_header.push_back(
        constantExtractor(QStringLiteral("ID103"), QStringLiteral("HV"), 0, BaseEvadtsCustomizationSettings::Hallvik));

    // Per product: identifier by request, price and name by the product's methods, vends from a JSON array.
    m_data.push_back(requestExtractor(QStringLiteral("PA101"), {}));
    // The first four entries of m_data are the per-product ones and generate() addresses them by
    // position. An extractor inserted among them shifts the split between per-product and
    // once-per-report elements.
    m_data.push_back(std::make_unique<TestExtractor>(QStringLiteral("PA102"), AbstractEvadtsExtr::ExtractorTypeMethod,
        QStringLiteral("productPrice"), QString(), 0, BaseEvadtsCustomizationSettings::Off));
    m_data.push_back(std::make_unique<TestExtractor>(QStringLiteral("PA104"), AbstractEvadtsExtr::ExtractorTypeMethod,
        QStringLiteral("productName"), QString(), 20, BaseEvadtsCustomizationSettings::Off));
    // The number of vends comes from the "vends" array that setProducts() builds, not from a
    // method of the product.
    m_data.push_back(std::make_unique<TestExtractor>(QStringLiteral("PA203"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("vends"), QStringLiteral("Count"), QVariant() }, QString(),
        0, BaseEvadtsCustomizationSettings::Off));
    // Once per report: a method with one argument, one with ten, a plain JSON value.
    m_data.push_back(std::make_unique<TestExtractor>(QStringLiteral("CA1501"), AbstractEvadtsExtr::ExtractorTypeMethod,
        QStringLiteral("sum"), 21, QString(), 0, BaseEvadtsCustomizationSettings::Off));
    m_data.push_back(std::make_unique<TestExtractor>(QStringLiteral("VA101"), AbstractEvadtsExtr::ExtractorTypeMethod,
        QStringLiteral("sum10"), QVector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, QString(), 0,
        BaseEvadtsCustomizationSettings::Off));
    // Reads nbReads, which setProducts() sets to 7.
    m_data.push_back(std::make_unique<TestExtractor>(QStringLiteral("EA301"), AbstractEvadtsExtr::ExtractorTypeJson,
        AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("evadtsReadStatistics"), QStringLiteral("nbReads"), 0 },
        QString(), 0, BaseEvadtsCustomizationSettings::Off));

    m_trailer.push_back(methodExtractor(QStringLiteral("G8501"), QStringLiteral("checksum")));
    m_trailer.push_back(methodExtractor(QStringLiteral("SE01"), QStringLiteral("dataBlocksCount")));
    m_trailer.push_back(constantExtractor(QStringLiteral("SE02"), QStringLiteral("0001")));
    m_trailer.push_back(constantExtractor(QStringLiteral("DXE01"), QStringLiteral("1")));
    m_trailer.push_back(constantExtractor(QStringLiteral("DXE02"), QStringLiteral("1")));
    // Must come after the data list is filled: setProducts() accesses its first entry and hands
    // the settings to the extractors present at that moment.
    setProducts({ QStringLiteral("Espresso"), QStringLiteral("Cappuccino") });
}

TestEvadts::~TestEvadts() = default;

// Replaces the products together with the values derived from them, so that the answers, the vends
// array and the product list stay in step. An empty list leaves a report without product blocks.
void TestEvadts::setProducts(QStringList const &names)
{
    m_products.clear();
    QMap<int, QString> ids;
    QVariantList vends;
    for (int i = 0; i < names.size(); ++i) {
        // Ids start at 1 and follow the list order, and generate() computes them the same way from
        // the position.
        int const id = i + 1;
        m_products.push_back(std::make_unique<TestProduct>(id, names.at(i)));
        ids.insert(id, QString::number(id));
        // The count is three times the id, so each product has its own: the second product has Id
        // 2 and Count 6.
        vends.append(QVariantMap { { QStringLiteral("Id"), id }, { QStringLiteral("Count"), id * 3 } });
    }
    // Entry 0 is PA101, whose text is the answer stored for the product's id: "2" for the second
    // product.
    m_data.at(0)->setRequestAnswers(ids);
    QVariantMap settings;
    settings.insert(QStringLiteral("evadtsReadStatistics"), QVariantMap { { QStringLiteral("nbReads"), 7 } });
    settings.insert(QStringLiteral("vends"), QVariantMap { { QStringLiteral("array"), vends } });
    for (auto &extractor : m_data)
        extractor->setJsonSettings(settings);
}

// Takes ownership. An extractor added earlier under the same name is destroyed and the new one
// takes its place, so a name occurs once in m_extra.
void TestEvadts::addExtractor(std::unique_ptr<AbstractEvadtsExtr> extractor)
{
    for (auto &existing : m_extra) {
        if (existing->name() == extractor->name()) {
            existing = std::move(extractor);
            return;
        }
    }
    m_extra.push_back(std::move(extractor));
}

bool TestEvadts::generate(QObject *pOwner)
{
    // A caller that is not the owner is turned away before the walk is noted and before clear()
    // runs.
    if (!checkIsOwner(pOwner)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Trying to use generate while not the owner !";
        return false;
    }
    {
        // The lock covers only the noting of the thread, so walkThreads() does not have to wait
        // for the whole generation.
        QMutexLocker locker(&m_threadsMutex);
        m_walkThreads.append(QThread::currentThread());
    }
    clear();
    // Both parts of the report go through this step. A disabled extractor is skipped without
    // adding anything, and the generator is set before toString() because the text is read from
    // that object.
    auto take = [this](AbstractEvadtsExtr *extractor, QObject *generator) {
        if (!isExtractorEnabled(extractor))
            return;
        extractor->setGenerator(generator);
        append(extractor->toString(), extractor->blockName(), extractor->blockId(), extractor->dataId(),
            QStringLiteral("0"));
    };
    for (auto &extractor : m_header)
        take(extractor.get(), this);
    for (size_t i = 0; i < m_products.size(); ++i) {
        int const id = int(i) + 1;
        // Extractors are shared by all products, so id, array index and generator are set anew in
        // each round. Product by product, PA101, PA102, PA104 and PA203 follow each other.
        for (size_t j = 0; j < 4; ++j) {
            m_data.at(j)->setFirstId(id);
            // Only entry 3, the JSON extractor PA203, looks into an array: it gets the product's
            // id, the others -1.
            m_data.at(j)->setArrayIndex(j == 3 ? id : -1);
            take(m_data.at(j).get(), m_products.at(i).get());
        }
    }
    // The remaining entries, from 4 on, appear once and read from the report object itself instead
    // of a product.
    for (size_t j = 4; j < m_data.size(); ++j)
        take(m_data.at(j).get(), this);
    // Runs after the data is appended, as the trailer holds the checksum and the block count.
    generateTrailer();
    if (isChunkedGeneration())
        finishChunkedGeneration();
    return true;
}

QList<AbstractEvadtsExtr *> TestEvadts::allExtractors()
{
    // Added extractors come first: they stand in for those of the same name.
    QList<AbstractEvadtsExtr *> all;
    for (auto const &extractor : m_extra)
        all.append(extractor.get());
    for (auto const *list : { &m_header, &m_data, &m_trailer }) {
        for (auto const &extractor : *list)
            all.append(extractor.get());
    }
    return all;
}

// The returned pointers stay owned by the lists here, so callers must not delete them.
QVector<AbstractEvadtsExtr *> TestEvadts::headerExtractors()
{
    QVector<AbstractEvadtsExtr *> header;
    for (auto const &extractor : m_header)
        header.append(extractor.get());
    return header;
}

QVector<AbstractEvadtsExtr *> TestEvadts::trailerExtractors()
{
    QVector<AbstractEvadtsExtr *> trailer;
    for (auto const &extractor : m_trailer)
        trailer.append(extractor.get());
    return trailer;
}

void TestEvadts::handleReceivedReport()
{
    // Counts the report and replaces the identifiers of the one before, ahead of the signal, so
    // that a directly connected slot sees the new values.
    ++m_receivedReports;
    m_receivedIdentifiers.clear();
    for (EvadtsBlock *block : receivedReport().getBlockList())
        m_receivedIdentifiers.append(
            block->name() + (block->number() > 0 ? QString::number(block->number()) : QString()));
    emit receivedReportHandled();
}

QList<QThread *> TestEvadts::walkThreads() const
{
    // Returns a copy made under the lock, so the caller can go through it while another walk is
    // being noted.
    QMutexLocker locker(&m_threadsMutex);
    return m_walkThreads;
}

// Does nothing: a finished transmission changes no state in this class.
void TestEvadts::onTransmitAuditReportDone(QDateTime, QString) { }
