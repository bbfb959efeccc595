#include "ui/main_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <limits>

#include "filelist/dropped_files.h"
#include "filelist/file_list.h"
#include "ui/file_list_view.h"
#include "ui/input_mode_edit.h"
#include "ui/list_editing.h"
#include "ui/menu_key.h"
#include "ui/new_name_column.h"
#include "ui/run_gate.h"
#include "ui/status_line.h"
#include "ui/tooltip_placement.h"
#include "ui/window_centring.h"

const QString MainWindow::kCaption = QStringLiteral("Vantorel1.0      ＢＹ：Quessin");

namespace {

// The layout is made for a 12-pixel CJK sans serif. The window keeps it whatever font the
// platform theme gives the application, so that every caption fits its place.
QFont windowFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    return font;
}

struct ModeButtonPlace {
    RenameMode mode;
    const char* caption;
    QRect geometry;  // inside ModeGroup
};

// In the order the buttons sit in the group: the left column, then the right one.
const ModeButtonPlace kModeButtons[] = {
    {RenameMode::AddPrefix, QT_TRANSLATE_NOOP("MainWindow", "批量增加前缀"), {10, 12, 104, 24}},
    {RenameMode::AddSuffix, QT_TRANSLATE_NOOP("MainWindow", "批量增加后缀"), {10, 29, 104, 24}},
    {RenameMode::ReplaceText, QT_TRANSLATE_NOOP("MainWindow", "批量替换内容"), {10, 46, 104, 24}},
    {RenameMode::InsertFromFront,
     QT_TRANSLATE_NOOP("MainWindow", "由前向后增加"),
     {10, 63, 104, 24}},
    {RenameMode::InsertFromBack,
     QT_TRANSLATE_NOOP("MainWindow", "由后向前增加"),
     {10, 80, 104, 24}},
    {RenameMode::SplitKeepFront,
     QT_TRANSLATE_NOOP("MainWindow", "以关键字分割保留前部分"),
     {120, 10, 154, 24}},
    {RenameMode::SplitKeepBack,
     QT_TRANSLATE_NOOP("MainWindow", "以关键字分割保留后部分"),
     {120, 33, 154, 24}},
    {RenameMode::KeywordWithFront,
     QT_TRANSLATE_NOOP("MainWindow", "保留关键字和前部分"),
     {120, 56, 144, 24}},
    {RenameMode::KeywordWithBack,
     QT_TRANSLATE_NOOP("MainWindow", "保留关键字和后部分"),
     {120, 78, 144, 24}},
};

template <typename Control>
Control* place(Control* control, const char* role, QRect geometry) {
    control->setObjectName(QString::fromLatin1(role));
    control->setGeometry(geometry);
    return control;
}

QLabel* makeLabel(QWidget* parent, const char* role, const QString& caption, QRect geometry) {
    auto* label = place(new QLabel(caption, parent), role, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

template <typename Edit = QLineEdit>
Edit* makeEdit(QWidget* parent, const char* role, QRect geometry) {
    auto* edit = place(new Edit(parent), role, geometry);
    // Drops of files belong to the window, and dragged text is refused everywhere.
    edit->setAcceptDrops(false);
    // No length limit: QLineEdit would cut a long text (a drop of many paths) at 32767.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      fileList_(new FileList(this)) {
    setWindowTitle(tr("Vantorel1.0      ＢＹ：Quessin"));
    setFixedSize(kClientSize);
    setFont(windowFont());
    createControls();
    // A control under a style sheet (the mode buttons in their group) takes the application's
    // font, not its parent's: each control is given the window's font of its own.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (!control->testAttribute(Qt::WA_SetFont)) control->setFont(font());
    }
    wireEvents();
    // The window is the one drop target, for itself and every control on it.
    setAcceptDrops(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    folderLabel_ = makeLabel(this, "FolderLabel", tr("文件夹地址："), {8, 8, 72, 24});
    folderEdit_ = makeEdit(this, "FolderEdit", {80, 8, 384, 20});
    browseButton_ = place(new QPushButton(tr("选择目录"), this), "BrowseButton", {472, 8, 72, 21});
    markLabel_ = makeLabel(this, "MarkLabel", tr("文件名标识："), {8, 33, 77, 24});
    markEdit_ = makeEdit(this, "MarkEdit", {101, 35, 91, 20});
    findButton_ = place(new QPushButton(tr("查找"), this), "FindButton", {206, 34, 64, 24});

    hintLabel_ = makeLabel(this, "HintLabel", tr("新版本支持文件夹拖拽了哦，快来试试吧！"),
                           {295, 33, 240, 24});
    hintLabel_->setAlignment(Qt::AlignCenter);
    hintLabel_->setStyleSheet(
        QStringLiteral("QLabel#HintLabel { border: 1px solid #000000; color: #000000;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #ff0000, stop:0.5 #ffff00, stop:1 #00ffff); }"));
    status_ = new StatusLine(*hintLabel_, *fileList_, this);

    fileListView_ = place(new FileListView(this), "FileListView", {3, 63, 544, 92});
    fileListView_->setModel(fileList_);
    // No caption names the list on screen; a screen reader needs a name all the same. (Named
    // once the model is set: naming makes the accessible table, which watches the model.)
    fileListView_->setAccessibleName(tr("文件列表"));

    modeGroup_ = place(new QGroupBox(tr("选择改名方式"), this), "ModeGroup", {6, 158, 282, 106});
    // The frame runs through the middle of the title, clear of the first row of buttons.
    modeGroup_->setStyleSheet(QStringLiteral(
        "QGroupBox#ModeGroup { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox#ModeGroup::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 7px; top: 0px; padding: 0px 2px; }"));
    modeButtons_ = new QButtonGroup(this);
    modeButtons_->setExclusive(true);
    for (const ModeButtonPlace& button : kModeButtons) {
        auto* radio = new QRadioButton(tr(button.caption), modeGroup_);
        radio->setObjectName(QStringLiteral("ModeButton%1").arg(static_cast<int>(button.mode)));
        radio->setGeometry(button.geometry);
        modeButtons_->addButton(radio, static_cast<int>(button.mode));
    }

    primaryLabel_ = makeLabel(this, "PrimaryLabel", tr("欲查找的文字："), {298, 168, 93, 24});
    primaryEdit_ = makeEdit(this, "PrimaryEdit", {392, 168, 144, 20});
    secondaryLabel_ = makeLabel(this, "SecondaryLabel", tr("欲替换的文字："), {298, 189, 93, 24});
    secondaryEdit_ = makeEdit<InputModeEdit>(this, "SecondaryEdit", {392, 190, 144, 20});
    // Eight CJK characters are 96 pixels at this size: drawn a little closer, the longest
    // captions of the modes fit the 93 pixels before their field.
    for (QLabel* modeLabel : {primaryLabel_, secondaryLabel_}) {
        QFont tighter = font();
        tighter.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
        modeLabel->setFont(tighter);
    }
    // A screen reader names each field by the caption beside it, whatever a mode sets it to.
    folderLabel_->setBuddy(folderEdit_);
    markLabel_->setBuddy(markEdit_);
    primaryLabel_->setBuddy(primaryEdit_);
    secondaryLabel_->setBuddy(secondaryEdit_);
    for (QWidget* hidden :
         {static_cast<QWidget*>(primaryLabel_), static_cast<QWidget*>(primaryEdit_),
          static_cast<QWidget*>(secondaryLabel_), static_cast<QWidget*>(secondaryEdit_)}) {
        hidden->hide();
    }

    renameButton_ =
        place(new QPushButton(tr("一键Vantorel"), this), "RenameButton", {304, 219, 233, 37});
    QFont songBold;
    songBold.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
    songBold.setPixelSize(16);
    songBold.setBold(true);
    renameButton_->setFont(songBold);
    renameButton_->setEnabled(false);
}

void MainWindow::wireEvents() {
    // First of all, so that a change the gate puts back reaches no other handler first.
    gate_ = new RunGate(
        {folderEdit_, markEdit_, primaryEdit_, secondaryEdit_}, *modeButtons_,
        {browseButton_, findButton_, renameButton_}, [this] { return scanRunning(); }, this);
    connect(browseButton_, &QPushButton::clicked, this, &MainWindow::browseFolder);
    connect(findButton_, &QPushButton::clicked, this, &MainWindow::findFiles);
    // Enter in either field of the search runs it, as the button beside them does.
    connect(folderEdit_, &QLineEdit::returnPressed, this, &MainWindow::findFiles);
    connect(markEdit_, &QLineEdit::returnPressed, this, &MainWindow::findFiles);
    connect(modeButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { selectMode(static_cast<RenameMode>(id)); });
    connect(primaryEdit_, &QLineEdit::textChanged, this, &MainWindow::updateRenameButton);
    wireRenameButton();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    listEditing_ = new ListEditing(
        *fileListView_, *fileList_, [this] { return gate_->allows(UserAction::EditList); },
        [this](const QStringList& paths) {
            std::vector<std::string> osPaths;
            for (const QString& path : paths) osPaths.push_back(path.toStdString());
            const ByteText text = droppedPathText(osPaths);
            if (!text.empty()) appendDroppedFiles(text);
        },
        this);
    openMenuOnShiftF10(*fileListView_);
    new TooltipPlacement(*renameButton_);
    wirePreviewAndUndo();

    fileListView_->rowDescription = [this](int row) { return rowDescription(row); };
    auto* newNames = new NewNameColumn(
        *fileList_, *fileListView_, *preview_, *listEditing_, [this] { return renameSettings(); },
        this);
    const auto settingsChanged = [newNames] { newNames->settingsChanged(); };
    connect(primaryEdit_, &QLineEdit::textChanged, newNames, settingsChanged);
    connect(secondaryEdit_, &QLineEdit::textChanged, newNames, settingsChanged);
    connect(modeButtons_, &QButtonGroup::idToggled, newNames, settingsChanged);
}

void MainWindow::centreOnScreen() {
    centreFrameOnScreen(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    closed_ = true;
    stopScan(false);
    QWidget::closeEvent(event);
}
