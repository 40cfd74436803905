// Texts: every player-facing text of quorvel's front ends, in Japanese and English.
//
// The game's own message boxes ("Game Over", the high-score table, the quit question, the
// about box) are not here: they are the same in every language and live with their rules.
// Menu texts mark their access key with "&", as menu resources do.
#pragma once

#include <array>
#include <string_view>

namespace quorvel {

enum class Language { Japanese, English };

enum class TextId {
    MenuFile,
    MenuNew,
    MenuHighScores,
    MenuQuit,
    MenuOptions,
    MenuEasy,
    MenuNormal,
    MenuHard,
    MenuSoundOn,
    MenuSoundOff,
    MenuHelp,
    MenuHowToPlay,
    MenuAbout,
    NameCaption,
    NamePrompt,
    NameOk,
    NameCancel,
    HowToPlayCaption,
    HowToPlayRules,
    HowToPlayCosts,
    HowToPlayScoring,
    HowToPlayItems,
    HowToPlayItemPause,
    HowToPlayItemFaster,
    HowToPlayItemSlower,
    HowToPlayItemDouble,
    HowToPlayItemHalve,
    HowToPlayObstacle,
    HowToPlayKeys,
    HowToPlayBoardKeys,
    HowToPlayKeysWindows,
    HowToPlayClose,
    PausedTitle,
    PausedHint,
};

struct TextEntry {
    TextId id;
    // A stable name for tables outside C++ (the page's generated texts).
    const char* key;
    const char* japanese;
    const char* english;
};

// In TextId order; a test holds the two together.
inline constexpr std::array TEXTS{
    TextEntry{TextId::MenuFile, "menu.file", "ﾌｧｲﾙ(&F)", "&File"},
    TextEntry{TextId::MenuNew, "menu.new", "新しいｹﾞｰﾑ(&N)", "&New Game"},
    TextEntry{TextId::MenuHighScores, "menu.highScores", "ﾊｲｽｺｱ(&S)", "High &Scores"},
    TextEntry{TextId::MenuQuit, "menu.quit", "終了(&Q)", "&Quit"},
    TextEntry{TextId::MenuOptions, "menu.options", "ｵﾌﾟｼｮﾝ(&O)", "&Options"},
    TextEntry{TextId::MenuEasy, "menu.easy", "簡単ﾓｰﾄﾞ(&E)", "&Easy"},
    TextEntry{TextId::MenuNormal, "menu.normal", "通常ﾓｰﾄﾞ(&N)", "&Normal"},
    TextEntry{TextId::MenuHard, "menu.hard", "ﾊｰﾄﾞﾓｰﾄﾞ(&H)", "&Hard"},
    TextEntry{TextId::MenuSoundOn, "menu.soundOn", "ｻｳﾝﾄﾞｵﾝ(&O)", "Sound &On"},
    TextEntry{TextId::MenuSoundOff, "menu.soundOff", "ｻｳﾝﾄﾞｵﾌ(&F)", "Sound O&ff"},
    TextEntry{TextId::MenuHelp, "menu.help", "ﾍﾙﾌﾟ(&H)", "&Help"},
    TextEntry{TextId::MenuHowToPlay, "menu.howToPlay", "遊び方(&H)", "&How to Play"},
    TextEntry{TextId::MenuAbout, "menu.about", "ﾊﾞｰｼﾞｮﾝ(&A)", "&About"},
    TextEntry{TextId::NameCaption, "name.caption", "ﾊｲｽｺｱ", "High Score"},
    TextEntry{TextId::NamePrompt, "name.prompt", "名前を入力してください。",
              "Please enter your name."},
    TextEntry{TextId::NameOk, "name.ok", "OK", "OK"},
    TextEntry{TextId::NameCancel, "name.cancel", "ｷｬﾝｾﾙ", "Cancel"},
    TextEntry{TextId::HowToPlayCaption, "howToPlay.caption", "遊び方", "How to Play"},
    TextEntry{
        TextId::HowToPlayRules, "howToPlay.rules",
        "盤のマスをクリックすると、次のパイプ（盤の横の 1 の枠にあるもの）がそこに置かれます。"
        "開始から 10 秒たつと液体がバルブから流れ出し、1 回に 1 ピクセルずつ進みます。"
        "液体が進んだピクセルごとに得点が入り、出口が見つからなくなるとゲームは終わりです。"
        "カウントダウンが終わった後は、Finish を押すと残りの流れが一度に進みます。",
        "Click a board cell to lay the next piece there: the one in slot 1, next to the "
        "board. Ten seconds after the start the liquid leaves the valve and creeps "
        "forward one pixel per tick. Every pixel it travels scores; the game ends when it "
        "finds no opening. Once the countdown has run out, Finish runs the rest of the "
        "flow at once."},
    TextEntry{TextId::HowToPlayCosts, "howToPlay.costs",
              "液体がまだ届いていないパイプをクリックすると、次のパイプに置き換わります（20 点）。"
              "次のパイプの枠をクリックすると、そのパイプを捨てます（10 点）。"
              "ハードモードではどちらもできません。",
              "Click a piece the liquid has not reached to replace it with the next one: 20 "
              "points. Click the next piece's slot to throw it away: 10 points. Hard mode "
              "allows neither."},
    TextEntry{TextId::HowToPlayScoring, "howToPlay.scoring",
              "流れの 1 ピクセルごとに、簡単モードで 1 点、通常モードで 2 点、ハードモードで 5 点。"
              "液体はそれぞれ 500、200、100 ミリ秒ごとに 1 ピクセル進みます。",
              "Each pixel of flow scores 1 point in Easy mode, 2 in Normal and 5 in Hard, where "
              "the liquid moves a pixel every 500, 200 and 100 ms."},
    TextEntry{TextId::HowToPlayItems, "howToPlay.items",
              "流れが 30 秒進むごとに、空いたマスに障害物かボーナスアイテムが現れます。"
              "ボーナスアイテムは、その上にパイプを置いたときに効きます。",
              "Every thirty seconds of flow an obstacle or a bonus item appears on an empty "
              "cell. A bonus item acts when you build on it:"},
    TextEntry{TextId::HowToPlayItemPause, "howToPlay.itemPause",
              "ストップウォッチ：流れが止まり、10 秒のカウントダウンがやり直しになります。",
              "Stopwatch: the flow stops for a new ten-second countdown."},
    TextEntry{TextId::HowToPlayItemFaster, "howToPlay.itemFaster",
              "上向きの矢印：流れが 2 倍の速さになります。",
              "Up arrow: the flow runs twice as fast."},
    TextEntry{TextId::HowToPlayItemSlower, "howToPlay.itemSlower",
              "下向きの矢印：流れが半分の速さになります。",
              "Down arrow: the flow runs half as fast."},
    TextEntry{TextId::HowToPlayItemDouble, "howToPlay.itemDouble", "×2：得点が 2 倍になります。",
              "×2: the score is doubled."},
    TextEntry{TextId::HowToPlayItemHalve, "howToPlay.itemHalve", "×½：得点が半分になります。",
              "×½: the score is halved."},
    TextEntry{TextId::HowToPlayObstacle, "howToPlay.obstacle",
              "STOP：障害物です。この上には何も置けません。",
              "STOP: an obstacle; nothing can be built on it."},
    TextEntry{TextId::HowToPlayKeys, "howToPlay.keys",
              "キー：Ctrl+N または F2 で新しいゲーム、Ctrl+H でハイスコア、Ctrl+Q で終了、"
              "P または Pause で一時停止（その間、盤は隠れます）、F1 でこの画面。",
              "Keys: Ctrl+N or F2 new game, Ctrl+H high scores, Ctrl+Q quit, P or Pause pause "
              "(the board is hidden meanwhile), F1 this window."},
    TextEntry{
        TextId::HowToPlayBoardKeys, "howToPlay.boardKeys",
        "キーボードでも遊べます：矢印キーで盤のカーソルを動かし、スペースかリターンで"
        "そこに次のパイプを置き、BackSpace か Delete で次のパイプを捨て、F で Finish を押します。",
        "By keyboard: the arrow keys move a cursor on the board, Space or Return lays the "
        "next piece there, BackSpace or Delete throws it away, and F presses Finish."},
    TextEntry{TextId::HowToPlayKeysWindows, "howToPlay.keysWindows",
              "キー：F2 または Ctrl+N で新しいゲーム、Ctrl+H でハイスコア、P または Pause で"
              "一時停止（その間、盤は隠れます。ウィンドウを最小化している間も一時停止します）、"
              "F1 でこの画面。",
              "Keys: F2 or Ctrl+N new game, Ctrl+H high scores, P or Pause pause (the board is "
              "hidden meanwhile; the game also pauses while its window is minimised), F1 this "
              "box."},
    TextEntry{TextId::HowToPlayClose, "howToPlay.close", "閉じる", "Close"},
    TextEntry{TextId::PausedTitle, "paused.title", "一時停止中", "Paused"},
    TextEntry{TextId::PausedHint, "paused.hint", "P キーかクリックで再開します",
              "Press P or click to go on"},
};

constexpr const TextEntry& textEntry(TextId id) {
    return TEXTS[static_cast<std::size_t>(id)];
}

constexpr const char* text(TextId id, Language language) {
    const TextEntry& entry = textEntry(id);
    return language == Language::Japanese ? entry.japanese : entry.english;
}

// Japanese for a locale name or a language tag that names Japanese ("ja", "ja_JP.UTF-8",
// "ja-JP"), English for any other.
constexpr Language languageFor(std::string_view localeOrTag) {
    const bool japanese = localeOrTag.substr(0, 2) == "ja" &&
                          (localeOrTag.size() == 2 || localeOrTag[2] == '_' ||
                           localeOrTag[2] == '-' || localeOrTag[2] == '.' || localeOrTag[2] == '@');
    return japanese ? Language::Japanese : Language::English;
}

} // namespace quorvel
