#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// An allocator that default-initialises where a vector would value-initialise, so that a vector
// of trivially constructible elements can be sized without writing its memory: the threads that
// then fill their stretches of it are the first to touch its pages.
template <typename T, typename Base = std::allocator<T>> class DefaultInitAllocator : public Base {
    using Traits = std::allocator_traits<Base>;

public:
    template <typename U> struct rebind {
        using other = DefaultInitAllocator<U, typename Traits::template rebind_alloc<U>>;
    };

    using Base::Base;

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        Traits::construct(static_cast<Base&>(*this), place, std::forward<Arguments>(arguments)...);
    }
};
