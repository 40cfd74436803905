// The desktop's look settings in an INI file of their own, apart from the score file.
#include "app/qt/look_settings.h"

#include <QDir>
#include <QSettings>

namespace quorvel {

namespace {
const QString HIGH_CONTRAST_KEY = QStringLiteral("look/highContrast");
} // namespace

QString lookSettingsPath() {
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only as an absolute path; a relative one is passed over.
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/quorvel/quorvel.ini");
}

bool loadHighContrast() {
    // Named by its path: the path Qt works out itself is fixed at its first use.
    const QSettings settings(lookSettingsPath(), QSettings::IniFormat);
    return settings.value(HIGH_CONTRAST_KEY, false).toBool();
}

std::optional<QString> saveHighContrast(bool on) {
    QSettings settings(lookSettingsPath(), QSettings::IniFormat);
    settings.setValue(HIGH_CONTRAST_KEY, on);
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return std::nullopt;
    case QSettings::FormatError:
        return QStringLiteral("%1 is not a settings file").arg(lookSettingsPath());
    case QSettings::AccessError:
        break;
    }
    return QStringLiteral("%1 could not be written").arg(lookSettingsPath());
}

} // namespace quorvel
