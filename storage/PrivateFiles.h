#pragma once

// Files and folders the program creates hold a private person's finances:
// they are made readable by the user alone. A file that exists already keeps
// the mode the user gave it.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <sys/types.h>

inline constexpr mode_t kPrivateFileMode = 0600;
inline constexpr mode_t kPrivateFolderMode = 0700;

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFilePointer = std::unique_ptr<std::FILE, CFileCloser>;

// Sets the process's file mode mask so that whatever else creates a file or
// folder (a printout written as PDF, a file of a library) makes it the
// user's alone (kPrivateFileMode, kPrivateFolderMode). Called at start.
void MakeNewFilesPrivate();

// Opens path for writing from its start, creating it with kPrivateFileMode
// when it does not exist; an existing file is truncated and keeps its mode.
// Null when it cannot be opened (errno tells why).
CFilePointer OpenPrivateForWriting(const std::filesystem::path& path);

// Creates an empty file with kPrivateFileMode. False when it exists already
// or cannot be created (errno tells why).
bool CreatePrivateFile(const std::filesystem::path& path);

// Creates the folder (one level) with kPrivateFolderMode. True when it was
// made or is a folder already (whose mode stays as it is).
bool CreatePrivateFolder(const std::filesystem::path& path);

// True for an existing plain file of 0 bytes.
bool IsEmptyFile(const std::filesystem::path& path);

// Follows symbolic links to the file they finally name, which need not
// exist yet; a path that is no link is returned as it is.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Writes the text into a new private file beside path and renames it onto
// path once it is complete, so that path holds either what it held or the
// whole text, never a part of it. A file that exists already keeps its
// mode. On failure returns false with errno's reason in `reason`; no
// temporary file is left behind.
bool ReplaceFileWhole(const std::filesystem::path& path, std::string_view text, int& reason);
