// faults/: the one shape of the core's fallible work. A call that can fail
// returns Result<T>: the value, or the Fault that says what went wrong as a
// fact. messages/ words every fault; nothing below it writes a sentence.
#pragma once

#include "faults/fault.h"

#include <concepts>
#include <optional>
#include <utility>
#include <variant>

template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Fault fault) : m_state(std::in_place_index<1>, std::move(fault)) {}
    // Any one fact of Fault, so that a failing path reads `return FileFault{…};`.
    template<typename Fact>
    requires std::constructible_from<Fault, Fact> &&(!std::convertible_to<Fact, T>)&&(
        !std::same_as<std::remove_cvref_t<Fact>, Fault>)Result(Fact fact)
        : m_state(std::in_place_index<1>, Fault(std::move(fact)))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    // The fault; only when !ok().
    const Fault &fault() const { return std::get<1>(m_state); }

private:
    std::variant<T, Fault> m_state;
};

// The result of work that gives nothing back but may fail.
template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Fault fault) : m_fault(std::move(fault)) {}
    template<typename Fact>
    requires std::constructible_from<Fault, Fact> &&(!std::same_as<std::remove_cvref_t<Fact>, Fault>)Result(Fact fact)
        : m_fault(Fault(std::move(fact)))
    {
    }

    bool ok() const { return !m_fault.has_value(); }
    explicit operator bool() const { return ok(); }
    // The fault; only when !ok().
    const Fault &fault() const { return *m_fault; }

private:
    std::optional<Fault> m_fault;
};

using Done = Result<void>;
