#pragma once

#include "AbstractEvadts.h"
#include "TestExtractor.h"

#include <QAtomicInt>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>
#include <vector>

// What a product answers to the method extractors of the test report.
class TestProduct : public QObject
{
    Q_OBJECT

public:
    TestProduct(int id, QString name, QObject *parent = nullptr);

    Q_INVOKABLE QString productName() const { return m_name; }
    Q_INVOKABLE qint32 productPrice() const { return 100 + m_id * 5; }

private:
    int m_id;
    QString m_name;
};

// The test generator: the frame of the machine's dictionary around a small fixed set of data blocks per
// product (method extractors on the generator and on products, constants, requests and JSON values).
class TestEvadts : public AbstractEvadts
{
    Q_OBJECT

public:
    explicit TestEvadts(QObject *parent = nullptr);
    ~TestEvadts() override;

    using AbstractEvadts::generate;
    bool generate(QObject *pOwner) override;
    QList<AbstractEvadtsExtr *> allExtractors() override;
    QVector<AbstractEvadtsExtr *> headerExtractors() override;
    QVector<AbstractEvadtsExtr *> trailerExtractors() override;
    void handleReceivedReport() override;

    // Products of the walk, with names that may hold characters outside ASCII.
    void setProducts(QStringList const &names);
    // Replaces an added extractor of the same name; added ones are found before the built-in ones.
    void addExtractor(std::unique_ptr<AbstractEvadtsExtr> extractor);
    void setId(QString const &id) { setCommunicationId(id); }

    Q_INVOKABLE QString machineSerial() const { return QStringLiteral("ZT000042"); }
    Q_INVOKABLE qint32 sum(qint32 a) const { return a * 2; }
    Q_INVOKABLE qint32 sum10(
        qint32 a, qint32 b, qint32 c, qint32 d, qint32 e, qint32 f, qint32 g, qint32 h, qint32 i, qint32 j) const
    {
        return a + b + c + d + e + f + g + h + i + j;
    }

    // The threads of the walks so far.
    QList<QThread *> walkThreads() const;
    int receivedReports() const { return m_receivedReports; }
    QStringList receivedIdentifiers() const { return m_receivedIdentifiers; }

signals:
    void receivedReportHandled();

protected slots:
    void onTransmitAuditReportDone(QDateTime dateTime, QString terminalId) override;

private:
    std::vector<std::unique_ptr<TestExtractor>> m_header;
    std::vector<std::unique_ptr<TestExtractor>> m_data;
    std::vector<std::unique_ptr<TestExtractor>> m_trailer;
    std::vector<std::unique_ptr<AbstractEvadtsExtr>> m_extra;
    std::vector<std::unique_ptr<TestProduct>> m_products;
    mutable QMutex m_threadsMutex;
    QList<QThread *> m_walkThreads;
    int m_receivedReports = 0;
    QStringList m_receivedIdentifiers;
};
