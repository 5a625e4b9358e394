#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <string>

constexpr const char* ApplicationTitle = "Orv Items Database";

// The message the error handler shows for an error text: a "." is appended when the last
// character comes after "." in character code.
QString ErrorMessageText(const std::string& error);

// Shows the message in a box titled ApplicationTitle, or hands it to the sink set below. Once
// a stop was requested it goes to standard error instead, so that no box holds the exit up.
void ShowErrorMessage(const QString& message);

// Tests capture the messages instead of a modal box; an empty sink restores the box.
using ErrorMessageSink = std::function<void(const QString& message)>;
void SetErrorMessageSink(ErrorMessageSink sink);

// The application's error handler: every event handler runs through it, so an OrvError or
// other exception ends the action with a message and never crosses the event loop.
template <typename Handler> void RunGuarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorMessage(ErrorMessageText(error.what()));
    } catch (...) {
        ShowErrorMessage(ErrorMessageText("Unknown error"));
    }
}

// A slot that runs the handler through RunGuarded.
template <typename Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}
