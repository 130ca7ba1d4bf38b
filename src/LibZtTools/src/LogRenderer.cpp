#include "LogRenderer.h"

#include <QCoreApplication>
#include <QDateTime>

QString LogRenderer::levelToString(LogLevel::Level level)
{
    switch (level) {
    case LogLevel::Debug:
        return QStringLiteral("Debug   ");
    case LogLevel::Info:
        return QStringLiteral("Info    ");
    case LogLevel::Event:
        return QStringLiteral("Event   ");
    case LogLevel::Warning:
        return QStringLiteral("Warning ");
    case LogLevel::Error:
        return QStringLiteral("Error   ");
    case LogLevel::Critical:
        return QStringLiteral("Critical");
    case LogLevel::Grinder:
        return QStringLiteral("Grinder ");
    case LogLevel::Capsule:
        return QStringLiteral("Capsule");
    case LogLevel::M4:
        return QStringLiteral("M4");
    }
    return QString();
}

QString LogRenderer::pattern(LogLevel::Level level)
{
    QString const timestamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz"));
    if (level == LogLevel::Event || level == LogLevel::Grinder || level == LogLevel::Capsule)
        return timestamp + QLatin1Char('|');
    return QStringLiteral("%1| %2 | ").arg(timestamp, levelToString(level));
}

QString LogRenderer::formattedMessage(LogLevel::Level level, QString const &message)
{
    return pattern(level) + message;
}

QString LogRenderer::eventToString(LogEventModule::EventModule event)
{
    char const *name = nullptr;
    switch (event) {
    case LogEventModule::NoneEvent:
        name = QT_TRANSLATE_NOOP("QObject", "NONE");
        break;
    case LogEventModule::MenuAccess:
        name = QT_TRANSLATE_NOOP("QObject", "MenuAccess");
        break;
    case LogEventModule::MenuParameter:
        name = QT_TRANSLATE_NOOP("QObject", "MenuParameter");
        break;
    case LogEventModule::CleaningEvent:
        name = QT_TRANSLATE_NOOP("QObject", "CleaningEvent");
        break;
    case LogEventModule::DispensedDrinkEvent:
        name = QT_TRANSLATE_NOOP("QObject", "DispensedDrinkEvent");
        break;
    case LogEventModule::DatabaseError:
        name = QT_TRANSLATE_NOOP("QObject", "DatabaseError");
        break;
    case LogEventModule::CPUFanEvent:
        name = QT_TRANSLATE_NOOP("QObject", "CPUFanEvent");
        break;
    case LogEventModule::UpdateEvent:
        name = QT_TRANSLATE_NOOP("QObject", "UpdateUpdateEvent");
        break;
    case LogEventModule::ConfigurationEvent:
        name = QT_TRANSLATE_NOOP("QObject", "ConfigurationEvent");
        break;
    case LogEventModule::ApplicationStartEvent:
        name = QT_TRANSLATE_NOOP("QObject", "ApplicationStartEvent");
        break;
    case LogEventModule::IngredientLevel:
        name = QT_TRANSLATE_NOOP("QObject", "IngredientLevel");
        break;
    case LogEventModule::WasteLevel:
        name = QT_TRANSLATE_NOOP("QObject", "WasteLevel");
        break;
    case LogEventModule::WarningEvent:
        name = QT_TRANSLATE_NOOP("QObject", "WarningEvent");
        break;
    case LogEventModule::EnergySavingEvent:
        name = QT_TRANSLATE_NOOP("QObject", "EnergySavingEvent");
        break;
    case LogEventModule::AllEvents:
        name = QT_TRANSLATE_NOOP("QObject", "ALL");
        break;
    }
    if (!name)
        return QStringLiteral("Undefined");
    return QCoreApplication::translate("QObject", name);
}

QString LogRenderer::eventToString(LogEventModule::EventModules events)
{
    // Dispensed drink, database error, CPU fan and application start add nothing here.
    static LogEventModule::EventModule const s_order[] = {
        LogEventModule::NoneEvent,         LogEventModule::MenuAccess,      LogEventModule::MenuParameter,
        LogEventModule::CleaningEvent,     LogEventModule::ConfigurationEvent, LogEventModule::UpdateEvent,
        LogEventModule::IngredientLevel,   LogEventModule::WasteLevel,      LogEventModule::WarningEvent,
        LogEventModule::EnergySavingEvent};
    QString text;
    for (LogEventModule::EventModule flag : s_order) {
        if (events.testFlag(flag))
            text += eventToString(flag) + QLatin1Char('/');
    }
    return text;
}
