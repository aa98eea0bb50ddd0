<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>FileDialogs</name>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="6"/>
        <source>scinti data (*.d01)|*.d01|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>scinti data (*.d01)|*.d01|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="8"/>
        <source>DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="9"/>
        <source>CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="10"/>
        <source>PDFﾌｧｲﾙ (*.pdf)|*.pdf|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>PDF files (*.pdf)|*.pdf|All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <location filename="../src/ui/Messages.cpp" line="21"/>
        <source>スタディを読み込めませんでした。
%1</source>
        <translation>The study could not be read.
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/Messages.cpp" line="26"/>
        <source>結果ファイルを保存できませんでした。
%1</source>
        <translation>The results file could not be saved.
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/Messages.cpp" line="31"/>
        <source>レポートを保存できませんでした。
%1</source>
        <translation>The report could not be saved.
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/Messages.cpp" line="36"/>
        <source>この DICOM は 8 ゲートです。
隣り合う 2 ゲートの平均を間に入れて 16 位相にしますか？</source>
        <translation>This DICOM object has 8 gates.
Make 16 phases by putting the mean of each two neighbouring gates between them?</translation>
    </message>
</context>
<context>
    <name>QScrollBar</name>
    <message>
        <location filename="../src/ui/Controls.cpp" line="159"/>
        <source>Scroll here</source>
        <translation>Scroll here</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="161"/>
        <source>Left edge</source>
        <translation>Left edge</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="161"/>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="162"/>
        <source>Right edge</source>
        <translation>Right edge</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="162"/>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="164"/>
        <source>Page left</source>
        <translation>Page left</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="164"/>
        <source>Page up</source>
        <translation>Page up</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="165"/>
        <source>Page right</source>
        <translation>Page right</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="165"/>
        <source>Page down</source>
        <translation>Page down</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="167"/>
        <source>Scroll left</source>
        <translation>Scroll left</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="167"/>
        <source>Scroll up</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="168"/>
        <source>Scroll right</source>
        <translation>Scroll right</translation>
    </message>
    <message>
        <location filename="../src/ui/Controls.cpp" line="168"/>
        <source>Scroll down</source>
        <translation>Scroll down</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../src/ui/About.cpp" line="47"/>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Corvista</translation>
    </message>
</context>
<context>
    <name>TSDIAppForm</name>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="21"/>
        <source>Max : 最大カウント～Min : 最大カウントの60%&#x3000;（初期値 = 最大カウント )</source>
        <translation>Max: the largest count; min: 60% of the largest count (at start: the largest count)</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="22"/>
        <source>Max : 最大カウントの40%～Min : 0&#x3000;（初期値 = 最大カウントの20% ）</source>
        <translation>Max: 40% of the largest count; min: 0 (at start: 20% of the largest count)</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="23"/>
        <source>Corvista - 心筋SPECT</source>
        <translation>Corvista - Myocardial SPECT</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="24"/>
        <source>センターを設定</source>
        <translation>Set the ROI centre</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="51"/>
        <source>スライスの角度を設定</source>
        <translation>Set the angle of the ray</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="53"/>
        <source>ROIの大きさを設定する</source>
        <translation>Set the size of the ROI</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="54"/>
        <source>ROI窓を表示する</source>
        <translation>Show the ROI</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="55"/>
        <source>ROI窓を表示しない</source>
        <translation>Hide the ROI</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="56"/>
        <source>ROI窓の表示の有無の設定</source>
        <translation>Show or hide the ROI</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="59"/>
        <source>表示するスライスを選択</source>
        <translation>Choose the slice shown</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="77"/>
        <source>表示する時相を選択</source>
        <translation>Choose the phase shown</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="95"/>
        <source>左に表示する画像を選択</source>
        <translation>Choose the picture shown on the left</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="100"/>
        <source>マップの種類を選択</source>
        <translation>Choose the kind of map</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="115"/>
        <source>グラフのスケールを設定</source>
        <translation>Set the scale of the graphs</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="128"/>
        <source>右上のイメージを動かす（他の動作に移るときは必ずStopボタンを押してから）</source>
        <translation>Play the picture at the top right (press stop before doing anything else)</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="130"/>
        <source>ムービー停止</source>
        <translation>Stop the movie</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="131"/>
        <source>ムービーの速度を設定</source>
        <translation>Set the speed of the movie</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="156"/>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="157"/>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="158"/>
        <source>背景(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="159"/>
        <source>解析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="160"/>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="165"/>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="165"/>
        <source>ﾌｧｲﾙを開く</source>
        <translation>Open a study</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="166"/>
        <source>DICOM を開く(&amp;D)...</source>
        <translation>Open &amp;DICOM...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="166"/>
        <source>DICOM ﾌｧｲﾙを開く</source>
        <translation>Open a DICOM file</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="167"/>
        <source>名前を付けて保存(&amp;S)...</source>
        <translation>&amp;Save As...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="167"/>
        <source>現在のﾌｧｲﾙを保存</source>
        <translation>Save the results file</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="169"/>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="169"/>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了</source>
        <translation>Exit the application</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="170"/>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="171"/>
        <source>黒</source>
        <translation>Black background</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="172"/>
        <source>バック</source>
        <translation>Window-colour background</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="173"/>
        <source>機能解析(&amp;F)...</source>
        <translation>Regional &amp;function...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="173"/>
        <source>17ｾｸﾞﾒﾝﾄの壁厚変化と位相解析のｳｨﾝﾄﾞｳを開く</source>
        <translation>Open the window of the 17-segment wall thickening and phase analysis</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="174"/>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Corvista...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="176"/>
        <source>英語で表示(&amp;L)</source>
        <translation>&amp;Language: Japanese</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="176"/>
        <source>ｳｨﾝﾄﾞｳの表示を英語に切り替える</source>
        <translation>Show the window's texts in Japanese</translation>
    </message>
</context>
</TS>
