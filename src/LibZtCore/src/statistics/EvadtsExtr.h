#pragma once

#include "AbstractEvadtsExtr.h"
#include "ztcore_export.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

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
    EvadtsExtr(QString const &name, ExtractorType type, _JsonValueDesc const &descriptor,
        Description const &description, int maxLength, CustomizationMode mode);
    EvadtsExtr(QString const &name, Type type, QString const &tableName, QString const &columnName,
        EvadtsReq const &request, Description const &description, int maxLength, CustomizationMode mode);
    ~EvadtsExtr() override;

    QString toStringFromRequest() override;
    QString toStringFromJson() override;

    // The conditions of the next request: the fixed ones with the bound filters added in this order, each
    // replacing the column it names: "Id" (product), "Name" (name), "Id" (customisation), "PriceListNumber"
    // (above 0), "PaymentDevice", "Name" (event).
    EvadtsReq effectiveConditions() const;
    // The text of a request whose matching rows hold these values of the column, in row order (none: no
    // row), as toString() gives it: reduced by the data type, null kept apart from empty, cut to the maximum
    // length. Only the first value counts unless the values are summed.
    QString textFromColumnValues(QVariantList const &values) const;

    // Statements prepared by this extractor since it was built; a statement is reused while its text stays.
    int preparedStatements() const { return m_prepared; }
    // Drops the kept statement, before its database goes: the dictionary's entries outlive every database.
    void releaseStatement();

private:
    QString reduce(QVariantList const &values, char const *caller) const;

    // The statement of the last request, kept for the next one with the same text on the same connection.
    std::unique_ptr<QSqlQuery> m_query;
    QString m_queryText;
    QString m_queryConnection;
    int m_prepared = 0;
};
