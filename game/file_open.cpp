/*
 * Turns UTF-8 paths into C streams, through wide-character calls on Windows and the path's bytes
 * unchanged elsewhere. The reading opener judges the file after opening it, while the creating one
 * leaves the existence test to the system call. A returned stream belongs to the caller, and a
 * failed call leaves nothing open.
 */
#include "game/file_open.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cwchar>
#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
namespace {

std::wstring widen(const char* text) {
    // Length -1 counts the terminating zero too, so "ab" gives 3; a failed conversion gives 0 and
    // yields an empty name.
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

}  // namespace
#endif

std::FILE* open_file_utf8(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
#ifdef _WIN32
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
#else
    return std::fopen(path, mode);
#endif
}

std::FILE* open_regular_file_utf8(const char* path, bool* not_regular) {
    if (not_regular) *not_regular = false;
    if (!path) return nullptr;
#ifdef _WIN32
    std::FILE* file = _wfopen(widen(path).c_str(), L"rb");
    if (!file) {
        // A folder cannot be opened as a file at all; say why rather than "not found".
        DWORD attributes = GetFileAttributesW(widen(path).c_str());
        if (not_regular && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            *not_regular = true;
        return nullptr;
    }
    struct _stat64 status;
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        std::fclose(file);
        if (not_regular) *not_regular = true;
        return nullptr;
    }
    return file;
#else
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status;
    // Asks the open descriptor, not the path, so the answer holds for the very file that will be
    // read.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        if (not_regular) *not_regular = true;
        return nullptr;
    }
    // Only the open had to be non-blocking; the stream gets an ordinary descriptor.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
#endif
}

std::FILE* create_new_file_utf8(const char* path) {
    if (!path) return nullptr;
#ifdef _WIN32
    HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    // Ownership moves from handle to descriptor to stream, so each failure closes only the latest
    // owner.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) _close(fd);
    return file;
#else
    // O_EXCL makes the existence test and the creation one step; 0600 lets only the owner read or
    // write.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
    return file;
#endif
}
