// The window in English and back: --lang, ﾍﾙﾌﾟ > 英語で表示 (Alt+H, L), the same access keys in
// both languages, nothing Japanese left in English, and Japanese exactly as it was after the
// round trip, whatever LANG and LC_* say.
#include "About.h"
#include "JapaneseText.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "ProgramArguments.h"
#include "ReasonText.h"
#include "TestStudy.h"
#include "FunctionWindowFixture.h"
#include "WindowTexts.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QMenu>

#include <map>
#include <string>

namespace {

// The letter after '&' (the access key), upper case; 0 for none.
QChar AccessKey(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

// Every text of the main window and the About box a user meets.
std::map<std::string, QString> MainWindowTexts(TSDIAppForm &form)
{
    std::map<std::string, QString> texts = WindowTexts(form);
    if (const TAboutBox *about = form.aboutBox()) {
        texts[about->objectName().toStdString() + ".title"] = about->windowTitle();
        for (const QLabel *label : about->findChildren<QLabel *>())
            texts[label->objectName().toStdString() + ".about"] = label->text();
    }
    return texts;
}

QStringList DialogFilters()
{
    QStringList filters;
    for (auto make : {CreateOpenDialog, CreateDicomDialog, CreateSaveDialog, CreateReportDialog})
        filters += make(nullptr)->nameFilters();
    return filters;
}

class LanguageWindowTest : public WindowTest {
protected:
    void TearDown() override
    {
        form->setLanguage(Language::Japanese);
        WindowTest::TearDown();
    }
    TempDir dir;
};

TEST(ProgramArgumentsLanguage, LangTakesJapaneseOrEnglish)
{
    using A = ProgramArguments::Action;
    struct Case {
        QStringList arguments;
        A action;
        Language language;
        const char *path;
    };
    const Case cases[] = {
        {{}, A::Start, Language::Japanese, ""},
        {{"--lang", "en"}, A::Start, Language::English, ""},
        {{"--lang=en", "P.d01"}, A::Start, Language::English, "P.d01"},
        {{"P.d01", "--lang", "ja"}, A::Start, Language::Japanese, "P.d01"},
        {{"--lang=en", "--lang=ja"}, A::Start, Language::Japanese, ""},
        {{"--", "--lang"}, A::Start, Language::Japanese, "--lang"},
        {{"--lang", "fr"}, A::Wrong, Language::Japanese, ""},
        {{"--lang=EN"}, A::Wrong, Language::Japanese, ""},
        {{"--lang"}, A::Wrong, Language::Japanese, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramArguments read = ReadProgramArguments(c.arguments);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.language, c.language);
        EXPECT_EQ(read.path, QString::fromUtf8(c.path));
        EXPECT_EQ(read.error.isEmpty(), c.action != A::Wrong);
    }
    EXPECT_NE(QString::fromUtf8(ProgramUsage).indexOf(QStringLiteral("--lang ja|en")), -1);
}

// English and back: every text the window shows in Japanese comes back exactly, the access keys
// of the menus and their items are the same letters in both, and LANG/LC_* change nothing.
TEST_F(LanguageWindowTest, EnglishAndBackWithTheSameAccessKeys)
{
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    ProgramWindows fresh;
    EXPECT_EQ(fresh.main->language(), Language::Japanese);
    EXPECT_EQ(fresh.main->windowTitle(), QStringLiteral("Corvista - 心筋SPECT"));
    qunsetenv("LC_ALL");
    qunsetenv("LANG");

    const std::map<std::string, QString> japanese = MainWindowTexts(*form);
    form->setLanguage(Language::English);
    EXPECT_EQ(form->language(), Language::English);
    const std::map<std::string, QString> english = MainWindowTexts(*form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvista - Myocardial SPECT"));
    EXPECT_EQ(form->FileMenu->title(), QStringLiteral("&File"));
    EXPECT_EQ(form->ScrollBarX->statusTip(), QStringLiteral("Set the ROI centre"));
    EXPECT_EQ(form->aboutBox()->windowTitle(), QStringLiteral("About Corvista"));
    // The other window of the program follows too: the language is the program's.
    EXPECT_EQ(fresh.main->windowTitle(), QStringLiteral("Corvista - Myocardial SPECT"));

    ASSERT_EQ(english.size(), japanese.size());
    int keys = 0;
    for (const auto &[name, text] : japanese) {
        const QString &other = english.at(name);
        EXPECT_EQ(AccessKey(other), AccessKey(text)) << name << ": " << other.toStdString();
        keys += AccessKey(text).isNull() ? 0 : 1;
    }
    // Alt+F, E, V, A, H and the items O, D, R, S, X, C, F, P, A, L.
    EXPECT_EQ(keys, 15);
    EXPECT_EQ(form->ExitItem->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));

    form->setLanguage(Language::Japanese);
    EXPECT_EQ(MainWindowTexts(*form), japanese);
}

// Alt+H, then L: the window switches for the run, and the same keys switch it back.
TEST_F(LanguageWindowTest, HelpLanguageSwitchesTheOpenWindow)
{
    const auto helpThenL = [this] {
        QTest::keyClick(form, Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Help1->isVisible(); }));
        QTest::keyClick(form->Help1, Qt::Key_L);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Help1->isVisible(); }));
    };
    helpThenL();
    QTRY_EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvista - Myocardial SPECT"));
    EXPECT_EQ(form->LanguageItem->text(), QStringLiteral("&Language: Japanese"));
    // The PACS item, added to the File menu after the table's items, follows too.
    ASSERT_NE(form->PacsItem, nullptr);
    EXPECT_EQ(form->PacsItem->text(), QStringLiteral("Open from PACS..."));
    EXPECT_EQ(form->PacsItem->statusTip(), QStringLiteral("Finds a study in the hospital's archive (PACS) and opens it"));
    helpThenL();
    QTRY_EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvista - 心筋SPECT"));
    EXPECT_EQ(form->LanguageItem->text(), QStringLiteral("英語で表示(&L)"));
    EXPECT_EQ(form->PacsItem->text(), QStringLiteral("PACSから開く..."));
}

// In English a user meets no Japanese character: captions, hints, menus, the About box, the
// file dialogs' filters and the messages of a study that cannot be read and a file that
// cannot be saved. (The patient's name, which the study brings, is the study's own.)
TEST_F(LanguageWindowTest, NothingJapaneseInEnglish)
{
    form->setLanguage(Language::English);
    WriteTestStudy(dir.file("E"), [](int phase, int slice, int column, int row) {
        return int16_t(100 + phase + slice + (column + row) % 7);
    });
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("E.d01"))));
    for (const auto &[name, text] : MainWindowTexts(*form))
        EXPECT_FALSE(HasJapanese(text)) << name << ": " << text.toStdString();
    for (const QString &filter : DialogFilters())
        EXPECT_FALSE(HasJapanese(filter)) << filter.toStdString();

    QStringList said;
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
        said << r.title << r.text;
        return QMessageBox::Ok;
    });
    EXPECT_FALSE(form->OpenStudy(QString::fromStdString(dir.file("missing.d01"))));
    EXPECT_FALSE(form->SaveResults(QString::fromStdString(dir.path()))); // a folder
    ASSERT_EQ(said.size(), 4);
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("The study could not be read.\n"))) << said[1].toStdString();
    EXPECT_TRUE(said[3].startsWith(QStringLiteral("The results file could not be saved.\n"))) << said[3].toStdString();
    for (const QString &text : said)
        EXPECT_FALSE(HasJapanese(text)) << text.toStdString();

    // And Japanese, the program's own, has them: the check can fail.
    form->setLanguage(Language::Japanese);
    EXPECT_TRUE(HasJapanese(form->windowTitle()));
    EXPECT_TRUE(HasJapanese(DialogFilters().join(QLatin1Char(' '))));
    EXPECT_TRUE(HasJapanese(form->ScrollBarMax->statusTip()));
}

// Why there is no ventricle, no gating or no perfusion map: the tools print the English sentence;
// the Japanese window shows its Japanese text, the English window the tools' sentence letter for
// letter; a sentence the table does not know shows as it is.
TEST_F(LanguageWindowTest, TheReasonsInEachLanguage)
{
    ASSERT_GT(function::KnownReasonCount, 0);
    form->setLanguage(Language::Japanese);
    for (int k = 0; k < function::KnownReasonCount; ++k) {
        const function::ReasonText &r = function::KnownReasons[k];
        EXPECT_EQ(ReasonText(r.english), QString::fromUtf8(r.japanese)) << r.english;
        EXPECT_TRUE(HasJapanese(ReasonText(r.english))) << r.english;
    }
    EXPECT_EQ(ReasonText("the ROI centre 3,4 is outside the volume"), QStringLiteral("the ROI centre 3,4 is outside the volume"));
    // Sentences with numbers, and reasons joined and nested, as the measurement and the reading
    // window give them.
    const char *const built[] = {
        "the ROI centre 70,64 lies outside the ventricle, found at 52,60",
        "extent 3..5: The base must lie at least 3 slices beyond the apex (4 slices or more).",
        "phase 7: End-diastole and end-systole must be different phases.",
        "the rest study: no rest study is open; the stress study: the study holds no counts; no normal limits for the "
        "stress study",
    };
    EXPECT_EQ(ReasonText(built[0]), QStringLiteral("ROI の中心 70,64 が心室の外にある（心室は 52,60 に見つかった）"));
    for (const char *english : built)
        EXPECT_TRUE(HasJapanese(ReasonText(english))) << english;
    form->setLanguage(Language::English);
    for (int k = 0; k < function::KnownReasonCount; ++k)
        EXPECT_EQ(ReasonText(function::KnownReasons[k].english).toStdString(), function::KnownReasons[k].english);
    for (const char *english : built)
        EXPECT_EQ(ReasonText(english).toStdString(), english);
    form->setLanguage(Language::Japanese);
}

// Every window of the program, walked with a stress/rest pair, refused settings, an ROI off the
// ventricle and a study without counts: in English no caption, menu, hint, cell or message it
// meets holds a Japanese character; in Japanese none holds an English word (a word of three or
// more letters that starts in lower case: the program's own texts, not its numbers, units,
// abbreviations or the names of files and tools).
class LanguageWalkTest : public FunctionWindowFixture {};

TEST_F(LanguageWalkTest, EveryWindowIsWholeInEachLanguage)
{
    PhantomOptions defect;
    defect.defect = true;
    defect.defectStart = 225;
    defect.defectWidth = 90;
    const std::string stress = writePhantom("STRESS", defect);
    const std::string rest = writePhantom("REST");
    WriteTestStudy(dir.file("ZERO"), [](int, int, int, int) { return int16_t(0); });

    std::vector<std::pair<std::string, QString>> english, japanese;
    const auto look = [&](const char *step) {
        for (const Language language : {Language::English, Language::Japanese}) {
            form->setLanguage(language);
            QApplication::processEvents();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    for (const auto &[where, text] : WindowTexts(*w))
                        (language == Language::English ? english : japanese)
                            .emplace_back(std::string(step) + ": " + w->objectName().toStdString() + " " + where, text);
        }
    };
    open(stress);
    look("stress study");
    TFunctionForm *function = openFunctionWindow();
    ASSERT_NE(function, nullptr);
    form->PerfusionItem->trigger();
    ASSERT_TRUE(form->OpenRestPath(QString::fromStdString(rest), rest));
    ASSERT_NE(form->perfusionForm(), nullptr);
    ASSERT_NE(form->pairForm(), nullptr);
    look("four windows");
    function->FindButton->click();
    function->EsAutomatic->setChecked(false);
    function->EsPhase->setValue(function->EdPhase->value());
    look("ED = ES");
    function->EsAutomatic->setChecked(true);
    form->ScrollBarX->setValue(form->ScrollBarX->maximum());
    look("ROI off the ventricle");
    open(dir.file("ZERO.d01"));
    look("no counts");
    form->setLanguage(Language::English);

    ASSERT_GT(english.size(), 500u);
    ASSERT_EQ(english.size(), japanese.size());
    for (const auto &[where, text] : english)
        EXPECT_FALSE(HasJapanese(text)) << where << ": " << text.toStdString();
    const QRegularExpression englishWord(QStringLiteral("(?<![A-Za-z])[a-z]{3,}"));
    // The tools the hints name, and the formula the pair's hint writes.
    const QStringList names{QStringLiteral("corvista"), QStringLiteral("normals"), QStringLiteral("max")};
    // The main window's captions that the Japanese window has always written in English.
    const QStringList captions{QStringLiteral("move"),  QStringLiteral("stop"),    QStringLiteral("slice"),
                               QStringLiteral("phase"), QStringLiteral("display"), QStringLiteral("map"),
                               QStringLiteral("area"),  QStringLiteral("width")};
    for (const auto &[where, text] : japanese) {
        if (captions.contains(text) && where.find(" SDIAppForm ") != std::string::npos)
            continue;
        for (auto match = englishWord.globalMatch(text); match.hasNext();) {
            const QString word = match.next().captured();
            EXPECT_TRUE(names.contains(word)) << where << ": " << text.toStdString();
        }
    }
    // The walk met the reasons built with numbers, in both languages.
    const auto met = [](const std::vector<std::pair<std::string, QString>> &texts, const QString &part) {
        for (const auto &[where, text] : texts)
            if (text.contains(part))
                return true;
        return false;
    };
    EXPECT_TRUE(met(english, QStringLiteral("lies outside the ventricle, found at")));
    EXPECT_TRUE(met(japanese, QStringLiteral("が心室の外にある（心室は")));
    EXPECT_TRUE(met(english, QStringLiteral("the stress study: the study holds no counts")));
    EXPECT_TRUE(met(japanese, QStringLiteral("負荷の検査: 検査にカウントがない")));
}

} // namespace
