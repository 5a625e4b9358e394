#include "gui/lookup/platform_service_binding.h"

#include "core/lookup/dde_service_binding.h"

// DDEML delivers the transactions through the Win32 message loop that Qt's event loop runs.
std::unique_ptr<ServiceBinding> PlatformServiceBinding() {
    return std::make_unique<DdeServiceBinding>();
}
