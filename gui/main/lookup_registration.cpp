#include "gui/main/frm_orv.h"

#include "gui/lookup/lookup_service.h"

// Start-up step 1: lookups are served from Items, which the later steps fill. A failed
// registration (no session bus, the name taken) leaves this run without the service and is
// not worth stopping the start-up for, so it shows nothing.
void TfrmOrv::RegisterLookupService() {
    lookupService_ = std::make_unique<LookupService>();
    lookupService_->Register(*Items);
}
