#pragma once

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_FREES_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_FREES_AT_EXIT 1
#endif
#endif

// Hands an object that lives until the process ends to the process end, which gives its memory
// back at once, where freeing it piece by piece would cost as much as building it. Builds with
// the address sanitizer, which looks for memory never freed, free it here.
template <typename T> void KeepUntilExit(std::unique_ptr<T> object) {
#ifdef ORV_FREES_AT_EXIT
    object.reset();
#else
    static_cast<void>(object.release());
#endif
}
