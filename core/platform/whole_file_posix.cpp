/*
 * Opens the path once and checks type and size on that descriptor, so the answers belong to the
 * very file that is read. The bytes then pass through a fixed buffer into the text until read
 * returns 0. A failure part way leaves the earlier bytes in the text, so only the Read result
 * means it is complete.
 */
#include "core/platform/whole_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string TooLarge = std::string("it is larger than ") + MaxFileBytesText;

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

WholeFileRead ReadWholeFile(const std::string& path, std::string& text, std::string& problem) {
    text.clear();
    problem.clear();
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT)
            return WholeFileRead::Missing;
        problem = std::strerror(errno);
        return WholeFileRead::Failed;
    }
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) {
        // Taken before the return, because the descriptor's destructor calls close, which may
        // change errno.
        problem = std::strerror(errno);
        return WholeFileRead::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = "it is not a regular file";
        return WholeFileRead::Failed;
    }
    if (static_cast<uint64_t>(status.st_size) > MaxFileBytes) {
        problem = TooLarge;
        return WholeFileRead::Failed;
    }
    // Only saves reallocations: the loop reads to the actual end, whatever size was reported.
    text.reserve(static_cast<size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t read = ::read(file.Get(), buffer, sizeof buffer);
        if (read == 0)
            return WholeFileRead::Read;
        if (read < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR)
                continue;
            problem = std::strerror(errno);
            return WholeFileRead::Failed;
        }
        text.append(buffer, static_cast<size_t>(read));
        if (text.size() > MaxFileBytes) { // it grew while being read
            problem = TooLarge;
            return WholeFileRead::Failed;
        }
    }
}
