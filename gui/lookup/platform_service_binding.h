#pragma once

#include "core/lookup/service_binding.h"

#include <memory>

// The platform's binding of the lookup service: DDE on Windows, D-Bus elsewhere.
std::unique_ptr<ServiceBinding> PlatformServiceBinding();
