#pragma once

#include "Log.h"
#include "LogEventModule.h"
#include "LogLevel.h"
#include "LogModules.h"
#include "zttools_export.h"

#include <QByteArray>
#include <QString>

#include <type_traits>

// One log line, built on the stack and written when it goes out of scope:
//   LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << ": Database already opened." << fileName;
// Every streamed value is followed by one space; QString values are quoted until noquote().
// A line nobody would print (a Debug line of modules whose debugging is off) is dropped as soon as it is
// tagged: the values streamed into it are neither converted nor stored.
class ZTTOOLS_EXPORT LogFormatter
{
public:
    explicit LogFormatter(LogLevel::Level const &level);
    ~LogFormatter();

    LogFormatter(LogFormatter const &) = delete;
    LogFormatter &operator=(LogFormatter const &) = delete;

    LogFormatter &log(LogModules const &modules);
    LogFormatter &log(LogModule const &module) { return tag(module.id(), nullptr); }
    LogFormatter &log(char const *context);
    LogFormatter &log(QString const &context);
    LogFormatter &logEvent(LogEventModule::EventModule const &event);

    LogFormatter &noquote()
    {
        m_quote = false;
        return *this;
    }

    LogFormatter &operator<<(char const *text)
    {
        if (m_dropped)
            return skip();
        appendUtf8(text);
        return space();
    }
    LogFormatter &operator<<(QString const &text)
    {
        if (m_dropped)
            return skip();
        if (m_quote) {
            m_message.reserve(m_message.size() + text.size() + 3);
            m_message.append(QLatin1Char('"')).append(text).append(QLatin1Char('"'));
        } else {
            m_message.append(text);
        }
        return space();
    }
    LogFormatter &operator<<(QByteArray const &bytes)
    {
        if (m_dropped)
            return skip();
        return *this << QString::fromUtf8(bytes);
    }
    LogFormatter &operator<<(bool value)
    {
        if (m_dropped)
            return skip();
        m_message.append(value ? QLatin1String("true") : QLatin1String("false"));
        return space();
    }
    LogFormatter &operator<<(int value) { return integer(value); }
    LogFormatter &operator<<(unsigned int value) { return integer(value); }
    LogFormatter &operator<<(short value) { return integer(value); }
    LogFormatter &operator<<(unsigned short value) { return integer(value); }
    LogFormatter &operator<<(long value) { return integer(value); }
    LogFormatter &operator<<(unsigned long value) { return integer(value); }
    LogFormatter &operator<<(long long value) { return integer(value); }
    LogFormatter &operator<<(unsigned long long value) { return integer(value); }
    LogFormatter &operator<<(float value) { return real(static_cast<double>(value)); }
    LogFormatter &operator<<(double value) { return real(value); }
    LogFormatter &operator<<(void const *pointer);

    QString const &message() const { return m_message; }
    // Whether the line goes nowhere: a value that costs to put together may then be left out.
    bool isDropped() const { return m_dropped; }
    LogLevel::Level level() const { return m_level; }
    LogModules const &modules() const;

private:
    LogFormatter &tag(quint32 module, LogModules const *modules);
    void appendUtf8(char const *text);

    template<typename T>
    LogFormatter &integer(T value)
    {
        if (m_dropped)
            return skip();
        // Decimal digits, as the framework's text stream writes them.
        char digits[24];
        char *end = digits + sizeof(digits);
        char *begin = end;
        auto magnitude = static_cast<unsigned long long>(value);
        bool negative = false;
        if constexpr (std::is_signed<T>::value) {
            negative = value < 0;
            if (negative)
                magnitude = 0 - magnitude;
        }
        do {
            *--begin = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            *--begin = '-';
        m_message.append(QLatin1String(begin, static_cast<int>(end - begin)));
        return space();
    }
    LogFormatter &real(double value);
    LogFormatter &space()
    {
        m_message.append(QLatin1Char(' '));
        return *this;
    }
    LogFormatter &skip()
    {
        m_skipped = true;
        return *this;
    }

    QString m_message;
    LogLevel::Level m_level;
    // The line's modules: one module identifier (the common case, kept without building a set) or a set.
    quint32 m_module;
    bool m_single = true;
    mutable LogModules m_modules;
    mutable bool m_modulesBuilt = false;
    LogEventModule::EventModule m_event = LogEventModule::NoneEvent;
    bool m_quote = true;
    bool m_dropped = false;
    bool m_skipped = false;
};
