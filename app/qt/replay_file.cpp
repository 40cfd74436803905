// Replay files: QSaveFile keeps an older file intact until the new one is complete.
#include "app/qt/replay_file.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "replay/file_type.h"
#include "replay/script.h"

namespace quorvel {

// Names, writes and reads replay files, and words a read failure for the player. Writing returns
// an error string, or nothing on success; reading returns a ReplayReadFailure, or nothing once the
// whole file is in the caller's string. That failure carries a text id, a detail and, for a file
// too large, its size, which replayReadMessage puts into the text while leaving the detail out.
// The functions share no state, so they need no order of calls.
QString replayFileName(std::optional<std::uint32_t> board) {
    const QString ending = QString::fromLatin1(replay::REPLAY_FILE_ENDING.data(),
                                               static_cast<int>(replay::REPLAY_FILE_ENDING.size()));
    return (board ? QStringLiteral("quorvel-board-%1").arg(*board)
                  : QStringLiteral("quorvel-replay")) +
           ending;
}

std::optional<QString> writeReplayFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) {
        // Taken before cancelWriting, which sets an error of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QString replayReadMessage(const ReplayReadFailure& failure, Language language) {
    QString lead = QString::fromUtf8(text(failure.lead, language));
    if (failure.lead == TextId::ReplayTooLarge) {
        constexpr std::uint64_t MB = 1u << 20;
        // The size is rounded up, so a file just past a limit of whole megabytes shows more than
        // the limit: 1048576 bytes give 1, 1048577 give 2.
        lead.replace(QStringLiteral("{0}"), QString::number((failure.size + MB - 1) / MB));
        lead.replace(QStringLiteral("{1}"), QString::number(replay::MAX_REPLAY_BYTES / MB));
    }
    return lead;
}

std::optional<ReplayReadFailure> readReplayFile(const QString& path, std::string& text) {
    const auto failed = [&](TextId lead, QString detail) {
        return ReplayReadFailure{lead,
                                 detail.isEmpty() ? path : path + QStringLiteral(": ") + detail};
    };
    // Reads errno, so it must be called straight after the call that failed.
    const auto system = [&] {
        return failed(TextId::ReplayOpenFailed, QString::fromLocal8Bit(std::strerror(errno)));
    };
    const QByteArray name = QFile::encodeName(path);
    // Not blocking: a FIFO with no writer would hold the window in open() until one came.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return system();
    // Closes the descriptor on each return below, after the result is built, so close() cannot
    // change the errno it reports.
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return system();
    if (!S_ISREG(info.st_mode))
        return failed(TextId::ReplayNotAFile, QString());
    if (static_cast<std::uint64_t>(info.st_size) > replay::MAX_REPLAY_BYTES)
        return ReplayReadFailure{TextId::ReplayTooLarge, path,
                                 static_cast<std::uint64_t>(info.st_size)};
    // Until here a failure leaves the caller's string as it was; from here on it may hold part of
    // the file.
    text.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return system();
        // End of file; an empty file is a success with empty text.
        if (got == 0)
            return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is bounded all the same.
        if (text.size() > replay::MAX_REPLAY_BYTES)
            return ReplayReadFailure{TextId::ReplayTooLarge, path, text.size()};
    }
}

} // namespace quorvel
