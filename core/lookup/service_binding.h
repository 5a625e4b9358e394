#pragma once

#include <string>

class ServerConversation;

// The outcome of registering a service name: a failure is no reason to stop the program,
// its message is for the user to read or for the caller to ignore.
struct ServiceRegistration {
    bool registered = false;
    std::string message; // why the service is not reachable; empty when registered
};

// The platform's side of a service (D-Bus on Linux, DDEML on Windows): it makes a
// conversation reachable under a service name and carries its transactions (connect,
// execute, request, poke, advise) to the conversation and its items, on the thread that
// runs the message loop.
class ServiceBinding {
public:
    virtual ~ServiceBinding() = default;

    // The conversation must outlive the registration.
    virtual ServiceRegistration Register(const std::string& serviceName,
                                         ServerConversation& conversation) = 0;
    // Withdraws the name; does nothing when it is not registered.
    virtual void Withdraw() = 0;
};
