// Replay files: QSaveFile keeps an older file intact until the new one is complete.
#include "app/qt/replay_file.h"

#include <QFile>
#include <QSaveFile>

namespace quorvel {

// Both functions return the failure in Qt's words and nullopt for success, so a caller tests the
// result for an error. Neither asks for text mode, so the bytes pass unchanged.
std::optional<QString> writeReplayFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // The rename happens only here, so a save can still fail after every byte was accepted.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> readReplayFile(const QString& path, std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, even after an error; `text` stays untouched then.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return std::nullopt;
}

} // namespace quorvel
