/*
 * Creates and rewrites files and folders so that new ones are readable by the user alone, using
 * POSIX calls beneath std::filesystem paths. Each function returns false or null on failure and
 * keeps errno, or the reason out-parameter, set to the failing call's cause. ReplaceFileWhole
 * writes into a temporary file beside the target and renames it over the target.
 */
#include "storage/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace {

// More links in a row than this are a loop.
constexpr int kMaxLinks = 40;

}  // namespace

// The mask is 0777 & ~0700 = 077. Files asked for with 0666 come out 0600, and folders asked for
// with 0777 come out 0700.
void MakeNewFilesPrivate()
{
    ::umask(0777 & ~kPrivateFolderMode);
}

CFilePointer OpenPrivateForWriting(const std::filesystem::path& path)
{
    // The mode applies only when the file is created. An existing file is truncated and keeps its
    // mode.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0)
        return nullptr;
    CFilePointer file(::fdopen(descriptor, "w"));
    if (!file) {
        // close may change errno, so the fdopen failure's reason is saved and put back.
        const int reason = errno;
        ::close(descriptor);
        errno = reason;
    }
    return file;
}

bool CreatePrivateFile(const std::filesystem::path& path)
{
    // O_EXCL makes open fail when the path exists already.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0)
        return false;
    return ::close(descriptor) == 0;
}

bool CreatePrivateFolder(const std::filesystem::path& path)
{
    if (::mkdir(path.c_str(), kPrivateFolderMode) == 0)
        return true;
    const int reason = errno;
    std::error_code error;
    // An existing folder counts as success, while an existing plain file fails with the EEXIST
    // reason put back.
    if (reason == EEXIST && std::filesystem::is_directory(path, error))
        return true;
    errno = reason;
    return false;
}

bool IsEmptyFile(const std::filesystem::path& path)
{
    std::error_code error;
    // file_size reports failure through the error code, so a size of 0 counts only when no error
    // was set.
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 && !error;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path)
{
    std::filesystem::path current = path;
    std::error_code error;
    // The loop stops at a path that is no link, after a failed read, or after kMaxLinks hops.
    for (int i = 0; i < kMaxLinks && std::filesystem::is_symlink(current, error); ++i) {
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            break;
        // A relative target is resolved against the folder holding the link, not the working
        // directory.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

namespace {

bool WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        // Short writes continue with the rest, and a call interrupted by a signal is retried.
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool ReplaceFileWhole(const std::filesystem::path& path, std::string_view text, int& reason)
{
    // The temporary file lies in the target's folder, so rename stays within one file system.
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp makes the file with mode 600 and a name no other file has.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        reason = errno;
        return false;
    }
    struct stat existing {};
    bool done = WriteAll(descriptor, text);
    // An existing target's permission bits are copied. A missing target keeps mkstemp's 600, and
    // any other stat failure aborts.
    if (done && ::stat(path.c_str(), &existing) == 0)
        done = ::fchmod(descriptor, existing.st_mode & 07777) == 0;
    else if (done && errno != ENOENT)
        done = false;
    if (!done)
        reason = errno;
    // A failing close sets the reason only if nothing failed before, so the first cause is kept.
    if (::close(descriptor) != 0 && done) {
        reason = errno;
        done = false;
    }
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = errno;
        done = false;
    }
    // On any failure the temporary file is removed and the target stays untouched.
    if (!done)
        ::unlink(temporary.c_str());
    return done;
}
