/*
 * Looks at the path's attributes, opens the file, and checks the handle's type and size before any
 * reading. The content is then appended in pieces of up to 65536 bytes until a read delivers none.
 * When a later piece fails, the text keeps the earlier ones, so only the Read result means it is
 * complete.
 */
#include "core/platform/whole_file.h"

#include "core/platform/windows_text.h"

#include <windows.h>

namespace {

const std::string TooLarge = std::string("it is larger than ") + MaxFileBytesText;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// A missing directory on the way to the file counts as a missing file too.
bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

WholeFileRead ReadWholeFile(const std::string& path, std::string& text, std::string& problem) {
    text.clear();
    problem.clear();
    const std::wstring widePath = WideFromAnsi(path);
    // Asked before opening, because CreateFileW with these flags refuses a directory with an
    // access error, which would hide the real reason.
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (IsMissing(error))
            return WholeFileRead::Missing;
        problem = WindowsErrorText(error);
        return WholeFileRead::Failed;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        problem = "it is not a regular file";
        return WholeFileRead::Failed;
    }
    // Sharing all three kinds of access lets the open succeed beside a program that is writing the
    // file, which is why the size can still change below.
    const FileHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // The file may have been deleted since its attributes were read.
        if (IsMissing(error))
            return WholeFileRead::Missing;
        problem = WindowsErrorText(error);
        return WholeFileRead::Failed;
    }
    LARGE_INTEGER size{};
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        problem = "it is not a regular file";
        return WholeFileRead::Failed;
    }
    if (!GetFileSizeEx(file.Get(), &size)) {
        problem = WindowsErrorText(GetLastError());
        return WholeFileRead::Failed;
    }
    if (static_cast<uint64_t>(size.QuadPart) > MaxFileBytes) {
        problem = TooLarge;
        return WholeFileRead::Failed;
    }
    text.reserve(static_cast<size_t>(size.QuadPart));
    char buffer[1 << 16];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr)) {
            problem = WindowsErrorText(GetLastError());
            return WholeFileRead::Failed;
        }
        // A successful read of zero bytes marks the end of the file.
        if (read == 0)
            return WholeFileRead::Read;
        text.append(buffer, read);
        if (text.size() > MaxFileBytes) { // it grew while being read
            problem = TooLarge;
            return WholeFileRead::Failed;
        }
    }
}
