#pragma once

#include <stdexcept>
#include <string>

// An error that ends the current action; its text is shown by the application's error handler.
class OrvError : public std::runtime_error {
public:
    explicit OrvError(const std::string& message) : std::runtime_error(message) {}
};
