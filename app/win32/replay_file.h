// Replay files on Windows: chosen in the system's file dialogs, read only when they are
// regular files of a replay's size, written whole or not at all.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "texts/texts.h"

namespace quorvel {

// The file chosen in the Open or Save dialog over `owner`; none when cancelled. `name` is the
// Save dialog's proposal.
std::optional<std::wstring> askReplayToOpen(HWND owner, Language language);
std::optional<std::wstring> askReplayToSave(HWND owner, Language language,
                                            const std::wstring& name);

// The file's bytes into `text`, or why not, in the player's language: a folder, a device or
// a pipe is refused before anything is read from it, as is a file larger than any replay.
std::optional<std::wstring> readReplayFile(const std::wstring& path, std::string& text,
                                           Language language);
// Written under a name of its own beside `path` and moved over it once complete, so that a
// kill or a full disk midway leaves an older file of that name whole; or why not.
std::optional<std::wstring> writeReplayFile(const std::wstring& path, const std::string& text);

// The system's words for an error, without the line break it ends them with.
std::wstring systemReason(DWORD error);

} // namespace quorvel
