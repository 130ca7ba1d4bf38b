#pragma once

#include "AbstractEvadtsExtr.h"
#include "ztcore_export.h"

#include <QSqlQuery>
#include <QString>

#include <memory>

// The machine's EVA-DTS extractor: adds the values read from the statistics tables and from the serialized
// statistics of the statistics database plug-in, its source.
class ZTCORE_EXPORT EvadtsExtr : public AbstractEvadtsExtr
{
public:
    // An unnamed entry of the data dictionary, skipped by the report walk.
    EvadtsExtr();
    EvadtsExtr(QString const &name, ExtractorType type, QString const &value, Description const &description,
        int maxLength, CustomizationMode mode);
    EvadtsExtr(QString const &name, ExtractorType type, QString const &value, int argument,
        Description const &description, int maxLength, CustomizationMode mode);
    EvadtsExtr(QString const &name, ExtractorType type, QString const &value, QVector<int> const &arguments,
        Description const &description, int maxLength, CustomizationMode mode);
    EvadtsExtr(QString const &name, ExtractorType type, _JsonValueDesc const &descriptor, Description const &description,
        int maxLength, CustomizationMode mode);
    EvadtsExtr(QString const &name, Type type, QString const &tableName, QString const &columnName,
        EvadtsReq const &request, Description const &description, int maxLength, CustomizationMode mode);
    ~EvadtsExtr() override;

    QString toStringFromRequest() override;
    QString toStringFromJson() override;

    // Statements prepared by this extractor since it was built; a statement is reused while its text stays.
    int preparedStatements() const { return m_prepared; }
    // Drops the kept statement, before its database goes: the dictionary's entries outlive every database.
    void releaseStatement();

private:
    // The statement of the last request, kept for the next one with the same text on the same connection.
    std::unique_ptr<QSqlQuery> m_query;
    QString m_queryText;
    QString m_queryConnection;
    int m_prepared = 0;
};
