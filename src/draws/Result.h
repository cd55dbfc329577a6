#pragma once

#include "draws/Error.h"

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarvik {

// The outcome of an operation that can fail: either its value or why it failed, never both.
// Used where a failure crosses from one layer into another, so that a caller cannot take the
// value of a failed operation by mistake.
template <class T, class E = Error> class Result {
    static_assert(!std::is_same_v<T, E>, "a value and a failure of one type cannot be told apart");

  public:
    Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Result(E failure) : outcome_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const noexcept { return outcome_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // The value; asking a failed result for it is a mistake of the caller.
    const T& value() const& { return std::get<0>(checked(true)); }
    T& value() & { return std::get<0>(checked(true)); }
    T&& value() && { return std::get<0>(std::move(checked(true))); }
    const T* operator->() const { return &value(); }

    // Why it failed; asking a result that has a value for it is a mistake of the caller.
    const E& error() const { return std::get<1>(checked(false)); }

  private:
    std::variant<T, E> outcome_;

    template <class Self> static auto& checkedOf(Self& self, bool wantValue) {
        if (self.ok() != wantValue)
            throw std::logic_error(wantValue ? "the value of a failed result was asked for"
                                             : "the failure of a successful result was asked for");
        return self.outcome_;
    }
    const std::variant<T, E>& checked(bool wantValue) const { return checkedOf(*this, wantValue); }
    std::variant<T, E>& checked(bool wantValue) { return checkedOf(*this, wantValue); }
};

} // namespace tarvik
