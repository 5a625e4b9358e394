/*
 * Runs the client side of a DDE conversation with synchronous transactions, each waiting up to
 * TransactionTimeout for its answer. The constructor starts a DDEML instance and connects;
 * afterwards the transaction methods pass their result through Acknowledged, which first empties
 * the message queue and then sets the error text on failure. Advise data and the server's
 * disconnect arrive separately, through a callback that finds the object in a map kept per thread,
 * so an object must be used and destroyed on the thread that made it.
 */
#include "core/lookup/dde_client.h"

#include <algorithm>
#include <map>

#include <windows.h>

#include <ddeml.h>

namespace {

constexpr DWORD TransactionTimeout = 5000; // milliseconds

// The conversations of this thread, for the callback, which DDEML calls without a context.
thread_local std::map<HCONV, DdeClientConversation*> conversationsOfThread;

// Asks for the size first, then copies that many bytes. The handle is not freed here: one passed
// to the callback belongs to DDEML, one returned by a request to the caller.
std::string BytesOf(HDDEDATA data) {
    std::string bytes(DdeGetData(data, nullptr, 0, 0), '\0');
    DdeGetData(data, reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0);
    return bytes;
}

// Dispatches what is already waiting: after each transaction the server's side may still
// send an acknowledgement that would otherwise be taken as the answer to the next one.
void DispatchPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Holds a DDEML string handle for the length of a scope. It must go before its instance is
// uninitialised, which holds here because the handles are locals of methods that leave the
// instance running.
class StringHandle {
public:
    StringHandle(DWORD instance, const std::string& text)
        : instance_(instance), handle_(DdeCreateStringHandleA(instance, text.c_str(), CP_WINANSI)) {
    }
    ~StringHandle() { DdeFreeStringHandle(instance_, handle_); }
    StringHandle(const StringHandle&) = delete;
    StringHandle& operator=(const StringHandle&) = delete;
    operator HSZ() const { return handle_; }

private:
    DWORD instance_;
    HSZ handle_;
};

} // namespace

struct DdeClientConversation::Callback {
    static HDDEDATA CALLBACK OnTransaction(UINT type, UINT, HCONV conversation, HSZ, HSZ,
                                           HDDEDATA data, ULONG_PTR, ULONG_PTR) {
        const auto found = conversationsOfThread.find(conversation);
        // A conversation is entered in the map only after DdeConnect has returned, and is taken
        // out before it is disconnected; calls outside that span are ignored.
        if (found == conversationsOfThread.end())
            return nullptr;
        DdeClientConversation& client = *found->second;
        if (type == XTYP_DISCONNECT) {
            client.disconnected_ = true;
            return nullptr;
        }
        if (type == XTYP_ADVDATA) {
            // The data handle is null when a link announces a change without sending the value.
            if (client.onAdvise_ && data)
                client.onAdvise_(BytesOf(data));
            return reinterpret_cast<HDDEDATA>(DDE_FACK);
        }
        return nullptr;
    }
};

DdeClientConversation::DdeClientConversation(const std::string& service, const std::string& topic) {
    DWORD instance = 0;
    if (DdeInitializeA(&instance, Callback::OnTransaction, APPCMD_CLIENTONLY, 0) !=
        DMLERR_NO_ERROR) {
        error_ = "the DDE library cannot be started";
        return;
    }
    // Kept before connecting, so that the destructor ends the instance also when no service
    // answers.
    instance_ = instance;
    const StringHandle serviceName(instance, service);
    const StringHandle topicName(instance, topic);
    const HCONV conversation = DdeConnect(instance, serviceName, topicName, nullptr);
    DispatchPendingMessages();
    if (!conversation) {
        error_ = "no DDE service " + service + " with the topic " + topic;
        return;
    }
    conversation_ = conversation;
    conversationsOfThread[conversation] = this;
}

DdeClientConversation::~DdeClientConversation() {
    if (conversation_) {
        // Out of the map first, so that no callback during the disconnect reaches an object that
        // is being destroyed. The instance goes last, as the conversation belongs to it.
        conversationsOfThread.erase(static_cast<HCONV>(conversation_));
        DdeDisconnect(static_cast<HCONV>(conversation_));
    }
    if (instance_)
        DdeUninitialize(instance_);
}

bool DdeClientConversation::Acknowledged(void* result, const char* what) {
    DispatchPendingMessages();
    if (result)
        return true;
    // DMLERR_NOTPROCESSED means that the server answered and declined; other codes, a timeout
    // among them, are given by number.
    const UINT error = DdeGetLastError(instance_);
    error_ = std::string("the ") + what +
             (error == DMLERR_NOTPROCESSED ? " was refused"
                                           : " failed: DDE error " + std::to_string(error));
    return false;
}

bool DdeClientConversation::Execute(std::string_view command) {
    // A copy, because the transaction takes a writable buffer and the text must end in a NUL that
    // counts in its size: a command of 3 characters is sent as 4 bytes.
    std::string text(command);
    text.push_back('\0');
    DWORD result = 0;
    return Acknowledged(DdeClientTransaction(reinterpret_cast<BYTE*>(text.data()),
                                             static_cast<DWORD>(text.size()),
                                             static_cast<HCONV>(conversation_), nullptr, CF_TEXT,
                                             XTYP_EXECUTE, TransactionTimeout, &result),
                        "execute");
}

bool DdeClientConversation::Poke(const std::string& item, std::string_view text) {
    std::string data(text);
    data.push_back('\0');
    const StringHandle itemName(instance_, item);
    DWORD result = 0;
    return Acknowledged(DdeClientTransaction(reinterpret_cast<BYTE*>(data.data()),
                                             static_cast<DWORD>(data.size()),
                                             static_cast<HCONV>(conversation_), itemName, CF_TEXT,
                                             XTYP_POKE, TransactionTimeout, &result),
                        "poke");
}

bool DdeClientConversation::StartAdvise(const std::string& item,
                                        std::function<void(const std::string&)> onAdvise) {
    // Stored before the link is asked for, so that a value arriving while the transaction runs is
    // delivered. The conversation holds one handler: a later call replaces it for earlier links
    // too.
    onAdvise_ = std::move(onAdvise);
    const StringHandle itemName(instance_, item);
    DWORD result = 0;
    return Acknowledged(DdeClientTransaction(nullptr, 0, static_cast<HCONV>(conversation_),
                                             itemName, CF_TEXT, XTYP_ADVSTART, TransactionTimeout,
                                             &result),
                        "advise link");
}

std::optional<std::string> DdeClientConversation::Request(const std::string& item) {
    const StringHandle itemName(instance_, item);
    DWORD result = 0;
    const HDDEDATA data =
        DdeClientTransaction(nullptr, 0, static_cast<HCONV>(conversation_), itemName, CF_TEXT,
                             XTYP_REQUEST, TransactionTimeout, &result);
    if (!Acknowledged(data, "request"))
        return std::nullopt;
    // Copied out before the handle is freed, since the data goes with it. A failed request has no
    // handle to free.
    std::string bytes = BytesOf(data);
    DdeFreeDataHandle(data);
    return bytes;
}

bool DdeClientConversation::Disconnected() const {
    if (disconnected_ || !conversation_)
        return true;
    CONVINFO info{};
    // DDEML reads the structure's size from cb, so it is set before the query.
    info.cb = sizeof info;
    if (!DdeQueryConvInfo(static_cast<HCONV>(conversation_), QID_SYNC, &info))
        return true;
    // A server process that died sends no disconnect, but its window is gone, which IsWindow
    // shows.
    return !(info.wStatus & ST_CONNECTED) || !IsWindow(info.hwndPartner);
}

bool DdeClientConversation::PumpMessages(int milliseconds, const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    // The condition is asked before the clock, so it is asked once even with a time of 0.
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        // Without messages, a time of 600 ms is waited in steps of about 250, 250 and 100, so a
        // condition that changes without a message is still noticed.
        const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(end - now, 250));
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
        // The whole queue is emptied, because the wait wakes for newly arrived input and not for
        // messages it has already reported.
        DispatchPendingMessages();
    }
    return true;
}
