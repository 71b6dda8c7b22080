#pragma once

// The one place that includes the coroutine library. The web toolchain's libc++ 13 still has
// it only under <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace Engine {

#if __has_include(<coroutine>)
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
using SuspendNever = std::suspend_never;
inline CoroutineHandle<> NoopCoroutine() { return std::noop_coroutine(); }
#else
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
using SuspendNever = std::experimental::suspend_never;
inline CoroutineHandle<> NoopCoroutine() { return std::experimental::noop_coroutine(); }
#endif

} // namespace Engine
