/*
 * Holds an enumeration value and its name; the name is translated at each read, never cached.
 */
#include "translation/EnumTranslations.h"

#include <QCoreApplication>

EnumTranslations::EnumTranslations(QObject *parent)
    : QObject(parent)
{
}

EnumTranslations::EnumTranslations(QString const &context, int idEnum, QString const &name, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_idEnum(idEnum)
    , m_name(name)
{
}

QString EnumTranslations::translatedName() const
{
    // Named locals keep the bytes alive during the call; an empty context becomes null, meaning no
    // disambiguation.
    QByteArray const source = m_name.toUtf8();
    QByteArray const disambiguation = m_context.toUtf8();
    return QCoreApplication::translate(
        "EnumTranslations", source.constData(), disambiguation.isEmpty() ? nullptr : disambiguation.constData());
}
