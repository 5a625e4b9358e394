// A DDE client against the lookup host serving lookup.items: each transaction of the lookup
// service and the exact bytes it answers. Prints a line for each failure, and PASS at the end.

#include "core/lookup/dde_client.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include <ddeml.h>

namespace {

const std::string Service = "Orv_db";
const std::string Topic = "Info";
const std::string Item = "Data";

const std::string Flame = "a long sword of flame (weapon) :  Lv=20 DAM=3-9 ";
const std::string Epee = "an \xe9p\xe9"
                         "e (weapon) :  Lv=3 ";
const std::string Apology = "Sorry, we have no information on that item";

// What a request answers for a value: the value, one CR LF and the terminating NUL.
std::string RequestData(const std::string& value) {
    return value + "\r\n" + std::string(1, '\0');
}

int failures = 0;

std::string Printable(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127) {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        }
    }
    return text;
}

void Check(bool passed, const std::string& what) {
    if (passed)
        return;
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
}

void CheckBytes(const std::optional<std::string>& actual, const std::string& expected,
                const std::string& what) {
    Check(actual == expected, what + ": got " + (actual ? Printable(*actual) : "no data") +
                                  ", expected " + Printable(expected));
}

// Under Wine the server side sends one more acknowledgement after the data of a request,
// which the next transaction of the conversation may take for its own answer: each check that
// ends in a request has a conversation of its own.
void RequestAfter(const std::string& what, const std::function<void(DdeClientConversation&)>& act,
                  const std::string& expectedData) {
    DdeClientConversation client(Service, Topic);
    Check(client.Connected(), what + ": cannot connect: " + client.Error());
    act(client);
    CheckBytes(client.Request(Item), expectedData, "request after " + what);
}

void ExecuteAndRequest(const std::string& command, const std::string& expectedValue) {
    RequestAfter(
        command,
        [&command](DdeClientConversation& client) {
            const bool executed = client.Execute(command);
            Check(executed, "execute " + command + ": " + client.Error());
        },
        RequestData(expectedValue));
}

// A request for the item in a format other than CF_TEXT, straight through DDEML: true when the
// server gave data.
bool GivesDataInUnicodeText() {
    DWORD instance = 0;
    if (DdeInitializeA(
            &instance,
            [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) -> HDDEDATA {
                return nullptr;
            },
            APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    const HSZ service = DdeCreateStringHandleA(instance, Service.c_str(), CP_WINANSI);
    const HSZ topic = DdeCreateStringHandleA(instance, Topic.c_str(), CP_WINANSI);
    const HSZ item = DdeCreateStringHandleA(instance, Item.c_str(), CP_WINANSI);
    HDDEDATA data = nullptr;
    if (const HCONV conversation = DdeConnect(instance, service, topic, nullptr)) {
        DWORD result = 0;
        data = DdeClientTransaction(nullptr, 0, conversation, item, CF_UNICODETEXT, XTYP_REQUEST,
                                    5000, &result);
        DdeDisconnect(conversation);
    }
    for (const HSZ name : {service, topic, item})
        DdeFreeStringHandle(instance, name);
    DdeUninitialize(instance);
    return data != nullptr;
}

} // namespace

int main() {
    DdeClientConversation unknownTopic(Service, "System");
    Check(!unknownTopic.Connected(), "a connect to the topic System was accepted");

    // Before any lookup the value has no line: the data is the terminating NUL alone.
    RequestAfter(
        "connecting", [](DdeClientConversation&) {}, std::string(1, '\0'));
    {
        DdeClientConversation client(Service, Topic);
        Check(!client.Request("Other"), "a request for an unknown item gave data");
    }
    Check(!GivesDataInUnicodeText(), "a request in CF_UNICODETEXT gave data");

    // Advise data comes on a conversation of its own, apart from the one that executes.
    DdeClientConversation watcher(Service, Topic);
    std::vector<std::string> advised;
    const bool linked =
        watcher.StartAdvise(Item, [&advised](const std::string& data) { advised.push_back(data); });
    Check(linked, "advise link: " + watcher.Error());

    ExecuteAndRequest("2.long sword", Flame + "\r\n\r\n");
    ExecuteAndRequest("ALL.\xe9p\xe9"
                      "e",
                      Epee + "\r\n\r\n");
    ExecuteAndRequest("3.long sword", Apology);
    RequestAfter(
        "a poke",
        [](DdeClientConversation& client) {
            const bool poked = client.Poke(Item, "poked\r\ntext");
            Check(poked, "poke: " + client.Error());
        },
        RequestData("poked\r\ntext"));
    // Wine's client reports every poke as acknowledged, so only the value tells.
    RequestAfter(
        "a poke of another item", [](DdeClientConversation& client) { client.Poke("Other", "x"); },
        RequestData("poked\r\ntext"));
    RequestAfter(
        "a 100 KB execute string",
        [](DdeClientConversation& client) {
            Check(!client.Execute(std::string(100 * 1024, 'a')),
                  "a 100 KB execute string was accepted");
        },
        RequestData("poked\r\ntext"));

    const std::vector<std::string> expectedAdvised = {
        RequestData(Flame + "\r\n\r\n"), RequestData(Epee + "\r\n\r\n"), RequestData(Apology),
        RequestData("poked\r\ntext")};
    DdeClientConversation::PumpMessages(5000,
                                        [&] { return advised.size() >= expectedAdvised.size(); });
    Check(advised.size() == expectedAdvised.size(),
          "advise link: " + std::to_string(advised.size()) + " values, expected " +
              std::to_string(expectedAdvised.size()));
    for (size_t i = 0; i < advised.size() && i < expectedAdvised.size(); ++i)
        CheckBytes(advised[i], expectedAdvised[i], "advised value " + std::to_string(i + 1));

    if (failures == 0)
        std::puts("PASS");
    return failures == 0 ? 0 : 1;
}
