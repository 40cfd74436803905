<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Menu</name>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新しいｹﾞｰﾑ(&amp;N)</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>ﾊｲｽｺｱ(&amp;S)</source>
        <translation>High &amp;Scores</translation>
    </message>
    <message>
        <source>終了(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>簡単ﾓｰﾄﾞ(&amp;E)</source>
        <translation>&amp;Easy</translation>
    </message>
    <message>
        <source>通常ﾓｰﾄﾞ(&amp;N)</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>ﾊｰﾄﾞﾓｰﾄﾞ(&amp;H)</source>
        <translation>&amp;Hard</translation>
    </message>
    <message>
        <source>ｻｳﾝﾄﾞｵﾝ(&amp;O)</source>
        <translation>Sound &amp;On</translation>
    </message>
    <message>
        <source>ｻｳﾝﾄﾞｵﾌ(&amp;F)</source>
        <translation>Sound O&amp;ff</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>遊び方(&amp;H)</source>
        <translation>&amp;How to Play</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
</context>
<context>
    <name>NameDialog</name>
    <message>
        <source>ﾊｲｽｺｱ</source>
        <translation>High Score</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>名前を入力してください。</source>
        <translation>Please enter your name.</translation>
    </message>
</context>
</TS>
