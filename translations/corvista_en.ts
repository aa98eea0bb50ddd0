<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>FileDialogs</name>
    <message>
        <source>scinti data (*.d01)|*.d01|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>scinti data (*.d01)|*.d01|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>PDFﾌｧｲﾙ (*.pdf)|*.pdf|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>PDF files (*.pdf)|*.pdf|All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>スタディを読み込めませんでした。
%1</source>
        <translation>The study could not be read.
%1</translation>
    </message>
    <message>
        <source>結果ファイルを保存できませんでした。
%1</source>
        <translation>The results file could not be saved.
%1</translation>
    </message>
    <message>
        <source>レポートを保存できませんでした。
%1</source>
        <translation>The report could not be saved.
%1</translation>
    </message>
    <message>
        <source>この DICOM は 8 ゲートです。
隣り合う 2 ゲートの平均を間に入れて 16 位相にしますか？</source>
        <translation>This DICOM object has 8 gates.
Make 16 phases by putting the mean of each two neighbouring gates between them?</translation>
    </message>
</context>
<context>
    <name>PacsDialog</name>
    <message>
        <source>Open from PACS</source>
        <translation>Open from PACS</translation>
    </message>
    <message>
        <source>&amp;Node:</source>
        <translation>&amp;Node:</translation>
    </message>
    <message>
        <source>Patient &amp;ID:</source>
        <translation>Patient &amp;ID:</translation>
    </message>
    <message>
        <source>e.g. DOE^* (wildcards * and ?)</source>
        <translation>e.g. DOE^* (wildcards * and ?)</translation>
    </message>
    <message>
        <source>Patient &amp;name:</source>
        <translation>Patient &amp;name:</translation>
    </message>
    <message>
        <source>YYYYMMDD or YYYYMMDD-YYYYMMDD</source>
        <translation>YYYYMMDD or YYYYMMDD-YYYYMMDD</translation>
    </message>
    <message>
        <source>Study &amp;date:</source>
        <translation>Study &amp;date:</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Patient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Modality</source>
        <translation>Modality</translation>
    </message>
    <message>
        <source>Instances</source>
        <translation>Instances</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The date must be YYYYMMDD or YYYYMMDD-YYYYMMDD.</source>
        <translation>The date must be YYYYMMDD or YYYYMMDD-YYYYMMDD.</translation>
    </message>
    <message>
        <source>Searching %1...</source>
        <translation>Searching %1...</translation>
    </message>
    <message>
        <source>Search cancelled.</source>
        <translation>Search cancelled.</translation>
    </message>
    <message>
        <source>The search failed: %1</source>
        <translation>The search failed: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n series found.</source>
        <translation>
            <numerusform>%n series found.</numerusform>
            <numerusform>%n series found.</numerusform>
        </translation>
    </message>
    <message>
        <source>Retrieving %1...</source>
        <translation>Retrieving %1...</translation>
    </message>
    <message>
        <source>Retrieving: %1 of %2 objects, %3 kB</source>
        <translation>Retrieving: %1 of %2 objects, %3 kB</translation>
    </message>
    <message>
        <source>Retrieval cancelled; nothing was opened.</source>
        <translation>Retrieval cancelled; nothing was opened.</translation>
    </message>
    <message>
        <source>The retrieval failed: %1</source>
        <translation>The retrieval failed: %1</translation>
    </message>
    <message>
        <source>Retrieved; opening...</source>
        <translation>Retrieved; opening...</translation>
    </message>
    <message>
        <source>The series was retrieved but could not be opened.</source>
        <translation>The series was retrieved but could not be opened.</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Cancelling...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The nodes file cannot be read: %1</source>
        <translation>The nodes file cannot be read: %1</translation>
    </message>
    <message>
        <source>No PACS node: write one into %1 (see the README).</source>
        <translation>No PACS node: write one into %1 (see the README).</translation>
    </message>
</context>
<context>
    <name>QScrollBar</name>
    <message>
        <source>Scroll here</source>
        <translation>Scroll here</translation>
    </message>
    <message>
        <source>Left edge</source>
        <translation>Left edge</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Right edge</source>
        <translation>Right edge</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Page left</source>
        <translation>Page left</translation>
    </message>
    <message>
        <source>Page up</source>
        <translation>Page up</translation>
    </message>
    <message>
        <source>Page right</source>
        <translation>Page right</translation>
    </message>
    <message>
        <source>Page down</source>
        <translation>Page down</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation>Scroll left</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation>Scroll right</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Scroll down</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Corvista</translation>
    </message>
</context>
<context>
    <name>TFunctionForm</name>
    <message>
        <source>Send report to PACS...</source>
        <translation>Send report to PACS...</translation>
    </message>
    <message>
        <source>Files the report as a DICOM Encapsulated PDF into the patient&apos;s study in the archive</source>
        <translation>Files the report as a DICOM Encapsulated PDF into the patient's study in the archive</translation>
    </message>
    <message>
        <source>No PACS node: write one into %1 (see the README).</source>
        <translation>No PACS node: write one into %1 (see the README).</translation>
    </message>
    <message>
        <source>The nodes file cannot be read: %1</source>
        <translation>The nodes file cannot be read: %1</translation>
    </message>
    <message>
        <source>Send report to PACS</source>
        <translation>Send report to PACS</translation>
    </message>
    <message>
        <source>Node:</source>
        <translation>Node:</translation>
    </message>
    <message>
        <source>The report could not be sent to %1.
%2</source>
        <translation>The report could not be sent to %1.
%2</translation>
    </message>
    <message>
        <source>Sending the report to %1...</source>
        <translation>Sending the report to %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sending was cancelled.</source>
        <translation>Sending was cancelled.</translation>
    </message>
    <message>
        <source>The report was sent to %1 (%2).</source>
        <translation>The report was sent to %1 (%2).</translation>
    </message>
</context>
<context>
    <name>TSDIAppForm</name>
    <message>
        <source>Max : 最大カウント～Min : 最大カウントの60%&#x3000;（初期値 = 最大カウント )</source>
        <translation>Max: the largest count; min: 60% of the largest count (at start: the largest count)</translation>
    </message>
    <message>
        <source>Max : 最大カウントの40%～Min : 0&#x3000;（初期値 = 最大カウントの20% ）</source>
        <translation>Max: 40% of the largest count; min: 0 (at start: 20% of the largest count)</translation>
    </message>
    <message>
        <source>Corvista - 心筋SPECT</source>
        <translation>Corvista - Myocardial SPECT</translation>
    </message>
    <message>
        <source>センターを設定</source>
        <translation>Set the ROI centre</translation>
    </message>
    <message>
        <source>スライスの角度を設定</source>
        <translation>Set the angle of the ray</translation>
    </message>
    <message>
        <source>ROIの大きさを設定する</source>
        <translation>Set the size of the ROI</translation>
    </message>
    <message>
        <source>ROI窓を表示する</source>
        <translation>Show the ROI</translation>
    </message>
    <message>
        <source>ROI窓を表示しない</source>
        <translation>Hide the ROI</translation>
    </message>
    <message>
        <source>ROI窓の表示の有無の設定</source>
        <translation>Show or hide the ROI</translation>
    </message>
    <message>
        <source>表示するスライスを選択</source>
        <translation>Choose the slice shown</translation>
    </message>
    <message>
        <source>表示する時相を選択</source>
        <translation>Choose the phase shown</translation>
    </message>
    <message>
        <source>左に表示する画像を選択</source>
        <translation>Choose the picture shown on the left</translation>
    </message>
    <message>
        <source>マップの種類を選択</source>
        <translation>Choose the kind of map</translation>
    </message>
    <message>
        <source>グラフのスケールを設定</source>
        <translation>Set the scale of the graphs</translation>
    </message>
    <message>
        <source>右上のイメージを動かす（他の動作に移るときは必ずStopボタンを押してから）</source>
        <translation>Play the picture at the top right (press stop before doing anything else)</translation>
    </message>
    <message>
        <source>ムービー停止</source>
        <translation>Stop the movie</translation>
    </message>
    <message>
        <source>ムービーの速度を設定</source>
        <translation>Set the speed of the movie</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>背景(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>解析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを開く</source>
        <translation>Open a study</translation>
    </message>
    <message>
        <source>DICOM を開く(&amp;D)...</source>
        <translation>Open &amp;DICOM...</translation>
    </message>
    <message>
        <source>DICOM ﾌｧｲﾙを開く</source>
        <translation>Open a DICOM file</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;S)...</source>
        <translation>&amp;Save As...</translation>
    </message>
    <message>
        <source>現在のﾌｧｲﾙを保存</source>
        <translation>Save the results file</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了</source>
        <translation>Exit the application</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black background</translation>
    </message>
    <message>
        <source>バック</source>
        <translation>Window-colour background</translation>
    </message>
    <message>
        <source>機能解析(&amp;F)...</source>
        <translation>Regional &amp;function...</translation>
    </message>
    <message>
        <source>17ｾｸﾞﾒﾝﾄの壁厚変化と位相解析のｳｨﾝﾄﾞｳを開く</source>
        <translation>Open the window of the 17-segment wall thickening and phase analysis</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Corvista...</translation>
    </message>
    <message>
        <source>英語で表示(&amp;L)</source>
        <translation>&amp;Language: Japanese</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳの表示を英語に切り替える</source>
        <translation>Show the window's texts in Japanese</translation>
    </message>
    <message>
        <source>Open from PACS...</source>
        <translation>Open from PACS...</translation>
    </message>
    <message>
        <source>Finds a study in the hospital&apos;s archive (PACS) and opens it</source>
        <translation>Finds a study in the hospital's archive (PACS) and opens it</translation>
    </message>
</context>
</TS>
