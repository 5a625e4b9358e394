#pragma once

#include "core/lookup/lookup_server.h"
#include "core/lookup/service_binding.h"

#include <memory>

class ItemList;

// The item lookup service of the running program: the lookup server on the platform's
// binding (D-Bus on the session bus, DDE on Windows). Register it once, before the data files are
// read; it is withdrawn when the object is destroyed.
class LookupService {
public:
    LookupService();
    explicit LookupService(std::unique_ptr<ServiceBinding> binding);
    ~LookupService();
    LookupService(const LookupService&) = delete;
    LookupService& operator=(const LookupService&) = delete;

    // Serves lookups in items (which must outlive the registration; it may still be empty)
    // under the service name "Orv_db". A failure leaves the program without the service.
    ServiceRegistration Register(const ItemList& items);

    bool Registered() const { return registered_; }
    // The lookup item, or nullptr before Register.
    const ServerItem* Data() const { return server_ ? &server_->Data() : nullptr; }

private:
    std::unique_ptr<ServiceBinding> binding_;
    std::unique_ptr<LookupServer> server_;
    bool registered_ = false;
};
