/*
 * Puts a lookup server over the item list behind a service binding, and keeps the two in step.
 */
#include "gui/lookup/lookup_service.h"

#include "gui/lookup/platform_service_binding.h"

LookupService::LookupService() : LookupService(PlatformServiceBinding()) {}

LookupService::LookupService(std::unique_ptr<ServiceBinding> binding)
    : binding_(std::move(binding)) {}

LookupService::~LookupService() {
    binding_->Withdraw();
}

ServiceRegistration LookupService::Register(const ItemList& items) {
    // The binding may still serve the previous server_, which the next line destroys.
    binding_->Withdraw();
    server_ = std::make_unique<LookupServer>(items);
    const ServiceRegistration registration = binding_->Register(LookupServiceName, server_->Info());
    registered_ = registration.registered;
    return registration;
}
