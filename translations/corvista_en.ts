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
        <location filename="../src/report/Report.cpp" line="233"/>
        <source>Corvista レポート %1</source>
        <translation>Corvista report %1</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="236"/>
        <source>左室の局所機能</source>
        <translation>Regional function of the left ventricle</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="238"/>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/report/Report.cpp" line="246"/>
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
        <location filename="../src/report/ReportText.cpp" line="61"/>
        <source>心基部前壁</source>
        <translation>basal anterior</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="61"/>
        <source>心基部前壁中隔</source>
        <translation>basal anteroseptal</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="62"/>
        <source>心基部下壁中隔</source>
        <translation>basal inferoseptal</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="62"/>
        <source>心基部下壁</source>
        <translation>basal inferior</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="63"/>
        <source>心基部下側壁</source>
        <translation>basal inferolateral</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="63"/>
        <source>心基部前側壁</source>
        <translation>basal anterolateral</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="64"/>
        <source>中部前壁</source>
        <translation>mid anterior</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="64"/>
        <source>中部前壁中隔</source>
        <translation>mid anteroseptal</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="65"/>
        <source>中部下壁中隔</source>
        <translation>mid inferoseptal</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="65"/>
        <source>中部下壁</source>
        <translation>mid inferior</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="66"/>
        <source>中部下側壁</source>
        <translation>mid inferolateral</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="66"/>
        <source>中部前側壁</source>
        <translation>mid anterolateral</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="67"/>
        <source>心尖部前壁</source>
        <translation>apical anterior</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="67"/>
        <source>心尖部中隔</source>
        <translation>apical septal</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="68"/>
        <source>心尖部下壁</source>
        <translation>apical inferior</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="68"/>
        <source>心尖部側壁</source>
        <translation>apical lateral</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="69"/>
        <source>心尖</source>
        <translation>apex</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="76"/>
        <source>最大容積</source>
        <translation>the largest volume</translation>
    </message>
    <message>
        <location filename="../src/report/ReportText.cpp" line="76"/>
        <source>位相 1 (R 波)</source>
        <translation>phase 1 (the R wave)</translation>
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
        <location filename="../src/ui/PacsReportCommand.cpp" line="97"/>
        <source>Sending the report to %1...</source>
        <translation>Sending the report to %1...</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="98"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="112"/>
        <source>Sending was cancelled.</source>
        <translation>Sending was cancelled.</translation>
    </message>
    <message>
        <location filename="../src/ui/PacsReportCommand.cpp" line="116"/>
        <source>The report was sent to %1 (%2).</source>
        <translation>The report was sent to %1 (%2).</translation>
    </message>
</context>
<context>
    <name>TPerfusionForm</name>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="60"/>
        <source>Corvista - 灌流 (perfusion)</source>
        <translation>Corvista - Perfusion</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="72"/>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="74"/>
        <source>Normal limits(&amp;N)...</source>
        <translation>Normal limits(&amp;N)...</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="76"/>
        <source>Chooses the normal limits file (made by corvista-normals) the study is compared with</source>
        <translation>Chooses the normal limits file (made by corvista-normals) the study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="79"/>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="81"/>
        <source>灌流のウィンドウを閉じる</source>
        <translation>Closes the perfusion window</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="93"/>
        <source>The normal limits file the study is compared with</source>
        <translation>The normal limits file the study is compared with</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="110"/>
        <source>Uptake of every profile in percent of the normal level (of the largest without limits); apex in the centre, base at the rim, anterior at the top</source>
        <translation>Uptake of every profile in percent of the normal level (of the largest without limits); apex in the centre, base at the rim, anterior at the top</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="112"/>
        <source>Profiles more than 2.5 SD below their normal mean are black</source>
        <translation>Profiles more than 2.5 SD below their normal mean are black</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="113"/>
        <source>The 17 segments in the colour of their mean uptake, with their scores (0 normal, 1 mildly, 2 moderately, 3 severely reduced, 4 absent)</source>
        <translation>The 17 segments in the colour of their mean uptake, with their scores (0 normal, 1 mildly, 2 moderately, 3 severely reduced, 4 absent)</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="121"/>
        <source>Left ventricle</source>
        <translation>Left ventricle</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="121"/>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="122"/>
        <source>Extent</source>
        <translation>Extent</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="122"/>
        <source>TPD</source>
        <translation>TPD</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="122"/>
        <source>SSS</source>
        <translation>SSS</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="122"/>
        <source>Samples</source>
        <translation>Samples</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="124"/>
        <source>The percent of the polar map&apos;s samples more than 2.5 SD below their normal mean</source>
        <translation>The percent of the polar map&apos;s samples more than 2.5 SD below their normal mean</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="125"/>
        <source>Total perfusion deficit: the share of the ventricle&apos;s normal uptake that is missing</source>
        <translation>Total perfusion deficit: the share of the ventricle&apos;s normal uptake that is missing</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="126"/>
        <source>Summed stress score: the sum of the 17 segments&apos; scores, 0 to 68</source>
        <translation>Summed stress score: the sum of the 17 segments&apos; scores, 0 to 68</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="127"/>
        <source>The profiles of the extent (64 per slice) and how many of them are abnormal</source>
        <translation>The profiles of the extent (64 per slice) and how many of them are abnormal</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="140"/>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="140"/>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="140"/>
        <source>Uptake %</source>
        <translation>Uptake %</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="140"/>
        <source>Normal %</source>
        <translation>Normal %</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="140"/>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="178"/>
        <source>CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*</source>
        <translation>CSV files (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="179"/>
        <location filename="../src/ui/PerfusionWindow.cpp" line="192"/>
        <source>Normal limits</source>
        <translation>Normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="193"/>
        <source>The normal limits cannot be used:
%1</source>
        <translation>The normal limits cannot be used:
%1</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="223"/>
        <source>Normal limits: %1 (%2 studies, version %3)</source>
        <translation>Normal limits: %1 (%2 studies, version %3)</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="228"/>
        <source>Normal limits: none</source>
        <translation>Normal limits: none</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="230"/>
        <source>No polar map: %1</source>
        <translation>No polar map: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="232"/>
        <source>Extent, TPD and scores need normal limits: choose a file with ﾌｧｲﾙ &gt; Normal limits... (corvista-normals makes one from normal studies). Slices %1..%2.</source>
        <translation>Extent, TPD and scores need normal limits: choose a file with File &gt; Normal limits... (corvista-normals makes one from normal studies). Slices %1..%2.</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="237"/>
        <source>Slices %1..%2, the ventricle&apos;s extent found from the counts.</source>
        <translation>Slices %1..%2, the ventricle&apos;s extent found from the counts.</translation>
    </message>
    <message>
        <location filename="../src/ui/PerfusionWindow.cpp" line="243"/>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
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
        <source>灌流(&amp;P)...</source>
        <translation>&amp;Perfusion...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="174"/>
        <source>相対取り込みの極座標表示と正常限界との比較のｳｨﾝﾄﾞｳを開く</source>
        <translation>Opens the window of the relative-uptake polar map compared with normal limits</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="175"/>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Corvista...</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="177"/>
        <source>英語で表示(&amp;L)</source>
        <translation>&amp;Language: Japanese</translation>
    </message>
    <message>
        <location filename="../src/ui/MainLayout.cpp" line="177"/>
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
</context>
</TS>
