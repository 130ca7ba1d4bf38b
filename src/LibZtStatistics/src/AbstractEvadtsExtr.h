#pragma once

#include "evadts/BaseEvadtsCustomizationSettings.h"
#include "evadts/EvadtsReq.h"
#include "ztstatistics_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <utility>

// The extractor of one EVA-DTS data element: which element it fills (its name, such as "PA101"), where its
// value comes from, how long the value may be and the customisation mode whose reports carry it.
class ZTSTATISTICS_EXPORT AbstractEvadtsExtr
{
public:
    // A fixed underlying type: any other value is a valid one, answered with an error.
    enum ExtractorType : int
    {
        ExtractorTypeRequest = 0,
        ExtractorTypeMethod = 1,
        ExtractorTypeConstant = 2,
        ExtractorTypeJson = 3,
        // The same kinds under the dictionary's names.
        FromRequest = ExtractorTypeRequest,
        FromMethod = ExtractorTypeMethod,
        FromConstant = ExtractorTypeConstant,
        FromJson = ExtractorTypeJson
    };

    // How a request is reduced to one value: the column of the first row (a count or a money value; a text)
    // or the sum of the column over every row.
    enum Type : int
    {
        TypeFirstValue = 0,
        TypeSum = 1,
        TypeDefault = 2,
        FirstRowValue = TypeFirstValue,
        SumOfRows = TypeSum,
        FirstRowText = TypeDefault
    };

    // A value of a serialized setting: its module, its key and the default when the key is missing.
    struct _JsonValueDesc
    {
        _JsonValueDesc() = default;
        _JsonValueDesc(QString settingName, QString key, QVariant defaultValue)
            : moduleName(std::move(settingName))
            , key(std::move(key))
            , defaultValue(std::move(defaultValue))
        {
        }

        QString moduleName;
        QString key;
        QVariant defaultValue;
    };

    using CustomizationMode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;

    // A description as the dictionary writes it: a source text of the "Evadts" translation context with its
    // disambiguation (the braced pair of QT_TRANSLATE_NOOP3), translated each time it is read so that a change
    // of language reaches it; or a plain text, kept as it is. A default one is null.
    struct Description
    {
        Description() = default;
        Description(QString const &plain)
            : plain(plain)
        {
        }
        Description(char const *source, char const *disambiguation)
            : source(source)
            , disambiguation(disambiguation)
        {
        }

        char const *source = nullptr;
        char const *disambiguation = nullptr;
        QString plain;
    };

    AbstractEvadtsExtr(QString const &name, Type type, QString const &tableName, QString const &columnName,
        EvadtsReq const &request, Description const &description, int maxLength, CustomizationMode mode);
    AbstractEvadtsExtr(QString const &name, ExtractorType type, QString const &value, Description const &description,
        int maxLength, CustomizationMode mode);
    AbstractEvadtsExtr(QString const &name, ExtractorType type, QString const &value, int argument,
        Description const &description, int maxLength, CustomizationMode mode);
    AbstractEvadtsExtr(QString const &name, ExtractorType type, _JsonValueDesc const &descriptor,
        Description const &description, int maxLength, CustomizationMode mode);
    AbstractEvadtsExtr(QString const &name, ExtractorType type, QString const &value, QVector<int> const &arguments,
        Description const &description, int maxLength, CustomizationMode mode);
    virtual ~AbstractEvadtsExtr();
    AbstractEvadtsExtr(AbstractEvadtsExtr const &) = delete;
    AbstractEvadtsExtr &operator=(AbstractEvadtsExtr const &) = delete;

    // The value, cut to the maximum length; null when there is no data.
    virtual QString toString();
    virtual QString toStringFromMethod();
    virtual QString toStringFromConstant();
    virtual QString toStringFromRequest() = 0;
    virtual QString toStringFromJson() = 0;
    virtual QString toStringFromMethodWithArgs();

    QString name() const { return m_name; }
    // The characters before the first digit ("PA101" gives "PA"), or the override when one is set; null when
    // the name starts with a digit.
    QString blockName() const;
    // The digits between the first character and the last two ("CA1501" gives 15).
    int blockId() const;
    // The last two characters as a number ("PA101" gives 1).
    int dataId() const;
    QString description() const;

    ExtractorType extractorType() const { return m_type; }
    EvadtsReq const &request() const { return m_request; }
    QString methodName() const { return m_methodName; }
    void setMethodName(QString const &name) { m_methodName = name; }
    QString constant() const { return m_constant; }
    QString tableName() const { return m_tableName; }
    QString columnName() const { return m_columnName; }
    QString settingsKey() const { return m_settingsKey; }
    QString settingsModuleName() const { return m_settingsModuleName; }
    QVariant defaultValue() const { return m_defaultValue; }
    int maxLength() const { return m_maxLength; }
    CustomizationMode customizationMode() const { return m_customizationMode; }

    // The object whose method a method extractor invokes.
    QObject *generator() const { return m_generator; }
    void setGenerator(QObject *generator) { m_generator = generator; }
    // The object the derived extractor reads its statistics from.
    QObject *source() const { return m_source; }
    void setSource(QObject *source) { m_source = source; }

    // The request context, set by the report walk before a value is taken (-1 or null for none).
    int firstId() const { return m_firstId; }
    void setFirstId(int id) { m_firstId = id; }
    int secondId() const { return m_secondId; }
    void setSecondId(int id) { m_secondId = id; }
    int priceListNumber() const { return m_priceListNumber; }
    void setPriceListNumber(int number) { m_priceListNumber = number; }
    Type requestType() const { return m_requestType; }
    void setRequestType(Type type) { m_requestType = type; }
    QString paymentDevice() const { return m_paymentDevice; }
    void setPaymentDevice(QString const &device) { m_paymentDevice = device; }
    int arrayIndex() const { return m_arrayIndex; }
    void setArrayIndex(int index) { m_arrayIndex = index; }
    QString firstName() const { return m_firstName; }
    void setFirstName(QString const &name) { m_firstName = name; }
    QString secondName() const { return m_secondName; }
    void setSecondName(QString const &name) { m_secondName = name; }
    // Every row filter and the item id back to none, before a lookup binds what it needs.
    void resetFilters()
    {
        m_firstId = -1;
        m_secondId = -1;
        m_priceListNumber = -1;
        m_paymentDevice = QString();
        m_firstName = QString();
        m_secondName = QString();
        m_arrayIndex = -1;
    }
    // The block name written instead of the one of the name (null for none).
    QString blockNameOverride() const { return m_blockNameOverride; }
    void setBlockNameOverride(QString const &name) { m_blockNameOverride = name; }
    int argumentMode() const { return m_argumentKind; }
    int methodArgument() const { return m_methodArgument; }
    QVector<int> methodArguments() const { return m_methodArguments; }

private:
    AbstractEvadtsExtr(QString const &name, Description const &description, int maxLength, CustomizationMode mode);
    void init(QString name, AbstractEvadtsExtr::ExtractorType type, QString value);
    // Invokes the method on the generator, asking for a text and then for a number.
    bool invoke(QString *result, QVector<int> const &arguments);

    ExtractorType m_type = ExtractorTypeConstant;
    EvadtsReq m_request;
    QPointer<QObject> m_generator;
    QString m_methodName;
    int m_methodArgument = 0;
    int m_argumentKind = 0;
    QVector<int> m_methodArguments;
    QString m_constant;
    QString m_name;
    QString m_tableName;
    QString m_columnName;
    QString m_settingsKey;
    QString m_settingsModuleName;
    QVariant m_defaultValue;
    int m_firstId = -1;
    int m_secondId = -1;
    int m_priceListNumber = -1;
    Type m_requestType = TypeDefault;
    QString m_paymentDevice;
    int m_arrayIndex = -1;
    QString m_firstName;
    QString m_secondName;
    QString m_blockNameOverride;
    Description m_description;
    int m_maxLength = 0;
    CustomizationMode m_customizationMode = BaseEvadtsCustomizationSettings::Off;
    QObject *m_source = nullptr;
};
