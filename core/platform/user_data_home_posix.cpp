#include "core/platform/user_data_home.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

// A relative or empty XDG_DATA_HOME is ignored, as the base directory rules say.
std::string UserDataHome() {
    const std::string dataHome = Variable("XDG_DATA_HOME");
    if (dataHome.starts_with('/'))
        return WithSeparator(dataHome);
    const std::string home = Variable("HOME");
    if (!home.starts_with('/'))
        return {};
    return WithSeparator(home) + ".local/share/";
}
