<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<context>
    <name>FileDialogs</name>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="7"/>
        <source>scinti data (*.d01)|*.d01|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>scinti data (*.d01)|*.d01|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="9"/>
        <source>DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="10"/>
        <source>CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/FileDialogs.cpp" line="11"/>
        <source>PDFﾌｧｲﾙ (*.pdf)|*.pdf|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>PDF files (*.pdf)|*.pdf|All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>FunctionPresenter</name>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="81"/>
        <source>採用したプロファイル</source>
        <translation>Included profiles</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="82"/>
        <source>最大ピークが範囲全体の最大ピークの 30 % に達するプロファイル。達しないもの（弁輪面、心臓の外）は除き、灰色で示す</source>
        <translation>Profiles whose largest peak reaches 30 % of the largest peak of the extent; the others (valve plane, outside the heart) are left out and drawn grey</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="83"/>
        <source>位相のあるプロファイル</source>
        <translation>Profiles with a phase</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="84"/>
        <source>カウント曲線に第1高調波のある採用プロファイル</source>
        <translation>Included profiles whose count curve has a first harmonic</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="85"/>
        <source>拡張末期カウント</source>
        <translation>ED counts</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="86"/>
        <source>採用プロファイルの拡張末期のピークカウント平均</source>
        <translation>Mean peak counts of the included profiles at end-diastole</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="87"/>
        <source>収縮末期カウント</source>
        <translation>ES counts</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="88"/>
        <source>採用プロファイルの収縮末期のピークカウント平均</source>
        <translation>Mean peak counts of the included profiles at end-systole</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="89"/>
        <source>%WT</source>
        <translation>%WT</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="90"/>
        <source>カウントによる壁厚変化率: ピークカウント平均の (ES - ED) / ED x 100</source>
        <translation>Count-based wall thickening: (ES - ED) / ED x 100 of the mean peak counts</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="91"/>
        <source>平均位相</source>
        <translation>Mean phase</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="92"/>
        <source>プロファイルの位相の円周平均: 周期の中で壁が最も厚くなる時点</source>
        <translation>Circular mean of the profiles&apos; phases: where in the cycle the walls thicken most</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="93"/>
        <source>位相標準偏差 (PSD)</source>
        <translation>Phase SD (PSD)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="94"/>
        <source>平均のまわりの位相の標準偏差: 収縮のタイミングのばらつき</source>
        <translation>Standard deviation of the phases around their mean: the spread of contraction timing</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="95"/>
        <source>ヒストグラム帯域幅</source>
        <translation>Histogram bandwidth</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="96"/>
        <source>位相の 95 % を含む周期上の最短の弧</source>
        <translation>The shortest arc of the cycle that holds 95 % of the phases</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="97"/>
        <source>位相エントロピー</source>
        <translation>Phase entropy</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="98"/>
        <source>1度刻みの位相ヒストグラムのエントロピー。一つの位相なら 0 %、全位相が等しければ 100 %</source>
        <translation>Entropy of the 1-degree phase histogram, 0 % for one phase, 100 % for all phases equally</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="103"/>
        <source>駆出率</source>
        <translation>Ejection fraction</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="104"/>
        <source>心尖から各位相の弁輪面までの内腔全体の (EDV - ESV) / EDV x 100</source>
        <translation>(EDV - ESV) / EDV x 100 of the whole cavity, from the apex to each phase&apos;s valve plane</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="105"/>
        <source>EDV</source>
        <translation>EDV</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="106"/>
        <source>拡張末期容積: ED 位相の内腔（壁厚変化の ED も同じ）</source>
        <translation>End-diastolic volume: the cavity at the ED phase, the thickening&apos;s ED too</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="107"/>
        <source>ESV</source>
        <translation>ESV</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="108"/>
        <source>収縮末期容積: ES 位相の内腔（指定しなければ最小の容積）</source>
        <translation>End-systolic volume: the cavity at the ES phase, the smallest unless chosen</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="109"/>
        <source>PFR</source>
        <translation>PFR</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="110"/>
        <source>最大充満速度: 当てはめた容積曲線の最小点以後の最も急な立ち上がり (EDV/s)</source>
        <translation>Peak filling rate: the steepest rise of the fitted volume curve after its minimum, in EDV/s</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="111"/>
        <source>TTPF</source>
        <translation>TTPF</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="112"/>
        <source>最大充満までの時間: 当てはめた曲線の最小点から最も急な立ち上がりまで (ms)</source>
        <translation>Time to peak filling: from the fitted curve&apos;s minimum to its steepest rise, in ms</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="113"/>
        <source>MFR 1/3</source>
        <translation>MFR 1/3</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="114"/>
        <source>最小点から周期の終わりまでの時間の最初の 3 分の 1 の平均充満速度 (EDV/s)</source>
        <translation>Mean filling rate over the first third of the time from the minimum to the cycle&apos;s end, in EDV/s</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="127"/>
        <source>心尖と基部のスライスは 1..16 の範囲にすること。</source>
        <translation>The apex and base slices must lie in 1..16.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="129"/>
        <source>基部は心尖から 3 スライス以上離すこと（4 スライス以上）。</source>
        <translation>The base must lie at least 3 slices beyond the apex (4 slices or more).</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="131"/>
        <source>拡張末期と収縮末期の位相は 1..16 の範囲にすること。</source>
        <translation>The end-diastolic and end-systolic phases must lie in 1..16.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="133"/>
        <source>拡張末期と収縮末期は異なる位相にすること。</source>
        <translation>End-diastole and end-systole must be different phases.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="178"/>
        <source>心尖と基部のスライスは 1..16 の範囲で、心尖を基部より前に、両端を含め 4 スライス以上離すこと。</source>
        <translation>The apex and base slices must lie within 1..16, the apex before the base, at least 4 slices apart counting both.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="181"/>
        <source>範囲内に壁が見つからない: 測る内腔がなく、容積も駆出率もない。</source>
        <translation>No wall was found in the extent: there is no cavity to measure, so no volumes and no ejection fraction.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="343"/>
        <source>拡張末期カウント (位相 %1)</source>
        <translation>ED counts (phase %1)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="345"/>
        <source>収縮末期カウント (位相 %1、自動)</source>
        <translation>ES counts (phase %1, found)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="346"/>
        <source>収縮末期カウント (位相 %1)</source>
        <translation>ES counts (phase %1)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="418"/>
        <source>EDV (位相 %1)</source>
        <translation>EDV (phase %1)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="420"/>
        <source>ESV (位相 %1)</source>
        <translation>ESV (phase %1)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="434"/>
        <source>心電図同期なし</source>
        <translation>not gated</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="435"/>
        <source> mL</source>
        <translation> mL</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="436"/>
        <source> ボクセル</source>
        <translation> voxels</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="441"/>
        <source>R–R なし</source>
        <translation>no R–R</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="472"/>
        <source>容積はボクセル単位: mL で見るにはピクセルサイズを入力。</source>
        <translation>Volumes in voxels: type the pixel size for mL.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="489"/>
        <source>スライス %1 から %2 のどのプロファイルにもカウントがない（最大ピーク %3）: 数値はない。</source>
        <translation>No profile of slices %1 to %2 has counts (largest peak %3): there are no numbers.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="501"/>
        <source>ED 位相 %1 (R 波)</source>
        <translation>ED phase %1 (the R wave)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="502"/>
        <source>ED 位相 %1 (指定)</source>
        <translation>ED phase %1 (chosen)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="506"/>
        <source>ES なし</source>
        <translation>no ES</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="508"/>
        <source>ES 位相 %1 (指定)</source>
        <translation>ES phase %1 (chosen)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="510"/>
        <source>ES 位相 %1 (最小容積)</source>
        <translation>ES phase %1 (the smallest volume)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="513"/>
        <source>ES 位相 %1 (カウントから検出)</source>
        <translation>ES phase %1 (found from the counts)</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="515"/>
        <source>スライス %1 から %2: 心尖 %1、心尖部 %3、中部 %4、基部 %5 スライス。%6、%7（容積と壁厚変化に共通）。最大ピーク %8 カウント。</source>
        <translation>Slices %1 to %2: apex %1, then %3 apical, %4 mid and %5 basal slices. %6, %7, for the volumes and the thickening alike. Largest peak %8 counts.</translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="521"/>
        <source>心室が見つからない: %1。</source>
        <translation>No ventricle found: %1. </translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="523"/>
        <source>心電図同期なし: %1。ES、EF、壁厚変化、位相はない。</source>
        <translation>Not gated: %1; no ES, EF, thickening or phase. </translation>
    </message>
    <message>
        <location filename="../src/function/FunctionPresenter.cpp" line="527"/>
        <source>容積なし: %1。</source>
        <translation>No volumes: %1. </translation>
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
        <source>PACSから開く</source>
        <translation>Open from PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="48"/>
        <source>ノード(&amp;N):</source>
        <translation>&amp;Node:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="51"/>
        <source>患者ID(&amp;I):</source>
        <translation>Patient &amp;ID:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="54"/>
        <source>例 DOE^* (ワイルドカード * と ?)</source>
        <translation>e.g. DOE^* (wildcards * and ?)</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="55"/>
        <source>患者名(&amp;N):</source>
        <translation>Patient &amp;name:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="58"/>
        <source>YYYYMMDD または YYYYMMDD-YYYYMMDD</source>
        <translation>YYYYMMDD or YYYYMMDD-YYYYMMDD</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="59"/>
        <source>検査日(&amp;D):</source>
        <translation>Study &amp;date:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="61"/>
        <source>検索(&amp;S)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>患者</source>
        <translation>Patient</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>説明</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>モダリティ</source>
        <translation>Modality</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="68"/>
        <source>インスタンス</source>
        <translation>Instances</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="92"/>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="94"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="96"/>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="177"/>
        <source>日付は YYYYMMDD または YYYYMMDD-YYYYMMDD にすること。</source>
        <translation>The date must be YYYYMMDD or YYYYMMDD-YYYYMMDD.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="180"/>
        <source>%1 を検索中...</source>
        <translation>Searching %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="187"/>
        <source>検索を中止した。</source>
        <translation>Search cancelled.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="191"/>
        <source>検索に失敗: %1</source>
        <translation>The search failed: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="191"/>
        <source>%1 件を超えるシリーズが一致した。患者ID、患者名または検査日で絞り込むこと。</source>
        <translation>More than %1 series match; narrow the search by patient ID, name or date.</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/PacsDialog.cpp" line="196"/>
        <source>%n 件のシリーズが見つかった。</source>
        <translation>
            <numerusform>%n series found.</numerusform>
            <numerusform>%n series found.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="230"/>
        <source>%1 を取得中...</source>
        <translation>Retrieving %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="245"/>
        <source>取得中: %2 個のうち %1 個のオブジェクト、%3 kB</source>
        <translation>Retrieving: %1 of %2 objects, %3 kB</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="262"/>
        <source>取得を中止した。何も開いていない。</source>
        <translation>Retrieval cancelled; nothing was opened.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="266"/>
        <source>取得に失敗: %1</source>
        <translation>The retrieval failed: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="269"/>
        <source>取得した。開いています...</source>
        <translation>Retrieved; opening...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="274"/>
        <source>シリーズを取得したが開けなかった。</source>
        <translation>The series was retrieved but could not be opened.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsDialog.cpp" line="284"/>
        <source>中止しています...</source>
        <translation>Cancelling...</translation>
    </message>
</context>
<context>
    <name>PixelSizeBox</name>
    <message>
        <location filename="../src/ui/PixelSizeBox.cpp" line="17"/>
        <location filename="../src/ui/PixelSizeBox.cpp" line="25"/>
        <location filename="../src/ui/PixelSizeBox.cpp" line="65"/>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location filename="../src/ui/PixelSizeBox.cpp" line="44"/>
        <source>「%1」はピクセルサイズではない: 6.4 のように mm で入力すること</source>
        <translation>“%1” is not a pixel size: type the size in mm, as 6.4</translation>
    </message>
    <message>
        <location filename="../src/ui/PixelSizeBox.cpp" line="52"/>
        <source>%1 mm は受け付けない: ピクセルサイズは %2 から %3 mm</source>
        <translation>%1 mm is not taken: a pixel size is %2 to %3 mm</translation>
    </message>
</context>
<context>
    <name>RrIntervalBox</name>
    <message>
        <location filename="../src/ui/RrIntervalBox.cpp" line="24"/>
        <source>「%1」は R–R ではない: 850 のように整数の ms で入力すること</source>
        <translation>“%1” is not an R–R: type it in whole ms, as 850</translation>
    </message>
    <message>
        <location filename="../src/ui/RrIntervalBox.cpp" line="33"/>
        <source>%1 ms は受け付けない: R–R は %2 から %3 ms</source>
        <translation>%1 ms is not taken: an R–R is %2 to %3 ms</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="21"/>
        <source>ノードファイルを読めない: %1</source>
        <translation>The nodes file cannot be read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="23"/>
        <source>PACSノードがない: %1 に書くこと (README を参照)。</source>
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
    <name>Reasons</name>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="18"/>
        <source>16 位相がすべて同じ: 心電図同期収集ではない</source>
        <translation>the 16 phases are identical: the study was not gated</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="20"/>
        <source>位相の違いは計数ノイズだけ: 心電図同期収集ではない</source>
        <translation>the phases differ only by counting noise: the study was not gated</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="21"/>
        <source>検査にカウントがない</source>
        <translation>the study holds no counts</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="22"/>
        <source>位相は心拍のように変わるが、ファイルの順に並んでいない: フレームの順序が乱れている</source>
        <translation>the phases change as a beating heart does, but not in the order of their files: the frames are out of order</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="22"/>
        <source>カウントのない位相がある: フレームがそろっていない</source>
        <translation>a phase of the study holds no counts: its frames are incomplete</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="23"/>
        <source>中央より高いカウントの輪がない: 検査に心室がない</source>
        <translation>no ring of counts around a colder middle: no ventricle in the study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="25"/>
        <source>中央より高いカウントの輪が 2 スライス以上にない: 検査に心室がない</source>
        <translation>no ring of counts around a colder middle on two slices or more: no ventricle in the study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="27"/>
        <source>ノイズから際立つカウントの輪がない: 検査に心室がない</source>
        <translation>no ring of counts stands out from the noise: no ventricle in the study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="29"/>
        <source>カウントに閉じた心筋の輪がない: 検査に心室がない</source>
        <translation>the counts show no closed ring of myocardium: no ventricle in the study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="31"/>
        <source>見つかった心筋が 4 スライスに満たない: 検査に心室がない</source>
        <translation>the myocardium found spans fewer than 4 slices: no ventricle in the study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="34"/>
        <source>心室が見つからず、カウントから際立つ 4 スライス以上の範囲もない</source>
        <translation>no ventricle found and no extent of at least 4 slices stands out from the counts</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="36"/>
        <source>光線の届く範囲が 2..64 ボリューム画素にない</source>
        <translation>the rays&apos; reach is not 2..64 volume pixels</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="38"/>
        <source>心尖と基部のスライスは 1..16 の範囲にすること。</source>
        <translation>The apex and base slices must lie in 1..16.</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="39"/>
        <source>基部は心尖から 3 スライス以上離すこと（4 スライス以上）。</source>
        <translation>The base must lie at least 3 slices beyond the apex (4 slices or more).</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="41"/>
        <source>拡張末期と収縮末期の位相は 1..16 の範囲にすること。</source>
        <translation>The end-diastolic and end-systolic phases must lie in 1..16.</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="43"/>
        <source>拡張末期と収縮末期は異なる位相にすること。</source>
        <translation>End-diastole and end-systole must be different phases.</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="44"/>
        <source>検査がない</source>
        <translation>no study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="46"/>
        <source>負荷の検査が開かれていない</source>
        <translation>no stress study is open</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="47"/>
        <source>安静時の検査が開かれていない</source>
        <translation>no rest study is open</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="48"/>
        <source>負荷の検査の正常限界がない</source>
        <translation>no normal limits for the stress study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="49"/>
        <source>負荷の検査に範囲がない</source>
        <translation>the stress study has no extent</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="50"/>
        <source>安静時の検査の正常限界がない</source>
        <translation>no normal limits for the rest study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="51"/>
        <source>安静時の検査に範囲がない</source>
        <translation>the rest study has no extent</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="53"/>
        <source>一方の検査にスコアのないセグメントがあり、SDS は合計しない</source>
        <translation>a segment has no score in one of the studies, so the SDS is not summed</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="55"/>
        <source>負荷の検査の内腔を測れず、TID はない</source>
        <translation>the stress study&apos;s cavity cannot be measured, so there is no TID</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="57"/>
        <source>安静時の検査の内腔を測れず、TID はない</source>
        <translation>the rest study&apos;s cavity cannot be measured, so there is no TID</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="59"/>
        <source>ピクセルサイズがあるのは一方の検査だけで、TID はない</source>
        <translation>only one of the studies has a pixel size, so there is no TID</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="61"/>
        <source>安静時の検査の平均の内腔が空で、TID はない</source>
        <translation>the rest study&apos;s mean cavity is empty, so there is no TID</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="63"/>
        <source>安静時の検査の EDV が 0 で、ED の TID はない</source>
        <translation>the rest study&apos;s EDV is 0, so there is no TID at ED</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="65"/>
        <source>報告する数値がない</source>
        <translation>no numbers to report</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="67"/>
        <source>機能解析のウィンドウが表示されておらず、数値が最新ではない</source>
        <translation>the function window is not shown, so its numbers are not up to date</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="68"/>
        <source>レポートにする数値がない</source>
        <translation>there are no numbers to report</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="69"/>
        <source>開いている検査のフレームファイル</source>
        <translation>a frame file of the open study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="70"/>
        <source>上書きすると検査が壊れる</source>
        <translation>saving over it would destroy the study</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="72"/>
        <source>読めない</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="74"/>
        <source>正常限界のファイルではない (1 行目が &quot;normal_limits,VERSION&quot; ではない)</source>
        <translation>not a normal limits file (its first line is not &quot;normal_limits,VERSION&quot;)</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="75"/>
        <source>ファイルがヘッダーの途中で終わる</source>
        <translation>the file ends in its header</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="76"/>
        <source>数値の &quot;ring,sector,mean,sd&quot; ではない</source>
        <translation>not &quot;ring,sector,mean,sd&quot; with numbers</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="78"/>
        <source>平均は 0 より大きく、SD は負でないこと</source>
        <translation>a mean must be above 0 and an SD not negative</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="84"/>
        <source>ROI の中心 %1,%2 が心室の外にある（心室は %3,%4 に見つかった）</source>
        <translation>the ROI centre %1,%2 lies outside the ventricle, found at %3,%4</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="85"/>
        <source>範囲 %1..%2: %3</source>
        <translation>extent %1..%2: %3</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="86"/>
        <source>位相 %1: %2</source>
        <translation>phase %1: %2</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="88"/>
        <source>範囲 %1..%2 は 1..16 の中の 4 スライス以上ではない</source>
        <translation>the extent %1..%2 is not 4 or more slices within 1..16</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="90"/>
        <source>スライス %1 の中心がスライスの外にある</source>
        <translation>the centre of slice %1 lies outside the slice</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="91"/>
        <source>負荷の検査: %1</source>
        <translation>the stress study: %1</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="92"/>
        <source>安静時の検査: %1</source>
        <translation>the rest study: %1</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="94"/>
        <source>%1 行目が &quot;%2&quot; ではない</source>
        <translation>line %1 is not &quot;%2&quot;</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="95"/>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="97"/>
        <source>輪 %3 扇形 %4 の行に輪 %1 扇形 %2 がある</source>
        <translation>ring %1 sector %2 where ring %3 sector %4 belongs</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="99"/>
        <source>正常限界の格子は %1 輪 x %2 扇形</source>
        <translation>the limits are on a grid of %1 rings x %2 sectors</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="101"/>
        <source>このプログラムの格子は %1 輪 x %2 扇形</source>
        <translation>this program&apos;s grid is %1 rings x %2 sectors</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="102"/>
        <source>正常限界は %1 検査から作られている</source>
        <translation>the limits come from %1 studies</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="103"/>
        <source>%1 検査以上が必要</source>
        <translation>at least %1 are needed</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="104"/>
        <source>ファイルの標本は %1 個</source>
        <translation>the file has %1 samples</translation>
    </message>
    <message>
        <location filename="../src/function/ReasonText.cpp" line="105"/>
        <source>格子の標本は %1 個</source>
        <translation>the grid has %1</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../src/report/Report.cpp" line="61"/>
        <source>患者 ID</source>
        <translation>Patient ID</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="62"/>
        <source>作成日時</source>
        <translation>Report made</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="63"/>
        <source>患者名</source>
        <translation>Patient name</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="64"/>
        <source>プログラム</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="65"/>
        <source>検査</source>
        <translation>Study</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="79"/>
        <source>ES は自動検出</source>
        <translation>ES found automatically</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="79"/>
        <source>ES は指定</source>
        <translation>ES chosen</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="80"/>
        <source>ED %1 (指定)</source>
        <translation>ED %1 chosen</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="81"/>
        <source>ED %1、%2</source>
        <translation>ED %1, %2</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="84"/>
        <source>; 心電図同期なし</source>
        <translation>; not gated</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="85"/>
        <source>; ES %1 (指定)</source>
        <translation>; ES %1 chosen</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="86"/>
        <source>; ES %1、最小容積</source>
        <translation>; ES %1, smallest volume</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="94"/>
        <source>ROI 中心</source>
        <translation>ROI centre</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="95"/>
        <source>面積しきい値</source>
        <translation>Area threshold</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="96"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="71"/>
        <source>左室の範囲</source>
        <translation>LV extent</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="96"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="71"/>
        <source>スライス %1 (心尖) から %2 (心基部)</source>
        <translation>slices %1 (apex) to %2 (base)</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="97"/>
        <source>ROI 半径</source>
        <translation>ROI radius</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="98"/>
        <source>幅しきい値</source>
        <translation>Width threshold</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="99"/>
        <source>ED、ES 位相</source>
        <translation>ED, ES phase</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="107"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="79"/>
        <source>区域</source>
        <translation>Seg</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="107"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="79"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="108"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="80"/>
        <source>本数</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="108"/>
        <source>ED カウント</source>
        <translation>ED counts</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="109"/>
        <source>ES カウント</source>
        <translation>ES counts</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="110"/>
        <source>位相 (°)</source>
        <translation>Phase (°)</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="131"/>
        <source>全体</source>
        <translation>Global</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="134"/>
        <source>ED、ES 平均カウント</source>
        <translation>ED, ES mean counts</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="137"/>
        <source>平均位相</source>
        <translation>Mean phase</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="138"/>
        <source>位相 SD (PSD)</source>
        <translation>Phase SD (PSD)</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="139"/>
        <source>ヒストグラム帯域幅</source>
        <translation>Histogram bandwidth</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="140"/>
        <source>位相エントロピー</source>
        <translation>Phase entropy</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="141"/>
        <source>採用プロファイル</source>
        <translation>Included profiles</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="141"/>
        <source>%2 中 %1</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="142"/>
        <source>位相のあるプロファイル</source>
        <translation>Profiles with a phase</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="153"/>
        <source> ボクセル</source>
        <translation> voxels</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="156"/>
        <source>駆出率と容積</source>
        <translation>Ejection fraction and volumes</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="158"/>
        <source>駆出率 (EF)</source>
        <translation>Ejection fraction (EF)</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="159"/>
        <location filename="../src/report/Report.cpp" line="162"/>
        <location filename="../src/report/Report.cpp" line="171"/>
        <source>心電図同期なし</source>
        <translation>not gated</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="160"/>
        <source>EDV、位相 %1</source>
        <translation>EDV, phase %1</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="161"/>
        <source>ESV、位相 %1</source>
        <translation>ESV, phase %1</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="163"/>
        <source>ピクセルサイズ</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="164"/>
        <source>指定なし</source>
        <translation>not given</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="171"/>
        <source>R–R 間隔なし</source>
        <translation>no R–R interval</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="173"/>
        <source>容積曲線</source>
        <translation>Volume curve</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="175"/>
        <source>各位相のスライス %1 から %2 の内腔</source>
        <translation>Cavity of slices %1 to %2 in each phase</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="176"/>
        <source>容積なし: この範囲では EF を求められません</source>
        <translation>No volumes: no EF for this extent</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="182"/>
        <source>%WT: 計数に基づく壁厚増加率。対象プロファイルのピークカウントの平均から (ES − ED) / ED × 100 (プロファイルは、その最大ピークが範囲内の最大ピークの 30 % に達するとき対象となる)。位相: 各プロファイルのピークカウントの 16 フレームにわたる第一高調波の位相 (心周期の度)。PSD、帯域幅、エントロピーはプロファイルの位相のばらつきを表す。EF: (EDV − ESV) / EDV × 100。EDV と ESV は ED と ES の内腔容積 (指定がなければ ED は位相 1 または最大容積、ES は最小容積) で、それぞれ心尖からその位相の弁輪面まで、64 本の放射線に沿って求めた心内膜の境界の内側の内腔。Corvista は研究用であり、医療機器ではない。</source>
        <translation>%WT: count-based wall thickening, (ES − ED) / ED × 100 of the mean peak counts of the profiles concerned (a profile takes part when its largest peak reaches 30 % of the extent&apos;s largest). Phase: the first-harmonic phase of each profile&apos;s peak counts over the 16 frames, in degrees of the cycle; PSD, bandwidth and entropy describe the spread of the profiles&apos; phases. EF: (EDV − ESV) / EDV × 100, EDV and ESV the cavity volumes at ED and ES (ED phase 1 or the largest volume, ES the smallest, unless chosen), each the cavity from the apex to the valve plane of its phase inside the endocardial edge found along the 64 rays. Corvista is for research use only and is not a medical device.</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="234"/>
        <source>Corvista レポート %1</source>
        <translation>Corvista report %1</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="237"/>
        <source>左室の局所機能</source>
        <translation>Regional function of the left ventricle</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="239"/>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="247"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="65"/>
        <source>17 区域</source>
        <translation>17 segments</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="30"/>
        <source>集積 (正常値に対する %)</source>
        <translation>Uptake (% of normal)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="33"/>
        <source>正常限界未満 (黒)</source>
        <translation>Below normal limits (black)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="36"/>
        <source>スコア (17 区域モデル)</source>
        <translation>Scores (17-segment model)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="45"/>
        <source>集積: 全位相を加算した画像で各放射線に沿った壁の最大カウント。壁の下のバックグラウンドを除き、ぼけを戻し、正常限界内のサンプルがその平均に合うよう換算する。正常平均より 2.5 SD を超えて低いサンプルを異常とする。広がり: 範囲内のサンプル (1 スライス 64) のうち異常なものの割合 (%)。TPD: 異常サンプルについての (平均 − 集積) / 平均の和の 100 倍をサンプル数で割ったもの。スコア: 正常平均の 40 % 未満で 4、それ以外は平均より 4、3、2 SD 低いとき 3、2、1、それ以外は 0。SSS はその合計。Corvista は研究用であり、医療機器ではない。</source>
        <translation>Uptake: the wall&apos;s largest count along each ray of the summed phases, the background under the wall taken away and the blur undone, scaled so that the samples within the normal limits match their means. A sample is abnormal more than 2.5 SD below its normal mean. Extent: the percent of the extent&apos;s samples (64 per slice) that are abnormal. TPD: 100 × the sum over the abnormal samples of (mean − uptake) / mean, over the number of samples. Scores: 4 below 40 % of the normal mean, else 3, 2, 1 at 4, 3, 2 SD below it, else 0; SSS their sum. Corvista is for research use only and is not a medical device.</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="63"/>
        <source>正常限界と比べた血流</source>
        <translation>Perfusion against normal limits</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="64"/>
        <location filename="../src/report/ReportPerfusion.cpp" line="67"/>
        <source>正常限界</source>
        <translation>Normal limits</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="68"/>
        <source>作成元</source>
        <translation>Built from</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="68"/>
        <source>%1 検査 (Corvista %2)</source>
        <translation>%1 studies (Corvista %2)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="72"/>
        <source>サンプル</source>
        <translation>Samples</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="72"/>
        <source>%1、異常 %2</source>
        <translation>%1, %2 abnormal</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="80"/>
        <source>集積 %</source>
        <translation>Uptake %</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="81"/>
        <source>正常 %</source>
        <translation>Normal %</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="82"/>
        <source>スコア</source>
        <translation>Score</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="91"/>
        <source>左室</source>
        <translation>Left ventricle</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="93"/>
        <source>広がり</source>
        <translation>Extent</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="94"/>
        <source>総血流欠損 (TPD)</source>
        <translation>Total perfusion deficit (TPD)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPerfusion.cpp" line="95"/>
        <source>合計スコア (SSS)</source>
        <translation>Summed score (SSS)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="50"/>
        <source>ED のスライス 1–16 (位相 %1)</source>
        <translation>Slices 1–16 at ED (phase %1)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="58"/>
        <source>カウント</source>
        <translation>counts</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="86"/>
        <source>ピーク変化、位相 %1 対 1 (BI)</source>
        <translation>Peak change, phase %1 vs 1 (BI)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="108"/>
        <source>区域別 %WT (17 区域モデル)</source>
        <translation>%WT by segment (17-segment model)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="111"/>
        <source>プロファイル別 %WT (中心が心尖)</source>
        <translation>%WT by profile (apex at the centre)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="114"/>
        <source>プロファイル別の位相 (中心が心尖)</source>
        <translation>Phase by profile (apex at the centre)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPictures.cpp" line="117"/>
        <source>位相ヒストグラム (10° ごと)</source>
        <translation>Phase histogram (10° bars)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="70"/>
        <source>最大容積</source>
        <translation>the largest volume</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="70"/>
        <source>位相 1 (R 波)</source>
        <translation>phase 1 (the R wave)</translation>
    </message>
</context>
<context>
    <name>ReportPair</name>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="82"/>
        <source>可逆性: 黒</source>
        <translation>Reversible: black</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="87"/>
        <source>それぞれの検査の取り込みの極座標表示を、その検査自身の正常限界 (負荷は負荷の限界、安静は安静の限界) と比べる。両方の表示を限界の格子に再標本化するので、一方の標本は同じ輪と扇形の他方の標本である。SRS: 安静時のスコアの和。SDS: 17 セグメントの max(0, 負荷のスコア − 安静時のスコア) の和。虚血の広がり: 格子の標本のうち負荷で異常、安静で異常でないものの %。TID: 16 位相で平均した負荷の内腔を安静時の検査のもので割った比。ED では EDV の比。スライス: 各行をその行の最大で表示。Corvista は研究用であり、医療機器ではない。</source>
        <translation>Each study&apos;s uptake map is compared with its own normal limits (stress with stress limits, rest with rest limits); both maps are resampled onto the limits&apos; grid, so a sample of one is the sample of the other at the same ring and sector. SRS: the sum of the rest scores; SDS: the sum over the 17 segments of max(0, stress score − rest score). Ischaemic extent: the percent of the grid&apos;s samples abnormal at stress and not at rest. TID: the stress cavity averaged over its 16 phases divided by the rest study&apos;s; at ED the ratio of the EDVs. Slices: each row scaled to its own maximum. Corvista is for research use only and is not a medical device.</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="105"/>
        <source>負荷と安静の灌流</source>
        <translation>Stress and rest perfusion</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="107"/>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="110"/>
        <source>スライス %1 (心尖) から %2 (心基部)</source>
        <translation>slices %1 (apex) to %2 (base)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="113"/>
        <source>負荷の検査</source>
        <translation>Stress study</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="114"/>
        <source>安静時の検査</source>
        <translation>Rest study</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="115"/>
        <source>負荷の患者 ID</source>
        <translation>Stress patient ID</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="116"/>
        <source>安静時の患者 ID</source>
        <translation>Rest patient ID</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="117"/>
        <source>負荷の患者</source>
        <translation>Stress patient</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="118"/>
        <source>安静時の患者</source>
        <translation>Rest patient</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="119"/>
        <source>負荷のスライス範囲</source>
        <translation>Stress extent</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="120"/>
        <source>安静時のスライス範囲</source>
        <translation>Rest extent</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="121"/>
        <source>負荷の正常限界</source>
        <translation>Stress limits</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="122"/>
        <source>安静時の正常限界</source>
        <translation>Rest limits</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="123"/>
        <source>作成</source>
        <translation>Made</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="124"/>
        <source>プログラム</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="128"/>
        <source>短軸スライス、心尖から心基部へ: 上が負荷、下が安静</source>
        <translation>Short-axis slices, apex to base: stress above, rest below</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="130"/>
        <location filename="../src/report/ReportPair.cpp" line="141"/>
        <source>負荷</source>
        <translation>Stress</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="131"/>
        <location filename="../src/report/ReportPair.cpp" line="142"/>
        <source>安静</source>
        <translation>Rest</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="134"/>
        <source>負荷: 異常が黒</source>
        <translation>Stress: abnormal black</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="135"/>
        <source>安静: 異常が黒</source>
        <translation>Rest: abnormal black</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="141"/>
        <source>セグ</source>
        <translation>Seg</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="141"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="142"/>
        <source>差</source>
        <translation>Difference</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="150"/>
        <source>合計スコア</source>
        <translation>Summed scores</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="152"/>
        <source>SSS (負荷)</source>
        <translation>SSS (stress)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="153"/>
        <source>SRS (安静)</source>
        <translation>SRS (rest)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="154"/>
        <source>SDS (差)</source>
        <translation>SDS (difference)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="157"/>
        <source>広がりと欠損</source>
        <translation>Extent and deficit</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="159"/>
        <source>負荷の広がり</source>
        <translation>Stress extent</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="160"/>
        <source>負荷の TPD</source>
        <translation>Stress TPD</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="161"/>
        <source>安静時の広がり</source>
        <translation>Rest extent</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="162"/>
        <source>安静時の TPD</source>
        <translation>Rest TPD</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="163"/>
        <source>虚血の広がり</source>
        <translation>Ischaemic extent</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="166"/>
        <source>一過性虚血性拡大</source>
        <translation>Transient ischaemic dilation</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="168"/>
        <source>TID (平均の内腔)</source>
        <translation>TID (mean cavity)</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="169"/>
        <source>ED の TID</source>
        <translation>TID at ED</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="171"/>
        <source>17 セグメント: スコア</source>
        <translation>17 segments: scores</translation>
    </message>
    <message>
        <location filename="../src/report/ReportPair.cpp" line="201"/>
        <source>Corvista 負荷と安静 %1</source>
        <translation>Corvista stress and rest %1</translation>
    </message>
</context>
<context>
    <name>Segments</name>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="72"/>
        <source>心基部前壁</source>
        <translation>basal anterior</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="72"/>
        <source>心基部前壁中隔</source>
        <translation>basal anteroseptal</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="73"/>
        <source>心基部下壁中隔</source>
        <translation>basal inferoseptal</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="73"/>
        <source>心基部下壁</source>
        <translation>basal inferior</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="74"/>
        <source>心基部下側壁</source>
        <translation>basal inferolateral</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="74"/>
        <source>心基部前側壁</source>
        <translation>basal anterolateral</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="75"/>
        <source>中部前壁</source>
        <translation>mid anterior</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="75"/>
        <source>中部前壁中隔</source>
        <translation>mid anteroseptal</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="76"/>
        <source>中部下壁中隔</source>
        <translation>mid inferoseptal</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="76"/>
        <source>中部下壁</source>
        <translation>mid inferior</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="77"/>
        <source>中部下側壁</source>
        <translation>mid inferolateral</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="77"/>
        <source>中部前側壁</source>
        <translation>mid anterolateral</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="78"/>
        <source>心尖部前壁</source>
        <translation>apical anterior</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="78"/>
        <source>心尖部中隔</source>
        <translation>apical septal</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="79"/>
        <source>心尖部下壁</source>
        <translation>apical inferior</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="79"/>
        <source>心尖部側壁</source>
        <translation>apical lateral</translation>
    </message>
    <message>
        <location filename="../src/function/SegmentModel.cpp" line="80"/>
        <source>心尖</source>
        <translation>apex</translation>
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
        <location filename="../src/ui/FunctionWindow.cpp" line="353"/>
        <source>Corvista - 機能解析</source>
        <translation>Corvista - Regional function</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="354"/>
        <source>レポートを保存(&amp;S)...</source>
        <translation>Save report...</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="355"/>
        <source>検査とこれらの数値の 1 ページの PDF レポートを保存する</source>
        <translation>Saves a one-page PDF report of the study and these numbers</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="358"/>
        <source>機能解析のウィンドウを閉じる</source>
        <translation>Closes the function window</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="363"/>
        <source>心尖スライス(&amp;A)</source>
        <translation>&amp;Apex slice</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="364"/>
        <source>基部スライス(&amp;B)</source>
        <translation>&amp;Base slice</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="365"/>
        <source>ED 位相(&amp;D)</source>
        <translation>E&amp;D phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="366"/>
        <source>ES 位相(&amp;S)</source>
        <translation>E&amp;S phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="367"/>
        <source>スライス(&amp;L)</source>
        <translation>S&amp;lice</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="368"/>
        <source>位相(&amp;H)</source>
        <translation>P&amp;hase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="369"/>
        <source>ピクセルサイズ(&amp;X)</source>
        <translation>Pi&amp;xel size</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="370"/>
        <source>R–R(&amp;R)</source>
        <translation>&amp;R–R</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="371"/>
        <source>心尖のスライス: 17 セグメントモデルの心尖</source>
        <translation>The apical slice: the apex of the 17-segment model</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="372"/>
        <source>基部のスライス（弁輪面より下）</source>
        <translation>The basal slice, below the valve plane</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="373"/>
        <source>範囲を提案(&amp;P)</source>
        <translation>&amp;Propose extent</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="374"/>
        <source>心尖と基部を、検査から見つけた心室の範囲にする</source>
        <translation>Sets apex and base to the extent of the ventricle found in the study</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="375"/>
        <source>心室を検出(&amp;F)</source>
        <translation>&amp;Find ventricle</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="377"/>
        <source>カウントから心室を見つけ、ROI の中心と半径をそこに合わせ、その範囲を提案する</source>
        <translation>Finds the ventricle from the counts: puts the ROI&apos;s centre and radius on it and proposes its extent</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="378"/>
        <source>容積・壁厚変化・位相に共通の拡張末期の位相（1 は R 波）</source>
        <translation>The end-diastolic phase of the volumes, the thickening and the phases alike: 1 is the R wave</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="379"/>
        <source>収縮末期の位相</source>
        <translation>The end-systolic phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="380"/>
        <source>自動(&amp;U)</source>
        <translation>a&amp;utomatic</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="381"/>
        <source>収縮末期を自動で決める: 内腔容積が最小の位相（容積がないときはカウントが最大の位相）</source>
        <translation>End-systole found: the phase of the smallest cavity volume (of the largest counts while there are no volumes)</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="383"/>
        <source>17 セグメントの壁厚変化: 中央が心尖、外側の輪が基部、上が前壁、左が中隔</source>
        <translation>Thickening of the 17 segments: apex in the middle, basal ring outside, anterior at the top, septum left</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="384"/>
        <source>各プロファイルの壁厚変化: 中心が心尖、スライスごとに 1 つの輪で基部まで</source>
        <translation>Thickening of every profile: apex in the centre, one ring per slice out to the base</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="385"/>
        <source>各プロファイルの位相（周期の中で壁が最も厚くなる時点）</source>
        <translation>Phase of every profile (the point of the cycle where the wall thickens most)</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="386"/>
        <source>周期の各時点で壁厚が最大になるプロファイルの数（10 度ごとの棒）</source>
        <translation>How many profiles reach their thickening at each point of the cycle, in 10-degree bars</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="391"/>
        <source>心室全体</source>
        <translation>Whole ventricle</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="391"/>
        <location filename="../src/ui/FunctionWindow.cpp" line="396"/>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>セグメント</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>本数</source>
        <translation>Prof.</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>ED</source>
        <translation>ED</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>ES</source>
        <translation>ES</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>%WT</source>
        <translation>%WT</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="393"/>
        <source>位相</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="395"/>
        <source>各セグメント: 採用プロファイルの本数、ED と ES のピークカウント平均、%WT、位相の円周平均</source>
        <translation>Each segment: its included profiles (Prof.), their mean peak counts at ED and ES, %WT and circular mean phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="396"/>
        <source>内腔</source>
        <translation>Cavity</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="397"/>
        <source>心内膜境界を表示するスライス</source>
        <translation>The slice shown with its endocardial boundary</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="398"/>
        <source>心内膜境界を表示する位相</source>
        <translation>The phase shown with its endocardial boundary</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="399"/>
        <source>拡張末期の位相を表示する</source>
        <translation>Shows the end-diastolic phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="400"/>
        <source>収縮末期の位相を表示する</source>
        <translation>Shows the end-systolic phase</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="401"/>
        <source>容積を測った心内膜境界のあるスライス（灰色: 壁の切れ目を閉じた部分）。十字は ROI の中心</source>
        <translation>The slice with the endocardial boundary the volumes were measured from (grey: closed across a gap in the wall); the cross is the ROI centre</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="403"/>
        <source>範囲内の各位相の内腔容積。赤は拡張末期、青は収縮末期</source>
        <translation>The cavity volume of each phase over the extent; red marks end-diastole, blue end-systole</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="404"/>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="405"/>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="407"/>
        <source>充満速度のための R-R 間隔 (200..3000 ms)。DICOM の検査は自身の値を持つ。不明なら充満速度はない</source>
        <translation>The R-R interval for the filling rates (200..3000 ms); a DICOM study brings its own, unknown leaves them out</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="409"/>
        <source>64 x 64 フレームの 1 ピクセルの大きさ（DICOM の Pixel Spacing から）</source>
        <translation>The size of a pixel of the 64 x 64 frames, from the DICOM object&apos;s Pixel Spacing</translation>
    </message>
    <message>
        <location filename="../src/ui/FunctionWindow.cpp" line="410"/>
        <source>64 x 64 フレームの 1 ピクセルの大きさ（容積を mL にする）。不明ならボクセル単位（この実行の間保持）</source>
        <translation>The size of a pixel of the 64 x 64 frames, for volumes in mL; unknown leaves them in voxels (kept for this session)</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="34"/>
        <source>レポートをPACSへ送る...</source>
        <translation>Send report to PACS...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="35"/>
        <source>レポートを DICOM Encapsulated PDF としてアーカイブの患者の検査に保存する</source>
        <translation>Files the report as a DICOM Encapsulated PDF into the patient&apos;s study in the archive</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="45"/>
        <source>PACSノードがない: %1 に書くこと (README を参照)。</source>
        <translation>No PACS node: write one into %1 (see the README).</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="47"/>
        <source>ノードファイルを読めない: %1</source>
        <translation>The nodes file cannot be read: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="57"/>
        <source>レポートをPACSへ送る</source>
        <translation>Send report to PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="57"/>
        <source>ノード:</source>
        <translation>Node:</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="72"/>
        <source>レポートを %1 へ送れなかった。
%2</source>
        <translation>The report could not be sent to %1.
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="100"/>
        <source>レポートを %1 へ送信中...</source>
        <translation>Sending the report to %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="101"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="115"/>
        <source>送信を中止した。</source>
        <translation>Sending was cancelled.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="119"/>
        <source>レポートを %1 へ送った (%2)。</source>
        <translation>The report was sent to %1 (%2).</translation>
    </message>
</context>
<context>
    <name>TPairForm</name>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="235"/>
        <source>Corvista - 負荷と安静</source>
        <translation>Corvista - Stress and rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="236"/>
        <source>負荷の正常限界(&amp;S)...</source>
        <translation>&amp;Stress normal limits...</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="237"/>
        <source>負荷の検査と比べる正常限界のﾌｧｲﾙ (corvista-normals が作る) を選ぶ</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the stress study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="238"/>
        <source>安静時の正常限界(&amp;R)...</source>
        <translation>&amp;Rest normal limits...</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="239"/>
        <source>安静時の検査と比べる正常限界のﾌｧｲﾙ (corvista-normals が作る) を選ぶ</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the rest study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="240"/>
        <source>負荷と安静のｳｨﾝﾄﾞｳを閉じる</source>
        <translation>Closes the stress and rest window</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="241"/>
        <source>負荷: 心尖から心基部までのｽﾗｲｽ、行の最大で表示</source>
        <translation>Stress: the slices from apex to base, scaled to the row&apos;s maximum</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="242"/>
        <source>安静: 負荷と同じ割合の位置のｽﾗｲｽ、行の最大で表示</source>
        <translation>Rest: the slices at the same shares of its extent as the stress row&apos;s, scaled to the row&apos;s maximum</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="243"/>
        <location filename="../src/ui/PairWindow.cpp" line="284"/>
        <source>負荷</source>
        <translation>Stress</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="244"/>
        <location filename="../src/ui/PairWindow.cpp" line="285"/>
        <source>安静</source>
        <translation>Rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="245"/>
        <source>選んだｽﾗｲｽの負荷の画像</source>
        <translation>The chosen slice of the stress study</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="246"/>
        <source>選んだｽﾗｲｽの安静時の画像</source>
        <translation>The chosen slice of the rest study</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="247"/>
        <source>ｽﾗｲｽ</source>
        <translation>Slice</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="248"/>
        <source>両方の行で選ぶｽﾗｲｽ</source>
        <translation>The slice chosen in both rows</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="249"/>
        <source>加算</source>
        <translation>Summed</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="250"/>
        <source>16 位相の和 (非同期の画像)</source>
        <translation>The sum of the 16 phases (the ungated image)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="251"/>
        <source>ED</source>
        <translation>ED</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="252"/>
        <source>それぞれの検査の拡張末期</source>
        <translation>Each study&apos;s own end-diastole</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="253"/>
        <source>ES</source>
        <translation>ES</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="254"/>
        <source>それぞれの検査の収縮末期</source>
        <translation>Each study&apos;s own end-systole</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="255"/>
        <source>位相</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="256"/>
        <source>両方の検査の同じ位相</source>
        <translation>The same phase in both studies</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="257"/>
        <source>両方の検査で示す位相 (1..16)</source>
        <translation>The phase both studies show (1..16)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="258"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="258"/>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="259"/>
        <source>両方の検査のｼﾈ表示</source>
        <translation>Plays the cine of both studies</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="260"/>
        <source>負荷の取り込み</source>
        <translation>Stress uptake</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="260"/>
        <source>安静時の取り込み</source>
        <translation>Rest uptake</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="260"/>
        <source>負荷の欠損 (黒: 異常)</source>
        <translation>Stress defect (black: abnormal)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="261"/>
        <source>安静時の欠損 (黒: 異常)</source>
        <translation>Rest defect (black: abnormal)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="261"/>
        <source>可逆性 (黒: 負荷で異常、安静で正常)</source>
        <translation>Reversibility (black: abnormal at stress, normal at rest)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="263"/>
        <source>負荷の検査の取り込み (正常の水準に対する %)</source>
        <translation>The stress study&apos;s uptake (percent of the normal level)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="263"/>
        <source>安静時の検査の取り込み (正常の水準に対する %)</source>
        <translation>The rest study&apos;s uptake (percent of the normal level)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="264"/>
        <source>負荷の正常限界の平均より 2.5 SD 以上低いﾌﾟﾛﾌｧｲﾙが黒</source>
        <translation>Profiles more than 2.5 SD below the stress limits&apos; mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="265"/>
        <source>安静時の正常限界の平均より 2.5 SD 以上低いﾌﾟﾛﾌｧｲﾙが黒</source>
        <translation>Profiles more than 2.5 SD below the rest limits&apos; mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="266"/>
        <source>正常限界の格子で、負荷で異常、安静で正常な標本が黒</source>
        <translation>On the limits&apos; grid, the samples abnormal at stress and normal at rest are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="271"/>
        <source>負荷と安静</source>
        <translation>Stress and rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="271"/>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="272"/>
        <source>SSS</source>
        <translation>SSS</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="272"/>
        <source>SRS</source>
        <translation>SRS</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="272"/>
        <source>SDS</source>
        <translation>SDS</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="273"/>
        <source>負荷の広がり</source>
        <translation>Stress extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="273"/>
        <source>安静時の広がり</source>
        <translation>Rest extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="273"/>
        <source>負荷の TPD</source>
        <translation>Stress TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="274"/>
        <source>安静時の TPD</source>
        <translation>Rest TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="274"/>
        <source>虚血の広がり</source>
        <translation>Ischaemic extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="274"/>
        <source>TID</source>
        <translation>TID</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="275"/>
        <source>TID (ED)</source>
        <translation>TID (ED)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="275"/>
        <source>負荷のｽﾗｲｽ</source>
        <translation>Stress slices</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="275"/>
        <source>安静時のｽﾗｲｽ</source>
        <translation>Rest slices</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="278"/>
        <source>SDS: 17 ｾｸﾞﾒﾝﾄの max(0, 負荷 - 安静) の和。虚血の広がり: 負荷で異常、安静で正常な標本の %。TID: 16 位相の平均の内腔の比 (負荷 / 安静)</source>
        <translation>SDS: sum over the 17 segments of max(0, stress - rest). Ischaemic extent: % of the samples abnormal at stress and normal at rest. TID: ratio of the cavities averaged over 16 phases (stress / rest)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="280"/>
        <source>ｾｸﾞﾒﾝﾄ</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="286"/>
        <source>差</source>
        <translation>Difference</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="287"/>
        <source>17 ｾｸﾞﾒﾝﾄのｽｺｱ (0 正常 .. 4 欠損) と負荷と安静の差</source>
        <translation>The 17 segments&apos; scores (0 normal .. 4 absent) and the difference between stress and rest</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="453"/>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="456"/>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="458"/>
        <source>負荷: %1 (正常限界: %2)</source>
        <translation>Stress: %1 (normal limits: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="459"/>
        <source>安静: %1 (正常限界: %2)</source>
        <translation>Rest: %1 (normal limits: %2)</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="461"/>
        <source>表示できない数値: %1</source>
        <translation>Numbers not shown: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="485"/>
        <source>患者 ID が違います: 負荷 &quot;%1&quot;、安静 &quot;%2&quot;</source>
        <translation>Patient IDs differ: stress &quot;%1&quot;, rest &quot;%2&quot;</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="502"/>
        <source>負荷と安静のカウントが同一です: 同じ検査を 2 度開いています</source>
        <translation>Stress and rest hold the same counts: one study is open twice</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="502"/>
        <source>負荷の正常限界</source>
        <translation>Stress normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="502"/>
        <source>安静時の正常限界</source>
        <translation>Rest normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="513"/>
        <source>正常限界</source>
        <translation>Normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PairWindow.cpp" line="514"/>
        <source>正常限界を使えません:
%1</source>
        <translation>The normal limits cannot be used:
%1</translation>
    </message>
</context>
<context>
    <name>TPerfusionForm</name>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="135"/>
        <source>Corvista - 灌流</source>
        <translation>Corvista - Perfusion</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="136"/>
        <source>正常限界(&amp;N)...</source>
        <translation>&amp;Normal limits...</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="137"/>
        <source>比較に使う正常限界ﾌｧｲﾙ(corvista-normalsで作成)を選ぶ</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="138"/>
        <source>灌流のｳｨﾝﾄﾞｳを閉じる</source>
        <translation>Closes the perfusion window</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="139"/>
        <source>比較に使っている正常限界ﾌｧｲﾙ</source>
        <translation>The normal limits file the study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="140"/>
        <source>各ﾌﾟﾛﾌｧｲﾙの取り込み(正常ﾚﾍﾞﾙに対する%、正常限界がなければ最大値に対する%)。中心が心尖、外周が心基部、上が前壁</source>
        <translation>Uptake of every profile in percent of the normal level (of the largest without limits); apex in the centre, base at the rim, anterior at the top</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="142"/>
        <source>正常平均より2.5 SDを超えて低いﾌﾟﾛﾌｧｲﾙを黒で示す</source>
        <translation>Profiles more than 2.5 SD below their normal mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="143"/>
        <source>17ｾｸﾞﾒﾝﾄを平均取り込みの色で示し、ｽｺｱを記す(0 正常、1 軽度低下、2 中等度低下、3 高度低下、4 欠損)</source>
        <translation>The 17 segments in the colour of their mean uptake, with their scores (0 normal, 1 mildly, 2 moderately, 3 severely reduced, 4 absent)</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="145"/>
        <source>左心室</source>
        <translation>Left ventricle</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="145"/>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="146"/>
        <source>TPD</source>
        <translation>TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="146"/>
        <source>SSS</source>
        <translation>SSS</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="146"/>
        <source>欠損範囲</source>
        <translation>Extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="146"/>
        <source>ｻﾝﾌﾟﾙ</source>
        <translation>Samples</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="147"/>
        <source>極座標表示のｻﾝﾌﾟﾙのうち正常平均より2.5 SDを超えて低いものの割合(%)</source>
        <translation>The percent of the polar map&apos;s samples more than 2.5 SD below their normal mean</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="148"/>
        <source>総灌流欠損(TPD): 心室の正常な取り込みのうち失われている割合</source>
        <translation>Total perfusion deficit: the share of the ventricle&apos;s normal uptake that is missing</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="149"/>
        <source>負荷時集計ｽｺｱ(SSS): 17ｾｸﾞﾒﾝﾄのｽｺｱの合計、0から68</source>
        <translation>Summed stress score: the sum of the 17 segments&apos; scores, 0 to 68</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="150"/>
        <source>範囲内のﾌﾟﾛﾌｧｲﾙの数(1ｽﾗｲｽ64)と、そのうち異常なものの数</source>
        <translation>The profiles of the extent (64 per slice) and how many of them are abnormal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="156"/>
        <source>ｾｸﾞﾒﾝﾄ</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="156"/>
        <source>取り込み %</source>
        <translation>Uptake %</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="156"/>
        <source>正常 %</source>
        <translation>Normal %</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="156"/>
        <source>ｽｺｱ</source>
        <translation>Score</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="182"/>
        <location filename="../src/ui/PerfusionWindow.cpp" line="193"/>
        <source>正常限界</source>
        <translation>Normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="194"/>
        <source>この正常限界は使えません:
%1</source>
        <translation>The normal limits cannot be used:
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="230"/>
        <source>正常限界: %1 (%2例, version %3)</source>
        <translation>Normal limits: %1 (%2 studies, version %3)</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="235"/>
        <source>正常限界: なし</source>
        <translation>Normal limits: none</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="237"/>
        <source>極座標表示なし: %1</source>
        <translation>No polar map: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="239"/>
        <source>欠損範囲、TPD、ｽｺｱには正常限界が要る: ﾌｧｲﾙ &gt; 正常限界... で選ぶ(corvista-normalsが正常例から作る)。ｽﾗｲｽ %1..%2。</source>
        <translation>Extent, TPD and scores need normal limits: choose a file with File &gt; Normal limits... (corvista-normals makes one from normal studies). Slices %1..%2.</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="244"/>
        <source>ｽﾗｲｽ %1..%2、心室の範囲はｶｳﾝﾄから自動で求めた。</source>
        <translation>Slices %1..%2, the ventricle&apos;s extent found from the counts.</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="250"/>
        <source>%1 / %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="156"/>
        <source>#</source>
        <translation>#</translation>
    </message>
</context>
<context>
    <name>TSDIAppForm</name>
    <message numerus="yes">
        <location filename="../src/ui/PacsCommand.cpp" line="80"/>
        <source>。%n 個のオブジェクトが同じ SOP Instance UID で再び送られ、後のものを使った</source>
        <translation>
            <numerusform>; %n object(s) came again under a SOP Instance UID already received; each replaced the earlier one</numerusform>
            <numerusform>; %n object(s) came again under a SOP Instance UID already received; each replaced the earlier one</numerusform>
        </translation>
    </message>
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
        <location filename="../src/ui/PairCommand.cpp" line="23"/>
        <source>安静時の検査を開く</source>
        <translation>Open rest study</translation>
    </message>
    <message>
        <location filename="../src/ui/PairCommand.cpp" line="34"/>
        <source>: 安静時の検査は負荷の検査を開いてから開きます</source>
        <translation>: open the stress study first, then its rest study</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="49"/>
        <source>PACSから開く...</source>
        <translation>Open from PACS...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsCommand.cpp" line="50"/>
        <source>病院のアーカイブ (PACS) で検査を探して開く</source>
        <translation>Finds a study in the hospital&apos;s archive (PACS) and opens it</translation>
    </message>
</context>
<context>
    <name>WindowFrame</name>
    <message>
        <location filename="../src/ui/WindowFrame.cpp" line="33"/>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/ui/WindowFrame.cpp" line="34"/>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
</TS>
