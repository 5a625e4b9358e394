/*
 * Answers DDE clients from a ServerConversation and its items. Register builds an Instance that
 * holds the DDEML handles, adds an advise link to each item and claims the service name; DDEML
 * then calls OnTransaction, which goes through a pointer kept per thread to Transaction, and from
 * there to the conversation or an item. When an item changes, its link posts an advise, DDEML
 * comes back with XTYP_ADVREQ for the subscribed clients, and they get the same text form as a
 * request. Withdraw, or a failed Register, undoes everything in the destructor of Instance. The
 * conversation and its items must outlive the registration.
 */
#include "core/lookup/dde_service_binding.h"

#include "core/lookup/server_conversation.h"
#include "core/lookup/server_item.h"

#include <string>
#include <vector>

#include <windows.h>

#include <ddeml.h>

// An id of 0 means that DDEML was not started and nothing needs releasing. The service handle
// stays null until the name is registered, so it also tells whether there is a name to unregister.
struct DdeServiceBinding::Instance {
    DWORD id = 0;
    HSZ service = nullptr;
    HSZ topic = nullptr;
    ServerConversation* conversation = nullptr;
    struct BoundItem {
        ServerItem* item;
        HSZ name;
        int adviseLink;
    };
    std::vector<BoundItem> items;

    ~Instance();

    // DDEML calls back on the thread that initialised the instance, without a context of ours.
    static thread_local Instance* servedOnThisThread;
    static HDDEDATA CALLBACK OnTransaction(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2,
                                           HDDEDATA data, ULONG_PTR, ULONG_PTR) {
        return servedOnThisThread ? servedOnThisThread->Transaction(type, format, hsz1, hsz2, data)
                                  : nullptr;
    }

    HSZ Name(const std::string& text) const {
        return DdeCreateStringHandleA(id, text.c_str(), CP_WINANSI);
    }
    ServerItem* ItemNamed(HSZ name) const;
    HDDEDATA Transaction(UINT type, UINT format, HSZ topicName, HSZ itemName, HDDEDATA data);
    HDDEDATA Execute(HDDEDATA data);
    HDDEDATA TextForm(const ServerItem& item, HSZ itemName) const;
    HDDEDATA Poke(ServerItem& item, HDDEDATA data);
};

namespace {

// DDEML compares string handles without regard to case, so clients may write names in either case.
// A null handle matches nothing, which matters while the service is not yet set.
bool SameName(HSZ a, HSZ b) {
    return a && b && DdeCmpStringHandles(a, b) == 0;
}

// The text of a CF_TEXT transaction's data: its bytes up to the terminating NUL. False when the
// data cannot be read or the text is longer than `limit`, which is then not copied.
bool TextOf(HDDEDATA data, size_t limit, std::string& text) {
    DWORD size = 0;
    const auto* bytes = reinterpret_cast<const char*>(DdeAccessData(data, &size));
    if (!bytes)
        return false;
    const std::string_view all(bytes, size);
    // Without a NUL, find gives npos and the whole data is the text; with one, "abc", NUL, "xy"
    // gives "abc". Only the part before the NUL counts against the limit.
    const std::string_view found = all.substr(0, all.find('\0'));
    const bool withinLimit = found.size() <= limit;
    if (withinLimit)
        text = found;
    // Reached on both outcomes, as each successful DdeAccessData needs its release; the text has
    // been copied by then.
    DdeUnaccessData(data);
    return withinLimit;
}

std::string DdeErrorText(UINT error) {
    switch (error) {
    case DMLERR_DLL_USAGE:
        return "the DDE library is in use in a way that does not allow a server";
    case DMLERR_INVALIDPARAMETER:
        return "a parameter was not valid";
    case DMLERR_SYS_ERROR:
        return "a system error occurred";
    case DMLERR_MEMORY_ERROR:
        return "the memory did not suffice";
    default:
        return "DDE error " + std::to_string(error);
    }
}

} // namespace

thread_local DdeServiceBinding::Instance* DdeServiceBinding::Instance::servedOnThisThread = nullptr;

DdeServiceBinding::Instance::~Instance() {
    if (id == 0)
        return;
    // The links go first: each would call DdePostAdvise with this instance's id and name handles,
    // which are about to become invalid. The string handles are freed while the instance still
    // runs, and uninitialising comes last.
    for (const BoundItem& bound : items) {
        bound.item->RemoveAdviseLink(bound.adviseLink);
        DdeFreeStringHandle(id, bound.name);
    }
    if (service) {
        DdeNameService(id, service, nullptr, DNS_UNREGISTER);
        DdeFreeStringHandle(id, service);
    }
    if (topic)
        DdeFreeStringHandle(id, topic);
    DdeUninitialize(id);
    if (servedOnThisThread == this)
        servedOnThisThread = nullptr;
}

ServerItem* DdeServiceBinding::Instance::ItemNamed(HSZ name) const {
    for (const BoundItem& bound : items) {
        if (SameName(name, bound.name))
            return bound.item;
    }
    return nullptr;
}

HDDEDATA DdeServiceBinding::Instance::Transaction(UINT type, UINT format, HSZ topicName,
                                                  HSZ itemName, HDDEDATA data) {
    // The answer to a connect is a truth value carried in the handle type: non-zero accepts the
    // client.
    if (type == XTYP_CONNECT) // hsz1 is the topic, hsz2 the service
        return reinterpret_cast<HDDEDATA>(
            static_cast<INT_PTR>(SameName(topicName, topic) && SameName(itemName, service)));
    if (!SameName(topicName, topic))
        return nullptr;
    if (type == XTYP_EXECUTE)
        return Execute(data);
    ServerItem* item = ItemNamed(itemName);
    // An unknown item and a format other than CF_TEXT are treated alike, and the item may be
    // dereferenced only when this is true.
    const bool text = item && format == CF_TEXT;
    switch (type) {
    case XTYP_REQUEST:
    case XTYP_ADVREQ:
        return text ? TextForm(*item, itemName) : nullptr;
    case XTYP_ADVSTART:
        // Accepting is all there is to do: DDEML keeps the list of linked clients, and the item's
        // own link was added in Register.
        return reinterpret_cast<HDDEDATA>(static_cast<INT_PTR>(text));
    case XTYP_POKE:
        return text ? Poke(*item, data) : reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
    default: // XTYP_ADVSTOP and the notifications need no answer
        return nullptr;
    }
}

HDDEDATA DdeServiceBinding::Instance::Execute(HDDEDATA data) {
    std::string command;
    // The length is checked before the conversation sees the command, so one that is too long is
    // refused without being copied.
    if (!TextOf(data, ServerConversation::MaxCommandLength, command) ||
        !conversation->Execute(command))
        return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
    return reinterpret_cast<HDDEDATA>(DDE_FACK);
}

HDDEDATA DdeServiceBinding::Instance::TextForm(const ServerItem& item, HSZ itemName) const {
    std::string value = item.TextForm();
    value.push_back('\0');
    // DDEML copies the bytes into its own object, so the local string may end here. As the handle
    // is returned from the callback without being marked as owned by the application, DDEML frees
    // it.
    return DdeCreateDataHandle(id, reinterpret_cast<BYTE*>(value.data()),
                               static_cast<DWORD>(value.size()), 0, itemName, CF_TEXT, 0);
}

HDDEDATA DdeServiceBinding::Instance::Poke(ServerItem& item, HDDEDATA data) {
    std::string text;
    if (!TextOf(data, std::string::npos, text))
        return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
    item.Poke(text);
    return reinterpret_cast<HDDEDATA>(DDE_FACK);
}

DdeServiceBinding::DdeServiceBinding() = default;

DdeServiceBinding::~DdeServiceBinding() {
    Withdraw();
}

ServiceRegistration DdeServiceBinding::Register(const std::string& serviceName,
                                                ServerConversation& conversation) {
    // The binding's own earlier registration is released first, so the two checks for a service
    // already served find only others. A Register that then fails leaves the binding without a
    // service.
    Withdraw();
    if (Instance::servedOnThisThread)
        return {false, "Another DDE service is already served on this thread"};
    auto instance = std::make_unique<Instance>();
    const UINT started =
        DdeInitializeA(&instance->id, Instance::OnTransaction,
                       APPCLASS_STANDARD | CBF_SKIP_CONNECT_CONFIRMS | CBF_SKIP_REGISTRATIONS |
                           CBF_SKIP_UNREGISTRATIONS | CBF_SKIP_DISCONNECTS,
                       0);
    if (started != DMLERR_NO_ERROR) {
        // Makes the destructor of Instance return at once, with no instance to end.
        instance->id = 0;
        return {false, "The DDE library cannot be started, so other programs cannot look items "
                       "up: " +
                           DdeErrorText(started)};
    }
    // Set before the first call that can lead to a callback. On the failing returns below, the
    // destructor of Instance clears it again and removes the links added so far.
    Instance::servedOnThisThread = instance.get();
    instance->conversation = &conversation;
    instance->topic = instance->Name(conversation.Topic());
    for (ServerItem* item : conversation.Items()) {
        const HSZ name = instance->Name(item->Name());
        const DWORD id = instance->id;
        const HSZ topic = instance->topic;
        // The link holds copies of the handles, not the Instance. They stay valid for as long as
        // the link exists, because the destructor removes the link before freeing them.
        const int link = item->AddAdviseLink(
            [id, topic, name](const ServerItem&) { DdePostAdvise(id, topic, name); });
        instance->items.push_back({item, name, link});
    }
    const HSZ service = instance->Name(serviceName);
    // DDE lets several servers take one name, and a client would reach whichever answers first.
    if (const HCONV other = DdeConnect(instance->id, service, instance->topic, nullptr)) {
        DdeDisconnect(other);
        // Freed by hand here and after a failed registration, since the destructor knows only a
        // service that was registered.
        DdeFreeStringHandle(instance->id, service);
        return {false, "The DDE service " + serviceName +
                           " is already served, by another Orv_db or another program"};
    }
    if (!DdeNameService(instance->id, service, nullptr, DNS_REGISTER)) {
        const UINT error = DdeGetLastError(instance->id);
        DdeFreeStringHandle(instance->id, service);
        return {false,
                "The DDE service " + serviceName + " cannot be registered: " + DdeErrorText(error)};
    }
    // From here on Transaction accepts connects, and the destructor unregisters the name.
    instance->service = service;
    instance_ = std::move(instance);
    return {true, {}};
}

void DdeServiceBinding::Withdraw() {
    instance_.reset();
}
