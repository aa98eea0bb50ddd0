// The main window of Corvista: it owns the program's data and every control, and holds the
// event handlers. Its layout is the control table of MainLayout.cpp; this file declares the
// controls the handlers use by name, the handlers, and the start-up of the program.
#pragma once

#include "Bitmap.h"
#include "CineLoop.h"
#include "Controls.h"
#include "PlaneSet.h"
#include "ProfileAnalysis.h"
#include "Language.h"
#include "ProgramData.h"
#include "Session.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAboutBox;
class PacsClient;
class PacsDialog;
struct DicomImportOptions;
struct DicomImportResult;
struct DicomOrigin;
class TFunctionForm;
class TPerfusionForm;
class TPairForm;
struct StudyLoadBuffers;

class TSDIAppForm : public QMainWindow, private session::Observer {
    Q_OBJECT

public:
    // The size of the client area below the menu bar.
    static constexpr int ClientWidth = 942;
    static constexpr int ClientHeight = 705;

    explicit TSDIAppForm(QWidget *parent = nullptr);
    ~TSDIAppForm() override;

    ProgramData &data() { return *data_; }
    ViewState &view() { return data_->view; }
    // The open studies and their shared settings; the window shows study 0 (ShownStudy). Its
    // handlers change the session, its views draw from it, and it follows changes made by
    // any other window.
    session::Session &session() { return session_; }
    const session::Session &session() const { return session_; }
    static constexpr int ShownStudy = 0;

    // Any control or menu item of the window by its name.
    template <class T = QObject> T *control(const QString &name) const { return findChild<T *>(name); }

    // Makes the study controls visible; called after the first successful load.
    void RevealControls();

    // Draws the colour bar into a bitmap of Image2's size in the mode of the count-window bars
    // (the count scale also fills the colour table) and sets the captions above and below it.
    void DrawColourBar(Bitmap &bitmap);

    // Analyses the selected slice with the session's ROI and thresholds (which the bars show);
    // the ROI radius becomes the view state's.
    void AnalyseProfiles();
    // The analysis inputs of the selected slice: the session's ROI and thresholds.
    AnalysisInputs analysisInputs() const;

    // Has the window repaint its invalidated areas at once.
    void repaintPending();

    // Moves ProgressBar1 to `value`. The bar paints itself at once on every change, which
    // costs more than a step of the work it follows when that is quick; it paints at most
    // once a screen frame (16 ms): a value that comes sooner is taken without a paint, and
    // the bar shows the latest one when the frame is over.
    void setProgress(int value);
    // Hides ProgressBar1 with its updates on again, so that the place it leaves is repainted (a
    // bar hidden while its updates are off stays painted until something covers it).
    void hideProgress();

    // --- Drawing routines: each draws its whole image into a bitmap of that image's size ------
    void DrawMontage(Bitmap &bitmap); // Image1 in the montage displays
    // Image3; from `plane` (column by column, as a PlaneSet keeps it) instead of the volume's
    // plane of the selected slice and phase when one is given.
    void DrawDetailImage(Bitmap &bitmap, const int16_t *plane = nullptr);
    void DrawCentreMarkerX(Bitmap &bitmap); // Image4
    void DrawCentreMarkerY(Bitmap &bitmap); // Image5
    // Image1 in map display, from the current results (the bull's-eye kinds analyse the
    // slices themselves and leave the results describing the selected slice).
    void DrawMapPanel(Bitmap &bitmap);
    // The 16 BI panels a cine loop plays, frame k for MapPhase k, into the 16 bitmaps of
    // `frames`, each of Image1's size (the cine frames' maps); each is drawn whole.
    void DrawBullseyeFrames(std::vector<Bitmap> &frames);

    // The pictures a cine loop prepares, kept from one loop to the next: frame k of the detail
    // view and of the BI panel, and the planes they are drawn from. Every loop draws each
    // frame it shows anew, whole, so nothing of an earlier loop or study can show through.
    struct CineFrames {
        std::vector<Bitmap> details; // 16, of Image3's size
        std::vector<Bitmap> maps;    // 16, of Image1's size
        PlaneSet planes;
        // Another window (the function window's Find ventricle) moved the ROI while the loop
        // plays: the detail frames are drawn again with it before the next is shown.
        bool roiMoved = false;
    };
    // The memory File > Open reads a study set in, kept from one load to the next and made
    // like the cine frames once the window has been painted at start-up.
    StudyLoadBuffers &loadBuffers();

    // The cine frames, of the images' sizes. They are made (and their memory written, which
    // the first time costs more than drawing into it) once the window has been painted at
    // start-up, while it waits for the user; later calls hand them out as they are.
    CineFrames &cineFrames();

    // --- Redraw entry points ---------------------------------------------------------------
    void RefreshMainImages();    // Image1 (montage or map panel) and Image3
    void RefreshDetail();        // Image3, and in map display the analysis and Image1
    void RefreshCentreMarkers(); // Image4 and Image5
    void RefreshMapPanel();      // Image1 from the map panel alone, without analysing

    // Swaps the count-window bars between their count and percent settings.
    void ApplyMapScales();

    // The system's menu colour (COLOR_MENU): the palette's window colour, read once.
    uint32_t colorMenu() const { return colorMenu_; }

    // The ROI centre in volume pixels, from the session.
    int roiCentreX() const;
    int roiCentreY() const;

    // Opens the study set that `path` belongs to: reads it, sets the count-window bars, draws
    // every view, analyses and reveals the controls. A set that cannot be read is reported in
    // a message box and leaves everything as it was. Returns whether the study was opened.
    bool OpenStudy(const QString &path);
    bool OpenStudy(const QString &path, const std::string &file); // `file`: the bytes opened
    // Imports the DICOM object at `path` in memory and opens it as OpenStudy opens a set; 8
    // gates are interpolated to 16 phases when the user agrees. The status bar shows the path
    // and the import's summary. An object that is refused is reported in the same message box
    // and leaves everything as it was.
    bool OpenDicom(const QString &path);
    bool OpenDicom(const QString &path, const std::string &file);
    // The same of a DICOM object held in memory (a retrieval from the archive); `label` stands
    // for its path in the status bar and in a refusal.
    bool OpenDicomObject(const std::string &object, const QString &label);
    // The DICOM patient and study of the open study when it came from DICOM; null otherwise.
    const DicomOrigin *dicomOrigin() const;
    // A frame file (NAME.d01 .. NAME.d16) through OpenStudy, any other file through OpenDicom:
    // for a dropped file and the program's argument.
    bool OpenPath(const QString &path);
    // OpenPath for a path given as bytes (the program's argument): the files are opened by
    // exactly these bytes, valid UTF-8 or not, as the tools open theirs; the window shows
    // them decoded.
    bool OpenPathBytes(const std::string &file);
    // Writes the results file of the chosen variant to `path`; a file that cannot be written
    // is reported in a message box and leaves an existing file as it was.
    bool SaveResults(const QString &path);

    // The application's current hint text, which ShowHint puts in the status bar.
    const QString &applicationHint() const { return applicationHint_; }

    // --- Handlers of the window itself -----------------------------------------------------
    void FormCreate(QObject *Sender);
    void FormDestroy(QObject *Sender);
    void ShowHint(QObject *Sender);
    void ExitItemClick(QObject *Sender);
    void About1Click(QObject *Sender);
    // ﾍﾙﾌﾟ > 英語で表示 (Help > Language: Japanese): the window's texts in the other language.
    void LanguageItemClick(QObject *Sender);

    // The language of the program's texts; Japanese at start. A change shows at once in
    // every window of the program.
    Language language() const { return translator_.language(); }
    void setLanguage(Language language);

    // --- Menu handlers ------------------------------------------------------------------------
    void OpenItemClick(QObject *Sender);
    void DicomItemClick(QObject *Sender);
    // ﾌｧｲﾙ > Open from PACS...: finds a series in the archive and opens it. PacsCommand.cpp.
    void PacsItemClick();
    // The dialog PacsItemClick shows, with the nodes of pacs.ini; Open opens into this window.
    // `client` nullptr: the client on DCMTK (another in tests).
    std::unique_ptr<PacsDialog> CreatePacsDialog(std::unique_ptr<PacsClient> client = nullptr);
    QAction *PacsItem = nullptr;
    void SaveItemClick(QObject *Sender);
    void KC1Click(QObject *Sender);
    void K1Click(QObject *Sender);
    void K2Click(QObject *Sender);
    void FunctionItemClick(QObject *Sender);
    void PerfusionItemClick(QObject *Sender);
    // ﾌｧｲﾙ > 安静時の検査を開く: the rest study beside the open (stress) study, frame files or DICOM,
    // read as File > Open and File > DICOM read theirs; then the reading window. PairCommand.cpp.
    void RestItemClick(QObject *Sender);
    bool OpenRestPath(const QString &path, const std::string &file);
    // The stress/rest reading window, made by the first rest study; null until then.
    TPairForm *pairForm() const { return pairForm_.get(); }

    // The path the open study was opened from, as it was given (a frame file or a DICOM
    // object); "" before the first study.
    const QString &studyPath() const { return studyPath_; }
    // Why `file` may not be written: "FILE: a frame file of the open study; ..." when it is
    // one of the open study's frame files (however it is spelt), "" otherwise.
    std::string RefuseFrameFile(const std::string &file) const;

    // The About dialog Help > About shows; null when there is none (a window made alone).
    TAboutBox *aboutBox() const { return aboutBox_; }
    void setAboutBox(TAboutBox *box) { aboutBox_ = box; }

    // The function window, made by the first 解析 > 機能解析; null until then.
    TFunctionForm *functionForm() const { return functionForm_.get(); }
    TPerfusionForm *perfusionForm() const { return perfusionForm_.get(); }

    // --- Control handlers ------------------------------------------------------------------------
    void OnRBSaveClick(QObject *Sender);
    void OnImage1MouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void OnImage3MouseDpwn(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void OnSBMaxScroll(QObject *Sender, ScrollCode ScrollKind, int ScrollPos);
    void OnSBMinScroll(QObject *Sender, ScrollCode ScrollKind, int ScrollPos);
    void ScrollBarXChange(QObject *Sender);
    void ScrollBarYChange(QObject *Sender);
    void OnSBRChange(QObject *Sender);
    void OnSBDChange(QObject *Sender);
    void RBOnClick(QObject *Sender);
    void RBOffClick(QObject *Sender);
    void OnSliceClick(QObject *Sender);
    void OnPhaseClick(QObject *Sender);
    void OnSLClick(QObject *Sender);
    void OnPHClick(QObject *Sender);
    void OnMapSelet(QObject *Sender);
    void OnMAPSelectClick(QObject *Sender);
    void ScrollBar4Change(QObject *Sender);
    void OnRBSB_eyeClick(QObject *Sender);
    void ScrollBarAChange(QObject *Sender);
    void ScrollBarWChange(QObject *Sender);
    void OnMoveClick(QObject *Sender);
    void OnStopClick(QObject *Sender);
    void OnSTTChange(QObject *Sender);

    // --- Controls --------------------------------------------------------------------------------
    QFrame *SpeedPanel = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TRadioButton *RadioButton46 = nullptr;
    TRadioButton *RadioButton47 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QStatusBar *StatusBar = nullptr;

    TImage *Image1 = nullptr;
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TImage *Image4 = nullptr;
    TImage *Image5 = nullptr;

    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TScrollBar *ScrollBarMax = nullptr;
    TScrollBar *ScrollBarMin = nullptr;

    TScrollBar *ScrollBarX = nullptr;
    TScrollBar *ScrollBarY = nullptr;
    TScrollBar *ScrollBarR = nullptr;
    TLabel *Label3 = nullptr;
    TScrollBar *ScrollBarD = nullptr;
    TRadioButton *RBOn = nullptr;
    TRadioButton *RBOff = nullptr;
    TLabel *Label6 = nullptr;

    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    TRadioButton *RadioButton33 = nullptr;
    TRadioButton *RadioButton34 = nullptr;
    TRadioButton *RadioButton35 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    TRadioButton *RadioButton37 = nullptr; // "GA", checked again by the montage buttons

    TScrollBar *ScrollBar4 = nullptr;
    QFrame *Panel1 = nullptr;
    TScrollBar *ScrollBarA = nullptr;
    TScrollBar *ScrollBarW = nullptr;
    TLabel *Label7 = nullptr;
    TLabel *Label8 = nullptr;
    TLabel *LabelA = nullptr;
    TLabel *LabelW = nullptr;

    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    TScrollBar *ScrollBarT = nullptr;

    // --- Menu --------------------------------------------------------------------------------------
    QMenu *FileMenu = nullptr;
    QAction *OpenItem = nullptr;
    QAction *DicomItem = nullptr;
    QAction *SaveItem = nullptr;
    QAction *ExitItem = nullptr;
    QMenu *KE1 = nullptr;
    QAction *KC1 = nullptr;
    QMenu *KV1 = nullptr;
    QAction *K1 = nullptr;
    QAction *K2 = nullptr;
    QMenu *AnalysisMenu = nullptr;
    QAction *FunctionItem = nullptr; // enabled once a study is open
    QAction *PerfusionItem = nullptr; // enabled once a study is open
    QAction *RestItem = nullptr;      // enabled once a study is open
    QMenu *Help1 = nullptr;
    QAction *About1 = nullptr;
    QAction *LanguageItem = nullptr;

    // While a cine loop waits between frames: the loop to wake when a stop is requested.
    class QEventLoop *cineWait = nullptr;
    // Whether the cine loop plays.
    bool cineRunning() const { return cineLoop_.running(); }

signals:
    // A study has been read and every view drawn from it.
    void studyOpened();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    // The title, hints and menus in the language in force (captions read alike in both).
    void retranslate();
    // ﾌｧｲﾙ > Open from PACS..., after DICOM を開く. PacsCommand.cpp.
    void buildPacsMenu();
    void retranslatePacsMenu(); // the PACS item's caption and hint in the language in force
    void applyTabOrder();
    // OpenDicom and OpenDicomObject: `import` with the options asked for; `path` goes to the
    // status bar and into a refusal.
    bool OpenImported(const std::function<DicomImportResult(const DicomImportOptions &)> &import, const QString &path);
    // After a study was read into the program's data: the count-window bars, every view, the
    // analysis and the revealed controls; `status` goes to the status bar. `file` is the path
    // read, as its bytes, which the session keeps.
    void ShowOpenedStudy(const QString &status, const std::string &file);

    // Sets CineStopRequested and wakes a cine loop that is waiting for its next frame.
    void requestCineStop();
    // FormCreate's placement again with the outer size, once the window system has put its
    // frame around the shown window.
    void placeWithFrame();
    // Polishes and paints off the screen, once, the controls the first Open reveals.
    void prepareStudyControls();
    void drawCopyFrames();

    // A change of the session made elsewhere: the bars take the new settings, and their
    // handlers redraw as when the user moves them.
    void sessionChanged(int study, unsigned changes) override;

    // Before data_, whose study it owns.
    session::Session session_;
    std::unique_ptr<ProgramData> data_;
    uint32_t colorMenu_ = 0;
    qint64 lastProgressPaint_ = -1; // the bar's last paint, ms on progressClock_
    QElapsedTimer progressClock_;
    QTimer progressRelease_; // lets the bar paint again once a frame has passed since its last paint
    CineFrames cineFrames_;
    CineLoop cineLoop_;
    ProgramTranslator translator_;
    std::unique_ptr<StudyLoadBuffers> loadBuffers_;
    QWidget *frameOverlay_ = nullptr; // paints the copy frames over every control
    QString applicationHint_;
    TAboutBox *aboutBox_ = nullptr;
    QString studyPath_;
    // The DICOM patient and study of the object opened last from DICOM, and the path it had.
    std::shared_ptr<const DicomOrigin> dicomOrigin_;
    QString dicomOriginPath_;
    QString studyStatus_; // the open study's line in the status bar, shown again when a hint ends
    bool waitingForFrame_ = false; // from the first show to the first exposure
    bool placedWithFrame_ = false;
    // The application's hint handler, installed by FormCreate.
    void (TSDIAppForm::*onHint_)(QObject *) = nullptr;
    // After data_, so that it goes first: it reads the study until it is destroyed.
    std::unique_ptr<TFunctionForm> functionForm_;
    std::unique_ptr<TPerfusionForm> perfusionForm_;
    std::unique_ptr<TPairForm> pairForm_;
};

// Where FormCreate puts the window: centred on the screen, then 10 pixels up and to the left.
// Both halvings truncate toward zero, so a window wider than the screen gets a negative Left.
struct WindowPlace {
    int left;
    int top;
};
constexpr WindowPlace MainWindowPlace(int screenWidth, int screenHeight, int outerWidth, int outerHeight)
{
    return {(screenWidth - outerWidth) / 2 - 10, (screenHeight - outerHeight) / 2 - 10};
}

// Whether `path` names a frame file of a study set (NAME.d01 .. NAME.d16) rather than a DICOM object.
bool IsStudySetPath(const QString &path);

// Where the window goes once the window manager has framed it: FormCreate's place for the
// outer size (the window's own size and the frame), or nothing to do when there is no frame
// (no window manager), where FormCreate's place already holds.
struct FramedPlace {
    bool move;
    WindowPlace place;
};
constexpr FramedPlace MainWindowPlaceWithFrame(int screenWidth, int screenHeight, int width, int height, int frameLeft,
                                               int frameTop, int frameRight, int frameBottom)
{
    if (frameLeft == 0 && frameTop == 0 && frameRight == 0 && frameBottom == 0)
        return {false, {0, 0}};
    return {true, MainWindowPlace(screenWidth, screenHeight, width + frameLeft + frameRight,
                                  height + frameTop + frameBottom)};
}

// Start-up: creates the main window (which runs FormCreate) and then the hidden About
// dialog, which the main window's Help > About shows. Destroying the result destroys both
// windows.
struct ProgramWindows {
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    std::unique_ptr<TSDIAppForm> main;
    std::unique_ptr<TAboutBox> about;
};
