// Texts: every player-facing text of quorvel's front ends, in Japanese and English.
//
// The game's own message boxes ("Game Over", the high-score table, the quit question, the
// about box) are not here: they are the same in every language and live with their rules;
// only the buttons of a yes/no box follow the player's language.
// Menu texts mark their access key with "&", as menu resources do.
#pragma once

#include <array>
#include <string_view>

namespace quorvel {

// Holds the front ends' words in one constant table and looks them up by id and language. A caller
// turns a locale name or language tag into a Language with languageFor, then gives text() a TextId
// and that Language; text() finds the row through textEntry and picks one of its two columns. The
// enumerator's value is the row's index, so enumerators and rows must stand in the same order.
// Nothing here changes at run time, and the pointers handed out are to string literals, which live
// as long as the program.
enum class Language { Japanese, English };

// No enumerator is given a value, so they count up from 0: MenuFile is 0, MenuNew 1,
// MenuHighScores 2. A new text needs its enumerator and its row at the same place in both lists;
// added to one only, it shifts each later text onto its neighbour's words. The numbers may change
// from build to build, since the page's script carries the string keys and not these values.
enum class TextId {
    MenuFile,
    // Marks N, as MenuNormal does; MenuHelp and MenuHowToPlay likewise share H. An access key has
    // to be unique only among the entries shown together in one menu or bar, so check a new mark
    // against its neighbours there.
    MenuNew,
    MenuHighScores,
    MenuQuit,
    MenuOptions,
    MenuEasy,
    MenuNormal,
    MenuHard,
    MenuSoundOn,
    // Marks the first f of "Off" and not its O, because MenuSoundOn beside it already takes O.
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
    // The 20 and 10 points are written out in both languages, not filled in from the game's
    // constants, so a change to the costs has to be made here by hand as well.
    HowToPlayCosts,
    // The figures combine into points per second of flow: Easy moves 2 pixels a second for 2
    // points, Normal 5 pixels for 10 points, Hard 10 pixels for 50. Like the costs they are plain
    // words that follow no constant.
    HowToPlayScoring,
    // The English text ends in a colon and leads into the item lines that follow, from
    // HowToPlayItemPause to HowToPlayItemHalve, so it reads properly only when shown straight
    // before them.
    HowToPlayItems,
    HowToPlayItemPause,
    HowToPlayItemFaster,
    HowToPlayItemSlower,
    HowToPlayItemDouble,
    HowToPlayItemHalve,
    HowToPlayObstacle,
    // An alternative to HowToPlayKeysWindows, not a companion: both list the new game, high score,
    // pause and help keys, but only this one names Ctrl+Q. A changed key has to be changed in
    // both.
    HowToPlayKeys,
    HowToPlayBoardKeys,
    // Leaves out Ctrl+Q and adds what minimising and maximising the window do, which HowToPlayKeys
    // does not mention.
    HowToPlayKeysWindows,
    HowToPlayClose,
    PausedTitle,
    PausedHint,
    PageExport,
    PageImport,
    PageNoScoreFile,
    PageScoreFileHeld,
    PageImported,
    PageImportAsk,
    PageImportReplace,
    // A frame for the reasons that follow, from PageImportWrongSize to PageImportBadOption.
    // English puts the reason after a colon and goes on with a new sentence, so a reason starts
    // with a small letter and brings its own full stop: "This file cannot be imported: a score
    // file is 52 bytes, this one is 40. Nothing was changed."
    PageImportRefused,
    // {0} is the size of the file offered. The 52 is part of the sentence, while the page's script
    // takes its size from SCORE_FILE_SIZE, so a new layout touches both.
    PageImportWrongSize,
    PageImportBadHeader,
    PageImportBadName,
    // {0} is the rank and {1} the score found there: "the score of rank 3, 40000, is above 32767,
    // the game's highest." Both languages must keep the two numbers in these roles.
    PageImportBadScore,
    PageImportBadOrder,
    PageImportBadOption,
    // {0} stands inside brackets, so it takes a bare clause such as PageStorageFull: "The score
    // file could not be stored (the browser's storage for this page is full); the game plays on."
    PageStoreFailed,
    // Has no capital and no full stop in English, nor an end mark in Japanese, because it is
    // worded to go inside the brackets of another sentence. PageStorageRefused keeps to the same
    // form.
    PageStorageFull,
    PageStorageRefused,
    // Takes a bracketed clause as PageStoreFailed does, but speaks of scores not being kept at
    // all, where that one speaks of a single failed store.
    PageStorageUnavailable,
    PageEnded,
    PageStartAgain,
    // Ends with its placeholder and no full stop, so whatever is put in for {0} also closes the
    // sentence.
    PageStopped,
    // Needed just when the game's program cannot load, so it has to reach the page without it.
    // textsScript writes the table as a plain script for that page, which a browser runs even when
    // the page is opened as a file.
    PageMustBeServed,
    PageLandscapeHint,
    PageHowToPlayKeys,
    PageBoardName,
    // Stands after the page's texts and not with the first menu entries; the place in this list
    // says nothing about the menu, it only has to match the row's place in TEXTS. The dots at the
    // end are the usual sign that a command asks for more before it acts, and MenuTodaysBoard,
    // which has none, needs no number.
    MenuPlayBoard,
    MenuTodaysBoard,
    MenuSaveReplay,
    MenuOpenReplay,
    BoardCaption,
    // The upper limit is 2 to the power 32 less 1, the largest unsigned 32-bit number.
    // BoardRefused and PageBoardRefused repeat the range, so a different limit means changing
    // three texts in two languages.
    BoardPrompt,
    BoardRefused,
    ReplaySaveCaption,
    ReplayOpenCaption,
    ReplayFiles,
    // Ends in a colon, as ReplayOpenFailed does: the cause is to be added after it by the caller,
    // since there is no placeholder to fill.
    ReplaySaveFailed,
    ReplayOpenFailed,
    ReplayRefused,
    ReplayNothingToSave,
    // Reads the same as ReplaySaveCaption in Japanese, but English writes "Save replay" here and
    // "Save Replay" in the caption, so one id could not serve both.
    PageSaveReplay,
    PageOpenReplay,
    PageBoardLine,
    PageReplayLine,
    // {0} is what the address gave after "board=", repeated back as it was found; it need not be a
    // number, so it must be put on the page as plain text.
    PageBoardRefused,
    // The words of MenuEasy without the access key mark. Running text would show the "&E" of the
    // menu entry, so the two cannot share a row.
    DifficultyEasy,
    DifficultyNormal,
    DifficultyHard,
    // Has one placeholder more than ShareBoard, the day as {1}, which moves the later ones along:
    // the points are {2} here and {1} there. The values for one text cannot be passed unchanged to
    // the other.
    ShareToday,
    ShareBoard,
    BoxYes,
    // The last of 85 texts, so its value is 84 and TEXTS must have 85 rows. A text added after it
    // becomes number 85, with its row at the end of the table.
    BoxNo,
};

// Both columns of a row must agree in more than meaning: they carry the same placeholders, and
// menu texts mark the same letter. Japanese puts that letter in brackets at the end, as in "(&F)",
// because kana cannot serve as the key to press.
struct TextEntry {
    // Not read by textEntry, which goes by position alone; it is kept in the row so that the order
    // can be checked against the enumeration.
    TextId id;
    // A stable name for tables outside C++ (the page's generated texts).
    const char* key;
    const char* japanese;
    // Also what players of any language other than Japanese see, since languageFor knows only
    // these two.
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
              "F1 でこの画面。ウィンドウを最大化すると、ゲームが整数倍の大きさで表示されます。",
              "Keys: F2 or Ctrl+N new game, Ctrl+H high scores, P or Pause pause (the board is "
              "hidden meanwhile; the game also pauses while its window is minimised), F1 this "
              "window. Maximised, the window shows the game at a whole multiple of its size."},
    TextEntry{TextId::HowToPlayClose, "howToPlay.close", "閉じる", "Close"},
    TextEntry{TextId::PausedTitle, "paused.title", "一時停止中", "Paused"},
    TextEntry{TextId::PausedHint, "paused.hint", "P キーかクリックで再開します",
              "Press P or click to go on"},
    TextEntry{TextId::PageExport, "page.export", "スコアを書き出す", "Export scores"},
    TextEntry{TextId::PageImport, "page.import", "スコアを読み込む", "Import scores"},
    TextEntry{TextId::PageNoScoreFile, "page.noScoreFile", "スコアファイルはまだありません。",
              "No score file yet."},
    TextEntry{TextId::PageScoreFileHeld, "page.scoreFileHeld",
              "スコアファイルは別のタブが使っています。後でもう一度試してください。",
              "The score file is held by another tab; try again in a moment."},
    TextEntry{TextId::PageImported, "page.imported", "スコアファイルを読み込みました。",
              "Score file imported."},
    TextEntry{TextId::PageImportAsk, "page.importAsk",
              "保存されているスコアと設定を、このファイルの内容で置き換えますか？",
              "Replace the stored scores and options with this file's?"},
    TextEntry{TextId::PageImportReplace, "page.importReplace", "置き換える", "Replace"},
    TextEntry{TextId::PageImportRefused, "page.importRefused",
              "このファイルは読み込めません。{0}何も変更していません。",
              "This file cannot be imported: {0} Nothing was changed."},
    TextEntry{TextId::PageImportWrongSize, "page.importWrongSize",
              "スコアファイルは 52 バイトですが、このファイルは {0} バイトです。",
              "a score file is 52 bytes, this one is {0}."},
    TextEntry{TextId::PageImportBadHeader, "page.importBadHeader",
              "先頭の 2 バイトがスコアファイルのものではありません。",
              "its first two bytes are not a score file's."},
    TextEntry{TextId::PageImportBadName, "page.importBadName",
              "{0} 位の名前に終わりの印がありません。", "the name of rank {0} has no end."},
    TextEntry{TextId::PageImportBadScore, "page.importBadScore",
              "{0} 位のスコア {1} は、ゲームで出せる最高の 32767 を超えています。",
              "the score of rank {0}, {1}, is above 32767, the game's highest."},
    TextEntry{TextId::PageImportBadOrder, "page.importBadOrder", "スコアが高い順に並んでいません。",
              "its scores are not in order, best first."},
    TextEntry{TextId::PageImportBadOption, "page.importBadOption",
              "設定の値がメニューにないものです。", "its options are not ones the menu holds."},
    TextEntry{TextId::PageStoreFailed, "page.storeFailed",
              "スコアファイルを保存できませんでした（{0}）。ゲームはそのまま続けられます。",
              "The score file could not be stored ({0}); the game plays on."},
    TextEntry{TextId::PageStorageFull, "page.storageFull", "ブラウザーの保存領域がいっぱいです",
              "the browser's storage for this page is full"},
    TextEntry{TextId::PageStorageRefused, "page.storageRefused",
              "ブラウザーがこのページの保存を許可していません",
              "the browser does not let this page store data"},
    TextEntry{TextId::PageStorageUnavailable, "page.storageUnavailable",
              "このブラウザーではスコアを保存できません（{0}）。ゲームはそのまま遊べます。",
              "This browser keeps no scores for this page ({0}); the game plays on without them."},
    TextEntry{TextId::PageEnded, "page.ended", "quorvel は終了しました。", "quorvel has ended."},
    TextEntry{TextId::PageStartAgain, "page.startAgain", "もう一度始める", "Start again"},
    TextEntry{TextId::PageStopped, "page.stopped", "quorvel が停止しました：{0}",
              "quorvel stopped: {0}"},
    TextEntry{TextId::PageMustBeServed, "page.mustBeServed",
              "quorvel はウェブサーバーから開いてください。ファイルとして開いたページでは、"
              "ブラウザーがゲームのプログラムを読み込みません。チェックアウトしたフォルダーで "
              "./scripts/play-web.sh を実行し、表示されるアドレスを開いてください。",
              "quorvel must be served by a web server: opened as a file, the page cannot load "
              "the game's program. Run ./scripts/play-web.sh in the checkout and open the "
              "address it prints."},
    TextEntry{TextId::PageLandscapeHint, "page.landscapeHint",
              "横向きにすると盤が大きく表示されます。",
              "Turn the phone sideways for a larger board."},
    TextEntry{TextId::PageHowToPlayKeys, "page.howToPlayKeys",
              "P か Pause で一時停止します（その間とページが隠れている間、盤は隠れます）。"
              "Alt と下線の付いた文字でメニューを開き、Tab でメニュー、盤、その下のボタンの間を"
              "移動します。",
              "P or Pause pauses (the board is hidden meanwhile, and while the page is hidden). "
              "Alt with a menu's underlined letter opens it; Tab moves between the menus, the "
              "board and the buttons under it."},
    TextEntry{TextId::PageBoardName, "page.boardName", "quorvel のゲーム画面", "quorvel game"},
    TextEntry{TextId::MenuPlayBoard, "menu.playBoard", "ﾎﾞｰﾄﾞ番号で遊ぶ(&B)...", "Play &Board…"},
    TextEntry{TextId::MenuTodaysBoard, "menu.todaysBoard", "今日のﾎﾞｰﾄﾞ(&T)", "&Today's Board"},
    TextEntry{TextId::MenuSaveReplay, "menu.saveReplay", "ﾘﾌﾟﾚｲを保存(&R)...", "Save &Replay…"},
    TextEntry{TextId::MenuOpenReplay, "menu.openReplay", "ﾘﾌﾟﾚｲを開く(&P)...", "O&pen Replay…"},
    TextEntry{TextId::BoardCaption, "board.caption", "ボード番号", "Play Board"},
    TextEntry{TextId::BoardPrompt, "board.prompt", "ボード番号（0～4294967295）：",
              "Board number (0 to 4294967295):"},
    TextEntry{TextId::BoardRefused, "board.refused",
              "ボード番号は 0 から 4294967295 までの整数です。",
              "A board number is a whole number from 0 to 4294967295."},
    TextEntry{TextId::ReplaySaveCaption, "replay.saveCaption", "リプレイを保存", "Save Replay"},
    TextEntry{TextId::ReplayOpenCaption, "replay.openCaption", "リプレイを開く", "Open Replay"},
    TextEntry{TextId::ReplayFiles, "replay.files", "リプレイ (*.txt)", "Replays (*.txt)"},
    TextEntry{TextId::ReplaySaveFailed, "replay.saveFailed", "リプレイを保存できませんでした：",
              "The replay was not saved:"},
    TextEntry{TextId::ReplayOpenFailed, "replay.openFailed", "リプレイを読めませんでした：",
              "The replay could not be read:"},
    TextEntry{TextId::ReplayRefused, "replay.refused", "このリプレイは再生できません。%1 行目：",
              "This replay cannot be played. Line %1:"},
    TextEntry{TextId::ReplayNothingToSave, "replay.nothingToSave", "保存するゲームがありません。",
              "There is no game to save."},
    TextEntry{TextId::PageSaveReplay, "page.saveReplay", "リプレイを保存", "Save replay"},
    TextEntry{TextId::PageOpenReplay, "page.openReplay", "リプレイを開く", "Open replay"},
    TextEntry{TextId::PageBoardLine, "page.boardLine", "ボード番号 {0}", "Board {0}"},
    TextEntry{TextId::PageReplayLine, "page.replayLine", "リプレイ再生中：ボード番号 {0}",
              "Replay of board {0}"},
    TextEntry{TextId::PageBoardRefused, "page.boardRefused",
              "アドレスの board={0} はボード番号ではありません。ボード番号は 0 から 4294967295 "
              "までの整数です。",
              "The address's board={0} is no board number: a board number is a whole number "
              "from 0 to 4294967295."},
    TextEntry{TextId::DifficultyEasy, "difficulty.easy", "簡単ﾓｰﾄﾞ", "Easy"},
    TextEntry{TextId::DifficultyNormal, "difficulty.normal", "通常ﾓｰﾄﾞ", "Normal"},
    TextEntry{TextId::DifficultyHard, "difficulty.hard", "ﾊｰﾄﾞﾓｰﾄﾞ", "Hard"},
    TextEntry{TextId::ShareToday, "share.today", "quorvel ボード番号 {0}（今日 {1}）：{2} 点、{3}",
              "quorvel board {0}, today {1}: {2} points, {3}"},
    TextEntry{TextId::ShareBoard, "share.board", "quorvel ボード番号 {0}：{1} 点、{2}",
              "quorvel board {0}: {1} points, {2}"},
    // The buttons of a yes/no box: the question itself is the same in every language.
    TextEntry{TextId::BoxYes, "box.yes", "はい(&Y)", "&Yes"},
    TextEntry{TextId::BoxNo, "box.no", "いいえ(&N)", "&No"},
};

// Returns a reference into TEXTS, so nothing is copied and the row stays valid for the whole run.
constexpr const TextEntry& textEntry(TextId id) {
    // The index is not checked at run time, so the id must be a real enumerator with a row. In a
    // constant expression a value past the end fails to compile instead.
    return TEXTS[static_cast<std::size_t>(id)];
}

// Returns the text as it stands in the table, with "&", {0} or %1 still in it; filling or removing
// them is the caller's work.
constexpr const char* text(TextId id, Language language) {
    const TextEntry& entry = textEntry(id);
    // Any value but Japanese gives English, so a third Language would compile and silently read as
    // English until it had a column and a case here.
    return language == Language::Japanese ? entry.japanese : entry.english;
}

// Japanese for a locale name or a language tag that names Japanese ("ja", "ja_JP.UTF-8",
// "ja-JP"), English for any other.
constexpr Language languageFor(std::string_view localeOrTag) {
    // The third character decides whether "ja" is the whole language code: "ja_JP.UTF-8" passes by
    // its '_', while "jam" does not. It is read only when the name starts with "ja" and is not two
    // characters long, so it exists. A name shorter than two characters, even an empty one, makes
    // substr return what there is and the comparison fail. Capitals do not match: "JA" is taken as
    // English.
    const bool japanese = localeOrTag.substr(0, 2) == "ja" &&
                          (localeOrTag.size() == 2 || localeOrTag[2] == '_' ||
                           localeOrTag[2] == '-' || localeOrTag[2] == '.' || localeOrTag[2] == '@');
    return japanese ? Language::Japanese : Language::English;
}

} // namespace quorvel
