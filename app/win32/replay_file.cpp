// Replay files: the common file dialogs, a bounded read of a regular file, a whole write.
#include "app/win32/replay_file.h"

#include <commdlg.h>

#include <vector>

#include "app/win32/win32_host.h"
#include "replay/file_type.h"
#include "replay/script.h"

namespace quorvel {

// Lets the player pick a replay file, reads one within limits and writes one by way of a temporary
// file. The two ask functions hand back a path, which the caller passes on to the read or the
// write. Those two answer the other way round: an empty optional means success and a string is the
// reason to show. Reasons from Windows pass through systemReason, so an error code has to be taken
// before another call can replace it.
std::wstring systemReason(DWORD error) {
    wchar_t* words = nullptr;
    // Windows allocates the buffer and stores its address in `words`, hence the cast and the
    // LocalFree below. Inserts are ignored because no arguments are passed for a message that
    // contains %1.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring reason = length && words ? std::wstring(words, length) : std::wstring();
    if (words)
        LocalFree(words);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    // A code the system has no words for still gives something to show, such as "error 1234".
    return reason.empty() ? L"error " + wide(std::to_string(error)) : reason;
}

namespace {

// Both dialogs: the replays' own ending and .txt, as every front end saves them.
std::wstring filter(Language language) {
    // The dialog wants pairs of label and pattern, each ended by a NUL, and one more NUL after the
    // last pair. The NULs are added as single characters because appending L"\0" as a string would
    // add nothing.
    std::wstring list = wideText(TextId::ReplayFiles, language);
    list += L'\0';
    list += L"*.txt;*";
    list += wide(std::string(replay::REPLAY_FILE_ENDING));
    list += L'\0';
    return list + L'\0';
}

// Owns the buffers that `fields` points into, so it must stay in place, neither copied nor moved,
// from prepare until the dialog has returned. The path starts as all NULs, which means no name is
// proposed.
struct Dialog {
    OPENFILENAMEW fields{};
    std::vector<wchar_t> path = std::vector<wchar_t>(MAX_PATH * 4, L'\0');
    std::wstring filters;
    std::wstring caption;
};

// Fills in what both dialogs share and leaves Flags to the caller. The strings are assigned before
// their pointers are taken, since a later assignment could move their text.
void prepare(Dialog& dialog, HWND owner, Language language, TextId caption) {
    dialog.filters = filter(language);
    dialog.caption = wideText(caption, language);
    OPENFILENAMEW& fields = dialog.fields;
    // The XP size of the record: later ones add fields XP does not know.
    fields.lStructSize = sizeof(OPENFILENAMEW);
    fields.hwndOwner = owner;
    fields.lpstrFilter = dialog.filters.c_str();
    fields.lpstrFile = dialog.path.data();
    fields.nMaxFile = static_cast<DWORD>(dialog.path.size());
    fields.lpstrTitle = dialog.caption.c_str();
    // Added by the dialog to a name typed without an ending.
    fields.lpstrDefExt = L"txt";
}

} // namespace

std::optional<std::wstring> askReplayToOpen(HWND owner, Language language) {
    Dialog dialog;
    prepare(dialog, owner, language, TextId::ReplayOpenCaption);
    dialog.fields.Flags =
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Zero means a cancel or a failure of the dialog itself; the caller sees both as nothing
    // chosen.
    if (!GetOpenFileNameW(&dialog.fields))
        return std::nullopt;
    return std::wstring(dialog.path.data());
}

std::optional<std::wstring> askReplayToSave(HWND owner, Language language,
                                            const std::wstring& name) {
    Dialog dialog;
    prepare(dialog, owner, language, TextId::ReplaySaveCaption);
    // Copies at most 1039 of the 1040 characters: copy writes no terminator, so the last NUL of
    // the buffer has to survive.
    name.copy(dialog.path.data(), std::min(name.size(), dialog.path.size() - 1));
    // The question about replacing a file is asked here, as writeReplayFile replaces an existing
    // one without asking.
    dialog.fields.Flags =
        OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog.fields))
        return std::nullopt;
    return std::wstring(dialog.path.data());
}

std::optional<std::wstring> readReplayFile(const std::wstring& path, std::string& text,
                                           Language language) {
    // A folder is no file; a device or a pipe could hold the first read forever.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return systemReason(GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return systemReason(ERROR_ACCESS_DENIED);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return systemReason(GetLastError());
    // Closes the handle on every return below. It is set up only after the open has succeeded, so
    // it never holds an invalid handle.
    struct Closing {
        HANDLE file;
        ~Closing() { CloseHandle(file); }
    } closing{file};
    // A handle of another type is not a failed call and leaves no error to report, so a fixed code
    // supplies the words.
    if (GetFileType(file) != FILE_TYPE_DISK)
        return systemReason(ERROR_INVALID_FUNCTION);
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    // The low half of a real size can equal INVALID_FILE_SIZE, so only the last error tells a
    // failure from such a size.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return systemReason(GetLastError());
    const unsigned long long size = (static_cast<unsigned long long>(high) << 32) | low;
    if (size > replay::MAX_REPLAY_BYTES) {
        const auto megabytes = [](unsigned long long bytes) {
            // Rounded up to whole megabytes: 1,048,576 bytes give 1 and 1,048,577 give 2.
            return std::to_string((bytes + (1u << 20) - 1) >> 20);
        };
        std::string told = textIn(TextId::ReplayTooLarge, language);
        told.replace(told.find("{0}"), 3, megabytes(size));
        told.replace(told.find("{1}"), 3, megabytes(replay::MAX_REPLAY_BYTES));
        return wide(told);
    }
    // Up to here a refusal leaves the caller's `text` untouched; a read that fails later leaves it
    // partly filled.
    text.assign(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // No more than the size seen: a file that grows meanwhile is read as it was.
    while (done < text.size()) {
        DWORD got = 0;
        if (!ReadFile(file, text.data() + done, static_cast<DWORD>(text.size() - done), &got,
                      nullptr))
            return systemReason(GetLastError());
        // The file became shorter after its size was taken; the resize below drops the zeros that
        // were never overwritten.
        if (got == 0)
            break;
        done += got;
    }
    text.resize(done);
    return std::nullopt;
}

std::optional<std::wstring> writeReplayFile(const std::wstring& path, const std::string& text) {
    // The process id keeps two running programs from writing to the same temporary file. Being in
    // the same folder, it can take the place of `path` by a rename.
    const std::wstring temporary = path + L".new-" + wide(std::to_string(GetCurrentProcessId()));
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return systemReason(GetLastError());
    std::size_t done = 0;
    DWORD error = NO_ERROR;
    while (done < text.size() && error == NO_ERROR) {
        DWORD put = 0;
        // A write that succeeds but takes no bytes counts as an error, or the loop would never
        // end.
        if (!WriteFile(file, text.data() + done, static_cast<DWORD>(text.size() - done), &put,
                       nullptr) ||
            put == 0)
            error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        done += put;
    }
    // The bytes are flushed to disk before the rename, so the final name is not given to data
    // still waiting in a cache.
    if (error == NO_ERROR && !FlushFileBuffers(file))
        error = GetLastError();
    // Opened without sharing, the file could not be renamed or deleted while this handle is open.
    CloseHandle(file);
    if (error == NO_ERROR && !MoveFileExW(temporary.c_str(), path.c_str(),
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error == NO_ERROR)
        return std::nullopt;
    // Reached only on failure: the unfinished copy goes, and `error` already holds the code, so
    // this call cannot change the reason.
    DeleteFileW(temporary.c_str());
    return systemReason(error);
}

} // namespace quorvel
