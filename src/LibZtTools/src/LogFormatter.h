#pragma once

#include "Log.h"
#include "LogEventModule.h"
#include "LogLevel.h"
#include "LogModules.h"
#include "zttools_export.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <memory>

// One log line, built on the stack and written when it goes out of scope:
//   LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << ": Database already opened." << fileName;
// Every streamed value is followed by one space; QString values are quoted until noquote().
class ZTTOOLS_EXPORT LogFormatter
{
public:
    explicit LogFormatter(LogLevel::Level const &level);
    ~LogFormatter();

    LogFormatter(LogFormatter const &) = delete;
    LogFormatter &operator=(LogFormatter const &) = delete;

    LogFormatter &log(LogModules const &modules);
    LogFormatter &log(LogModule const &module)
    {
        m_modules = LogModules(module);
        return *this;
    }
    LogFormatter &log(char const *context);
    LogFormatter &log(QString const &context);
    LogFormatter &logEvent(LogEventModule::EventModule const &event);

    LogFormatter &noquote()
    {
        m_stream->quote = false;
        return *this;
    }

    LogFormatter &operator<<(char const *text)
    {
        m_stream->ts << QString::fromUtf8(text);
        return space();
    }
    LogFormatter &operator<<(QString const &text)
    {
        if (m_stream->quote)
            m_stream->ts << '"' << text << '"';
        else
            m_stream->ts << text;
        return space();
    }
    LogFormatter &operator<<(QByteArray const &bytes) { return *this << QString::fromUtf8(bytes); }
    LogFormatter &operator<<(bool value)
    {
        m_stream->ts << (value ? "true" : "false");
        return space();
    }
    LogFormatter &operator<<(int value) { return number(value); }
    LogFormatter &operator<<(unsigned int value) { return number(value); }
    LogFormatter &operator<<(short value) { return number(value); }
    LogFormatter &operator<<(unsigned short value) { return number(value); }
    LogFormatter &operator<<(long value) { return number(value); }
    LogFormatter &operator<<(unsigned long value) { return number(value); }
    LogFormatter &operator<<(long long value) { return number(value); }
    LogFormatter &operator<<(unsigned long long value) { return number(value); }
    LogFormatter &operator<<(float value) { return number(value); }
    LogFormatter &operator<<(double value) { return number(value); }
    LogFormatter &operator<<(void const *pointer)
    {
        m_stream->ts << pointer;
        return space();
    }

    QString const &message() const { return m_message; }
    LogLevel::Level level() const { return m_level; }
    LogModules const &modules() const { return m_modules; }

private:
    struct Stream
    {
        explicit Stream(QString *target)
            : ts(target)
        {
        }
        QTextStream ts;
        bool space = true;
        bool quote = true;
    };

    template<typename T>
    LogFormatter &number(T value)
    {
        m_stream->ts << value;
        return space();
    }
    LogFormatter &space()
    {
        if (m_stream->space)
            m_stream->ts << ' ';
        return *this;
    }

    std::unique_ptr<Stream> m_stream;
    QString m_message;
    LogLevel::Level m_level;
    LogModules m_modules;
    LogEventModule::EventModule m_event = LogEventModule::NoneEvent;
};
