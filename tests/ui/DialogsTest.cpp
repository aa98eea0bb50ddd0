// The open and save dialogs and the message-box seam.
#include "FileDialogs.h"
#include "MessageBox.h"
#include "TestStudy.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Each case turns a description|pattern filter string into Qt name filters: the description is
// kept and the patterns follow in parentheses, so "CSVﾌｧｲﾙ (*.csv)|*.csv" gives the description
// plus " (*.csv)", and a *.* pattern becomes (*).
TEST(NameFilters, FromDescriptionsAndPatterns)
{
    struct Case {
        const char *filter;
        QStringList expected;
    };
    // An odd number of fields leaves a trailing description with no pattern, and "dangling" shows
    // that it yields no entry; the empty string yields an empty list.
    const Case cases[] = {
        {"scinti data (*.d01)|*.d01|すべてのﾌｧｲﾙ (*.*)|*.*",
         {QStringLiteral("scinti data (*.d01) (*.d01)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")}},
        {"CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*",
         {QStringLiteral("CSVﾌｧｲﾙ (*.csv) (*.csv)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")}},
        // Several patterns of one entry; a description without its pattern is dropped.
        {"Pictures|*.png;*.bmp|dangling", {QStringLiteral("Pictures (*.png *.bmp)")}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NameFiltersFromFilter(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

// Shows `dialog` modally, types `name` into its file-name box and presses Return.
// Returns the chosen files, or nothing when the dialog was not accepted.
QStringList TypeIntoDialog(QFileDialog &dialog, const QString &name)
{
    QStringList seenFilters;
    // The lambda runs only once exec below has started its event loop, so the dialog is already
    // the active modal widget when the name is typed.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // An ASSERT here leaves only the lambda; nothing is typed, and the guard timer below is
        // what closes the dialog.
        ASSERT_EQ(modal, &dialog);
        // "fileNameEdit" is looked up among the children of Qt's widget-based dialog, so this
        // helper needs dialogs created with DontUseNativeDialog.
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // After 5 s the guard records a failure and rejects the dialog, so a dialog that never closes
    // fails the test instead of blocking it in exec.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog did not close";
        dialog.reject();
    });
    guard.start(5000);
    // exec blocks until the dialog is accepted or rejected; selectedFiles is read only when it was
    // accepted.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

TEST(FileDialogs, OpenAndSaveSettings)
{
    struct Case {
        std::unique_ptr<QFileDialog> dialog;
        QFileDialog::AcceptMode mode;
        const char *suffix;
        QStringList shown; // as the filter list displays them
    };
    Case cases[] = {
        {CreateOpenDialog(nullptr),
         QFileDialog::AcceptOpen,
         "d01",
         {QStringLiteral("scinti data (*.d01)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")}},
        {CreateSaveDialog(nullptr),
         QFileDialog::AcceptSave,
         "csv",
         {QStringLiteral("CSVﾌｧｲﾙ (*.csv)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")}},
        {CreateReportDialog(nullptr),
         QFileDialog::AcceptSave,
         "pdf",
         {QStringLiteral("PDFﾌｧｲﾙ (*.pdf)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")}},
    };
    for (Case &c : cases) {
        QFileDialog &d = *c.dialog;
        // The lookups of fileTypeCombo and fileNameEdit in these tests find nothing in a native
        // dialog.
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d.acceptMode(), c.mode);
        EXPECT_EQ(d.defaultSuffix(), c.suffix);
        // The first displayed entry must be the filter the dialog selects at the start; value(0)
        // gives an empty string if the list is empty.
        EXPECT_EQ(d.selectedNameFilter(), c.shown.value(0));
        // The title must be empty or must not contain the quoted name.
        EXPECT_TRUE(d.windowTitle().isEmpty() || !d.windowTitle().contains(QLatin1String("Corvista")));
        // Item texts are compared as the combo box displays them, which need not be the strings
        // nameFilters() returns.
        auto *types = d.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        EXPECT_EQ(shown, c.shown);
    }
}

// A typed name with no extension gets the dialog's default suffix; a name with any extension, even
// another one or another letter case ("results.txt", "report.PDF"), comes back unchanged.
TEST(FileDialogs, ANameWithoutExtensionGetsTheDefaultOne)
{
    TempDir dir;
    struct Case {
        std::unique_ptr<QFileDialog> (*create)(QWidget *);
        const char *typed;
        const char *chosen;
    };
    const Case cases[] = {
        {CreateOpenDialog, "P", "P.d01"},
        {CreateOpenDialog, "P.d05", "P.d05"},
        {CreateSaveDialog, "results", "results.csv"},
        {CreateSaveDialog, "results.txt", "results.txt"},
        {CreateReportDialog, "report", "report.pdf"},
        {CreateReportDialog, "report.PDF", "report.PDF"},
    };
    for (const Case &c : cases) {
        auto dialog = c.create(nullptr);
        // The folder is set explicitly so that the chosen path can be compared with dir.file(...).
        dialog->setDirectory(QString::fromStdString(dir.path()));
        const QStringList files = TypeIntoDialog(*dialog, QString::fromUtf8(c.typed));
        ASSERT_EQ(files.size(), 1) << c.typed;
        EXPECT_EQ(files[0], QString::fromStdString(dir.file(c.chosen))) << c.typed;
    }
}

// The names the dialog lists in its folder view, once they are `expected` (the dialog reads
// the folder and filters it a while after it is shown), or as they stand after 2 s.
QStringList ListedNames(QFileDialog &dialog, const QStringList &expected)
{
    // Without a child named "listView" an empty list is returned, and the caller's comparison then
    // fails.
    auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
    if (!view)
        return {};
    // Reads column 0 of every row under the view's root index, the folder shown, and sorts the
    // names so the model's order does not matter.
    const auto listed = [view] {
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    };
    (void)QTest::qWaitFor([&] { return listed() == expected; }, 2000);
    return listed();
}

// HEART has no extension, so only a pattern that matches names without a dot lists it; the
// every-file entry has to do that, while the default entry shows only the .d01 frame.
TEST(FileDialogs, EveryFileEntryListsFilesWithoutExtension)
{
    TempDir dir;
    std::ofstream(dir.file("HEART")) << "x";
    std::ofstream(dir.file("HEART.d01")) << "x";
    std::ofstream(dir.file("HEART.d02")) << "x";
    auto dialog = CreateOpenDialog(nullptr);
    dialog->setDirectory(QString::fromStdString(dir.path()));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    const QStringList framesOnly{QStringLiteral("HEART.d01")};
    EXPECT_EQ(ListedNames(*dialog, framesOnly), framesOnly);
    // value(1) is the second filter, the every-file entry.
    dialog->selectNameFilter(dialog->nameFilters().value(1));
    const QStringList everyFile{QStringLiteral("HEART"), QStringLiteral("HEART.d01"), QStringLiteral("HEART.d02")};
    EXPECT_EQ(ListedNames(*dialog, everyFile), everyFile);
    // Rejecting closes the shown dialog before the unique_ptr deletes it.
    dialog->reject();
}

TEST(MessageBoxSeam, ReplacementAnswersAndIsRestored)
{
    std::vector<MessageBoxRequest> seen;
    {
        // The replacement is in force for this scope; each request it gets is recorded and
        // answered with Yes.
        ScopedMessageBoxFunction outer([&](const MessageBoxRequest &r) {
            seen.push_back(r);
            return QMessageBox::Yes;
        });
        EXPECT_EQ(ShowMessageBox(nullptr, QMessageBox::Warning, QStringLiteral("Corvista"), QStringLiteral("P.d03"),
                                 QMessageBox::Yes | QMessageBox::No),
                  QMessageBox::Yes);
        {
            // The inner replacement takes over for its own scope and records nothing, so seen
            // holds only the outer calls.
            ScopedMessageBoxFunction inner([](const MessageBoxRequest &) { return QMessageBox::Cancel; });
            EXPECT_EQ(ShowMessageBox(nullptr, QMessageBox::Critical, QString(), QString()), QMessageBox::Cancel);
        }
        // The outer replacement is back.
        EXPECT_EQ(ShowMessageBox(nullptr, QMessageBox::Information, QString(), QStringLiteral("again")),
                  QMessageBox::Yes);
    }
    // The first call and "again" are recorded; the Critical call went to the inner replacement.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seen[0].title, "Corvista");
    EXPECT_EQ(seen[0].text, "P.d03");
    EXPECT_EQ(seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen[1].text, "again");
    // No replacement left in force.
    EXPECT_FALSE(SetMessageBoxFunction({}));
}

} // namespace
