// orv-lookup for Windows: looks items up in the running Orv_db over DDE, for game-client
// triggers and scripts. It prints what the Linux one prints, in the ANSI code page.

#include "app/lookup_client.h"
#include "core/lookup/dde_client.h"
#include "core/lookup/lookup_server.h"
#include "core/lookup/server_conversation.h"

#include "core/platform/standard_streams.h"

#include <cstdio>
#include <string>

namespace {

// Flushed after each text: a pipe is buffered in blocks, so a trigger reading the replies of
// --watch would otherwise get them late.
void Print(FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

// The item's text form with Unix line ends, from the data of a request or an advise link.
void PrintTextForm(std::string data) {
    // The text ends at the first NUL, and bytes after it are not part of the reply. Data without a
    // NUL is kept whole.
    data.resize(data.find('\0') == std::string::npos ? data.size() : data.find('\0'));
    std::string text;
    for (size_t i = 0; i < data.size(); ++i) {
        // Only a carriage return right before a line feed is dropped: "a\r\nb\rc" becomes
        // "a\nb\rc".
        if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n'))
            text += data[i];
    }
    Print(stdout, text);
}

// A lookup takes two steps in one conversation: the command is executed, then the reply is
// requested as a data item. Either step can fail, and both failures give the same message and
// status.
int LookUp(DdeClientConversation& orvDb, const std::string& command) {
    if (!orvDb.Execute(command)) {
        Print(stderr, "orv-lookup: Orv_db did not answer: " + orvDb.Error() + "\n");
        return NotReachable;
    }
    const std::optional<std::string> data = orvDb.Request(LookupItemName);
    if (!data) {
        Print(stderr, "orv-lookup: Orv_db did not answer: " + orvDb.Error() + "\n");
        return NotReachable;
    }
    PrintTextForm(*data);
    // The status is judged on the data as received, cut at the NUL, because LookupStatus compares
    // with a text that ends in "\r\n".
    return LookupStatus(data->substr(0, data->find('\0')));
}

// Replies are printed by PrintTextForm, the callback of the advise link. Watching has no
// successful end: it returns NotReachable when the link cannot be made or Orv_db goes away.
int Watch(DdeClientConversation& orvDb) {
    if (!orvDb.StartAdvise(LookupItemName, PrintTextForm)) {
        Print(stderr, "orv-lookup: cannot watch Orv_db: " + orvDb.Error() + "\n");
        return NotReachable;
    }
    Print(stderr, "orv-lookup: watching the replies of Orv_db; stop with Ctrl+C\n");
    while (!DdeClientConversation::PumpMessages(60000, [&orvDb] { return orvDb.Disconnected(); })) {
    }
    Print(stderr, "orv-lookup: Orv_db has stopped\n");
    return NotReachable;
}

} // namespace

int main(int argc, char** argv) {
    // Done before anything is printed: in text mode the C runtime would write each line feed as
    // "\r\n" again and undo PrintTextForm.
    SetStandardOutputBinary();
    if (argc != 2) {
        Print(stderr, Usage);
        return WrongUsage;
    }
    const std::string argument = argv[1];
    if (argument == "--help" || argument == "-h") {
        Print(stdout, Usage);
        return 0;
    }
    // Checked before connecting, so an overlong command is reported as wrong usage whether or not
    // Orv_db runs.
    if (argument.size() > ServerConversation::MaxCommandLength) {
        Print(stderr, "orv-lookup: a lookup command holds at most " +
                          std::to_string(ServerConversation::MaxCommandLength) + " characters\n");
        return WrongUsage;
    }
    DdeClientConversation orvDb(LookupServiceName, LookupTopicName);
    if (!orvDb.Connected()) {
        Print(stderr, "orv-lookup: Orv_db is not running (" + orvDb.Error() + ")\n");
        return NotReachable;
    }
    if (argument == "--watch")
        return Watch(orvDb);
    return LookUp(orvDb, argument);
}
