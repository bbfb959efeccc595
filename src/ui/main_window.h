#pragma once

#include <QWidget>
#include <functional>

#include "engine/batch_record.h"
#include "engine/rename_rules.h"
#include "filelist/gathered_work.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class FileList;
class FileListView;
class InputModeEdit;
class DryRunPreview;
class ListEditing;
class RunGate;
class StatusLine;

// The program's one window. Its controls hold all state between events; every handler reads
// them when it needs them. Each control's objectName is its role (FolderEdit, FindButton...).
class RenameJob;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The size of the client area: it holds every control, up to x = 547 and y = 264.
    static constexpr QSize kClientSize{550, 268};
    static const QString kCaption;
    static const QString kFolderPrompt;

    FileList& fileList() { return *fileList_; }
    // The folder dialog behind BrowseButton; a seam for tests. It gets the prompt and gives
    // the chosen folder, or the empty text.
    std::function<QString(QWidget* parent, const QString& prompt)> showFolderDialog;

    // The settings a batch renames with, read from the mode buttons and the two fields (the
    // position as it stands once its field is left).
    RenameSettings renameSettings() const;
    // Places the window in the middle of the primary screen.
    void centreOnScreen();
    // The folders the list was gathered in, held, and the last batch with its own folders.
    const GatheredWork& work() const { return work_; }
    // True while a folder scan runs: renaming waits for it to end.
    bool scanRunning() const { return scanRunning_; }

    // Event handlers, one per event of the window.
    void browseFolder();
    void findFiles();
    void selectMode(RenameMode mode);
    void updateRenameButton();
    void runBatch();
    void addDroppedFiles(const ByteText& droppedPathText);
    // A drop with Ctrl held, or files added from the list's menu: the rows are appended to the
    // list, except files listed already.
    void appendDroppedFiles(const ByteText& droppedPathText);
    // Taking rows out, sorting them and adding files, from the list's own controls.
    ListEditing& listEditing() { return *listEditing_; }
    // Ctrl+Z: takes back the newest batch of the user's history not yet taken back, also one of
    // an earlier run (or, with no history, the last batch, once); nothing while a scan runs.
    // Like the batch, it keeps the window painting and drops the user's input while it runs.
    void undoLastBatch();
    // Ctrl+Shift+Z, Ctrl+Y: does again the batch taken back last, while no batch came since.
    void redoBatch();
    // The last batch of this window.
    const BatchRecord& lastBatch() const { return work_.lastBatch(); }

    // What the list shows of the next batch: whether a row is drawn in the warning colour, and
    // the row's tooltip. Both come from the dry run once it has reached the row; before, from
    // the row alone (at most one lstat), marked as not yet checked against the rows before it.
    bool rowWarns(int row) const;
    QString rowToolTip(int row) const;
    // A cell's accessible description: that line, and the new path.
    QString rowDescription(int row) const;
    // The preview of the whole list, run dry in slices.
    DryRunPreview& preview() { return *preview_; }
    // RenameButton's summary of the next batch: the empty text until the dry run is through.
    QString renameSummary() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What the next batch would do with a row, in a line, and the path it would take.
    struct RowForecast {
        QString line;
        ByteText newPath;
    };
    RowForecast rowForecast(int row) const;
    void createControls();
    void wireEvents();
    void wirePreviewAndUndo();
    void wireRenameButton();
    void showRenameSummary();
    // What Ctrl+Z (and Ctrl+Shift+Z) would do, for RenameButton's tooltip.
    QString undoHint();
    void tellHistoryAtStart();
    void runFromHistory(GatheredWork::Stored stored, bool redo);
    // Runs the job to its end, watched, and ends it; true when the window was closed during it
    // (the program then ends).
    bool runJob(RenameJob& job);
    void undoWithoutHistory();
    // Asks a running scan to stop at its next step, and to start anew once it has unwound.
    void stopScan(bool restart);

    FileList* fileList_;
    QLabel* folderLabel_;
    QLineEdit* folderEdit_;
    QPushButton* browseButton_;
    QLabel* markLabel_;
    QLineEdit* markEdit_;
    QPushButton* findButton_;
    QLabel* hintLabel_;
    FileListView* fileListView_;
    QGroupBox* modeGroup_;
    QButtonGroup* modeButtons_;
    QLabel* primaryLabel_;
    QLineEdit* primaryEdit_;
    QLabel* secondaryLabel_;
    InputModeEdit* secondaryEdit_;
    QPushButton* renameButton_;
    DryRunPreview* preview_ = nullptr;
    ListEditing* listEditing_ = nullptr;
    // What may start while a rename job or a scan runs.
    RunGate* gate_ = nullptr;
    // HintLabel's sentence: what the last Find, batch, Ctrl+Z or redo came to.
    StatusLine* status_ = nullptr;
    // Set once the window has been closed: a scan running below us stops and does not restart.
    bool closed_ = false;
    // The list's folders and what Ctrl+Z takes back: the last batch, until it is taken back or
    // another batch runs.
    GatheredWork work_;
    // One scan at a time: a second one is a restart of the first, never nested in it.
    bool scanRunning_ = false;
    bool scanStopRequested_ = false;
    bool scanRestartRequested_ = false;
};
