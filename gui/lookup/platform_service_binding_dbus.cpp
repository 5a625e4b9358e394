/*
 * Supplies the D-Bus binding on its default connection, the session bus.
 */
#include "gui/lookup/platform_service_binding.h"

#include "gui/lookup/dbus_service_binding.h"

std::unique_ptr<ServiceBinding> PlatformServiceBinding() {
    return std::make_unique<DBusServiceBinding>();
}
