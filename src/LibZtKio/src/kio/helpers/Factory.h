#pragma once

#include "kio/priv/AbstractFactory.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace kio {
namespace helpers {

template <typename T, typename... Args> std::unique_ptr<T> make_unique(Args &&...args)
{
    return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
}

// Serves AccessorBase's slots of FactoryBase with new ConcreteAccessor objects.
template <typename FactoryBase, typename ConcreteAccessor, typename AccessorBase,
    bool = std::is_same<ConcreteAccessor, AccessorBase>::value>
class NewImp : public virtual FactoryBase
{
public:
    AccessorBase *createImp(AccessorBase *, QObject *parent) override { return new ConcreteAccessor(parent); }
    bool hasImp(AccessorBase *) const override { return true; }
};

// An interface without accessor class: null and a critical line on every call.
template <typename FactoryBase, typename ConcreteAccessor, typename AccessorBase>
class NewImp<FactoryBase, ConcreteAccessor, AccessorBase, true> : public virtual FactoryBase
{
public:
    AccessorBase *createImp(AccessorBase *, QObject *) override
    {
        qCritical("%s %s", Q_FUNC_INFO, "Cannot instanciate accessor: not implemented on this machine");
        return nullptr;
    }
    bool hasImp(AccessorBase *) const override { return false; }
};

namespace detail {

template <typename... Ts> struct TypeList
{
};

template <typename T, typename... Ts> constexpr std::size_t countSame()
{
    return (std::size_t(0) + ... + std::size_t(std::is_same<T, Ts>::value));
}

// The interfaces of an abstract factory.
template <typename Factory> struct InterfacesOf;

template <typename... Interfaces> struct InterfacesOf<priv::AbstractFactory<Interfaces...>>
{
    using type = TypeList<Interfaces...>;
};

// The first of Interfaces that Class is, or else derives from; void when none.
template <typename Class, typename... Interfaces> struct FindInterface
{
    using type = void;
};

template <typename Class, typename First, typename... Rest> struct FindInterface<Class, First, Rest...>
{
    using type = typename std::conditional_t<std::is_same<Class, First>::value, std::common_type<First>,
        FindInterface<Class, Rest...>>::type;
};

template <typename Class, typename... Interfaces> struct DerivedInterface
{
    using type = void;
};

template <typename Class, typename First, typename... Rest> struct DerivedInterface<Class, First, Rest...>
{
    using type = typename std::conditional_t<std::is_base_of<First, Class>::value, std::common_type<First>,
        DerivedInterface<Class, Rest...>>::type;
};

// An interface names itself (it may be only declared); an accessor class is complete and derives from one.
template <typename Class, typename List> struct InterfaceFor;

template <typename Class, typename... Interfaces> struct InterfaceFor<Class, TypeList<Interfaces...>>
{
    using Same = typename FindInterface<Class, Interfaces...>::type;
    using type = typename std::conditional_t<std::is_void<Same>::value, DerivedInterface<Class, Interfaces...>,
        std::common_type<Same>>::type;
};

template <typename List, typename... Classes> struct Pairing;

template <typename... Interfaces, typename... Classes> struct Pairing<TypeList<Interfaces...>, Classes...>
{
    template <typename Class> using Of = typename InterfaceFor<Class, TypeList<Interfaces...>>::type;

    // Every listed class serves an interface, and every interface is served exactly once.
    static constexpr bool valid = sizeof...(Interfaces) == sizeof...(Classes)
        && (... && !std::is_void<Of<Classes>>::value) && (... && (countSame<Interfaces, Of<Classes>...>() == 1));
};

} // namespace detail

// True when Classes serve every interface of FactoryBase exactly once.
template <typename FactoryBase, typename... Classes>
constexpr bool servesEachInterfaceOnce
    = detail::Pairing<typename detail::InterfacesOf<FactoryBase>::type, Classes...>::valid;

template <typename FactoryBase, typename Class>
using ServedInterface = typename detail::InterfaceFor<Class, typename detail::InterfacesOf<FactoryBase>::type>::type;

// The concrete factory of a namespace: each listed class serves its interface's slots.
template <typename FactoryBase, typename... Classes>
class ConcreteFactory : public virtual FactoryBase,
                        public NewImp<FactoryBase, Classes, ServedInterface<FactoryBase, Classes>>...
{
    static_assert(servesEachInterfaceOnce<FactoryBase, Classes...>,
        "each interface of the factory must be served by exactly one listed class");

public:
    using NewImp<FactoryBase, Classes, ServedInterface<FactoryBase, Classes>>::createImp...;
    using NewImp<FactoryBase, Classes, ServedInterface<FactoryBase, Classes>>::hasImp...;
};

} // namespace helpers
} // namespace kio
