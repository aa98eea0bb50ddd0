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
    <name>PacsDialog</name>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="38"/>
        <source>Open from PACS</source>
        <translation>Open from PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="48"/>
        <source>&amp;Node:</source>
        <translation>&amp;Node:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="51"/>
        <source>Patient &amp;ID:</source>
        <translation>Patient &amp;ID:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="54"/>
        <source>e.g. DOE^* (wildcards * and ?)</source>
        <translation>e.g. DOE^* (wildcards * and ?)</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="55"/>
        <source>Patient &amp;name:</source>
        <translation>Patient &amp;name:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="58"/>
        <source>YYYYMMDD or YYYYMMDD-YYYYMMDD</source>
        <translation>YYYYMMDD or YYYYMMDD-YYYYMMDD</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="59"/>
        <source>Study &amp;date:</source>
        <translation>Study &amp;date:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="61"/>
        <source>&amp;Search</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>Patient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>Modality</source>
        <translation>Modality</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>Instances</source>
        <translation>Instances</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="92"/>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="94"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="96"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="177"/>
        <source>The date must be YYYYMMDD or YYYYMMDD-YYYYMMDD.</source>
        <translation>The date must be YYYYMMDD or YYYYMMDD-YYYYMMDD.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="180"/>
        <source>Searching %1...</source>
        <translation>Searching %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="187"/>
        <source>Search cancelled.</source>
        <translation>Search cancelled.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="191"/>
        <source>The search failed: %1</source>
        <translation>The search failed: %1</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/PacsDialog.cpp" line="196"/>
        <source>%n series found.</source>
        <translation>
            <numerusform>%n series found.</numerusform>
            <numerusform>%n series found.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="230"/>
        <source>Retrieving %1...</source>
        <translation>Retrieving %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="245"/>
        <source>Retrieving: %1 of %2 objects, %3 kB</source>
        <translation>Retrieving: %1 of %2 objects, %3 kB</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="262"/>
        <source>Retrieval cancelled; nothing was opened.</source>
        <translation>Retrieval cancelled; nothing was opened.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="266"/>
        <source>The retrieval failed: %1</source>
        <translation>The retrieval failed: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="269"/>
        <source>Retrieved; opening...</source>
        <translation>Retrieved; opening...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="274"/>
        <source>The series was retrieved but could not be opened.</source>
        <translation>The series was retrieved but could not be opened.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="284"/>
        <source>Cancelling...</source>
        <translation>Cancelling...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="21"/>
        <source>The nodes file cannot be read: %1</source>
        <translation>The nodes file cannot be read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="23"/>
        <source>No PACS node: write one into %1 (see the README).</source>
        <translation>No PACS node: write one into %1 (see the README).</translation>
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
    <name>TFunctionForm</name>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="22"/>
        <source>Send report to PACS...</source>
        <translation>Send report to PACS...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="24"/>
        <source>Files the report as a DICOM Encapsulated PDF into the patient&apos;s study in the archive</source>
        <translation>Files the report as a DICOM Encapsulated PDF into the patient&apos;s study in the archive</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="38"/>
        <source>No PACS node: write one into %1 (see the README).</source>
        <translation>No PACS node: write one into %1 (see the README).</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="40"/>
        <source>The nodes file cannot be read: %1</source>
        <translation>The nodes file cannot be read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="50"/>
        <source>Send report to PACS</source>
        <translation>Send report to PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="50"/>
        <source>Node:</source>
        <translation>Node:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="65"/>
        <source>The report could not be sent to %1.
%2</source>
        <translation>The report could not be sent to %1.
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="96"/>
        <source>Sending the report to %1...</source>
        <translation>Sending the report to %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="97"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="111"/>
        <source>Sending was cancelled.</source>
        <translation>Sending was cancelled.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="115"/>
        <source>The report was sent to %1 (%2).</source>
        <translation>The report was sent to %1 (%2).</translation>
    </message>
</context>
<context>
    <name>TPairForm</name>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="242"/>
        <source>Corvista - 負荷と安静</source>
        <translation>Corvista - Stress and rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="243"/>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="244"/>
        <source>負荷の正常限界(&amp;S)...</source>
        <translation>&amp;Stress normal limits...</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="245"/>
        <source>負荷の検査と比べる正常限界のﾌｧｲﾙ (corvista-normals が作る) を選ぶ</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the stress study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="246"/>
        <source>安静時の正常限界(&amp;R)...</source>
        <translation>&amp;Rest normal limits...</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="247"/>
        <source>安静時の検査と比べる正常限界のﾌｧｲﾙ (corvista-normals が作る) を選ぶ</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the rest study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="248"/>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="249"/>
        <source>負荷と安静のｳｨﾝﾄﾞｳを閉じる</source>
        <translation>Closes the stress and rest window</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="250"/>
        <source>負荷: 心尖から心基部までのｽﾗｲｽ、行の最大で表示</source>
        <translation>Stress: the slices from apex to base, scaled to the row's maximum</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="251"/>
        <source>安静: 負荷と同じ割合の位置のｽﾗｲｽ、行の最大で表示</source>
        <translation>Rest: the slices at the same shares of its extent as the stress row's, scaled to the row's maximum</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="252"/>
        <location filename="../src/ui/PairWindow.cpp" line="293"/>
        <source>負荷</source>
        <translation>Stress</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="253"/>
        <location filename="../src/ui/PairWindow.cpp" line="294"/>
        <source>安静</source>
        <translation>Rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="254"/>
        <source>選んだｽﾗｲｽの負荷の画像</source>
        <translation>The chosen slice of the stress study</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="255"/>
        <source>選んだｽﾗｲｽの安静時の画像</source>
        <translation>The chosen slice of the rest study</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="256"/>
        <source>ｽﾗｲｽ</source>
        <translation>Slice</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="257"/>
        <source>両方の行で選ぶｽﾗｲｽ</source>
        <translation>The slice chosen in both rows</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="258"/>
        <source>加算</source>
        <translation>Summed</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="259"/>
        <source>16 位相の和 (非同期の画像)</source>
        <translation>The sum of the 16 phases (the ungated image)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="260"/>
        <source>ED</source>
        <translation>ED</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="261"/>
        <source>それぞれの検査の拡張末期</source>
        <translation>Each study's own end-diastole</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="262"/>
        <source>ES</source>
        <translation>ES</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="263"/>
        <source>それぞれの検査の収縮末期</source>
        <translation>Each study's own end-systole</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="264"/>
        <source>位相</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="265"/>
        <source>両方の検査の同じ位相</source>
        <translation>The same phase in both studies</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="266"/>
        <source>両方の検査で示す位相 (1..16)</source>
        <translation>The phase both studies show (1..16)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="267"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="267"/>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="268"/>
        <source>両方の検査のｼﾈ表示</source>
        <translation>Plays the cine of both studies</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="269"/>
        <source>負荷の取り込み</source>
        <translation>Stress uptake</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="269"/>
        <source>安静時の取り込み</source>
        <translation>Rest uptake</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="269"/>
        <source>負荷の欠損 (黒: 異常)</source>
        <translation>Stress defect (black: abnormal)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="270"/>
        <source>安静時の欠損 (黒: 異常)</source>
        <translation>Rest defect (black: abnormal)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="270"/>
        <source>可逆性 (黒: 負荷で異常、安静で正常)</source>
        <translation>Reversibility (black: abnormal at stress, normal at rest)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="272"/>
        <source>負荷の検査の取り込み (正常の水準に対する %)</source>
        <translation>The stress study's uptake (percent of the normal level)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="272"/>
        <source>安静時の検査の取り込み (正常の水準に対する %)</source>
        <translation>The rest study's uptake (percent of the normal level)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="273"/>
        <source>負荷の正常限界の平均より 2.5 SD 以上低いﾌﾟﾛﾌｧｲﾙが黒</source>
        <translation>Profiles more than 2.5 SD below the stress limits' mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="274"/>
        <source>安静時の正常限界の平均より 2.5 SD 以上低いﾌﾟﾛﾌｧｲﾙが黒</source>
        <translation>Profiles more than 2.5 SD below the rest limits' mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="275"/>
        <source>正常限界の格子で、負荷で異常、安静で正常な標本が黒</source>
        <translation>On the limits' grid, the samples abnormal at stress and normal at rest are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="280"/>
        <source>負荷と安静</source>
        <translation>Stress and rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="280"/>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="281"/>
        <source>SSS</source>
        <translation>SSS</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="281"/>
        <source>SRS</source>
        <translation>SRS</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="281"/>
        <source>SDS</source>
        <translation>SDS</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="282"/>
        <source>負荷の広がり</source>
        <translation>Stress extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="282"/>
        <source>安静時の広がり</source>
        <translation>Rest extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="282"/>
        <source>負荷の TPD</source>
        <translation>Stress TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="283"/>
        <source>安静時の TPD</source>
        <translation>Rest TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="283"/>
        <source>虚血の広がり</source>
        <translation>Ischaemic extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="283"/>
        <source>TID</source>
        <translation>TID</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="284"/>
        <source>TID (ED)</source>
        <translation>TID (ED)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="284"/>
        <source>負荷のｽﾗｲｽ</source>
        <translation>Stress slices</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="284"/>
        <source>安静時のｽﾗｲｽ</source>
        <translation>Rest slices</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="287"/>
        <source>SDS: 17 ｾｸﾞﾒﾝﾄの max(0, 負荷 - 安静) の和。虚血の広がり: 負荷で異常、安静で正常な標本の %。TID: 16 位相の平均の内腔の比 (負荷 / 安静)</source>
        <translation>SDS: the sum over the 17 segments of max(0, stress - rest). Ischaemic extent: the percent of the samples abnormal at stress and normal at rest. TID: the ratio of the cavities averaged over the 16 phases (stress / rest)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="289"/>
        <source>ｾｸﾞﾒﾝﾄ</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="295"/>
        <source>差</source>
        <translation>Difference</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="296"/>
        <source>17 ｾｸﾞﾒﾝﾄのｽｺｱ (0 正常 .. 4 欠損) と負荷と安静の差</source>
        <translation>The 17 segments' scores (0 normal .. 4 absent) and the difference between stress and rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="458"/>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="461"/>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="463"/>
        <source>負荷: %1 (正常限界: %2)</source>
        <translation>Stress: %1 (normal limits: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="464"/>
        <source>安静: %1 (正常限界: %2)</source>
        <translation>Rest: %1 (normal limits: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="466"/>
        <source>表示できない数値: %1</source>
        <translation>Numbers not shown: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="511"/>
        <source>CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="512"/>
        <source>負荷の正常限界</source>
        <translation>Stress normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="512"/>
        <source>安静時の正常限界</source>
        <translation>Rest normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="525"/>
        <source>正常限界</source>
        <translation>Normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="526"/>
        <source>正常限界を使えません:
%1</source>
        <translation>The normal limits cannot be used:
%1</translation>
    </message>
</context>
<context>
    <name>TPerfusionForm</name>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="174"/>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="177"/>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="73"/>
        <source>心基部 前壁</source>
        <translation>basal anterior</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="74"/>
        <source>心基部 前壁中隔</source>
        <translation>basal anteroseptal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="75"/>
        <source>心基部 下壁中隔</source>
        <translation>basal inferoseptal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="76"/>
        <source>心基部 下壁</source>
        <translation>basal inferior</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="77"/>
        <source>心基部 下側壁</source>
        <translation>basal inferolateral</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="78"/>
        <source>心基部 前側壁</source>
        <translation>basal anterolateral</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="79"/>
        <source>中部 前壁</source>
        <translation>mid anterior</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="80"/>
        <source>中部 前壁中隔</source>
        <translation>mid anteroseptal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="81"/>
        <source>中部 下壁中隔</source>
        <translation>mid inferoseptal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="82"/>
        <source>中部 下壁</source>
        <translation>mid inferior</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="83"/>
        <source>中部 下側壁</source>
        <translation>mid inferolateral</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="84"/>
        <source>中部 前側壁</source>
        <translation>mid anterolateral</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="85"/>
        <source>心尖部 前壁</source>
        <translation>apical anterior</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="86"/>
        <source>心尖部 中隔</source>
        <translation>apical septal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="87"/>
        <source>心尖部 下壁</source>
        <translation>apical inferior</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="88"/>
        <source>心尖部 側壁</source>
        <translation>apical lateral</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="89"/>
        <source>心尖</source>
        <translation>apex</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="173"/>
        <source>Corvista - 灌流</source>
        <translation>Corvista - Perfusion</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="175"/>
        <source>正常限界(&amp;N)...</source>
        <translation>&amp;Normal limits...</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="176"/>
        <source>比較に使う正常限界ﾌｧｲﾙ(corvista-normalsで作成)を選ぶ</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="178"/>
        <source>灌流のｳｨﾝﾄﾞｳを閉じる</source>
        <translation>Closes the perfusion window</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="179"/>
        <source>比較に使っている正常限界ﾌｧｲﾙ</source>
        <translation>The normal limits file the study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="180"/>
        <source>各ﾌﾟﾛﾌｧｲﾙの取り込み(正常ﾚﾍﾞﾙに対する%、正常限界がなければ最大値に対する%)。中心が心尖、外周が心基部、上が前壁</source>
        <translation>Uptake of every profile in percent of the normal level (of the largest without limits); apex in the centre, base at the rim, anterior at the top</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="182"/>
        <source>正常平均より2.5 SDを超えて低いﾌﾟﾛﾌｧｲﾙを黒で示す</source>
        <translation>Profiles more than 2.5 SD below their normal mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="183"/>
        <source>17ｾｸﾞﾒﾝﾄを平均取り込みの色で示し、ｽｺｱを記す(0 正常、1 軽度低下、2 中等度低下、3 高度低下、4 欠損)</source>
        <translation>The 17 segments in the colour of their mean uptake, with their scores (0 normal, 1 mildly, 2 moderately, 3 severely reduced, 4 absent)</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="185"/>
        <source>左心室</source>
        <translation>Left ventricle</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="185"/>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="186"/>
        <source>TPD</source>
        <translation>TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="186"/>
        <source>SSS</source>
        <translation>SSS</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="186"/>
        <source>欠損範囲</source>
        <translation>Extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="186"/>
        <source>ｻﾝﾌﾟﾙ</source>
        <translation>Samples</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="187"/>
        <source>極座標表示のｻﾝﾌﾟﾙのうち正常平均より2.5 SDを超えて低いものの割合(%)</source>
        <translation>The percent of the polar map&apos;s samples more than 2.5 SD below their normal mean</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="188"/>
        <source>総灌流欠損(TPD): 心室の正常な取り込みのうち失われている割合</source>
        <translation>Total perfusion deficit: the share of the ventricle&apos;s normal uptake that is missing</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="189"/>
        <source>負荷時集計ｽｺｱ(SSS): 17ｾｸﾞﾒﾝﾄのｽｺｱの合計、0から68</source>
        <translation>Summed stress score: the sum of the 17 segments&apos; scores, 0 to 68</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="190"/>
        <source>範囲内のﾌﾟﾛﾌｧｲﾙの数(1ｽﾗｲｽ64)と、そのうち異常なものの数</source>
        <translation>The profiles of the extent (64 per slice) and how many of them are abnormal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="196"/>
        <source>ｾｸﾞﾒﾝﾄ</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="196"/>
        <source>取り込み %</source>
        <translation>Uptake %</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="196"/>
        <source>正常 %</source>
        <translation>Normal %</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="196"/>
        <source>ｽｺｱ</source>
        <translation>Score</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="224"/>
        <location filename="../src/ui/PerfusionWindow.cpp" line="237"/>
        <source>正常限界</source>
        <translation>Normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="238"/>
        <source>この正常限界は使えません:
%1</source>
        <translation>The normal limits cannot be used:
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="268"/>
        <source>正常限界: %1 (%2例, version %3)</source>
        <translation>Normal limits: %1 (%2 studies, version %3)</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="273"/>
        <source>正常限界: なし</source>
        <translation>Normal limits: none</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="275"/>
        <source>極座標表示なし: %1</source>
        <translation>No polar map: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="277"/>
        <source>欠損範囲、TPD、ｽｺｱには正常限界が要る: ﾌｧｲﾙ &gt; 正常限界... で選ぶ(corvista-normalsが正常例から作る)。ｽﾗｲｽ %1..%2。</source>
        <translation>Extent, TPD and scores need normal limits: choose a file with File &gt; Normal limits... (corvista-normals makes one from normal studies). Slices %1..%2.</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="282"/>
        <source>ｽﾗｲｽ %1..%2、心室の範囲はｶｳﾝﾄから自動で求めた。</source>
        <translation>Slices %1..%2, the ventricle&apos;s extent found from the counts.</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="288"/>
        <source>%1 / %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="196"/>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="223"/>
        <source>CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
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
        <source>安静時の検査を開く(&amp;R)...</source>
        <translation>Open &amp;rest study...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="167"/>
        <source>負荷の検査の横に安静時の検査を開き、負荷と安静を並べて読む</source>
        <translation>Opens a rest study beside the stress study and reads the two side by side</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="168"/>
        <source>名前を付けて保存(&amp;S)...</source>
        <translation>&amp;Save As...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="168"/>
        <source>現在のﾌｧｲﾙを保存</source>
        <translation>Save the results file</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="170"/>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="170"/>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了</source>
        <translation>Exit the application</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="171"/>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="172"/>
        <source>黒</source>
        <translation>Black background</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="173"/>
        <source>バック</source>
        <translation>Window-colour background</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="174"/>
        <source>機能解析(&amp;F)...</source>
        <translation>Regional &amp;function...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="174"/>
        <source>17ｾｸﾞﾒﾝﾄの壁厚変化と位相解析のｳｨﾝﾄﾞｳを開く</source>
        <translation>Open the window of the 17-segment wall thickening and phase analysis</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="175"/>
        <source>灌流(&amp;P)...</source>
        <translation>&amp;Perfusion...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="175"/>
        <source>相対取り込みの極座標表示と正常限界との比較のｳｨﾝﾄﾞｳを開く</source>
        <translation>Opens the window of the relative-uptake polar map compared with normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="176"/>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Corvista...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="178"/>
        <source>英語で表示(&amp;L)</source>
        <translation>&amp;Language: Japanese</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="178"/>
        <source>ｳｨﾝﾄﾞｳの表示を英語に切り替える</source>
        <translation>Show the window&apos;s texts in Japanese</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="40"/>
        <source>Open from PACS...</source>
        <translation>Open from PACS...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="42"/>
        <source>Finds a study in the hospital&apos;s archive (PACS) and opens it</source>
        <translation>Finds a study in the hospital&apos;s archive (PACS) and opens it</translation>
    </message>
    <message>
        <location filename="../src/ui/PairCommand.cpp" line="23"/>
        <source>安静時の検査を開く</source>
        <translation>Open rest study</translation>
    </message>
    <message>
        <location filename="../src/ui/PairCommand.cpp" line="34"/>
        <source>: 安静時の検査は負荷の検査を開いてから開きます</source>
        <translation>: open the stress study first, then its rest study</translation>
    </message>
</context>
</TS>
