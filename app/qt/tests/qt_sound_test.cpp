// The desktop sound: the mixer's voice, the WAVE decoding, and what SDL really played.
#include <QFile>
#include <QtTest>
#include <cstdlib>

#include "app/qt/sdl_sound.h"
#include "app/qt/tests/qt_test_support.h"
#include "res/embedded.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

QByteArray recordingPath() {
    static const QByteArray path = QDir::tempPath().toUtf8() + "/quorvel-sound-" +
                                   QByteArray::number(QCoreApplication::applicationPid()) + ".raw";
    return path;
}

std::vector<std::uint8_t> played(SoundVoice& voice, std::size_t length) {
    std::vector<std::uint8_t> out(length);
    voice.fill(out.data(), out.size());
    return out;
}

// Runs of sound, joined across gaps shorter than `gap` samples: {start, length}.
std::vector<std::pair<std::size_t, std::size_t>> bursts(const QByteArray& samples,
                                                        std::size_t gap) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t i = 0; i < static_cast<std::size_t>(samples.size()); ++i) {
        if (static_cast<std::uint8_t>(samples[i]) == SOUND_SILENCE)
            continue;
        if (!found.empty() && i - (found.back().first + found.back().second) < gap)
            found.back().second = i + 1 - found.back().first;
        else
            found.push_back({i, 1});
    }
    return found;
}

} // namespace

class SoundTest : public QObject {
    Q_OBJECT

  private slots:
    void voicePlaysOnceLoopsAndIsCut();
    void decodesEveryClipAtItsLength();
    void countdownTicksReachTheDevice();
    void deviceOpenOnlyWhileSoundPlays();
    void silentGameNeverOpensTheDevice();
    void pauseSilencesTheLoopUntilItEnds();
};

void SoundTest::voicePlaysOnceLoopsAndIsCut() {
    const std::vector<std::uint8_t> a{1, 2, 3}, b{7, 8};
    const std::uint8_t s = SOUND_SILENCE;
    SoundVoice voice;
    QCOMPARE(played(voice, 2), (std::vector<std::uint8_t>{s, s}));
    voice.start(&a, false);
    QCOMPARE(played(voice, 5), (std::vector<std::uint8_t>{1, 2, 3, s, s}));
    QVERIFY(!voice.playing());
    voice.start(&a, true);
    QCOMPARE(played(voice, 7), (std::vector<std::uint8_t>{1, 2, 3, 1, 2, 3, 1}));
    // A new sound ends the one playing, from its own start.
    voice.start(&b, false);
    QCOMPARE(played(voice, 3), (std::vector<std::uint8_t>{7, 8, s}));
    voice.start(&a, true);
    played(voice, 1);
    voice.stop();
    QCOMPARE(played(voice, 2), (std::vector<std::uint8_t>{s, s}));
    const std::vector<std::uint8_t> empty;
    voice.start(&empty, true);
    QCOMPARE(played(voice, 1), (std::vector<std::uint8_t>{s}));
}

void SoundTest::decodesEveryClipAtItsLength() {
    const std::pair<int, std::size_t> clips[] = {
        {IDW_TICK, 471}, {IDW_ZERO, 173}, {IDW_FLOW, 7319}, {IDW_OVER, 2553}};
    for (const auto& [id, samples] : clips)
        QCOMPARE(decodeWave(embeddedSound(id)).size(), samples);
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
    QVERIFY(decodeWave(ByteView(junk, sizeof junk)).empty());
    QVERIFY(decodeWave(ByteView()).empty());
}

void SoundTest::countdownTicksReachTheDevice() {
    QFile::remove(QString::fromUtf8(recordingPath()));
    {
        ScoreHome home;
        RunningGame game;
        // The tenth tick, ten seconds in, sounds the zero; the eleventh starts the flow loop.
        QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < 0, 13000);
        QTest::qWait(200);
        game.host.window().close();
        game.host.program.afterMessageLoop(game.host);
    }
    QFile file(QString::fromUtf8(recordingPath()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto found = bursts(file.readAll(), 200);
    // Nine ticks a second apart, then the zero, then the flow loop; a second give or take
    // what a busy machine delays a timer by.
    QVERIFY2(found.size() >= 11, qPrintable(QString::number(found.size())));
    for (int k = 0; k < 9; ++k)
        QVERIFY(found[k].second >= 400 && found[k].second <= 520);
    QVERIFY(found[9].second >= 120 && found[9].second <= 220);
    for (int k = 1; k < 10; ++k) {
        const auto apart = found[k].first - found[k - 1].first;
        QVERIFY2(apart > 6000 && apart < 10000, qPrintable(QString::number(apart)));
    }
    file.remove();
}

void SoundTest::deviceOpenOnlyWhileSoundPlays() {
    using State = SdlSound::State;
    SdlSound sound(300);
    QCOMPARE(sound.state(), State::Closed);
    const SoundClip tick{IDW_TICK, embeddedSound(IDW_TICK)};
    const SoundClip flow{IDW_FLOW, embeddedSound(IDW_FLOW)};
    sound.play(tick, SoundMode::Once);
    QCOMPARE(sound.state(), State::Playing);
    // Paused once the clip is out, closed after the quiet spell.
    QTRY_COMPARE_WITH_TIMEOUT(sound.state(), State::Paused, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(sound.state(), State::Closed, 3000);

    // A loop plays until stopped; a stop pauses at once; a sound before the close keeps
    // the device.
    sound.play(flow, SoundMode::Loop);
    QTest::qWait(400);
    QCOMPARE(sound.state(), State::Playing);
    sound.stop();
    QCOMPARE(sound.state(), State::Paused);
    QTest::qWait(200);
    sound.play(tick, SoundMode::Once);
    QTRY_COMPARE_WITH_TIMEOUT(sound.state(), State::Paused, 2000);
    // To its end: paused when it returns.
    sound.play(tick, SoundMode::Sync);
    QCOMPARE(sound.state(), State::Paused);
    sound.close();
    QCOMPARE(sound.state(), State::Closed);
    sound.stop();
    QCOMPARE(sound.state(), State::Closed);
}

void SoundTest::silentGameNeverOpensTheDevice() {
    using State = SdlSound::State;
    ScoreHome home;
    RunningGame game;
    // The first tick, a second in, opens the device; turning the sound off closes it.
    QTRY_VERIFY_WITH_TIMEOUT(game.host.sound().state() == State::Playing, 2000);
    game.host.window().action(IDM_SOUND_OFF)->trigger();
    QCOMPARE(game.host.sound().state(), State::Closed);
    // The new game counts down in silence.
    const std::int32_t countdown = game.current()->countdown;
    QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown <= countdown - 2, 3000);
    QCOMPARE(game.host.sound().state(), State::Closed);
}

void SoundTest::pauseSilencesTheLoopUntilItEnds() {
    using State = SdlSound::State;
    ScoreHome home;
    RunningGame game;
    Game& played = *game.current();
    // The next tick starts the flow and its loop.
    played.countdown = 0;
    QTRY_VERIFY_WITH_TIMEOUT(played.countdown < 0, 2000);
    QCOMPARE(game.host.sound().state(), State::Playing);
    game.host.key(Key::P);
    QCOMPARE(game.host.sound().state(), State::Paused);
    game.host.key(Key::P);
    QCOMPARE(game.host.sound().state(), State::Playing);
}

int main(int argc, char* argv[]) {
    // Every sample played is written to a file, in real time.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recordingPath().constData(), 1);
    prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SoundTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_sound_test.moc"
