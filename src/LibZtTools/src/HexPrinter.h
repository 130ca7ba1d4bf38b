#pragma once

#include "zttools_export.h"

#include <QString>
#include <QStringList>

#include <type_traits>

namespace zttools {

// How numbers are written in hexadecimal in log texts. With hex(false, ", ", ": ", "0x"):
//   args(quint8(0x0a))                       -> "0x0a"
//   args(quint8(1), quint8(2))               -> "0x01, 0x02"
//   args("received", quint16(0x12), "computed", quint16(0xab)) -> "received: 0x0012, computed: 0x00ab"
// A value has two digits per byte of its type (8 for an int); a negative value shows its two's complement.
// A text argument is the label of the value that follows it.
struct HexPrinter
{
    bool upperCase = false;
    QString separator;
    QString labelSeparator;
    QString prefix;

    template <typename... Args> QString args(Args const &...values) const
    {
        static_assert(sizeof...(Args) > 0, "nothing to print");
        QStringList items;
        collect(items, values...);
        return items.join(separator);
    }

    template <typename T> QString value(T number) const
    {
        if constexpr (std::is_enum_v<T>) {
            return value(static_cast<std::underlying_type_t<T>>(number));
        } else {
            static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "only integers print in hexadecimal");
            auto const bits = static_cast<quint64>(static_cast<std::make_unsigned_t<T>>(number));
            QString const digits = QString::number(bits, 16).rightJustified(int(2 * sizeof(T)), QLatin1Char('0'));
            return prefix + (upperCase ? digits.toUpper() : digits);
        }
    }

private:
    template <typename T> static constexpr bool isLabel = std::is_convertible_v<T const &, QString>;

    void collect(QStringList &) const { }

    template <typename First, typename... Rest>
    void collect(QStringList &items, First const &first, Rest const &...rest) const
    {
        if constexpr (isLabel<First>) {
            static_assert(sizeof...(Rest) > 0, "a label must be followed by its value");
            labelled(items, QString(first), rest...);
        } else {
            items.append(value(first));
            collect(items, rest...);
        }
    }

    template <typename Value, typename... Rest>
    void labelled(QStringList &items, QString const &label, Value const &number, Rest const &...rest) const
    {
        static_assert(!isLabel<Value>, "a label must be followed by a number");
        items.append(label + labelSeparator + value(number));
        collect(items, rest...);
    }
};

ZTTOOLS_EXPORT HexPrinter hex(
    bool upperCase, QString const &separator, QString const &labelSeparator, QString const &prefix);

} // namespace zttools
