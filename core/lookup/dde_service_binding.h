#pragma once

#include "core/lookup/service_binding.h"

#include <memory>

// Serves a conversation through the Windows DDE management library (DDEML), with the service,
// topic and item names in the Windows ANSI code page. Transactions arrive through the message
// loop of the thread that registers, also while a modal dialog runs a loop of its own there:
//   connect            to the conversation's topic only
//   execute            the command text to the conversation: DDE_FACK, or DDE_FNOTPROCESSED
//                      when it cannot be read or is longer than MaxCommandLength
//   request, advise    an item's text form in CF_TEXT with its terminating NUL; other formats
//                      get no data; advise links are kept for CF_TEXT and are sent every new
//                      value of the item
//   poke               CF_TEXT: the text replaces the item's value
// A service name that another program already serves is not registered again. One registered
// binding per thread.
class DdeServiceBinding final : public ServiceBinding {
public:
    DdeServiceBinding();
    ~DdeServiceBinding() override;
    DdeServiceBinding(const DdeServiceBinding&) = delete;
    DdeServiceBinding& operator=(const DdeServiceBinding&) = delete;

    ServiceRegistration Register(const std::string& serviceName,
                                 ServerConversation& conversation) override;
    void Withdraw() override;

private:
    struct Instance;
    std::unique_ptr<Instance> instance_;
};
