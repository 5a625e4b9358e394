#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A client's conversation with a DDE service and topic through DDEML, names and texts in the
// Windows ANSI code page. Each conversation has a DDE instance of its own, on the thread that
// makes it, whose message loop (PumpMessages) carries advise data.
class DdeClientConversation {
public:
    // Connects; Connected tells whether the service accepted, Error why not.
    DdeClientConversation(const std::string& service, const std::string& topic);
    ~DdeClientConversation();
    DdeClientConversation(const DdeClientConversation&) = delete;
    DdeClientConversation& operator=(const DdeClientConversation&) = delete;

    bool Connected() const { return conversation_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Each is true when the server acknowledged the transaction; otherwise Error tells why.
    bool Execute(std::string_view command);
    bool Poke(const std::string& item, std::string_view text);
    // A hot link: every value the server announces for the item reaches onAdvise, as the
    // bytes it sent (the terminating NUL included), while PumpMessages runs.
    bool StartAdvise(const std::string& item, std::function<void(const std::string&)> onAdvise);

    // The item's value in CF_TEXT, as the bytes the server sent (the terminating NUL
    // included); nullopt when the server gave none.
    std::optional<std::string> Request(const std::string& item);

    // True once the server has ended the conversation, or its side has gone without ending it.
    bool Disconnected() const;

    // Dispatches this thread's window messages until `done` returns true or the time is up,
    // asking `done` at least four times a second; returns `done()`.
    static bool PumpMessages(int milliseconds, const std::function<bool()>& done);

private:
    struct Callback;
    bool Acknowledged(void* result, const char* what);

    unsigned long instance_ = 0;
    void* conversation_ = nullptr;
    std::string error_;
    std::function<void(const std::string&)> onAdvise_;
    bool disconnected_ = false;
};
