#pragma once

#include "kio/Optional.h"

#include <cstddef>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace kuvim {

// Which way a pair converts: many-to-one pairs name the one direction they take part in.
enum class PairDirection
{
    Both,
    ToExternalOnly,
    ToInternalOnly
};

template <typename InternalType, typename ExternalType> struct EnumPair
{
    InternalType internal;
    ExternalType external;
    PairDirection direction = PairDirection::Both;
};

// The table of one converter, specialised once per pair of enumerations with
//     static constexpr kuvim::EnumPair<InternalType, ExternalType> pairs[] = {...};
template <typename InternalType, typename ExternalType, typename Tag> struct SecureEnumTable;

// Two-way conversion between a core enumeration (internal) and an API enumeration (external) through its
// table; values without counterpart give an empty optional, or std::invalid_argument in the throwing forms.
template <typename InternalType, typename ExternalType, typename Tag = void> class SecureEnumConverter
{
    using Table = SecureEnumTable<InternalType, ExternalType, Tag>;

public:
    SecureEnumConverter() = delete;

    static nonstd::optional_lite::optional<InternalType> toInternalOpt(ExternalType value)
    {
        for (auto const &pair : Table::pairs) {
            if (pair.direction != PairDirection::ToExternalOnly && pair.external == value)
                return pair.internal;
        }
        return nonstd::nullopt;
    }

    static nonstd::optional_lite::optional<ExternalType> toExternalOpt(InternalType value)
    {
        for (auto const &pair : Table::pairs) {
            if (pair.direction != PairDirection::ToInternalOnly && pair.internal == value)
                return pair.external;
        }
        return nonstd::nullopt;
    }

    static InternalType toInternalOrThrow(ExternalType value)
    {
        auto const converted = toInternalOpt(value);
        if (!converted)
            fail("Invalid external enum value ", static_cast<long long>(value));
        return *converted;
    }

    static ExternalType toExternalOrThrow(InternalType value)
    {
        auto const converted = toExternalOpt(value);
        if (!converted)
            fail("Invalid internal enum value ", static_cast<long long>(value));
        return *converted;
    }

    static std::set<InternalType> const &convertibleInternalValues()
    {
        static std::set<InternalType> const values = [] {
            std::set<InternalType> result;
            for (auto const &pair : Table::pairs) {
                if (pair.direction != PairDirection::ToInternalOnly)
                    result.insert(pair.internal);
            }
            return result;
        }();
        return values;
    }

    static std::set<ExternalType> const &convertibleExternalValues()
    {
        static std::set<ExternalType> const values = [] {
            std::set<ExternalType> result;
            for (auto const &pair : Table::pairs) {
                if (pair.direction != PairDirection::ToExternalOnly)
                    result.insert(pair.external);
            }
            return result;
        }();
        return values;
    }

    // The compiler's name of this function, which names both enumerations.
    static const char *converter() { return __PRETTY_FUNCTION__; }

private:
    [[noreturn]] static void fail(char const *what, long long value)
    {
        std::ostringstream message;
        message << what << value << " (" << converter() << ")";
        throw std::invalid_argument(message.str());
    }
};

// A secure converter whose sides are marked by tags: Internal is the core's enumeration, External the API's.
template <typename InternalTag, typename InternalEnum, typename ExternalTag, typename ExternalEnum, typename Tag = void>
class TaggedEnumConverter
{
public:
    using Internal = InternalEnum;
    using External = ExternalEnum;
    using Secure = SecureEnumConverter<InternalEnum, ExternalEnum, Tag>;

    TaggedEnumConverter() = delete;

    static nonstd::optional_lite::optional<Internal> toInternalOpt(External value)
    {
        return Secure::toInternalOpt(value);
    }
    static nonstd::optional_lite::optional<External> toExternalOpt(Internal value)
    {
        return Secure::toExternalOpt(value);
    }
    static Internal toInternalOrThrow(External value) { return Secure::toInternalOrThrow(value); }
    static External toExternalOrThrow(Internal value) { return Secure::toExternalOrThrow(value); }
    static std::set<Internal> const &convertibleInternalValues() { return Secure::convertibleInternalValues(); }
    static std::set<External> const &convertibleExternalValues() { return Secure::convertibleExternalValues(); }
    static const char *converter() { return Secure::converter(); }
};

} // namespace kuvim

namespace bridge {

// The side tags of kuvim::TaggedEnumConverter.
struct CoreEnum;
struct KioEnum;

} // namespace bridge
